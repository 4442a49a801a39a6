// support/font_measures.h: the measures a font role derives from its font's metrics for the text
// layout (average character width, line height, indent), and the rescaling of a font
// description from one device's resolution to another's.
#pragma once

#include "support/log_font.h"

namespace varnoth {

/// The metrics of a font on a device that the measures need, in pixels.
struct FontMetricsInput {
    int height = 0; // ascent + descent
    int externalLeading = 0;
    int averageWidth = 0;
    bool variablePitch = false;
};

struct FontMeasures {
    int indentWidth = 0;
    int averageWidth = 0;
    int lineHeight = 0;
};

/// average width as given; line height = height + external leading / 4 (truncated); indent =
/// 3 x average width / 2 for a variable-pitch font, else the average width.
FontMeasures MeasuresOf(const FontMetricsInput& metrics);

/// Pixels per logical inch of a device, across and down.
struct Resolution {
    int x = 96;
    int y = 96;
};

/// source made for display adapted to target: height and width multiplied by the ratio of the
/// resolutions (and by factor when scale is set), truncated toward zero; bold sets weight 700,
/// italic sets the italic flag; all else stays.
LOGFONT ScaleLogFont(const LOGFONT& source, Resolution target, Resolution display, bool bold,
                     bool italic, bool scale, double factor);

} // namespace varnoth
