// tests/app/core/bookmark_list_test.cpp: the bookmarks dialog without windows: rows in the
// game's order with their texts, the row shown, deleting selected rows from the game, the keys,
// the layout from the square size, the columns and the stored placement.
#include "app/core/bookmark_list.h"
#include "game/game_record.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

std::list<SBookmarkDetails> ThreeBookmarks() {
    // As a game keeps them: highest number first.
    return {SBookmarkDetails{11, 3, 12, "...    Ra8-d8"}, SBookmarkDetails{22, 2, 5, "Ng1-f3"},
            SBookmarkDetails{33, 1, 0, "( composed )"}};
}

TEST(BookmarkRows, RowsFollowTheGamesOrderWithMoveNumberAndLabel) {
    std::list<SBookmarkDetails> bookmarks = ThreeBookmarks();
    const BookmarkRows rows(bookmarks);
    ASSERT_EQ(rows.Count(), 3);
    const char* expected[3][3] = {
        {"12", "...    Ra8-d8", ""}, {"5", "Ng1-f3", ""}, {"0", "( composed )", ""}};
    for (long row = 0; row < 3; ++row) {
        EXPECT_EQ(rows.At(row)->number, 3 - row);
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(rows.CellText(row, column), expected[row][column]);
    }
    EXPECT_EQ(rows.At(3), nullptr);
    EXPECT_EQ(rows.CellText(-1, 0), "");
    EXPECT_EQ(BookmarkCaption(rows.Count()), " Bookmarks ( 3 )");

    // The focused row shows; without one the last row does.
    EXPECT_EQ(rows.ShownRow(1), 1);
    EXPECT_EQ(rows.ShownRow(-1), 2);
    EXPECT_EQ(rows.ShownRow(7), 2);
    std::list<SBookmarkDetails> none;
    EXPECT_EQ(BookmarkRows(none).ShownRow(-1), -1);
}

TEST(BookmarkRows, DeletingSelectedRowsRemovesExactlyTheirBookmarksFromTheGame) {
    struct Case {
        std::vector<long> selected;
        std::vector<int> left; // numbers left in the game's list
        long focus;            // the row focused afterwards
    };
    const Case cases[] = {
        {{0}, {2, 1}, 0},    {{2}, {3, 2}, 1},    // the last row: focus moves up
        {{0, 2}, {2}, 0},    {{2, 0, 2}, {2}, 0}, // unordered, repeated
        {{1, 9}, {3, 1}, 1},                      // a row outside the list is left alone
        {{0, 1, 2}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected.size());
        std::list<SBookmarkDetails> bookmarks = ThreeBookmarks();
        BookmarkRows rows(bookmarks);
        rows.DeleteRows(c.selected);
        std::vector<int> left;
        for (const SBookmarkDetails& b : bookmarks)
            left.push_back(b.number);
        EXPECT_EQ(left, c.left);
        ASSERT_EQ(rows.Count(), static_cast<long>(left.size()));
        for (long row = 0; row < rows.Count(); ++row)
            EXPECT_EQ(rows.At(row)->number, left[static_cast<std::size_t>(row)]);
        const long first = *std::min_element(c.selected.begin(), c.selected.end());
        EXPECT_EQ(FocusAfterDelete(first, rows.Count()), c.focus);
    }
}

TEST(BookmarkDialogKeys, FunctionKeysAlwaysAndScrollKeysOnlyWithAlt) {
    struct Case {
        BookmarkKey key;
        bool alt;
        BookmarkKeyAction::Kind kind;
        ScrollRequest scroll;
    };
    const Case cases[] = {
        {BookmarkKey::F1, false, BookmarkKeyAction::Help, ScrollRequest::LineUp},
        {BookmarkKey::F2, true, BookmarkKeyAction::Close, ScrollRequest::LineUp},
        {BookmarkKey::Up, true, BookmarkKeyAction::Scroll, ScrollRequest::LineUp},
        {BookmarkKey::Down, true, BookmarkKeyAction::Scroll, ScrollRequest::LineDown},
        {BookmarkKey::PageUp, true, BookmarkKeyAction::Scroll, ScrollRequest::PageUp},
        {BookmarkKey::PageDown, true, BookmarkKeyAction::Scroll, ScrollRequest::PageDown},
        {BookmarkKey::Home, true, BookmarkKeyAction::Scroll, ScrollRequest::Top},
        {BookmarkKey::End, true, BookmarkKeyAction::Scroll, ScrollRequest::Bottom},
        {BookmarkKey::End, false, BookmarkKeyAction::None, ScrollRequest::LineUp},
        {BookmarkKey::Down, false, BookmarkKeyAction::None, ScrollRequest::LineUp},
        {BookmarkKey::Other, true, BookmarkKeyAction::None, ScrollRequest::LineUp},
    };
    for (const Case& c : cases) {
        const BookmarkKeyAction action = BookmarkDialogKey(c.key, c.alt);
        EXPECT_EQ(action.kind, c.kind);
        if (c.kind == BookmarkKeyAction::Scroll) {
            EXPECT_EQ(action.scroll, c.scroll);
        }
    }
}

