// bench/board_picture.h: a board picture as the program draws one: a frame, light and dark
// squares and the pieces of the start position as anti-aliased chess glyphs.
#pragma once

#include "support/glyph_font.h"
#include "support/image_raster.h"

namespace varnoth::bench {

/// A size x size board (frame of 13 pixels, squares of (size - 26) / 8 pixels).
inline SMemoryDC BoardPicture(int size) {
    SMemoryDC image(size, size);
    FillRect(image, {0, 0, size, size}, MakeColour(0x5A, 0x3A, 0x22));
    const int square = (size - 26) / 8;
    for (int r = 0; r < 8; ++r)
        for (int f = 0; f < 8; ++f)
            FillRect(image, {13 + f * square, 13 + r * square, square, square},
                     (r + f) % 2 ? MakeColour(0xB5, 0x88, 0x63) : MakeColour(0xF0, 0xD9, 0xB5));
    const auto font =
        GlyphFont::Open("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", square * 9 / 10);
    if (!font)
        return image;
    const char* back[8] = {"\u265C", "\u265E", "\u265D", "\u265B",
                           "\u265A", "\u265D", "\u265E", "\u265C"};
    for (int f = 0; f < 8; ++f) {
        const int x = 13 + f * square + square / 10;
        font->DrawText(image, x, 13, back[f], 0);
        font->DrawText(image, x, 13 + square, "\u265F", 0);
        font->DrawText(image, x, 13 + 6 * square, "\u265F", 0xFFFFFF);
        font->DrawText(image, x, 13 + 7 * square, back[f], 0xFFFFFF);
        // White pieces get a dark outline glyph over them, as boards show them.
        font->DrawText(image, x, 13 + 6 * square, "\u2659", 0);
    }
    return image;
}

} // namespace varnoth::bench
