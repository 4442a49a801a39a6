// Tests of the report lists' logic: highlight, focus changes, cell placement, the area below the
// rows, the selection cleared before a press, the strip repainted right of the columns and the
// rotating display texts.
#include "support/list_rows.h"

#include <cstring>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(ListRows, HighlightNeedsFocusOrShowAlwaysUnlessDropHighlighted) {
    struct Case {
        ListRowState state;
        bool focus;
        bool always;
        bool highlighted;
    };
    const Case cases[] = {
        {{true, false, false}, true, false, true},  {{true, false, false}, false, true, true},
        {{true, true, false}, false, false, false}, // selected, list not focused: plain row
        {{false, true, false}, true, true, false},  // focus alone is no highlight
        {{false, false, true}, false, false, true}, // drop target
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsListRowHighlighted(c.state, c.focus, c.always), c.highlighted)
            << c.state.selected << c.state.focused << c.state.dropHighlighted << c.focus
            << c.always;
    }
}

TEST(ListRows, FocusChangeIsReportedOncePerNewFocusedRow) {
    ListFocusTracker tracker;
    EXPECT_EQ(tracker.LastFocused(), -2);
    EXPECT_FALSE(tracker.RowDrawn(0, false));
    EXPECT_TRUE(tracker.RowDrawn(0, true)); // the first focused row drawn always counts
    EXPECT_FALSE(tracker.RowDrawn(0, true));
    EXPECT_FALSE(tracker.RowDrawn(1, false));
    EXPECT_TRUE(tracker.RowDrawn(3, true));
    EXPECT_TRUE(tracker.RowDrawn(0, true));
    EXPECT_EQ(tracker.LastFocused(), 0);
}

TEST(ListRows, CellsFollowTheColumnsWithThePaddingAndTheFillReachesTheClientEdge) {
    const std::vector<ListColumn> columns = {
        {"Move", 80, ListAlign::Left}, {"Games", 60, ListAlign::Right}, {"Name", 100}};
    // Blank 3 pixels wide: padding 6. Row at x 0, y 40, 240 wide, 16 high; client 400 wide.
    const ListRowPaint paint =
        LayOutListRow(ListRect{0, 40, 240, 16}, 2, 400, columns, 3, /*highlighted=*/true);
    EXPECT_EQ(paint.fill, (ListRect{2, 40, 398, 16}));
    EXPECT_TRUE(paint.highlightFill);
    EXPECT_EQ(paint.textColour, kListHighlightTextColour);
    ASSERT_EQ(paint.cells.size(), 3u);
    // Column 0: from label left + P/2 to its right edge - P, clipped to the column.
    EXPECT_EQ(paint.cells[0].text, (ListRect{5, 40, 80 - 6 - 5, 16}));
    EXPECT_EQ(paint.cells[0].clip, (ListRect{0, 40, 80, 16}));
    // Further columns: narrowed by P on both sides, clipped to the row up to the client edge.
    EXPECT_EQ(paint.cells[1].text, (ListRect{86, 40, 48, 16}));
    EXPECT_EQ(paint.cells[1].align, ListAlign::Right);
    EXPECT_EQ(paint.cells[2].text, (ListRect{146, 40, 88, 16}));
    EXPECT_EQ(paint.cells[2].clip, (ListRect{0, 40, 400, 16}));

    const ListRowPaint plain = LayOutListRow(ListRect{0, 0, 240, 16}, 0, 400, columns, 3, false);
    EXPECT_FALSE(plain.highlightFill);
    EXPECT_EQ(plain.textColour, 0x000030u);

    // Column 0 stands on the left whatever its column says, unless the list aligns it as its
    // column; the place of its text is the same either way.
    const std::vector<ListColumn> rightFirst = {{"Move", 80, ListAlign::Right}, {"Games", 60}};
    for (const bool aligned : {false, true}) {
        const ListRowPaint row =
            LayOutListRow(ListRect{0, 40, 240, 16}, 2, 400, rightFirst, 3, false, aligned);
        EXPECT_EQ(row.cells[0].align, aligned ? ListAlign::Right : ListAlign::Left);
        EXPECT_EQ(row.cells[0].text, (ListRect{5, 40, 80 - 6 - 5, 16}));
        EXPECT_EQ(row.cells[1].align, ListAlign::Left);
    }

    // A column narrower than its padding gets no room rather than a negative width.
    const ListRowPaint narrow =
        LayOutListRow(ListRect{0, 0, 12, 16}, 0, 100, {{"a", 4}, {"b", 8}}, 3, false);
    EXPECT_EQ(narrow.cells[0].text.width, 0);
    EXPECT_EQ(narrow.cells[1].text.width, 0);
}

