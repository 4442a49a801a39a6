// Tests of the Explorer window's columns, list rectangle and font height.
#include "analysis/explorer_layout.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(ExplorerLayout, ColumnsTakeSharesOfTheListUntilWidthsWereSaved) {
    ExplorerPlacement placement;
    const std::vector<ListColumn> fresh = ExplorerColumns(420, placement);
    ASSERT_EQ(fresh.size(), 6u);
    const int widths[6] = {80, 80, 50, 50, 50, 100};
    const char* titles[6] = {"Move", "Games", "White%", "Draw%", "Black%", "Opening"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(fresh[c].width, widths[c]) << c;
        EXPECT_EQ(fresh[c].title, titles[c]);
        EXPECT_EQ(fresh[c].align, c == 5 ? ListAlign::Left : ListAlign::Right) << c;
    }
    placement.valid = true;
    placement.columnWidths = {90, 40, 30, 30, 30, -5};
    const std::vector<ListColumn> saved = ExplorerColumns(420, placement);
    EXPECT_EQ(saved[0].width, 90);
    EXPECT_EQ(saved[4].width, 30);
    EXPECT_EQ(saved[5].width, 0); // a damaged width is no negative column
}

TEST(ExplorerLayout, ListFillsTheClientLessTheMarginAndTheFontFollowsTheDialogUnits) {
    EXPECT_EQ(ExplorerListRect(400, 300, 7), (ListRect{7, 7, 386, 286}));
    EXPECT_EQ(ExplorerListRect(10, 10, 7), (ListRect{7, 7, 0, 0}));
    // 8 points on a base unit height of 16: 8 x 16 x 17 / 160 = 13.
    EXPECT_EQ(ExplorerFontHeight(8, 16), 13);
    EXPECT_EQ(ExplorerFontHeight(12, 20), 25);
}

} // namespace
} // namespace varnoth
