// tests/app/ui/bookmarks_dialog_test.cpp: the bookmarks dialog on a real display, opened by the
// main window's command and ended from code: three bookmarks listed in order, one chosen and
// shown with its board and line, the pane scrolled by Alt+End, a double-click on the header
// ignored and on a row accepted, deleting down to the last bookmark, the keys, the stored
// placement, and a stored placement off every display brought back onto one.
#include "app/core/bookmark_commands.h"
#include "app/ui/bookmarks_dialog.h"
#include "frame_game_fixture.h"
#include "game/node_positions.h"
#include "tests/dialogs/ui/dialog_test_support.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/listctrl.h>

namespace varnoth {
namespace {

using testing::Pump;

class BookmarksDialog : public testing::FrameWithGame {
  protected:
    /// The game with bookmarks on 2. Nf3, a side line's first move and the main line's seventh
    /// (numbers 1 to 3).
    SGridFrame& GameWithThreeBookmarks() {
        SGridFrame& game = LoadGame("pgn/variations-comments-codes.pgn");
        const NodeRef nf3 = Ply(game, 3);
        NodeRef side = kNoNode;
        for (const SBranchDetails* line : model_.lines.FindAll(game.serial)) {
            if (line->first != game.root()) {
                side = line->first;
            }
        }
        ASSERT_NE_RETURN(side);
        game.bookmarks.clear(); // the fixture's own
        game.SetBookmark(nf3, 0);
        game.SetBookmark(side, 0);
        game.SetBookmark(Ply(game, 7), 0);
        sideNode_ = side;
        return game;
    }
    void ASSERT_NE_RETURN(NodeRef node) { ASSERT_NE(node, kNoNode); }
    NodeRef Ply(const SGridFrame& game, int ply) {
        NodeRef node = game.root();
        for (int i = 0; i < ply; ++i) {
            node = model_.pools.Node(node).next();
        }
        return node;
    }
    /// Runs the bookmarks command; act runs while the dialog is up.
    void RunCommand(std::function<void(SDlgBookmark&)> act) {
        wxTheApp->CallAfter([act] {
            SDlgBookmark* open = testing::OpenDialog<SDlgBookmark>();
            ASSERT_NE(open, nullptr);
            act(*open);
            if (open->IsModal()) {
                open->EndModal(wxID_ABORT);
            }
        });
        ASSERT_TRUE(frame_->Dispatch(kCmdDisplayBookmarks));
    }
    static void Key(SDlgBookmark& dialog, int code, bool alt) {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = code;
        key.SetAltDown(alt);
        key.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(key);
        Pump(5);
    }
    static void Mouse(wxWindow* window, wxEventType type, wxPoint at) {
        wxMouseEvent event(type);
        event.m_x = at.x;
        event.m_y = at.y;
        event.m_leftDown = type != wxEVT_LEFT_UP;
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
    }

