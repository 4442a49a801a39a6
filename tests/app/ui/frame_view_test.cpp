// tests/app/ui/frame_view_test.cpp: the main window's bookmark, arrow and view commands on a
// real display: the bookmark entry's menu text, arrows and coordinates changing the board's
// pixels, the reversed board, the tool bars giving the canvas room, and both previews opened,
// closed and kept by the frame.
#include "app/core/bookmark_commands.h"
#include "app/core/view_commands.h"
#include "app/ui/board_preview_win.h"
#include "frame_game_fixture.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

namespace varnoth {
namespace {

using FrameView = testing::FrameWithGame;
using testing::Pump;
using testing::Screenshot;

NodeRef NodeAtPly(const ModelContext& model, const SGridFrame& game, int ply) {
    NodeRef node = game.root();
    for (int i = 0; i < ply; ++i) {
        node = model.pools.Node(node).next();
    }
    return node;
}

/// How many pixels of the board area, with a margin of 30 pixels around it, differ between two
/// pictures of the canvas.
int BoardPixelsChanged(FrameWin& frame, const std::vector<Colour>& before) {
    const SMemoryDC& buffer = frame.Canvas().Buffer();
    int changed = 0;
    std::size_t i = 0;
    const PaneLayout& panes = frame.Panes();
    const int side = 8 * frame.CellSize();
    for (int y = panes.boardY - 30; y < panes.boardY + side + 30; ++y) {
        for (int x = panes.boardX - 30; x < panes.boardX + side + 30; ++x) {
            changed += buffer.PixelAt(x, y) != before[i++];
        }
    }
    return changed;
}

std::vector<Colour> BoardPixels(FrameWin& frame) {
    const SMemoryDC& buffer = frame.Canvas().Buffer();
    std::vector<Colour> out;
    const PaneLayout& panes = frame.Panes();
    const int side = 8 * frame.CellSize();
    for (int y = panes.boardY - 30; y < panes.boardY + side + 30; ++y) {
        for (int x = panes.boardX - 30; x < panes.boardX + side + 30; ++x) {
            out.push_back(buffer.PixelAt(x, y));
        }
    }
    return out;
}

TEST_F(FrameView, TheBookmarkEntrySaysWhatItWillDo) {
    SGridFrame& game = LoadGame("pgn/variations-comments-codes.pgn");
    game.SetCurrent(NodeAtPly(model_, game, 3));
    wxMenuItem* item = frame_->GetMenuBar()->FindItem(MenuItemId(kCmdToggleBookmark));
    ASSERT_NE(item, nullptr);
    frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_EQ(item->GetItemLabelText(), "Set Bookmark");
    ASSERT_TRUE(frame_->Dispatch(kCmdToggleBookmark));
    frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_EQ(item->GetItemLabelText(), "Remove Bookmark");
    EXPECT_TRUE(frame_->IsModified());
    EXPECT_TRUE(frame_->GetMenuBar()->IsEnabled(MenuItemId(kCmdDisplayBookmarks)));
}

TEST_F(FrameView, ArrowsCoordinatesAndTheReversedBoardChangeTheBoardShown) {
    SGridFrame& game = LoadGame("pgn/variations-comments-codes.pgn");
    frame_->GoToNode(NodeAtPly(model_, game, 2), false);
    Pump();

    std::vector<Colour> before = BoardPixels(*frame_);
    frame_->Bookmarks().SetSquares({4, 6}, {4, 4}); // e2 to e4 as drawn
    ASSERT_TRUE(frame_->Dispatch(kCmdArrowBetween));
    frame_->Bookmarks().SetSquares({6, 7}, {5, 5}); // g1 to f3
    ASSERT_TRUE(frame_->Dispatch(kCmdArrowBetween));
    EXPECT_GT(BoardPixelsChanged(*frame_, before), 100);

    before = BoardPixels(*frame_);
    ASSERT_TRUE(frame_->Dispatch(kCmdToggleArrowLast));
    EXPECT_GT(BoardPixelsChanged(*frame_, before), 50); // 1... e7-e5 drawn too

    before = BoardPixels(*frame_);
    ASSERT_TRUE(frame_->Dispatch(kCmdToggleCoordinates));
    EXPECT_GT(BoardPixelsChanged(*frame_, before), 50); // the files and ranks beside the board
    ASSERT_TRUE(frame_->Dispatch(kCmdPreviewWindow));
    ASSERT_TRUE(frame_->Dispatch(kCmdStoredPositionWindow));
    Pump();
    Screenshot("frame-arrows-coordinates-previews");

    before = BoardPixels(*frame_);
    ASSERT_TRUE(frame_->Dispatch(kCmdReverseBoard));
    EXPECT_EQ(game.flipped, 1);
    EXPECT_GT(BoardPixelsChanged(*frame_, before), 1000);
    auto* preview = dynamic_cast<SDlgPreview*>(frame_->PreviewWindow());
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->Reversed());
    Screenshot("frame-reversed");

