// support/ui/toolkit_minimum_size.h: the smallest size the toolkit can lay a window's widget out
// in, as GTK measures it.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

namespace varnoth {

/// The minimum size GTK asks for window's widget, borders and scroll bars included: given less,
/// the toolkit complains on the terminal (a text field's "Negative content width", a scroll bar's
/// failed assertion). (0, 0) for a window that has no widget yet, and with a toolkit other than
/// GTK.
wxSize ToolkitMinimumSize(const wxWindow& window);

} // namespace varnoth