    NodeRef sideNode_ = kNoNode;
};

TEST_F(BookmarksDialog, ThreeBookmarksAreListedAndTheOneChosenIsShownAndGoneTo) {
    SGridFrame& game = GameWithThreeBookmarks();
    bool ran = false;
    RunCommand([&](SDlgBookmark& dialog) {
        ran = true;
        Pump();
        EXPECT_EQ(dialog.GetTitle(), " Bookmarks ( 3 )");
        const BookmarkRows& rows = dialog.Rows();
        ASSERT_EQ(rows.Count(), 3);
        for (long row = 0; row < 3; ++row) {
            EXPECT_EQ(rows.At(row)->number, 3 - row);
            EXPECT_EQ(dialog.List().GetCellText(row, 0), std::to_string(rows.At(row)->moveNumber));
            EXPECT_EQ(dialog.List().GetCellText(row, 1), rows.At(row)->label);
        }
        // The first row is focused and its bookmark shown.
        EXPECT_EQ(dialog.List().FocusedRow(), 0);
        EXPECT_EQ(dialog.ShownNode(), rows.At(0)->node);

        // Row 1 (the side line's move): its board and the line through it.
        dialog.List().FocusRow(1);
        Pump();
        EXPECT_EQ(dialog.ShownNode(), sideNode_);
        Board expected{};
        GetBoardAtNode(model_, sideNode_, expected);
        EXPECT_EQ(dialog.ShownBoard(), expected);
        EXPECT_EQ(dialog.MovePane().GetNode(), sideNode_);
        testing::Screenshot(dialog, "bookmarks-dialog");
        ::varnoth::testing::Screenshot("bookmarks-dialog-screen");

        // Alt+End scrolls the pane to its last line; the board stays.
        const SWnd& pane = *dialog.MovePane().Pane();
        const int lines = dialog.MovePane().Lines().LineCount();
        Key(dialog, WXK_END, true);
        EXPECT_EQ(pane.FirstVisibleLine(), std::max(0, lines - pane.Rows() + 5));
        EXPECT_EQ(dialog.ShownBoard(), expected);
        EXPECT_EQ(dialog.ShownNode(), sideNode_);
        Key(dialog, WXK_HOME, true);
        EXPECT_EQ(pane.FirstVisibleLine(), 0);
        Key(dialog, WXK_END, false); // without Alt: not the pane's
        EXPECT_EQ(pane.FirstVisibleLine(), 0);
        int helps = 0;
        dialog.SetHelp([&] { ++helps; });
        Key(dialog, WXK_F1, false);
        EXPECT_EQ(helps, 1);

        // A double-click on the header does not accept; one on a row does.
        wxWindow* rowsWindow = dialog.List().RowsWindow();
        for (wxWindow* child : dialog.List().GetChildren()) {
            if (child != rowsWindow) {
                Mouse(child, wxEVT_LEFT_DOWN, wxPoint(5, 5));
                Mouse(child, wxEVT_LEFT_DCLICK, wxPoint(5, 5));
                Mouse(child, wxEVT_LEFT_UP, wxPoint(5, 5));
            }
        }
        Pump(5);
        EXPECT_TRUE(dialog.IsModal());
        wxRect row;
        ASSERT_TRUE(dialog.List().GetItemRect(1, row));
        const wxPoint at = rowsWindow->ScreenToClient(
            dialog.List().ClientToScreen(wxPoint(row.x + 5, row.y + row.height / 2)));
        Mouse(rowsWindow, wxEVT_LEFT_DOWN, at);
        Mouse(rowsWindow, wxEVT_LEFT_UP, at);
        Mouse(rowsWindow, wxEVT_LEFT_DCLICK, at);
        Pump(5);
        EXPECT_FALSE(dialog.IsModal());
        EXPECT_EQ(dialog.ChosenNode(), sideNode_);
    });
    EXPECT_TRUE(ran);
    // The frame went to the chosen move, whose line is now the main line.
    EXPECT_EQ(game.current(), sideNode_);
    NodeRef at = game.root();
    while (at != kNoNode && at != sideNode_) {
        at = model_.pools.Node(at).next();
    }
    EXPECT_EQ(at, sideNode_);
    EXPECT_EQ(game.bookmarks.size(), 3u);
    // Where it was left and its column widths are kept.
    const WindowDimensions& kept = session_.Settings().bookmarksWindow;
    EXPECT_EQ(kept.valid, 1);
    EXPECT_GT(kept.columnWidths[0], 0);
    EXPECT_GT(kept.columnWidths[1], 0);
    EXPECT_EQ(kept.columnWidths[2], 0);
}

TEST_F(BookmarksDialog, DeletingShowsTheNextBookmarkAndTheLastOneClosesTheDialog) {
    SGridFrame& game = GameWithThreeBookmarks();
    game.SetChangeFlags(kTextCurrent);
    frame_->SetModified(false);
    const NodeRef current = game.current();
    RunCommand([&](SDlgBookmark& dialog) {
        Pump();
        const NodeRef second = dialog.Rows().At(1)->node;
        wxKeyEvent del(wxEVT_KEY_DOWN);
        del.m_keyCode = WXK_DELETE;
        del.SetEventObject(dialog.List().RowsWindow());
        dialog.List().RowsWindow()->ProcessWindowEvent(del);
        Pump();
        // The focused first row went: the next bookmark takes its place and shows.
        EXPECT_EQ(dialog.Rows().Count(), 2);
        EXPECT_EQ(game.bookmarks.size(), 2u);
        EXPECT_EQ(dialog.GetTitle(), " Bookmarks ( 2 )");
        EXPECT_EQ(dialog.List().FocusedRow(), 0);
        EXPECT_EQ(dialog.ShownNode(), second);
        EXPECT_TRUE(ui_.boxes.empty());

        // Both others selected and deleted: the dialog says so and closes.
        dialog.List().SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        dialog.List().RowsWindow()->ProcessWindowEvent(del);
        Pump();
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].text, "Final item in the list has been deleted.");
        EXPECT_EQ(ui_.boxes[0].caption, "ExcludeSelected()");
        EXPECT_FALSE(dialog.IsModal());
    });
    EXPECT_TRUE(game.bookmarks.empty());
    EXPECT_TRUE(frame_->IsModified());
    EXPECT_NE(game.changeFlags() & kTreeChanged, 0);
    EXPECT_EQ(game.current(), current);
    // With no bookmarks left the command is disabled.
    EXPECT_FALSE(frame_->Commands().IsEnabled(kCmdDisplayBookmarks));
}

