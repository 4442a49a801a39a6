// tests/app/ui/frame_compose_test.cpp: the Compose command on a real display: a position composed
// in the composer by real clicks and keys (the board cleared, kings and pawns typed, the side
// toggled, a field edited), accepted as a new game through the composition question, and shown
// on the main board.
#include "analysis/ui/engine_window.h"
#include "app/core/app_session.h"
#include "app/core/compose_command.h"
#include "app/ui/frame_win.h"
#include "dialogs/ui/board_composition_dialog.h"
#include "dialogs/ui/compose_dialog.h"
#include "dialogs/ui/engine_options_dialog.h"
#include "dialogs/ui/text_import_dialog.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/ui/info_box.h"
#include "support/ui/tab_edit.h"
#include "support/ui_services_recorder.h"
#include "tests/analysis/engine_test_support.h"
#include "tests/app/ui/frame_file_fixture.h"
#include "tests/dialogs/ui/dialog_test_support.h"
#include "tests/game/game_builder.h"
#include "tests/support/ui/event_pump.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace varnoth {
namespace {

using testing::kLongRound;
using testing::Pump;
using testing::PumpUntil;

/// With VARNOTH_SCREENSHOTS set to a folder, the whole screen is saved there as name.png.
void Screenshot(const char* name) {
    const char* folder = std::getenv("VARNOTH_SCREENSHOTS");
    if (folder == nullptr)
        return;
    Pump(40, kLongRound);
    const std::string file = std::string(folder) + "/" + name + ".png";
    const char* argv[] = {"import", "-window", "root", file.c_str(), nullptr};
    wxExecute(const_cast<char**>(argv), wxEXEC_SYNC | wxEXEC_NODISABLE);
}

class FrameComposeTest : public testing::FrameOnFile {
  protected:
    FrameComposeTest() : FrameOnFile(20, kLongRound) {}
    void SetUp() override {
        StartSession(Folders());
        stockfish_ = testing::FindStockfish();
        if (!stockfish_.empty())
            session_.Profile().WriteString("Application", "UCI_Engines", stockfish_);
        Open(Services(), WriteGames("[Event \"Compose\"]\r\n\r\n1. e4 *\r\n\r\n"), {1000, 700});
        // The engine's play is checked, not how fast it starts on a busy machine.
        frame_->SetEngineTimeouts(testing::kPatientTimeouts);
        ASSERT_TRUE(PumpUntil([&] { return frame_->LayoutRuns() > 0; }));
        ASSERT_TRUE(PumpUntil([&] { return frame_->CollectionFormat() == kFormatPgn; }));
        ui_.boxes.clear();
    }

