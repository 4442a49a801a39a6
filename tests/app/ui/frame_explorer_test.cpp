// tests/app/ui/frame_explorer_test.cpp: the main window's analysis launchers on a real display:
// the Explorer opened over a small games database, following the board and playing a chosen
// continuation through the window's message, a second launch refused while it follows, the
// Explorer and engine-line messages sent by hand (on a reversed board, for a changed position),
// the engine command's guard, and the comment search through its find dialog.
#include "analysis/explorer_games.h"
#include "analysis/ui/explorer_window.h"
#include "app/core/annotation_commands.h"
#include "app/core/app_session.h"
#include "app/core/played_moves.h"
#include "app/ui/app_events.h"
#include "app/ui/frame_edits.h"
#include "app/ui/frame_win.h"
#include "dialogs/ui/find_dialog.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/node_positions.h"
#include "support/ui_services_recorder.h"
#include "tests/analysis/explorer_test_support.h"
#include "tests/app/ui/frame_file_fixture.h"
#include "tests/app/ui/frame_game_fixture.h"
#include "tests/dialogs/ui/dialog_test_support.h"

#include <fstream>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/textctrl.h>

namespace varnoth {
namespace {

using testing::PumpUntil;

/// The open comment-search dialogs.
std::vector<SFindReplaceDialog*> FindDialogs() {
    std::vector<SFindReplaceDialog*> found;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<SFindReplaceDialog*>(window);
            dialog && !dialog->IsBeingDeleted())
            found.push_back(dialog);
    return found;
}

wxTextCtrl* FirstEdit(wxWindow& window) {
    for (wxWindow* child : window.GetChildren()) {
        if (auto* edit = dynamic_cast<wxTextCtrl*>(child))
            return edit;
        if (wxTextCtrl* inner = FirstEdit(*child))
            return inner;
    }
    return nullptr;
}

constexpr const char* kGame = "[Event \"Open\"]\r\n[White \"Anna\"]\r\n[Black \"Bert\"]\r\n"
                              "[Result \"*\"]\r\n\r\n1. e4 e5 {Open game} *\r\n\r\n";

class FrameExplorerTest : public testing::FrameOnFile {
  protected:
    void SetUp() override {
        ProgramFolders folders = Folders();
        folders.explorerFolder = scratch_.path() / "Explorer";
        std::filesystem::create_directories(folders.explorerFolder);
        ASSERT_FALSE(testing::SmallExplorerDatabase().WriteFile(
            (folders.explorerFolder / kExplorerDatabaseName).string()));
        StartSession(folders);
        Open(Services(), WriteGames(kGame), {900, 650});
        ASSERT_TRUE(PumpUntil([&] {
            // The game of the file, once the first load (which waits for the event loop) ran.
            return frame_->LayoutRuns() > 0 &&
                   frame_->GetCurrentGame()->header[SSGFDetails::White] == "Anna";
        }));
        frame_->GoToNode(Game().root(), false);
        ui_.boxes.clear();
    }
    SGridFrame& Game() { return *frame_->GetCurrentGame(); }
    std::uint8_t On(const char* square) const {
        return frame_->CurrentBoard()[SquareIndex(square[0] - 'a', '8' - square[1])];
    }
    /// The continuations' move texts the Explorer shows now.
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const SExplorerMove& move : frame_->Edits().Explorer()->Continuations())
            texts.push_back(move.text);
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    void Send(AppMessage message, std::intptr_t wParam, std::intptr_t lParam) {
        AppMessageEvent event(message, wParam, lParam);
        frame_->ProcessWindowEvent(event);
    }
};

TEST_F(FrameExplorerTest, TheExplorerFollowsTheBoardAndPlaysAChosenMove) {
    ASSERT_TRUE(frame_->Dispatch(kCmdExplorerLaunch));
    SDlgExplorer* explorer = frame_->Edits().Explorer();
    ASSERT_NE(explorer, nullptr);
    EXPECT_TRUE(explorer->IsFollowing());
    ASSERT_TRUE(PumpUntil([&] { return Shown().size() == 3; }));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Ng1-f3", "d2-d4", "e2-e4"}));
    testing::Screenshot("explorer_start_position");

    // A second launch while it follows is refused.
    frame_->Dispatch(kCmdExplorerLaunch);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].caption, "CmExplorerLaunch()");
    EXPECT_EQ(ui_.boxes[0].text, "An explorer thread is already running");
    EXPECT_EQ(frame_->Edits().Explorer(), explorer);

    // A chosen move is played on the board through the main window's message; the Explorer
    // then shows the replies.
    explorer->ChooseMove("e2-e4");
    EXPECT_EQ(On("e4"), kWhite | kPawn);
    EXPECT_EQ(frame_->SideToMove(), kBlack);
    ASSERT_TRUE(PumpUntil([&] { return Shown().size() == 2; }));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"c7-c5", "e7-e5"}));
    testing::Screenshot("explorer_after_e4");
    explorer->ChooseMove("c7-c5"); // a new move: the game changes
    EXPECT_EQ(On("c5"), kBlack | kPawn);
    EXPECT_TRUE(frame_->IsModified());

    // Closing it lets a new one open; its placement is kept in the settings.
    explorer->OnCancel();
    ASSERT_TRUE(PumpUntil([&] { return frame_->Edits().Explorer() == nullptr; }));
    EXPECT_EQ(session_.Settings().explorerWindow.valid, 1);
    ASSERT_TRUE(frame_->Dispatch(kCmdExplorerLaunch));
    EXPECT_NE(frame_->Edits().Explorer(), nullptr);
}

