// support/promotion_choice.h: the rows of the promotion chooser, the piece code each row gives,
// and the placement of the chooser's list and buttons in its window.
#pragma once

#include "support/dialog_units.h"

#include <array>
#include <string_view>

namespace varnoth {

/// One row of the chooser and the code it gives.
struct ChoiceRow {
    std::string_view text;
    int code;
};

/// The chooser's title.
inline constexpr std::string_view kPromotionTitle = " Promotion Piece";

/// Rows in list order; the codes are the move entry's: 1 queen, 2 rook, 3 knight, 4 bishop.
inline constexpr std::array<ChoiceRow, 4> kPromotionRows = {
    {{"QUEEN", 1}, {"KNIGHT", 3}, {"ROOK", 2}, {"BISHOP", 4}}};

/// Ids of the chooser's list (the buttons are IDOK "Accept" and IDCANCEL "Cancel").
inline constexpr int kChooserListId = 810;

/// The code of the selected row; a row outside the table leaves previous as it is.
int PromotionCodeOfRow(int row, int previous);

/// Where the chooser's controls go, in client pixels.
struct ChooserLayout {
    DialogRect accept;
    DialogRect cancel;
    DialogRect list;
};

/// The chooser's layout in a client area of clientWidth x clientHeight with margin m: the Accept
/// button keeps its size, m from the right edge and m below the top; Cancel takes its left,
/// right and height, m/2 below it; the list runs from m right of the left edge to m left of
/// Accept, and from Accept's top to m above the bottom.
ChooserLayout LayOutChooser(int clientWidth, int clientHeight, int buttonWidth, int buttonHeight,
                            int m);

} // namespace varnoth
