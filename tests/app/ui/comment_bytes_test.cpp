// tests/app/ui/comment_bytes_test.cpp: comments holding bytes an edit box cannot show as they
// stand (NUL, 0xFE, 0xFF, control bytes, Latin-1, invalid UTF-8, a lone CR) in the comment
// windows of the main window: shown, walked over, saved under another name and closed they stay
// byte for byte and nobody is asked to save; typed into, they store what the box shows with the
// typing.
#include "app/core/comment_preview.h"
#include "app/core/file_commands.h"
#include "app/core/navigation_commands.h"
#include "app/ui/board_canvas.h"
#include "app/ui/comment_preview_win.h"
#include "app/ui/frame_win.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/file_prompt_recorder.h"
#include "support/ui/tab_edit.h"
#include "tests/app/ui/frame_file_fixture.h"
#include "tests/case_names.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::Pump;
using testing::PumpUntil;

struct ByteCase {
    const char* name;
    std::string bytes; // in the middle of each comment of the game
    std::string shown; // what the boxes show of them (UTF-8, line feeds)
};

void PrintTo(const ByteCase& c, std::ostream* out) {
    *out << c.name;
}

const ByteCase kCases[] = {
    {"NUL", std::string("\0", 1), ""},
    {"0xFE", "\xFE", "\xC3\xBE"},
    {"0xFF", "\xFF", "\xC3\xBF"},
    {"control byte", "\x01\x1B", "\x01\x1B"},
    {"Latin-1", "Jos\xE9", "Jos\xC3\xA9"},
    {"invalid UTF-8", "\xC3\x28\x81",
     "\xC3\x83("
     "\xC2\x81"},
    {"lone CR", "\r", "\n"},
};

// The first game has a comment after its last move (where the window opens), one after its
// first move and one before the first move of a side line (a pre-move comment); the second
// game has none.
std::string Games(const std::string& bytes) {
    return "[Event \"G1\"]\n[White \"W1\"]\n[Black \"B1\"]\n[Result \"*\"]\n\n"
           "1.e4 {First" +
           bytes + " note} ({Before" + bytes + " d4} 1.d4 d5) 1...e5 2.Nf3 {Last" + bytes +
           " words} *\n\n"
           "[Event \"G2\"]\n[White \"W2\"]\n[Black \"B2\"]\n[Result \"*\"]\n\n1.d4 d5 *\n";
}

class CommentBytes : public testing::FrameOnFile, public ::testing::WithParamInterface<ByteCase> {
  protected:
    CommentBytes() : FrameOnFile(100, testing::kLongRound) {}
    void SetUp() override { StartSession(Folders()); }

    /// Opens the window on the games of c's bytes and waits for both games.
    void OpenOn(const ByteCase& c) {
        shown_ = c.shown;
        file_ = WriteGames(Games(c.bytes));
        FrameServices services = Services();
        services.filePrompt = &prompt_;
        Open(std::move(services), file_, {900, 650});
        ASSERT_TRUE(PumpUntil([&] { return frame_->Collection().size() == 2; }, 400));
        Pump();
        ui_.boxes.clear();
        SGridFrame& game = *frame_->GetCurrentGame();
        e4_ = Next(game.root());
        nf3_ = Next(Next(e4_));
        const auto sideLines = model_.branches.FindAll(game.root());
        ASSERT_EQ(sideLines.size(), 1u);
        d4_ = sideLines[0]->first;
        ASSERT_TRUE(model_.pools.Node(d4_).hasPreText());
    }
    NodeRef Next(NodeRef node) const { return model_.pools.Node(node).next(); }
    /// To the first move by the commands, its comment checked, and from there to the side
    /// line's first move.
    void ToSideLine() {
        EXPECT_TRUE(frame_->Dispatch(kCmdStartPosition));
        EXPECT_TRUE(frame_->Dispatch(kCmdNextPosition));
        EXPECT_EQ(frame_->GetCurrentGame()->current(), e4_);
        EXPECT_EQ(Box(kCommentPane), "First" + shown_ + " note");
        // As a click on the move in the list: what was typed is stored, then the move shown.
        frame_->CommitComments();
        frame_->GoToNode(d4_, false);
        EXPECT_EQ(frame_->GetCurrentGame()->current(), d4_);
    }
    std::string Box(int mode) const {
        return frame_->CommentWindow(mode).GetEdit().GetValue().utf8_string();
    }
    /// Closes the window as the user does, each question answered with the next of the answers
    /// given (AnswerBoxes), else with Yes.
    void CloseWindow() {
        frame_->Close(false);
        Pump(100, testing::kLongRound);
        frame_ = nullptr;
    }