TEST_F(BookmarksDialog, CloseAndF2LeaveTheGameAsItWas) {
    SGridFrame& game = GameWithThreeBookmarks();
    frame_->SetModified(false);
    const NodeRef current = game.current();
    for (const bool byKey : {false, true}) {
        RunCommand([&](SDlgBookmark& dialog) {
            Pump();
            dialog.List().FocusRow(2);
            Pump();
            if (byKey) {
                Key(dialog, WXK_F2, false);
            } else {
                testing::Click(dialog.Control(IDCANCEL));
            }
            Pump();
            EXPECT_FALSE(dialog.IsModal());
            EXPECT_EQ(dialog.ChosenNode(), kNoNode);
        });
    }
    EXPECT_EQ(game.current(), current);
    EXPECT_FALSE(frame_->IsModified());
    EXPECT_EQ(game.bookmarks.size(), 3u);
}

TEST_F(BookmarksDialog, APlacementOffEveryDisplayIsBroughtBackOntoOne) {
    GameWithThreeBookmarks();
    // Left where a display that has since gone was: beyond the bottom right and the top left of
    // the one there is, and half over its right edge.
    const wxRect display = wxDisplay(0u).GetClientArea();
    const struct {
        ListRect saved;
        const char* where;
    } cases[] = {
        {ListRect{6000, 5000, 900, 500}, "beyond the bottom right"},
        {ListRect{-4000, -3000, 900, 500}, "beyond the top left"},
        {ListRect{display.GetRight() - 100, 40, 900, 500}, "half over the right edge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        session_.Settings().bookmarksWindow = BookmarkPlacement(c.saved, {40, 150});
        wxRect shown;
        RunCommand([&](SDlgBookmark& dialog) {
            Pump();
            shown = dialog.GetScreenRect();
            // The saved column widths are used all the same.
            EXPECT_EQ(dialog.List().GetColumnWidth(0), 40);
            EXPECT_EQ(dialog.List().GetColumnWidth(1), 150);
        });
        EXPECT_FALSE(shown.IsEmpty());
        EXPECT_TRUE(display.Contains(shown))
            << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height << " on "
            << display.width << "x" << display.height;
    }
}

} // namespace
} // namespace varnoth
