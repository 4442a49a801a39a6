// support/colour_space.h: conversions between RGB and HSL (single-precision channels in 0..1)
// and two small operations on colours.
#pragma once

#include "support/memory_dc.h"

namespace varnoth {

/// Hue, saturation and lightness of (r, g, b); black gives (0, 0, 0), white (0, 0, 1) and any
/// grey a saturation of 0. A hue of 1 is given as 0.
void RGBToHSL(float r, float g, float b, float& h, float& s, float& l);

/// The (r, g, b) of (h, s, l). A lightness or saturation that gives no colour gives black; a hue
/// of 1 or more leaves r, g and b as they were.
void HSLToRGB(float h, float s, float l, float& r, float& g, float& b);

/// colour with its lightness l raised to 1 - (1 - l) / 4.
Colour LightenColour(Colour colour);

/// colour with each channel inverted; the high byte becomes 0.
Colour InvertColour(Colour colour);

} // namespace varnoth
