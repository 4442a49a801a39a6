// app/core/band_text.cpp: DrawTextInBand.
#include "app/core/band_text.h"

#include "support/glyph_font.h"

namespace varnoth {

void DrawTextInBand(SMemoryDC& image, GlyphFont& font, const ImageRect& band, int x, int y,
                    std::string_view text, Colour colour) {
    if (band.width <= 0 || band.height <= 0 || text.empty())
        return;
    // The text is drawn on a copy of the band, which cuts it at the band's edges, and the copy
    // is put back.
    SMemoryDC part(band.width, band.height);
    CopyRect(part, {0, 0, band.width, band.height}, image, band.x, band.y);
    font.DrawText(part, x - band.x, y - band.y, text, colour);
    CopyRect(image, band, part, 0, 0);
}

} // namespace varnoth