    // Everything switched back: the board is drawn as at first apart from the arrows.
    for (const int id : {kCmdReverseBoard, kCmdToggleCoordinates, kCmdToggleArrowLast}) {
        ASSERT_TRUE(frame_->Dispatch(id));
    }
    frame_->Dispatch(kCmdDeleteArrows);
    EXPECT_FALSE(model_.pools.Node(game.current()).hasArrows());
}

TEST_F(FrameView, TheToolBarsGiveTheCanvasRoomAndThePreviewsOpenAndClose) {
    LoadGame("pgn/variations-comments-codes.pgn");
    const int height = frame_->Canvas().GetClientSize().y;
    ASSERT_TRUE(frame_->Dispatch(kCmdToggleToolbar));
    ASSERT_TRUE(frame_->Dispatch(kCmdToggleNavigationBar));
    Pump();
    EXPECT_FALSE(frame_->MainToolBar().IsShown());
    EXPECT_FALSE(frame_->NavigationBar().IsShown());
    EXPECT_GT(frame_->Canvas().GetClientSize().y, height);
    EXPECT_EQ(frame_->Commands().IsChecked(kCmdToggleToolbar), false);
    ASSERT_TRUE(frame_->Dispatch(kCmdToggleToolbar));
    ASSERT_TRUE(frame_->Dispatch(kCmdToggleNavigationBar));
    Pump();
    EXPECT_EQ(frame_->Canvas().GetClientSize().y, height);

    ASSERT_TRUE(frame_->Dispatch(kCmdPreviewWindow));
    wxWindow* preview = frame_->PreviewWindow();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsShown());
    EXPECT_EQ(frame_->Commands().IsChecked(kCmdPreviewWindow), true);
    // Closed by the command: forgotten at once, so that a second command opens a new one.
    ASSERT_TRUE(frame_->Dispatch(kCmdPreviewWindow));
    EXPECT_EQ(frame_->PreviewWindow(), nullptr);
    EXPECT_EQ(frame_->Commands().IsChecked(kCmdPreviewWindow), false);
    Pump();
    ASSERT_TRUE(frame_->Dispatch(kCmdPreviewWindow));
    EXPECT_NE(frame_->PreviewWindow(), nullptr);

    // The stored-position window is opened once and then shows the current node.
    ASSERT_TRUE(frame_->Dispatch(kCmdStoredPositionWindow));
    wxWindow* stored = frame_->StoredPositionWindow();
    ASSERT_NE(stored, nullptr);
    frame_->GoToNode(NodeAtPly(model_, *frame_->GetCurrentGame(), 4), false);
    ASSERT_TRUE(frame_->Dispatch(kCmdStoredPositionWindow));
    EXPECT_EQ(frame_->StoredPositionWindow(), stored);
    EXPECT_EQ(dynamic_cast<SDlgPreview*>(stored)->Node(), frame_->GetCurrentGame()->current());

    // Closed by the user: the window tells the frame.
    stored->Close(true);
    Pump();
    EXPECT_EQ(frame_->StoredPositionWindow(), nullptr);
}

} // namespace
} // namespace varnoth
