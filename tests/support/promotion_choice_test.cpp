// tests/support/promotion_choice_test.cpp: the promotion chooser's codes and layout.
#include "support/promotion_choice.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(PromotionChoice, RowsGiveTheMoveEntryCodesAndOtherRowsKeepTheResult) {
    EXPECT_EQ(kPromotionRows[0].text, "QUEEN");
    EXPECT_EQ(kPromotionRows[1].text, "KNIGHT");
    EXPECT_EQ(kPromotionRows[2].text, "ROOK");
    EXPECT_EQ(kPromotionRows[3].text, "BISHOP");
    struct Case {
        int row, previous, code;
    };
    // The codes do not follow row order: queen 1, knight 3, rook 2, bishop 4. A row outside 0 to
    // 3, such as -1 or 4, returns the previous code unchanged (0 and 2 here).
    for (const Case& c : {Case{0, 0, 1}, Case{1, 0, 3}, Case{2, 0, 2}, Case{3, 0, 4},
                          Case{-1, 0, 0}, Case{4, 2, 2}}) {
        EXPECT_EQ(PromotionCodeOfRow(c.row, c.previous), c.code) << "row " << c.row;
    }
}

TEST(PromotionChoice, ButtonsSitTopRightAndTheListFillsTheRest) {
    // Margin 18, an odd half: the gap below Accept is halved towards zero.
    const ChooserLayout layout = LayOutChooser(300, 200, 75, 23, 18);
    // Accept's left edge is 300 - 18 - 75 = 207, and its bottom is 18 + 23 = 41. Cancel's top is
    // 41 + 18 / 2 = 50. The list ends a margin before the buttons (207 - 18 = 189) and a margin
    // above the bottom (200 - 18 = 182).
    EXPECT_EQ(layout.accept, (DialogRect{207, 18, 282, 41}));
    EXPECT_EQ(layout.cancel, (DialogRect{207, 50, 282, 73}));
    EXPECT_EQ(layout.list, (DialogRect{18, 18, 189, 182}));
    const ChooserLayout odd = LayOutChooser(300, 200, 75, 23, 15);
    EXPECT_EQ(odd.cancel.top - odd.accept.bottom, 7);
}

} // namespace
} // namespace varnoth
