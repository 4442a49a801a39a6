// tests/app/ui/frame_move_list_test.cpp: the main window's move list on a real display: a real
// annotated game drawn beside the board, a click on a move making it the current move, the
// wheel scrolling the list, and a short game shown from its first row once the window grows.
#include "frame_game_fixture.h"
#include "game/node_positions.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using FrameMoveList = testing::FrameWithGame;
using testing::Pump;
using testing::Screenshot;

TEST_F(FrameMoveList, AnAnnotatedGameIsDrawnBesideTheBoardAndAClickSelectsAMove) {
    SGridFrame& game = LoadGame("pgn/variations-comments-codes.pgn");
    const PaneRect& rect = frame_->Panes().movePane;
    ASSERT_GT(rect.Width(), 100);
    const SWnd& pane = *frame_->MoveList().Pane();
    EXPECT_GT(frame_->MoveList().Lines().LineCount(), 20);
    EXPECT_EQ(pane.FirstDrawnLine(), 0);

    // The pane's picture is in the back buffer at its place, text drawn over the box colour.
    const SMemoryDC& buffer = frame_->Canvas().Buffer();
    const SMemoryDC& image = *pane.Image();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_EQ(buffer.PixelAt(rect.left + x, rect.top + y), image.PixelAt(x, y));
            inked += image.PixelAt(x, y) != session_.Settings().boxColour ? 1 : 0;
        }
    }
    EXPECT_GT(inked, image.width() * 2 + image.height() * 2 + 500);
    Screenshot("move-list-start");

    // Black's fourth move: clicking it makes it the current move and the board shows it.
    NodeRef target = game.root();
    for (int ply = 0; ply < 8; ++ply) {
        target = model_.pools.Node(target).next();
    }
    const auto point = PointOf(target);
    ASSERT_TRUE(point.has_value());
    Click(*point);
    EXPECT_EQ(game.current(), target);
    Board expected;
    GetBoardAtNode(model_, target, expected);
    EXPECT_EQ(frame_->CurrentBoard(), expected);
    EXPECT_EQ(frame_->SideToMove(), 2);
    EXPECT_EQ(pane.ShownLine(),
              frame_->MoveList().Pane()->FindLine(point->x - rect.left, point->y - rect.top));
    Screenshot("move-list-clicked");

    // A click beside the moves changes nothing.
    Click(wxPoint(rect.left + 2, point->y));
    EXPECT_EQ(game.current(), target);
}

TEST_F(FrameMoveList, TheWheelScrollsTheListAndTheCurrentMoveIsFollowed) {
    SGridFrame& game = LoadGame("pgn/variations-comments-codes.pgn");
    const PaneRect& rect = frame_->Panes().movePane;
    const SWnd& pane = *frame_->MoveList().Pane();
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_x = rect.left + 20;
    wheel.m_y = rect.top + 20;
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    frame_->Canvas().ProcessWindowEvent(wheel);
    EXPECT_EQ(pane.FirstDrawnLine(), 1);
    wheel.m_wheelRotation = 120;
    frame_->Canvas().ProcessWindowEvent(wheel);
    EXPECT_EQ(pane.FirstDrawnLine(), 0);

    // The last move shown: the list follows it down once asked to follow again.
    NodeRef last = game.root();
    while (model_.pools.Node(last).next() != kNoNode) {
        last = model_.pools.Node(last).next();
    }
    game.SetCurrent(last);
    frame_->ResetMovePaneScroll();
    frame_->RepaintMovePane();
    EXPECT_GE(pane.ShownLine(), pane.FirstDrawnLine());
    EXPECT_LE(pane.ShownLine(), pane.LastDrawnLine());
    frame_->ShowMovePane();
    Screenshot("move-list-end");
}

TEST_F(FrameMoveList, AShortGameAtItsLastMoveIsShownFromItsFirstRowOnceTheWindowGrows) {
    const auto resize = [this](int width, int height) {
        const int runs = frame_->LayoutRuns();
        frame_->SetClientSize(width, height);
        for (int i = 0; i < 200 && frame_->LayoutRuns() == runs; ++i) {
            Pump(1);
        }
        ASSERT_GT(frame_->LayoutRuns(), runs);
    };
    resize(1000, 330);
    // Opened as a file opens: at its last move, following it.
    SGridFrame& game = LoadGame("pgn/twelve-moves.pgn");
    NodeRef last = game.root();
    while (model_.pools.Node(last).next() != kNoNode) {
        last = model_.pools.Node(last).next();
    }
    game.SetCurrent(last);
    frame_->ResetMovePaneScroll();
    frame_->MoveListChanged();
    const SWnd& pane = *frame_->MoveList().Pane();
    const int lines = frame_->MoveList().Lines().LineCount();
    ASSERT_LT(pane.Rows(), lines) << "the small window must hide some rows";
    EXPECT_GT(pane.FirstDrawnLine(), 0);
    EXPECT_EQ(pane.LastDrawnLine(), lines - 1) << "no empty rows below the last";
    Screenshot("move-list-short-small");

    resize(1000, 900);
    ASSERT_GE(pane.Rows(), lines);
    EXPECT_EQ(pane.FirstDrawnLine(), 0);
    EXPECT_EQ(pane.LastDrawnLine(), lines - 1);
    EXPECT_GE(pane.ShownLine(), 0);
    Screenshot("move-list-short-grown");
}

} // namespace
} // namespace varnoth
