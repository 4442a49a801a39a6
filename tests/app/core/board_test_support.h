// Helpers of the board tests: the program's chess fonts made at build time, attributes and a
// painted strip over them, and comparisons of picture blocks.
#pragma once

#include "app/core/board_strip.h"

#include <cstdlib>
#include <memory>

namespace varnoth::testing {

inline const std::filesystem::path kChessFonts = VARNOTH_CHESS_FONTS;

/// Coloured attributes with the default colours, and a strip painted at one size.
struct PaintedStrip {
    explicit PaintedStrip(int size, int fontNumber = 3, std::filesystem::path folder = kChessFonts,
                          bool monochrome = false)
        : attr(monochrome, ChessFontSource{&chess, std::move(folder)}) {
        chess.SetFont(fontNumber);
        attr.CreatePens();
        strip = std::make_unique<SDynamic_Bitmap>(attr, size, monochrome);
        attr.DrawPieceStrip(*strip);
    }
    SChessFont chess;
    SGridAttr attr;
    std::unique_ptr<SDynamic_Bitmap> strip;
};

/// Whether the size x size block of a at (ax, ay) equals that of b at (bx, by), each pixel
/// transformed by f first (a's pixel against f of b's).
template <typename F>
bool SameBlock(const SMemoryDC& a, int ax, int ay, const SMemoryDC& b, int bx, int by, int size,
               F f) {
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (a.PixelAt(ax + x, ay + y) != f(b.PixelAt(bx + x, by + y)))
                return false;
    return true;
}
inline bool SameBlock(const SMemoryDC& a, int ax, int ay, const SMemoryDC& b, int bx, int by,
                      int size) {
    return SameBlock(a, ax, ay, b, bx, by, size, [](Colour c) { return c; });
}

/// Pixels of the block at (x, y) that are not of colour.
inline int PixelsOtherThan(const SMemoryDC& image, int x, int y, int width, int height,
                           Colour colour) {
    int count = 0;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            count += image.PixelAt(x + i, y + j) != colour;
    return count;
}

} // namespace varnoth::testing
