// tests/app/ui/frame_dialogs_test.cpp: the main window's commands that open dialogs, chosen from
// its menus with the dialogs answered through the window's dialog seam: the move number, a game
// from a FEN string, pasted PGN games, the reorder key and the PGN export options, each also
// cancelled.
#include "app/core/app_session.h"
#include "app/core/collection_commands.h"
#include "app/core/command_dialogs.h"
#include "app/core/file_commands.h"
#include "app/core/navigation_commands.h"
#include "app/ui/frame_win.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/pgn_collection_text.h"
#include "support/clipboard_recorder.h"
#include "support/file_prompt_recorder.h"
#include "support/ui_services_recorder.h"
#include "tests/app/ui/frame_file_fixture.h"
#include "tests/support/ui/event_pump.h"

#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <wx/app.h>

namespace varnoth {
namespace {

using testing::PumpUntil;

/// The command dialogs answered in order from queues; a dialog whose queue is empty is
/// cancelled. Every dialog opened is named in asked.
class ScriptedDialogs final : public CommandDialogs {
  public:
    // The model is held by reference and used only to parse pasted PGN text, so it must outlive
    // these dialogs.
    explicit ScriptedDialogs(ModelContext& model) : model_(model) {}

    // Each Ask method takes the next answer from its own queue through Next: a queued value is an
    // accepted dialog, and a queued nullopt or an empty queue is a cancelled one.
    std::optional<int> AskMoveNumber() override { return Next("move number", moveNumbers); }
    std::optional<std::string> AskFen() override { return Next("fen", fens); }
    std::optional<PastedGames> AskPgn() override {
        const std::optional<std::string> text = Next("pgn", pgnTexts);
        if (!text)
            return std::nullopt;
        // Pasted text is parsed into full games as PGN before the frame gets it, as an accepted
        // paste dialog would hand them over. A cancelled entry skips the parsing.
        return ReadGamesInFull(model_, *text, kFormatPgn, "");
    }
    std::optional<ReorderChoice> AskReorder() override { return Next("reorder", reorders); }
    // The options the dialog was seeded with and the game it was opened for are recorded before
    // any answer, so a cancelled call is recorded too. The options are overwritten only on
    // acceptance, and the return value tells the caller whether to go on.
    bool AskPgnExport(PGNExportOptions& options, const SGridFrame& game) override {
        exportSeeds.push_back(options);
        exportGames.push_back(&game);
        const std::optional<PGNExportOptions> answer = Next("pgn export", exports);
        if (answer)
            options = *answer;
        return answer.has_value();
    }
    // This follows the export pattern, and on acceptance also sets fixed header and footer texts
    // that the RTF test looks for in the written document and in the stored settings. The
    // sixteen-entry array is left untouched.
    bool AskPrintOptions(PrintOptions& options, std::string& header, std::string& footer,
                         std::array<std::uint32_t, 16>&) override {
        printSeeds.push_back(options);
        const std::optional<PrintOptions> answer = Next("print options", printOptions);
        if (answer) {
            options = *answer;
            header = "Title from the dialog";
            footer = "Footer from the dialog";
        }
        return answer.has_value();
    }

    // These are answer scripts, one entry per opening of that dialog, consumed front first.
    std::deque<std::optional<int>> moveNumbers;
    std::deque<std::optional<std::string>> fens;
    std::deque<std::optional<std::string>> pgnTexts;
    std::deque<std::optional<ReorderChoice>> reorders;
    std::deque<std::optional<PGNExportOptions>> exports;
    std::deque<std::optional<PrintOptions>> printOptions;
    // The name of every dialog asked for, in call order, including calls answered from an empty
    // queue.
    std::vector<std::string> asked;
    std::vector<PGNExportOptions> exportSeeds;
    std::vector<PrintOptions> printSeeds;
    std::vector<const SGridFrame*> exportGames;

  private:
    // The name is recorded before the queue is checked, so every call counts. For example,
    // moveNumbers {2, nullopt, 9} gives three calls answered 2, cancel and 9, and asked ends with
    // three entries.
    template <typename T> std::optional<T> Next(const char* what, std::deque<std::optional<T>>& q) {
        asked.emplace_back(what);
        if (q.empty())
            return std::nullopt;
        std::optional<T> answer = std::move(q.front());
        q.pop_front();
        return answer;
    }

