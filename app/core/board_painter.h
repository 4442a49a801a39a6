// app/core/board_painter.h: painting a board from the glyph strip (DrawBoard) and the arrows
// drawn over it (DrawArrow): those filed at the current node and those of the moves before and
// after it.
#pragma once

#include "app/core/board_strip.h"
#include "app/core/pixel_shapes.h"
#include "game/board_codes.h"

#include <optional>
#include <string_view>
#include <vector>

namespace varnoth {

class SGridFrame;

/// What the arrows of a board follow: the settings "ArrowLast", "ArrowNext" and "DoubleArrow"
/// and the arrow colour (0x00BBGGRR).
struct ArrowOptions {
    bool arrowLast = false;
    bool arrowNext = false;
    bool doubleArrow = true;
    Colour colour = MakeColour(255, 255, 255);
};

/// One arrow in board coordinates (file 0 = a, row 0 = rank 8).
struct BoardArrow {
    int fromFile = 0;
    int fromRow = 0;
    int toFile = 0;
    int toRow = 0;
    friend bool operator==(const BoardArrow&, const BoardArrow&) = default;
};

/// The arrows of a node's arrow text: entries of four characters (file letter, rank digit, file
/// letter, rank digit) separated by ':'; leading ':' are skipped and after four characters
/// everything up to the next ':' is. A shorter last entry is left out. Characters outside
/// a..h and 1..8 give coordinates off the board, which DrawArrow leaves undrawn.
std::vector<BoardArrow> ParseArrowText(std::string_view text);

/// The arrows DrawBoard draws for the game's current node, in order: the node's own arrow
/// entries (the oldest first, when a file gave it several), then with "ArrowLast" the node's move
/// and with "ArrowNext" the next node's move, each only when its squares differ and its
/// four-character text is not already in the node's arrow text.
std::vector<BoardArrow> ArrowsAtCurrentNode(const SGridFrame& game, const ArrowOptions& options);

/// The corner points of an arrow's head and the end of its shaft, in picture pixels.
struct ArrowShape {
    std::vector<PixelPoint> shaft; ///< the shaft's points, joined by lines
    std::vector<PixelPoint> head;  ///< shaft end, barb, tip, barb
};

/// The shape DrawArrow draws, or nothing when from equals to or a coordinate is off the board.
/// reversed turns each coordinate c into 7 - c; (x0, y0) is the board's top-left corner and h
/// the square size.
std::optional<ArrowShape> ArrowShapeOf(bool reversed, BoardArrow arrow, int x0, int y0, int h,
                                       bool doubleArrow);

/// Draws one arrow: the shaft with a pen of width 2 ("DoubleArrow") or 1, the head filled with
/// the arrow colour and outlined with the 1-pixel pen.
void DrawArrow(const ArrowOptions& options, SMemoryDC& image, bool reversed, BoardArrow arrow,
               int x0, int y0, int h);

/// Paints board (64 square bytes, a8 first) into target with its top-left corner at (x0, y0),
/// each square a copy of its strip cell of size squareSize; reversed shows it from Black's
/// side. picked, when given, is the view square (file, row) shown inverted, through the strip's
/// scratch cell. With drawArrows and a game, the arrows of ArrowsAtCurrentNode follow.
void DrawBoard(const ArrowOptions& options, SMemoryDC& target, SDynamic_Bitmap& strip,
               const Board& board, std::optional<FileRow> picked, bool reversed, bool drawArrows,
               int x0, int y0, int squareSize, const SGridFrame* game);

} // namespace varnoth
