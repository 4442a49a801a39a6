// app/core/board_squares.h: the board's squares as the user sees them: which square a point of
// the window lies on, which board byte a shown square holds, and its name.
#pragma once

#include "app/core/pane_layout.h"
#include "game/board_codes.h"

#include <optional>
#include <string>

namespace varnoth {

/// Where the board is drawn: its clip rectangle, the top-left corner of its 8 x 8 squares and
/// the square size, all in the window's client coordinates.
struct BoardPlace {
    PaneRect clip;
    int x = 0;
    int y = 0;
    int size = 0;
};

/// The view square (file 0..7 from the left, row 0..7 from the top, as drawn) under point (x, y);
/// nothing when the point lies outside the clip rectangle or outside the board's squares.
std::optional<FileRow> HitTestBoard(const BoardPlace& board, int x, int y);

/// The index into the 64 board bytes (a8 first) of view square; on a reversed board the squares
/// are drawn turned by half a turn.
int BoardIndexOf(FileRow view, bool reversed);

/// The name of view square as the user reads it ("e2"): file letter and rank digit.
std::string SquareName(FileRow view, bool reversed);

} // namespace varnoth