    ModelContext& model_;
};

// Game One has a side line (1... c5 2. Nf3), which the Copy PGN test expects in the clipboard text
// once variations are included. Both games use CRLF line ends.
constexpr const char* kGames =
    "[Event \"One\"]\r\n[White \"Nora\"]\r\n[Black \"Bert\"]\r\n"
    "[Result \"*\"]\r\n\r\n1. e4 e5 (1... c5 2. Nf3) 2. Nf3 Nc6 3. Bb5 a6 *\r\n\r\n"
    "[Event \"Two\"]\r\n[White \"Carl\"]\r\n[Black \"Dora\"]\r\n"
    "[Result \"*\"]\r\n\r\n1. d4 *\r\n\r\n";

class FrameDialogsTest : public testing::FrameOnFile {
  protected:
    FrameDialogsTest() : FrameOnFile(300, testing::kLongRound) {}
    // The recorders and scripted dialogs go into the services before Open, so the frame uses them
    // from its first command. The boxes are cleared after both games load, so only messages from
    // the test's own commands are counted.
    void SetUp() override {
        StartSession(Folders());
        FrameServices services = Services();
        services.clipboard = &clipboard_;
        services.dialogs = &dialogs_;
        services.filePrompt = &prompt_;
        Open(std::move(services), WriteGames(kGames), {900, 650});
        ASSERT_TRUE(PumpUntil([&] { return frame_->Collection().size() == 2; }));
        ui_.boxes.clear();
    }
    // Sends the menu event through the frame's own event handling, as a menu click would, rather
    // than calling Dispatch.
    void FromMenu(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame_);
        frame_->ProcessWindowEvent(event);
    }
    // The node depth of the current move counts plies from the root. Depth 3 is 2. Nf3, the move
    // after White's second move.
    int Depth() const {
        const SGridFrame& game = *frame_->GetCurrentGame();
        return GetNodeDepth(game.app, game.current());
    }
    // A game without a White tag gives an empty string, as the game made from a FEN does.
    std::string White(std::size_t index) {
        return std::string(frame_->Collection()[index].header[SSGFDetails::White]);
    }

    ClipboardRecorder clipboard_;
    FilePromptRecorder prompt_;
    ScriptedDialogs dialogs_{model_};
};

TEST_F(FrameDialogsTest, MoveNumberFromTheMenu) {
    // Starting from the root makes the move-number lookup begin at the game's start.
    frame_->GoToNode(frame_->GetCurrentGame()->root(), false);
    dialogs_.moveNumbers = {2, std::nullopt, 9};
    FromMenu(kCmdMoveTo);
    EXPECT_EQ(Depth(), 3); // after White's second move
    FromMenu(kCmdMoveTo);  // cancelled: nothing moves
    EXPECT_EQ(Depth(), 3);
    EXPECT_TRUE(ui_.boxes.empty());
    FromMenu(kCmdMoveTo);
    // Game One has only three moves, so number 9 is reported in one message box and the current
    // move stays put.
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "Number 9 could not be found.");
    EXPECT_EQ(dialogs_.asked.size(), 3u);
}

TEST_F(FrameDialogsTest, GamesFromFenAndPastedPgnAndTheReorderKey) {
    dialogs_.fens = {std::nullopt, "8/8/8/8/8/8/8/K1k5 b - - 0 1"};
    FromMenu(kCmdAddFen); // cancelled
    EXPECT_EQ(frame_->Collection().size(), 2u);
    EXPECT_FALSE(frame_->IsModified());
    FromMenu(kCmdAddFen);
    ASSERT_EQ(frame_->Collection().size(), 3u);
    // The FEN game goes in at index 0, ahead of the current game, and becomes the current game.
    // Its board has a white king on the FEN's last rank with Black to move.
    EXPECT_EQ(frame_->GetCurrentGame(), &frame_->Collection()[0]); // before the current game
    EXPECT_EQ(frame_->CurrentBoard()[SquareIndex(0, 7)], kWhite | kKing);
    EXPECT_EQ(frame_->SideToMove(), kBlack);

    // Pasted after the current game, in reverse text order; the last of the text is shown.
    frame_->SelectGame(1, true); // Nora
    ui_.boxes.clear();
    dialogs_.pgnTexts = {
        std::nullopt,
        "[White \"Anna\"]\r\n\r\n1. c4 *\r\n\r\n[White \"Bob\"]\r\n\r\n1. Nf3 *\r\n\r\n"};
    FromMenu(kCmdAddPgn); // cancelled
    EXPECT_EQ(frame_->Collection().size(), 3u);
    FromMenu(kCmdAddPgn);
    // Three games plus two pasted makes five. Bob, the last game in the text, lands right after
    // Nora and becomes the current game.
    ASSERT_EQ(frame_->Collection().size(), 5u);
    EXPECT_EQ(White(1), "Nora");
    EXPECT_EQ(White(2), "Bob");
    EXPECT_EQ(White(3), "Anna");
    EXPECT_EQ(frame_->GetCurrentGame(), &frame_->Collection()[2]);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "PGN data imported.\r\n\r\n2 games were loaded.");

    dialogs_.reorders = {std::nullopt, ReorderChoice{2, true}};
    FromMenu(kCmdReorder); // cancelled: the order stays
    // The cancelled reorder leaves the FEN game, with its empty White name, first.
    EXPECT_EQ(White(0), "");
    FromMenu(kCmdReorder); // by White, descending: the empty name last
    const std::vector<std::string> order = {White(0), White(1), White(2), White(3), White(4)};
    EXPECT_EQ(order, (std::vector<std::string>{"Nora", "Carl", "Bob", "Anna", ""}));
    EXPECT_EQ(ui_.boxes.back().text,
              "Completed.  Reordered 5 games, by white player ( in descending order )");
}