TEST(BookmarkLayout, PlacesFollowFromTheSquareSizeAndTheMargin) {
    EXPECT_EQ(BookmarkSquareSize(1024), 45);
    EXPECT_EQ(BookmarkSquareSize(768), 33);
    const int s = 40;
    const int m = 10;
    const BookmarkLayout l = ComputeBookmarkLayout(s, m, 80, 26);
    EXPECT_EQ(l.clientWidth, 3 * m + 380 + 10 * s);
    EXPECT_EQ(l.clientHeight, 2 * m + 380 + 26);
    // Close M from the bottom right, Help left of it, the buttons one margin below the board.
    EXPECT_EQ(l.close.right, l.clientWidth - m);
    EXPECT_EQ(l.close.bottom, l.clientHeight - m);
    EXPECT_LT(l.help.right, l.close.left);
    EXPECT_EQ(l.help.top, l.close.top);
    // The list at the top right, 10 squares wide; the sample under it down to the buttons; the
    // pane 2 pixels inside the sample.
    EXPECT_EQ(l.list.right, l.clientWidth - m);
    EXPECT_EQ(l.list.Width(), 10 * s);
    EXPECT_EQ(l.list.top, m);
    EXPECT_EQ(l.list.Height(), (380 - m / 2) / 2);
    EXPECT_EQ(l.sample.left, l.list.left);
    EXPECT_GT(l.sample.top, l.list.bottom);
    EXPECT_EQ(l.sample.bottom, l.close.top - m / 2);
    EXPECT_EQ(l.pane.left, l.sample.left + 2);
    EXPECT_EQ(l.pane.bottom, l.sample.bottom - 2);
    // The board area 9.5 squares a side, M / 2 above the buttons, centred left of the list, the
    // board centred in it.
    EXPECT_EQ(l.boardArea.Width(), 380);
    EXPECT_EQ(l.boardArea.Height(), 380);
    EXPECT_EQ(l.boardArea.bottom, l.close.top - m / 2);
    EXPECT_EQ(l.boardArea.left, l.list.left - l.boardArea.right);
    EXPECT_EQ(l.boardX - l.boardArea.left, 30);
    EXPECT_EQ(l.boardY - l.boardArea.top, 30);
    EXPECT_GE(l.boardArea.top, 0);
}

TEST(BookmarkLayout, ColumnsTakeSavedWidthsOnlyWhenSaved) {
    WindowDimensions saved;
    std::vector<ListColumn> columns = BookmarkColumns(saved, 320);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].title, "");
    EXPECT_EQ(columns[0].align, ListAlign::Right);
    EXPECT_EQ(columns[0].width, 60);
    EXPECT_EQ(columns[1].title, "Move");
    EXPECT_EQ(columns[1].align, ListAlign::Left);
    EXPECT_EQ(columns[1].width, 80);

    saved = BookmarkPlacement(ListRect{100, 50, 900, 500}, {44, 170});
    EXPECT_EQ(saved.valid, 1);
    EXPECT_EQ(saved.left, 100);
    EXPECT_EQ(saved.right, 1000);
    EXPECT_EQ(saved.bottom, 550);
    EXPECT_EQ(saved.columnWidths[2], 0);
    columns = BookmarkColumns(saved, 320);
    EXPECT_EQ(columns[0].width, 44);
    EXPECT_EQ(columns[1].width, 170);
}

} // namespace
} // namespace varnoth
