// support/ui/dialog_font_units.h: the dialog base units of a font as measured on the screen,
// and the process-wide layout margin of the dialogs.
#pragma once

#include "support/dialog_units.h"

#include <string>

class wxFont;

namespace varnoth {

/// The base units of font: its average letter width and its character height in pixels.
DialogBaseUnits MeasureBaseUnits(const wxFont& font);

/// The base units of the desktop's default dialog font, measured once.
DialogBaseUnits SystemDialogBaseUnits();

/// The layout margin M of the dialogs from the system base unit height, computed once.
int DialogLayoutMargin();

/// The dialog font of a point size and face; a face the system does not have gives its sans
/// serif face.
wxFont DialogFont(int pointSize, const std::string& face);

} // namespace varnoth
