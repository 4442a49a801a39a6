// tests/app/ui/frame_navigation_test.cpp: the main window's navigation, tree-editing and
// collection commands on a real display: menu entries enabled as the current node and game
// allow, commands from the menus and from real key presses moving the board, a move cut off,
// games added and deleted, and the collection window's private messages.
#include "app/core/app_session.h"
#include "app/core/collection_commands.h"
#include "app/core/game_moves.h"
#include "app/core/navigation_commands.h"
#include "app/ui/app_events.h"
#include "app/ui/board_canvas.h"
#include "app/ui/frame_win.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/ui_services_recorder.h"
#include "tests/app/ui/frame_file_fixture.h"
#include "tests/support/ui/event_pump.h"

#include <fstream>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

namespace varnoth {
namespace {

using testing::Pump;
using testing::PumpUntil;

constexpr const char* kGames =
    "[Event \"One\"]\r\n[White \"Anna\"]\r\n[Black \"Bert\"]\r\n"
    "[Result \"*\"]\r\n\r\n1. e4 e5 (1... c5 2. Nf3) 2. Nf3 Nc6 *\r\n\r\n"
    "[Event \"Two\"]\r\n[White \"Carl\"]\r\n[Black \"Dora\"]\r\n"
    "[Result \"*\"]\r\n\r\n1. d4 *\r\n\r\n"
    "[Event \"Three\"]\r\n[White \"Emil\"]\r\n[Black \"Fay\"]\r\n"
    "[Result \"*\"]\r\n\r\n1. c4 *\r\n\r\n";

class FrameNavigationTest : public testing::FrameOnFile {
  protected:
    void SetUp() override {
        StartSession(Folders());
        Open(Services(), WriteGames(kGames), {900, 650});
        // Loading finishes through queued events, so SetUp pumps until all three games are in the
        // collection before any command runs.
        ASSERT_TRUE(PumpUntil([&] { return frame_->Collection().size() == 3; }));
        // Boxes raised while loading are dropped, so each test counts only the messages its own
        // commands raise.
        ui_.boxes.clear();
    }
    // The menu event goes straight to the frame's handler and bypasses the menu item's enabled
    // state, so a disabled command that arrives here must be refused by the handler itself, as the
    // Previous Position step checks.
    void FromMenu(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame_);
        frame_->ProcessWindowEvent(event);
    }
    bool MenuEnabled(int id) {
        // An update-UI pass is forced first so the enabled state reflects the current node and
        // game rather than the last idle update.
        frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return frame_->GetMenuBar()->FindItem(id)->IsEnabled();
    }
    std::uint8_t At(const char* square) const {
        // Files count from 'a' and rows from the eighth rank down: "e4" gives column 'e' - 'a' = 4
        // and row '8' - '4' = 4, while "c6" gives column 2 and row 2.
        return frame_->CurrentBoard()[SquareIndex(square[0] - 'a', '8' - square[1])];
    }
    int Depth() const {
        const SGridFrame& game = *frame_->GetCurrentGame();
        // The root counts as 0, so after 1. e4 the depth is 1 and after 2... Nc6 it is 4.
        return GetNodeDepth(game.app, game.current());
    }
};

TEST_F(FrameNavigationTest, TreeCommandsFromTheMenusFollowTheirStates) {
    FromMenu(kCmdStartPosition);
    EXPECT_EQ(Depth(), 0);
    EXPECT_FALSE(MenuEnabled(kCmdPreviousPosition));
    EXPECT_FALSE(MenuEnabled(kCmdStartPosition));
    EXPECT_TRUE(MenuEnabled(kCmdEndPosition));
    FromMenu(kCmdPreviousPosition); // disabled: refused
    EXPECT_EQ(Depth(), 0);

    FromMenu(kCmdNextPosition);
    EXPECT_EQ(At("e4"), kWhite | kPawn);
    EXPECT_TRUE(MenuEnabled(kCmdPreviousPosition));
    // End follows the main line only, stopping at 2... Nc6 rather than going into the side line.
    FromMenu(kCmdEndPosition);
    EXPECT_EQ(Depth(), 4);
    EXPECT_EQ(At("c6"), kBlack | kKnight);
    EXPECT_FALSE(MenuEnabled(kCmdNextPosition));
    // At the last node nothing follows to be cut, so Truncate is off.
    EXPECT_FALSE(MenuEnabled(kCmdTruncate));
    FromMenu(kCmdPreviousJunction);
    EXPECT_EQ(Depth(), 1); // 1. e4, where the side line leaves
    // Truncating at 1. e4 cuts what follows it and reports through one message box; afterwards
    // Truncate is off again at this node.
    FromMenu(kCmdTruncate);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].caption, "CmTruncate()");
    EXPECT_TRUE(frame_->IsModified());
    EXPECT_FALSE(MenuEnabled(kCmdTruncate));
    // Deleting the current move removes 1. e4 itself, leaving the root with no following node and
    // the pawn back on e2.
    FromMenu(kCmdDeleteCurrentMove);
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(At("e2"), kWhite | kPawn);
    EXPECT_EQ(frame_->GetCurrentGame()->Node(frame_->GetCurrentGame()->root()).next(), kNoNode);
}