// The Explorer's placement went to the settings only when its window had gone, by which time a
// main window closing with it open had forgotten it: the moved window came back where it was.
TEST_F(FrameExplorerTest, TheExplorerOpenWhenTheMainWindowClosesKeepsItsPlacement) {
    ASSERT_EQ(session_.Settings().explorerWindow.valid, 0);
    ASSERT_TRUE(frame_->Dispatch(kCmdExplorerLaunch));
    SDlgExplorer* explorer = frame_->Edits().Explorer();
    ASSERT_NE(explorer, nullptr);
    explorer->SetSize(37, 41, 430, 260);
    ASSERT_TRUE(PumpUntil([&] { return Shown().size() == 3; }));
    const wxRect rect = explorer->GetRect();

    frame_->Close(true);
    frame_ = nullptr;
    testing::Pump();
    const WindowDimensions& saved = session_.Settings().explorerWindow;
    EXPECT_EQ(saved.valid, 1);
    EXPECT_EQ(saved.left, rect.x);
    EXPECT_EQ(saved.top, rect.y);
    EXPECT_EQ(saved.right, rect.x + rect.width);
    EXPECT_EQ(saved.bottom, rect.y + rect.height);
    EXPECT_GT(saved.columnWidths[0], 0);
}

TEST_F(FrameExplorerTest, ExplorerMessagesPlayOnTheSameSquaresOnAReversedBoard) {
    Game().flipped = 1;
    SExplorerMove move;
    move.from = SquareIndex(6, 7); // g1
    move.to = SquareIndex(5, 5);   // f3
    move.text = "Ng1-f3";
    Send(AppMessage::ExplorerDoMove, reinterpret_cast<std::intptr_t>(&move), 0);
    EXPECT_EQ(On("f3"), kWhite | kKnight);
    EXPECT_EQ(On("g1"), 0);
    // The same move again: it is Black's turn now.
    Send(AppMessage::ExplorerDoMove, reinterpret_cast<std::intptr_t>(&move), 0);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text,
              "'Ng1-f3'\r\n\r\nInvalid piece selection.\r\nIt is Black to move.");
}

TEST_F(FrameExplorerTest, EngineLinesEnterTheirFirstMoveOnlyOnTheirPosition) {
    const auto lineHere = [&](const char* moves) {
        EngineLineChoice line;
        line.serial = Game().serial;
        line.node = Game().current();
        Board board{};
        GetBoardAtNode(model_, Game().current(), board);
        line.fen = Game().GetFENAtNode(Game().current(), board);
        line.uciMoves = moves;
        return line;
    };
    const EngineLineChoice atRoot = lineHere("c2c4 e7e5");
    Send(AppMessage::AddSequence, 0, reinterpret_cast<std::intptr_t>(&atRoot));
    EXPECT_EQ(On("c4"), kWhite | kPawn);
    EXPECT_TRUE(ui_.boxes.empty());
    // The board has moved on: the same line is refused.
    Send(AppMessage::AddSequence, 0, reinterpret_cast<std::intptr_t>(&atRoot));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].caption, "FrameWin::CmAddSequence ()");
    EXPECT_EQ(On("e5"), 0);
}

TEST_F(FrameExplorerTest, TheEngineCommandIsRefusedWhileAnEngineRuns) {
    bool running = true;
    int launches = 0;
    frame_->Edits().SetEngineLauncher([&] { return running; }, [&] { ++launches; });
    frame_->Dispatch(kCmdEngineLaunch);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].caption, "CmUCILaunch()");
    EXPECT_EQ(ui_.boxes[0].text, "A UCI engine is already running");
    EXPECT_EQ(launches, 0);
    running = false;
    frame_->Dispatch(kCmdEngineLaunch);
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(ui_.boxes.size(), 1u);
}

TEST_F(FrameExplorerTest, TheCommentSearchOpensOneFindDialogAndGoesToTheCommentFound) {
    frame_->Dispatch(kCmdFindComment);
    frame_->Dispatch(kCmdFindComment);
    const std::vector<SFindReplaceDialog*> dialogs = FindDialogs();
    ASSERT_EQ(dialogs.size(), 1u) << "the second command brings the open dialog forward";
    wxTextCtrl* edit = FirstEdit(*dialogs[0]);
    ASSERT_NE(edit, nullptr);
    edit->ChangeValue("open");
    wxWindow* find = dialogs[0]->FindWindow(wxID_FIND);
    ASSERT_NE(find, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, wxID_FIND);
    testing::Send(find, click);
    EXPECT_NE(Game().current(), Game().root()) << "the move whose comment holds the text";
    EXPECT_EQ(frame_->Edits().annotations.Search().Text(), "open");
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    testing::Send(dialogs[0]->FindWindow(wxID_CANCEL), cancel);
    testing::Pump();
    EXPECT_TRUE(FindDialogs().empty());
}

} // namespace
} // namespace varnoth