TEST_F(FrameDialogsTest, CopyPgnAsksForTheExportOptionsAndKeepsThemOnlyWhenAccepted) {
    // A copy of the stored options is kept so the cancelled call can be checked against it.
    PGNExportOptions stored = session_.Settings().model.pgnExportOptions;
    PGNExportOptions chosen = stored;
    chosen.includeVariations = 1;
    chosen.notation = 2;
    dialogs_.exports = {std::nullopt, chosen};

    FromMenu(kCmdCopyPgn); // cancelled: nothing copied, nothing stored
    EXPECT_EQ(clipboard_.kind, ClipboardRecorder::Kind::None);
    EXPECT_EQ(session_.Settings().model.pgnExportOptions.notation, stored.notation);
    // Even the cancelled dialog was opened for the current game.
    ASSERT_EQ(dialogs_.exportGames.size(), 1u);
    EXPECT_EQ(dialogs_.exportGames[0], frame_->GetCurrentGame());

    FromMenu(kCmdCopyPgn);
    ASSERT_EQ(clipboard_.kind, ClipboardRecorder::Kind::Text);
    EXPECT_NE(clipboard_.text.find("c5"), std::string::npos); // the side line is included
    // On acceptance the choice reaches both the session's settings and the model's settings.
    EXPECT_EQ(session_.Settings().model.pgnExportOptions.notation, 2);
    EXPECT_EQ(model_.settings.pgnExportOptions.includeVariations, 1);

    // The next time the dialog is seeded with the choice.
    FromMenu(kCmdCopyPgn);
    // There is one seed per call: the first two hold the stored options, and the third holds the
    // choice accepted on the second call.
    ASSERT_EQ(dialogs_.exportSeeds.size(), 3u);
    EXPECT_EQ(dialogs_.exportSeeds[2].notation, 2);
    EXPECT_EQ(dialogs_.exportSeeds[2].includeVariations, 1);
}

TEST_F(FrameDialogsTest, RtfExportFromTheMenuAsksForItsOptionsAndAFile) {
    PrintOptions chosen = session_.Settings().model.printOptions;
    chosen.allLines = 0;
    dialogs_.printOptions = {std::nullopt, chosen};
    FromMenu(kCmdExportRtf); // cancelled: no chooser
    // A cancelled options dialog stops the export before any file is asked for.
    EXPECT_TRUE(prompt_.requests.empty());

    const std::filesystem::path file = scratch_.path() / "game.rtf";
    // Queues the path that the next file chooser returns.
    prompt_.Answer(file.string());
    FromMenu(kCmdExportRtf);
    ASSERT_EQ(prompt_.requests.size(), 1u);
    EXPECT_EQ(prompt_.requests[0].title, "Export as an RTF File");
    std::ifstream in(file, std::ios::binary);
    const std::string document{std::istreambuf_iterator<char>(in), {}};
    // The written file must begin with the RTF header.
    EXPECT_EQ(document.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(document.find("Title from the dialog"), std::string::npos);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].caption, "FrameWin::CmSaveRTF()");
    EXPECT_EQ(session_.Settings().model.printOptions.allLines, 0);
    EXPECT_EQ(session_.Settings().model.printHeaderText, "Title from the dialog");
}

} // namespace
} // namespace varnoth
