// tests/dialogs/core/board_selection_test.cpp: the chooser's rows, titles and the code each row
// gives in every mode.
#include "dialogs/core/board_selection.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnoth {
namespace {

std::vector<std::string> Texts(int mode) {
    std::vector<std::string> texts;
    for (const SelectionRow& row : SelectionRows(mode)) {
        texts.emplace_back(row.text);
    }
    return texts;
}

TEST(BoardSelection, EachModeHasItsTitleAndRowsInOrder) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Texts(kSelectPromotion), (V{"QUEEN", "KNIGHT", "ROOK", "BISHOP"}));
    EXPECT_EQ(Texts(kSelectResult), (V{"NONE", "WHITE WIN", "BLACK WIN", "DRAWN GAME"}));
    EXPECT_EQ(Texts(kSelectMoveRating),
              (V{"NONE", "GOOD", "BRILLIANT", "BAD", "BLUNDER", "INTERESTING", "DUBIOUS"}));
    EXPECT_EQ(Texts(kSelectPosition),
              (V{"None", "Black Advantage, Clear", "Black Advantage, Slight", "Level Position",
                 "White Advantage, Slight", "White Advantage, Clear"}));
    EXPECT_TRUE(Texts(4).empty());
    EXPECT_TRUE(Texts(-1).empty());

    EXPECT_EQ(SelectionTitle(kSelectPromotion), " Promotion Piece");
    EXPECT_EQ(SelectionTitle(kSelectResult), " Game Result");
    EXPECT_EQ(SelectionTitle(kSelectMoveRating), " Rate the Game Move");
    EXPECT_EQ(SelectionTitle(kSelectPosition), " Positional Advantage");
    EXPECT_EQ(SelectionTitle(7), " Promotion To");
}

TEST(BoardSelection, CodesFollowTheRowsAndRowsOutsideKeepTheResult) {
    struct Case {
        int mode, row, previous, code;
    };
    const Case cases[] = {
        // Promotion codes are the move entry's piece codes, not the row numbers.
        {kSelectPromotion, 0, 0, 1},
        {kSelectPromotion, 1, 0, 3},
        {kSelectPromotion, 2, 0, 2},
        {kSelectPromotion, 3, 0, 4},
        // The other modes give the row number.
        {kSelectResult, 0, 9, 0},
        {kSelectResult, 3, 0, 3},
        {kSelectMoveRating, 2, 0, 2},
        {kSelectMoveRating, 6, 0, 6},
        {kSelectPosition, 3, 0, 3},
        {kSelectPosition, 5, 0, 5},
        // No row selected or a row past the table: the result stays ...
        {kSelectResult, -1, 2, 2},
        {kSelectMoveRating, 7, 0, 0},
        {9, 0, 0, 0},
        {kSelectPromotion, 4, 3, 3},
        // ... but a promotion never takes piece 0: it becomes a queen.
        {kSelectPromotion, -1, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectionCode(c.mode, c.row, c.previous), c.code)
            << "mode " << c.mode << " row " << c.row << " previous " << c.previous;
    }
}

} // namespace
} // namespace varnoth
