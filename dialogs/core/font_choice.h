// dialogs/core/font_choice.h: a stored font (LOGFONT, height in pixels) offered to the font chooser
// (size in points) and the chooser's answer taken back into the stored form.
#pragma once

#include "support/font_details.h"
#include "support/log_font.h"

namespace varnoth {

/// The chooser's starting choice for font on a screen of pixelsPerInch: its face, styles and
/// size in points (at least 1). A resolution of 0 or less counts as 96.
SFontDetails ChooserFontOf(const LOGFONT& font, int pixelsPerInch);

/// The stored font of chosen: base (which keeps its other fields) with chosen's face, weight
/// (700 bold, 400 regular), italic, underline and a character height of chosen's points in
/// pixels (a negative height).
LOGFONT LogFontOfChoice(const SFontDetails& chosen, const LOGFONT& base, int pixelsPerInch);

} // namespace varnoth