    FilePromptRecorder prompt_;
    std::filesystem::path file_;
    std::string shown_;
    NodeRef e4_ = kNoNode, d4_ = kNoNode, nf3_ = kNoNode;
};

TEST_P(CommentBytes, ShowingWalkingSavingAsAndClosingKeepEveryByteAndAskNothing) {
    const ByteCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenOn(c));
    const std::string original = Games(c.bytes);
    // The window opens at the last move, whose comment shows with what the box can show.
    SGridFrame& game = *frame_->GetCurrentGame();
    EXPECT_EQ(game.current(), nf3_);
    EXPECT_EQ(Box(kCommentPane), "Last" + c.shown + " words");

    // Home, End, then every move of the game, the side line's first move too.
    for (const int command : {kCmdStartPosition, kCmdEndPosition, kCmdStartPosition})
        EXPECT_TRUE(frame_->Dispatch(command));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(frame_->Dispatch(kCmdNextPosition));
    EXPECT_EQ(game.current(), nf3_);
    ToSideLine();
    EXPECT_EQ(Box(kPreMoveCommentPane), "Before" + c.shown + " d4");
    // The focus into a box and out again.
    frame_->CommentWindow(kPreMoveCommentPane).GetEdit().SetFocus();
    Pump();
    frame_->Canvas().SetFocus();
    Pump();
    EXPECT_TRUE(frame_->Dispatch(kCmdEndPosition));
    EXPECT_FALSE(frame_->IsModified());
    EXPECT_EQ(game.changeFlags() & kTreeChanged, 0);

    // An unchanged Save As writes the file byte for byte.
    const std::filesystem::path copy = file_.parent_path() / "copy.pgn";
    prompt_.Answer(copy.string());
    EXPECT_TRUE(frame_->Dispatch(kCmdSaveAs));
    EXPECT_EQ(testing::FileText(copy), original);

    CloseWindow();
    for (const auto& box : ui_.boxes)
        EXPECT_EQ(box.text.rfind("Save ", 0), std::string::npos) << box.text;
    EXPECT_EQ(testing::FileText(file_), original);
    EXPECT_EQ(testing::FileText(copy), original);
}

TEST_P(CommentBytes, TypingIntoTheBoxesStoresWhatTheyShowWithTheTyping) {
    const ByteCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenOn(c));
    SEdit2& after = frame_->CommentWindow(kCommentPane).GetEdit();
    after.SetInsertionPointEnd();
    after.WriteText(" typed");
    ToSideLine(); // the typing is stored before the window moves on
    SEdit2& before = frame_->CommentWindow(kPreMoveCommentPane).GetEdit();
    before.SetInsertionPointEnd();
    before.WriteText(" too");
    EXPECT_TRUE(frame_->Dispatch(kCmdEndPosition));
    EXPECT_TRUE(frame_->IsModified());

    const std::string* last = model_.comments.FindFirst(nf3_);
    const std::string* pre = model_.preTexts.FindFirst(d4_);
    const std::string* first = model_.comments.FindFirst(e4_);
    ASSERT_TRUE(last != nullptr && pre != nullptr && first != nullptr);
    const std::string typedLast = CommentForStore("Last" + c.shown + " words typed");
    const std::string typedPre = CommentForStore("Before" + c.shown + " d4 too");
    EXPECT_EQ(*last, typedLast);
    EXPECT_EQ(*pre, typedPre);
    // The comment nobody typed into keeps its bytes.
    EXPECT_EQ(*first, "First" + c.bytes + " note");

    // Asked to save: yes. A NUL that the save writes as '?' is told, and the list of the
    // games that held one is not wanted.
    const bool nul = c.bytes.find('\0') != std::string::npos;
    if (nul)
        ui_.AnswerBoxes({IDYES, IDNO});
    CloseWindow();
    ASSERT_GE(ui_.boxes.size(), nul ? 2u : 1u);
    EXPECT_EQ(ui_.boxes[0].text, "Save " + file_.string() + "?");
    if (nul) {
        EXPECT_EQ(ui_.boxes[1].caption, "FrameWin::Save_File()");
    }
    // The game is written anew, its line ends those of the file (line feeds).
    const auto written = [](std::string text) {
        for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
            text.erase(at, 1);
        return "{" + text + "}";
    };
    const std::string saved = testing::FileText(file_);
    EXPECT_NE(saved.find(written(typedLast)), std::string::npos) << saved;
    EXPECT_NE(saved.find(written(typedPre)), std::string::npos) << saved;
}

INSTANTIATE_TEST_SUITE_P(Table, CommentBytes, ::testing::ValuesIn(kCases), testing::CaseName());

} // namespace
} // namespace varnoth
