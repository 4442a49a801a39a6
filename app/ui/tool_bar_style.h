// app/ui/tool_bar_style.h: the main window's tool bars packed tightly, so that every button of
// the longer bar shows on a screen 1280 pixels wide instead of going behind the overflow arrow.
#pragma once

class wxToolBar;

namespace varnoth {

/// Gives bar's buttons less padding around their pictures (the toolkit's own style sheet, through
/// the bar's widget name); the pictures keep their size.
void PackToolBarTightly(wxToolBar& bar);

} // namespace varnoth
