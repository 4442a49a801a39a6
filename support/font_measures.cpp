// support/font_measures.cpp: MeasuresOf and ScaleLogFont.
#include "support/font_measures.h"

namespace varnoth {

FontMeasures MeasuresOf(const FontMetricsInput& metrics) {
    FontMeasures measures;
    measures.averageWidth = metrics.averageWidth;
    // A quarter of the external leading is added with integer division: height 16 with leading 3
    // gives 16, and with leading 4 gives 17.
    measures.lineHeight = metrics.height + metrics.externalLeading / 4;
    measures.indentWidth =
        metrics.variablePitch ? (3 * metrics.averageWidth) / 2 : metrics.averageWidth;
    return measures;
}

LOGFONT ScaleLogFont(const LOGFONT& source, Resolution target, Resolution display, bool bold,
                     bool italic, bool scale, double factor) {
    LOGFONT font = source;
    // A device that reports no resolution keeps the source's size.
    double across = display.x > 0 ? static_cast<double>(target.x) / display.x : 1.0;
    double down = display.y > 0 ? static_cast<double>(target.y) / display.y : 1.0;
    if (scale) {
        across *= factor;
        down *= factor;
    }
    // A height of -16 made for 96 dots per inch and drawn at 300 is multiplied by 3.125 to give
    // -50; with scale set and factor 0.5 it gives -25.
    font.lfHeight = static_cast<std::int32_t>(source.lfHeight * down);
    font.lfWidth = static_cast<std::int32_t>(source.lfWidth * across);
    if (bold)
        font.lfWeight = FW_BOLD;
    if (italic)
        font.lfItalic = 1;
    return font;
}

} // namespace varnoth
