// dialogs/core/find_dialog_scale.h: how the find dialog, which the system lays out in its own
// font, is scaled to the user's dialog font size.
#pragma once

#include "support/dialog_units.h"

namespace varnoth {

/// The pixel height of the find dialog's font: size x base unit height x 17 / 160.
int FindFontHeight(int fontSize, int baseUnitHeight);

/// A control's rectangle scaled by fontSize / 8, each coordinate rounded toward zero.
DialogRect ScaleFindControl(const DialogRect& rect, int fontSize);

/// The dialog's width or height grown by (fontSize - 8) / 8 of itself.
int GrowFindDialog(int extent, int fontSize);

} // namespace varnoth