    std::string stockfish_;
};

TEST_F(FrameComposeTest, RealKeyPositionComposedByKeysAndClicksStartsANewGame) {
    ASSERT_TRUE(frame_->Commands().IsEnabled(kCmdCompose));
    bool composed = false;
    const auto compose = [&] {
        auto* dialog = testing::OpenDialog<SDlgCompose>();
        ASSERT_NE(dialog, nullptr);
        PositionComposer& composer = dialog->Composer();
        wxUIActionSimulator user;
        const auto square = [&](int column, int row) {
            const wxSize area = dialog->BoardWindow()->GetClientSize();
            const int s = dialog->SquareSize();
            return dialog->BoardWindow()->ClientToScreen(wxPoint(
                (area.x - 8 * s) / 2 + column * s + s / 2, (area.y - 8 * s) / 2 + row * s + s / 2));
        };
        const auto click = [&](wxPoint at, int modifiers = 0) {
            user.MouseMove(at);
            Pump(3, kLongRound);
            if (modifiers & wxMOD_SHIFT)
                user.KeyDown(WXK_SHIFT);
            user.MouseClick();
            if (modifiers & wxMOD_SHIFT)
                user.KeyUp(WXK_SHIFT);
            Pump(5, kLongRound);
        };
        const auto centre = [](wxWindow* window) {
            return window->ClientToScreen(
                wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
        };
        dialog->Raise();
        Pump(20, kLongRound);
        // The shown position after 1. e4, with its castling rights and en passant square.
        EXPECT_EQ(composer.GetBoard()[testing::Sq("e4")], kWhite | kPawn);
        EXPECT_EQ(composer.SideToMove(), kBlack);
        EXPECT_EQ(testing::TextOf(dialog->Control(kComposeEnPassantId)), "e3");

        // The board cleared by its key, a white king typed on g1.
        click(square(0, 0));
        user.Char(WXK_DELETE, wxMOD_CONTROL | wxMOD_SHIFT);
        ASSERT_TRUE(PumpUntil([&] { return composer.Empty(); }));
        click(square(6, 7));
        user.Char('k');
        ASSERT_TRUE(PumpUntil([&] { return composer.GetBoard()[testing::Sq("g1")] != 0; }));
        EXPECT_EQ(composer.GetBoard()[testing::Sq("g1")], kBlack | kKing); // Black to move
        // White to move by the Colour button: the king typed again, now White's.
        click(centre(dialog->Control(kComposeColourId)));
        ASSERT_TRUE(PumpUntil([&] { return composer.SideToMove() == kWhite; }));
        click(square(6, 7));
        user.Char('K');
        ASSERT_TRUE(
            PumpUntil([&] { return composer.GetBoard()[testing::Sq("g1")] == (kWhite | kKing); }));
        // Four white pawns typed into the selection d5 - e4 at once.
        click(square(3, 3));
        click(square(4, 4), wxMOD_SHIFT);
        EXPECT_EQ(testing::TextOf(dialog->Control(kComposeSelectionId)), "d5 - e4");
        user.Char('p');
        ASSERT_TRUE(
            PumpUntil([&] { return composer.GetBoard()[testing::Sq("e4")] == (kWhite | kPawn); }));
        // The black king on a8: the side toggled by a click on the sample, then back.
        click(centre(dialog->FindWindow(kComposeSampleId)));
        ASSERT_TRUE(PumpUntil([&] { return composer.SideToMove() == kBlack; }));
        click(square(0, 0));
        user.Char('k');
        ASSERT_TRUE(PumpUntil([&] { return composer.GetBoard()[testing::Sq("a8")] != 0; }));
        click(centre(dialog->FindWindow(kComposeSampleId)));
        ASSERT_TRUE(PumpUntil([&] { return composer.SideToMove() == kWhite; }));
        // The arrow key brings the cursor back from b8, where typing left it.
        user.Char(WXK_LEFT);
        Pump(5, kLongRound);
        EXPECT_EQ(composer.Cursor(), (ScreenSquare{0, 0}));
        // The en passant field typed over: there is none.
        click(centre(dialog->Control(kComposeEnPassantId)));
        user.Char('a', wxMOD_CONTROL);
        user.Char('-');
        ASSERT_TRUE(PumpUntil(
            [&] { return testing::TextOf(dialog->Control(kComposeEnPassantId)) == "-"; }));
        // F1 opens the help box (closed again from here as soon as it is up).
        auto helped = std::make_shared<bool>(false);
        auto closeHelp = std::make_shared<std::function<void(int)>>();
        *closeHelp = [helped, weak = std::weak_ptr(closeHelp)](int looks) {
            for (wxWindow* window : wxTopLevelWindows) {
                if (auto* box = dynamic_cast<SDynAbout3*>(window); box && box->IsModal()) {
                    *helped = box->ShownText().Contains("Composing a position");
                    box->EndModal(wxID_OK);
                    return;
                }
            }
            if (auto again = weak.lock(); again && looks < 500)
                wxTheApp->CallAfter([again, looks] { (*again)(looks + 1); });
        };
        wxTheApp->CallAfter([closeHelp] { (*closeHelp)(0); });
        user.Char(WXK_F1);
        const bool helpShown = PumpUntil([&] { return *helped; });
        closeHelp.reset();
        ASSERT_TRUE(helpShown);

        EXPECT_EQ(composer.GetBoard(), testing::BoardOf("k7/8/8/3PP3/3PP3/8/8/6K1"));
        testing::Screenshot(*dialog, "compose_dialog");
        Screenshot("compose_dialog_screen");

        // Accepted: the composition question, once it is up, answered "New game" by clicks.
        user.MouseMove(centre(dialog->Control(IDOK)));
        Pump(3, kLongRound);
        wxTheApp->CallAfter([&] {
            auto* question = testing::OpenDialog<SDlgBoardComposition>();
            ASSERT_NE(question, nullptr);
            Pump(20, kLongRound);
            testing::Screenshot(*question, "compose_question");
            click(centre(question->Control(kCompositionNewGameId)));
            click(centre(question->Control(IDOK)));
            PumpUntil([&] { return !question->IsModal(); });
        });
        user.MouseClick();
        composed = PumpUntil([&] { return !dialog->IsModal(); });
    };
    // A step that fails leaves the composer: no test waits on it.
    wxTheApp->CallAfter([&] {
        compose();
        if (auto* open = testing::OpenDialog<SDlgCompose>())
            open->EndModal(wxID_CANCEL);
    });
    frame_->Dispatch(kCmdCompose);
    ASSERT_TRUE(composed);
    EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes[0].text;

    // The new game follows the first and is shown, its root the composed position.
    ASSERT_EQ(frame_->Collection().size(), 2u);
    SGridFrame* game = frame_->GetCurrentGame();
    ASSERT_EQ(game, &frame_->Collection()[1]);
    EXPECT_EQ(frame_->CurrentBoard(), testing::BoardOf("k7/8/8/3PP3/3PP3/8/8/6K1"));
    EXPECT_EQ(frame_->SideToMove(), kWhite);
    std::string fen;
    game->GetFEN(0, &fen);
    EXPECT_EQ(fen, "k7/8/8/3PP3/3PP3/8/8/6K1 w - - 0 1");
    EXPECT_TRUE(frame_->IsModified());
    Pump(20, kLongRound);
    Screenshot("compose_main_window");
}

// The composed position is analysed in an engine window of its own, which ends with the composer.
TEST_F(FrameComposeTest, TheComposedPositionIsAnalysedUntilTheComposerCloses) {
    if (stockfish_.empty())
        GTEST_SKIP() << "stockfish is not installed (Debian package stockfish)";
    wxWeakRef<wxWindow> analysis;
    int pid = 0;
    std::string analysedFen;
    wxTheApp->CallAfter([&] {
        auto* dialog = testing::OpenDialog<SDlgCompose>();
        ASSERT_NE(dialog, nullptr);
        PositionComposer& composer = dialog->Composer();
        // The position typed into the FEN prompt, which comes preset with the composition's.
        wxTheApp->CallAfter([] {
            auto* prompt = testing::OpenDialog<SDlgComment>();
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(prompt->Edit()->GetValue().utf8_string(),
                      "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
            prompt->Edit()->SetValue("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1");
            testing::Click(prompt->Control(IDOK));
        });
        dialog->RunCommand(kCmdComposeFenInput);
        EXPECT_EQ(composer.GetBoard(), testing::BoardOf("6k1/5ppp/8/8/8/8/5PPP/3R2K1"));
        EXPECT_EQ(testing::TextOf(dialog->Control(kComposeEnPassantId)), "");
        wxTheApp->CallAfter([] {
            auto* options = testing::OpenDialog<SDlgUCIOptions>();
            ASSERT_NE(options, nullptr);
            testing::Click(options->Control(IDOK));
        });
        dialog->RunCommand(kCmdComposeEngine);
        auto* window = dynamic_cast<SDlgChessEngine*>(dialog->EngineWindow());
        ASSERT_NE(window, nullptr);
        analysis = window;
        pid = window->EngineProcessId();
        // The back-rank mate is found in the composed position, not the main window's.
        const auto deadline = std::chrono::steady_clock::now() + testing::kTestWait;
        while (analysis && std::chrono::steady_clock::now() < deadline &&
               !(!window->Lines().Rows().empty() && !window->Lines().Rows()[0].uci.empty() &&
                 window->Lines().Rows()[0].uci.rfind("d1d8", 0) == 0))
            Pump(1, kLongRound);
        ASSERT_TRUE(analysis) << (ui_.boxes.empty() ? "" : ui_.boxes.back().text);
        analysedFen = window->Lines().Position().fen;
        EXPECT_EQ(window->Lines().Rows()[0].uci.rfind("d1d8", 0), 0u);
        testing::Click(dialog->Control(IDCANCEL));
    });
    frame_->Dispatch(kCmdCompose);
    EXPECT_EQ(analysedFen, "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1");
    // Cancelled: the collection is as it was, and the analysis has ended with its engine.
    EXPECT_EQ(frame_->Collection().size(), 1u);
    EXPECT_TRUE(PumpUntil([&] { return !analysis; }));
    ASSERT_NE(pid, 0);
    EXPECT_TRUE(PumpUntil([&] { return testing::ProcessGone(pid); }));
}

} // namespace
} // namespace varnoth
