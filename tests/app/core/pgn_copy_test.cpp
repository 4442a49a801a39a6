// tests/app/core/pgn_copy_test.cpp: the game as PGN text on the clipboard and in the viewer
// (CopyGamePGN): the question before irregular moves, the text, and every failure told.
#include "app/core/pgn_copy.h"
#include "game/game_record.h"
#include "game/pgn_writer.h"
#include "game/text_clipboard_recorder.h"
#include "support/byte_sink.h"
#include "tests/game/game_builder.h"
#include "tests/support/scratch_folder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace varnoth {
namespace {

using testing::AttachText;
using testing::Play;
using testing::StartBranch;
using testing::TestModel;

// 1.e4 e5 {caf\xE9, in Windows-1252} 2.Nf3, White "K\xC3\xB6nig" in UTF-8, with a side line
// 1...c5 at e4.
struct SmallGame {
    TestModel model;
    SGridFrame game{model.app};
    NodeRef c5 = kNoNode;

    SmallGame() {
        game.header.Set(SSGFDetails::White, "K\xC3\xB6nig");
        game.header.Set(SSGFDetails::Black, "Smith");
        const NodeRef e4 = Play(game, "e2", "e4");
        const NodeRef e5 = Play(game, "e7", "e5");
        Play(game, "g1", "f3");
        AttachText(model.app.comments, model.app, e5, "caf\xE9");
        c5 = StartBranch(game, e4, "c7", "c5");
    }
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(CopyGamePGN, PutsTheGameOnTheClipboardAsUtf8) {
    SmallGame g;
    TextClipboardRecorder clipboard;
    CopyGamePGN(g.game, PGNExportOptions{}, "", clipboard);

    ASSERT_EQ(clipboard.texts.size(), 1u);
    const std::string& text = clipboard.texts[0];
    EXPECT_EQ(text.rfind("[Event \"", 0), 0u) << text;
    EXPECT_NE(text.find("[White \"K\xC3\xB6nig\"]\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("{caf\xC3\xA9}"), std::string::npos) << text;
    EXPECT_EQ(text.find("c5"), std::string::npos) << "no side lines without the option";

    // The bytes are the writer's, except the one line read as Windows-1252; the count told is
    // that of the text as written.
    MemorySink written;
    WritePGN(g.game, written, 0, 0, 0, 0, "");
    std::string expected = written.bytes;
    expected.replace(expected.find("caf\xE9"), 4, "caf\xC3\xA9");
    EXPECT_EQ(text, expected);
    ASSERT_EQ(g.model.ui.boxes.size(), 1u);
    EXPECT_EQ(g.model.ui.boxes[0].caption, "GetPGN()");
    EXPECT_EQ(g.model.ui.boxes[0].text,
              "PGN text ( " + std::to_string(written.bytes.size()) +
                  " characters ) has been copied to the Windows Clipboard\r\n");

    // The options reach the writer: side lines and the long layout.
    TextClipboardRecorder withLines;
    PGNExportOptions options;
    options.includeVariations = 1;
    options.notation = 1;
    CopyGamePGN(g.game, options, "", withLines);
    ASSERT_EQ(withLines.texts.size(), 1u);
    EXPECT_NE(withLines.texts[0].find("c7-c5"), std::string::npos) << withLines.texts[0];
}

// The loaded file's text supplies the tag pairs that the header does not keep; a Windows-1252
// value among them reaches the clipboard as UTF-8.
TEST(CopyGamePGN, TheKeptTextSuppliesTheOtherTagPairs) {
    SmallGame g;
    const std::string kept = "[Event \"E\"]\r\n[Annotation \"Dvo\xF8\xE1k\"]\r\n\r\n1. e4 *\r\n";
    g.game.SetChangeFlags(kTextCurrent);
    g.game.textOffset = 0;
    g.game.textLength = static_cast<std::uint32_t>(kept.size());
    TextClipboardRecorder clipboard;
    CopyGamePGN(g.game, PGNExportOptions{}, kept, clipboard);
    ASSERT_EQ(clipboard.texts.size(), 1u);
    EXPECT_NE(clipboard.texts[0].find("[Annotation \"Dvo\xC3\xB8\xC3\xA1k\"]\r\n"),
              std::string::npos)
        << clipboard.texts[0];

    TextClipboardRecorder without;
    CopyGamePGN(g.game, PGNExportOptions{}, "", without);
    ASSERT_EQ(without.texts.size(), 1u);
    EXPECT_EQ(without.texts[0].find("Annotation"), std::string::npos);
}

// An irregular move only in a side line warns only when side lines are written.
TEST(CopyGamePGN, AsksBeforeWritingIrregularMoves) {
    SmallGame g;
    g.model.app.pools.Node(g.c5).setIrregular(true);
    TextClipboardRecorder clipboard;
    CopyGamePGN(g.game, PGNExportOptions{}, "", clipboard);
    ASSERT_EQ(g.model.ui.boxes.size(), 1u);
    EXPECT_EQ(g.model.ui.boxes[0].text.rfind("PGN text (", 0), 0u);

    PGNExportOptions options;
    options.includeVariations = 1;
    g.model.ui.boxes.clear();
    g.model.ui.AnswerBoxes({IDNO});
    CopyGamePGN(g.game, options, "", clipboard);
    ASSERT_EQ(g.model.ui.boxes.size(), 1u) << "No writes nothing";
    EXPECT_EQ(g.model.ui.boxes[0].caption, "GetPGN()");
    EXPECT_EQ(g.model.ui.boxes[0].style & 0xF, MB_YESNO);
    EXPECT_EQ(g.model.ui.boxes[0].text,
              "Warning.\r\n\r\nIrregular moves or internal compositions have been detected in "
              "the game.  Such moves cannot normally be stored using the PGN format.  The lines "
              "of play in the PGN text may be truncated at these moves.\r\n\r\nDo you wish to "
              "continue?");
    EXPECT_EQ(clipboard.texts.size(), 1u);

    g.model.ui.boxes.clear();
    g.model.ui.AnswerBoxes({IDYES});
    CopyGamePGN(g.game, options, "", clipboard);
    EXPECT_EQ(g.model.ui.boxes.size(), 2u);
    EXPECT_EQ(clipboard.texts.size(), 2u);
}

TEST(CopyGamePGN, ARefusedCopyIsReportedAsAFailure) {
    SmallGame g;
    TextClipboardRecorder clipboard;
    clipboard.accept = false;
    CopyGamePGN(g.game, PGNExportOptions{}, "", clipboard);
    ASSERT_EQ(g.model.ui.boxes.size(), 1u);
    EXPECT_EQ(g.model.ui.boxes[0].text, "GlobalAlloc failed!");
    EXPECT_EQ(g.model.ui.boxes[0].caption, "GetPGN()");
}

// The preview writes the bytes unchanged to a new "PG" file in the temporary folder and hands it
// to the viewer; the clipboard is not touched.
TEST(CopyGamePGN, PreviewHandsAByteExactFileToTheViewer) {
    SmallGame g;
    testing::ScratchFolder temp;
    testing::ScratchFolder programs;
    const std::filesystem::path viewer = programs / "viewer";
    testing::WriteArgumentRecorder(viewer);
    g.model.app.settings.tempDirectory = temp.path();
    g.model.app.settings.fileViewer = viewer.string();
    PGNExportOptions options;
    options.preview = 1;
    TextClipboardRecorder clipboard;
    CopyGamePGN(g.game, options, "", clipboard);

    EXPECT_TRUE(clipboard.texts.empty());
    EXPECT_TRUE(g.model.ui.boxes.empty());
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string().rfind("PG", 0), 0u);
    EXPECT_EQ(files[0].extension(), ".pgn");
    MemorySink written;
    WritePGN(g.game, written, 0, 0, 0, 0, "");
    EXPECT_EQ(ReadAll(files[0]), written.bytes) << "the file keeps the Windows-1252 byte";
    const auto arguments = testing::RecordedArguments(viewer);
    ASSERT_TRUE(arguments.has_value());
    EXPECT_EQ(*arguments, std::vector<std::string>{files[0].string()});

    // Without a viewer the user is told so; a second preview makes a file of its own.
    g.model.app.settings.fileViewer.clear();
    CopyGamePGN(g.game, options, "", clipboard);
    ASSERT_EQ(g.model.ui.boxes.size(), 1u);
    EXPECT_EQ(g.model.ui.boxes[0].caption, "ViewFile()");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(CopyGamePGN, PreviewIntoAMissingFolderIsReported) {
    SmallGame g;
    testing::ScratchFolder temp;
    g.model.app.settings.tempDirectory = temp / "missing";
    PGNExportOptions options;
    options.preview = 1;
    TextClipboardRecorder clipboard;
    CopyGamePGN(g.game, options, "", clipboard);
    ASSERT_EQ(g.model.ui.boxes.size(), 1u);
    EXPECT_EQ(g.model.ui.boxes[0].caption, "GetPGN(): CreateFile()");
    EXPECT_EQ(g.model.ui.boxes[0].text, std::string("'PGN_CopyText'\n") + std::strerror(ENOENT) +
                                            "\nError Code is " + std::to_string(ENOENT));
    EXPECT_TRUE(clipboard.texts.empty());
}

} // namespace
} // namespace varnoth
