// app/core/band_text.h: text drawn into one band of a picture and cut at the band's edges, so
// that a line longer than its band never writes over what lies beside it.
#pragma once

#include "support/image_raster.h"
#include "support/memory_dc.h"

#include <string_view>

namespace varnoth {

class GlyphFont;

/// Draws text (UTF-8) with font, the top-left corner of its first cell at (x, y), into image
/// within band only: pixels that would fall outside band (or outside image) are left as they
/// are. Nothing is drawn for an empty band.
void DrawTextInBand(SMemoryDC& image, GlyphFont& font, const ImageRect& band, int x, int y,
                    std::string_view text, Colour colour);

} // namespace varnoth