TEST(ListRows, EmptyAreaStartsBelowTheRowsShown) {
    const ListRect client{0, 0, 300, 200};
    // 3 rows of 16 shown: the area starts at 48.
    EXPECT_EQ(ListEmptyArea(3, 12, 16, 0, client), (ListRect{0, 48, 300, 152}));
    // More rows than fit: rows shown is the page count; 12 x 16 = 192.
    EXPECT_EQ(ListEmptyArea(50, 12, 16, 0, client), (ListRect{0, 192, 300, 8}));
    // No rows: the whole client area.
    EXPECT_EQ(ListEmptyArea(0, 12, 16, 0, client), client);
    // Rows filling the client exactly leave nothing.
    EXPECT_EQ(ListEmptyArea(50, 13, 16, 0, ListRect{0, 0, 300, 208}), std::nullopt);
    // The first row's top shifts the area.
    EXPECT_EQ(ListEmptyArea(2, 12, 16, 20, client), (ListRect{0, 52, 300, 148}));
}

TEST(ListRows, APlainPressOnAnUnselectedRowUnselectsEveryOtherRowFirst) {
    struct Case {
        const char* what;
        std::vector<long> selected;
        long pressed;
        bool plain;
        std::vector<long> unselected;
    };
    const Case cases[] = {
        {"one selected row, another pressed", {2}, 0, true, {2}},
        {"several selected, another pressed", {1, 3}, 0, true, {1, 3}},
        {"the selected row pressed", {2}, 2, true, {}},
        {"one of several selected rows pressed", {1, 3}, 3, true, {}},
        {"with Ctrl or Shift", {2}, 0, false, {}},
        {"below the rows", {2}, -1, true, {}},
        {"nothing selected", {}, 1, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowsToUnselectBeforePress(c.selected, c.pressed, c.plain), c.unselected)
            << c.what;
}

TEST(ListRows, ARepaintWithinTheColumnsTakesTheStripRightOfThemToo) {
    const ListRect client{0, 0, 400, 200};
    // A row repainted as wide as its columns (0 to 280) is repainted to the client's edge.
    EXPECT_EQ(ListStripRightOfColumns(ListRect{0, 32, 280, 16}, 280, client),
              (ListRect{0, 32, 400, 16}));
    // The strip begins one pixel inside the columns' end, or at the area's left edge when that
    // is further left.
    EXPECT_EQ(ListStripRightOfColumns(ListRect{285, 0, 20, 50}, 280, client),
              (ListRect{279, 0, 121, 50}));
    EXPECT_EQ(ListStripRightOfColumns(ListRect{100, 0, 20, 50}, 280, client),
              (ListRect{100, 0, 300, 50}));
    // An area reaching the edge, columns reaching it, or an empty area: nothing more.
    EXPECT_EQ(ListStripRightOfColumns(ListRect{0, 32, 400, 16}, 280, client), std::nullopt);
    EXPECT_EQ(ListStripRightOfColumns(ListRect{279, 32, 121, 16}, 280, client), std::nullopt);
    EXPECT_EQ(ListStripRightOfColumns(ListRect{0, 32, 280, 16}, 400, client), std::nullopt);
    EXPECT_EQ(ListStripRightOfColumns(ListRect{0, 32, 0, 16}, 280, client), std::nullopt);
}

TEST(ListRows, ThreeDisplayTextsStayValidAndTheFourthReusesTheFirst) {
    const char* first = KeepDispText("alpha");
    const char* second = KeepDispText("beta");
    const char* third = KeepDispText(std::string(300, 'g')); // longer than any small-string buffer
    EXPECT_STREQ(first, "alpha");
    EXPECT_STREQ(second, "beta");
    EXPECT_EQ(std::strlen(third), 300u);
    const char* fourth = KeepDispText("delta");
    EXPECT_STREQ(fourth, "delta");
    EXPECT_STREQ(first, "delta"); // the first string was the one reused
    EXPECT_STREQ(second, "beta");
    EXPECT_EQ(std::strlen(third), 300u);
    EXPECT_STREQ(KeepDispText("epsilon"), "epsilon");
    EXPECT_STREQ(fourth, "delta");
}

} // namespace
} // namespace varnoth