TEST_F(FrameNavigationTest, CollectionCommandsAndTheCollectionWindowsMessages) {
    // At the first of three games there is no previous game, while deleting a game is allowed.
    EXPECT_FALSE(MenuEnabled(kCmdPreviousGame));
    EXPECT_TRUE(MenuEnabled(kCmdDeleteGame));
    FromMenu(kCmdLastGame);
    // The title holds the file name, then the place and count in brackets, then White / Black of
    // the current game.
    EXPECT_EQ(frame_->GetTitle().utf8_string(), "games.pgn  [3/3]  Emil / Fay");
    EXPECT_FALSE(MenuEnabled(kCmdNextGame));
    FromMenu(kCmdAddGame);
    EXPECT_EQ(frame_->Collection().size(), 4u);
    // The new game takes index 2, the current game's place, which pushes Emil / Fay to fourth;
    // deleting the new game below brings Emil / Fay back as 3/3.
    EXPECT_EQ(frame_->GetCurrentGame(), &frame_->Collection()[2]);
    FromMenu(kCmdDeleteGame); // answered Yes
    EXPECT_EQ(frame_->Collection().size(), 3u);
    EXPECT_EQ(frame_->GetTitle().utf8_string(), "games.pgn  [3/3]  Emil / Fay");

    // The collection window names games by their 1-based place.
    AppMessageEvent select(AppMessage::SelectGame, 0, 2);
    // Place 2 selects Collection()[1], the second game.
    frame_->ProcessWindowEvent(select);
    EXPECT_EQ(frame_->GetCurrentGame(), &frame_->Collection()[1]);
    frame_->Collection()[0].SetSelected(1);
    frame_->Collection()[1].SetSelected(1);
    AppMessageEvent remove(AppMessage::RemoveMarked);
    // The first two games are marked, so removing the marked games leaves only Emil / Fay.
    frame_->ProcessWindowEvent(remove);
    ASSERT_EQ(frame_->Collection().size(), 1u);
    // With a single game, the bracketed place and count drop out of the title.
    EXPECT_EQ(frame_->GetTitle().utf8_string(), "games.pgn  Emil / Fay");
    EXPECT_FALSE(MenuEnabled(kCmdDeleteGame));
    EXPECT_FALSE(MenuEnabled(kCmdReorder));
}

TEST_F(FrameNavigationTest, RealKeyPressesWalkTheTreeAndTheCollection) {
    frame_->GoToNode(frame_->GetCurrentGame()->root(), false);
    // The simulator sends input through the system, so the canvas must hold the focus: the pointer
    // is moved over the board, the frame raised and the canvas focused, then events are pumped
    // before any key is sent.
    wxUIActionSimulator keys;
    const wxPoint centre = frame_->Canvas().ClientToScreen(
        wxPoint(frame_->Panes().boardX + 20, frame_->Panes().boardY + 20));
    keys.MouseMove(centre);
    frame_->Raise();
    frame_->Canvas().SetFocus();
    Pump();
    keys.Char(WXK_END);
    // Simulated keys arrive as queued events, so each step pumps until the expected depth or game
    // appears.
    ASSERT_TRUE(PumpUntil([&] { return Depth() == 4; }));
    keys.Char(WXK_F11);
    // F11 steps back one move, from depth 4 to 3.
    ASSERT_TRUE(PumpUntil([&] { return Depth() == 3; }));
    keys.Char(WXK_HOME);
    ASSERT_TRUE(PumpUntil([&] { return Depth() == 0; }));
    keys.Char(WXK_PAGEDOWN); // the next junction: 1. e4
    ASSERT_TRUE(PumpUntil([&] { return Depth() == 1; }));
    keys.Char(WXK_END, wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return frame_->GetCurrentGame() == &frame_->Collection()[2]; }));
    // Ctrl+PageUp from the last game lands on the first game, not the second.
    keys.Char(WXK_PAGEUP, wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return frame_->GetCurrentGame() == &frame_->Collection()[0]; }));
    keys.Char('n', wxMOD_CONTROL);
    // As with the menu command, the new game takes the current place, so index 0 is current again.
    ASSERT_TRUE(PumpUntil([&] { return frame_->Collection().size() == 4; }));
    EXPECT_EQ(frame_->GetCurrentGame(), &frame_->Collection()[0]);
}

} // namespace
} // namespace varnoth
