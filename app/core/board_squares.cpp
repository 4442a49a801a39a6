// app/core/board_squares.cpp: hit testing and naming of the board's shown squares.
#include "app/core/board_squares.h"

namespace varnoth {

std::optional<FileRow> HitTestBoard(const BoardPlace& board, int x, int y) {
    const PaneRect& clip = board.clip;
    if (board.size <= 0 || x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
        return std::nullopt;
    // Points left of or above the board give negative offsets; dividing them would round
    // towards the board, so they are refused first.
    if (x < board.x || y < board.y)
        return std::nullopt;
    const int file = (x - board.x) / board.size;
    const int row = (y - board.y) / board.size;
    if (!OnBoard(file, row))
        return std::nullopt;
    return FileRow{file, row};
}

int BoardIndexOf(FileRow view, bool reversed) {
    const int index = SquareIndex(view.file, view.row);
    return reversed ? 63 - index : index;
}

std::string SquareName(FileRow view, bool reversed) {
    const char file = static_cast<char>(reversed ? 'h' - view.file : 'a' + view.file);
    const char rank = static_cast<char>(reversed ? '1' + view.row : '8' - view.row);
    return {file, rank};
}

} // namespace varnoth
