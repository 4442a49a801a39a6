// dialogs/core/board_selection.h: the rows, titles and codes of the board selection chooser, the
// small list that asks for a promotion piece, a game result, a move rating or a position's
// assessment.
#pragma once

#include <span>
#include <string_view>

namespace varnoth {

/// The chooser's modes.
inline constexpr int kSelectPromotion = 0;
inline constexpr int kSelectResult = 1;
inline constexpr int kSelectMoveRating = 2;
inline constexpr int kSelectPosition = 3;

/// The caption the chooser has before a mode sets its own title.
inline constexpr std::string_view kBoardSelectionCaption = " Promotion To";
/// The id of the chooser's list.
inline constexpr int kBoardSelectionListId = 810;

/// One row of the list and the code that accepting it gives.
struct SelectionRow {
    std::string_view text;
    int code;
};

/// The rows of a mode in list order; none for a mode outside 0..3.
std::span<const SelectionRow> SelectionRows(int mode);

/// The window title of a mode; the template caption for a mode outside 0..3.
std::string_view SelectionTitle(int mode);

/// The code of the accepted row. A row outside the mode's table leaves previous, except that a
/// promotion always takes a piece: there a previous 0 becomes 1 (queen).
int SelectionCode(int mode, int row, int previous);

} // namespace varnoth
