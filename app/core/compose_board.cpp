// app/core/compose_board.cpp: DrawComposerBoard, with the selection framed by pixel operations.
#include "app/core/compose_board.h"

#include "app/core/board_painter.h"
#include "support/image_raster.h"

namespace varnoth {

namespace {

// Combines the s x s cell of the strip with the square at (x, y), byte by byte.
template <typename Op>
void CombineCell(SMemoryDC& area, const SMemoryDC& strip, int cell, int x, int y, int s, Op op) {
    // Rows and columns falling outside the area are skipped, so squares at the edge are clipped
    // rather than written out of range. The source is column block cell of the strip, three bytes
    // per pixel.
    for (int j = 0; j < s; ++j) {
        if (y + j < 0 || y + j >= area.height())
            continue;
        std::uint8_t* target = area.Row(y + j);
        const std::uint8_t* source = strip.Row(j);
        for (int i = 0; i < s; ++i) {
            if (x + i < 0 || x + i >= area.width())
                continue;
            for (int b = 0; b < 3; ++b) {
                std::uint8_t& t = target[(x + i) * 3 + b];
                t = op(t, source[(cell * s + i) * 3 + b]);
            }
        }
    }
}

// Four one-pixel strips, top, bottom, left and right; the corners are painted twice in the same
// colour.
void Outline(SMemoryDC& area, int x, int y, int side, Colour colour) {
    FillRect(area, {x, y, side, 1}, colour);
    FillRect(area, {x, y + side - 1, side, 1}, colour);
    FillRect(area, {x, y, 1, side}, colour);
    FillRect(area, {x + side - 1, y, 1, side}, colour);
}

} // namespace

void DrawComposerBoard(SMemoryDC& area, SDynamic_Bitmap& strip, const ComposerBoardView& view,
                       Colour border) {
    // The strip's size is the side of one square in pixels.
    const int s = strip.size();
    FillRect(area, {0, 0, area.width(), area.height()}, kComposerGrey);
    // The grey fill comes before this check, so the area is cleared even when there is no board or
    // the square size is not positive.
    if (view.board == nullptr || s <= 0)
        return;
    // Centres the 8 x 8 board: an area 300 wide with s = 32 holds a 256-pixel board, so x0 = (300
    // - 256) / 2 = 22.
    const int x0 = (area.width() - 8 * s) / 2, y0 = (area.height() - 8 * s) / 2;
    DrawBoard(ArrowOptions{}, area, strip, *view.board, std::nullopt, view.flipped, false, x0, y0,
              s, nullptr);
    // Gap 3 gives an outline of side 8s + 6 and gap 4 one of side 8s + 8, so together they form a
    // two-pixel frame one pixel clear of the board.
    for (int gap : {3, 4})
        Outline(area, x0 - gap, y0 - gap, 8 * s + 2 * gap, border);

    const SMemoryDC& cells = strip.image();
    // Both bounds are inclusive; a first square beyond the last marks nothing, and squares off the
    // board are skipped.
    for (int row = view.first.row; row <= view.last.row; ++row) {
        for (int column = view.first.file; column <= view.last.file; ++column) {
            if (!OnBoard(column, row))
                continue;
            const int x = x0 + column * s, y = y0 + row * s;
            // The order matters: the AND with the black indicator first darkens the square's
            // pixels, then the OR with the border indicator lights the frame onto them.
            CombineCell(area, cells, kIndicatorBlackCell, x, y, s,
                        [](std::uint8_t a, std::uint8_t b) { return std::uint8_t(a & b); });
            CombineCell(area, cells, kIndicatorBorderCell, x, y, s,
                        [](std::uint8_t a, std::uint8_t b) { return std::uint8_t(a | b); });
        }
    }
}

} // namespace varnoth
