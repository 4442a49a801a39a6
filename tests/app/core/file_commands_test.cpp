// tests/app/core/file_commands_test.cpp: the main window's file commands and game selection
// without a window: loading (what is refused and what is kept), saving with backups and byte
// for byte copies of unchanged games, Save As between the formats, export, the clipboard copies
// and the menu states.
#include "app/core/app_session.h"
#include "app/core/command_table.h"
#include "app/core/file_commands.h"
#include "app/core/game_moves.h"
#include "app/core/main_menu.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/move_notation.h"
#include "support/clipboard_recorder.h"
#include "support/file_prompt_recorder.h"
#include "support/file_system_calls.h"
#include "support/ui_services_recorder.h"
#include "tests/app/core/collection_fixture.h"
#include "tests/app/core/scratch_session.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <sys/stat.h>

namespace varnoth {
namespace {

/// The window's side of showing: counts each request and keeps the caption.
class RecordingDisplay final : public GameDisplay {
  public:
    void RepaintBoard() override { ++calls["RepaintBoard"]; }
    void ShowBoard() override { ++calls["ShowBoard"]; }
    void RefreshMovePane() override { ++calls["RefreshMovePane"]; }
    void RepaintMovePane() override { ++calls["RepaintMovePane"]; }
    void ShowMovePane() override { ++calls["ShowMovePane"]; }
    void ResetMovePaneScroll() override {
        ++calls["ResetMovePaneScroll"];
        firstLine = 0;
    }
    int MovePaneFirstLine() const override { return firstLine; }
    void SetMovePaneFirstLine(int line) override { firstLine = line; }
    void ShowNodeComments() override { ++calls["ShowNodeComments"]; }
    void ShowPreviewNode() override { ++calls["ShowPreviewNode"]; }
    void SetCaption(const std::string& text) override { caption = text; }

    std::map<std::string, int> calls;
    std::string caption = "(unset)";
    int firstLine = 0;
};

constexpr const char* kThreeGames =
    "[Event \"One\"]\r\n[White \"Anna\"]\r\n[Black \"Bert\"]\r\n"
    "[Result \"1-0\"]\r\n\r\n1. e4 e5 2. Nf3 {a comment} 1-0\r\n\r\n"
    "[Event \"Two\"]\r\n[White \"Carl\"]\r\n[Black \"Dora\"]\r\n"
    "[Result \"0-1\"]\r\n\r\n1. d4 (1. c4 c5) 1... d5 0-1\r\n\r\n"
    "[Event \"Three\"]\r\n[White \"Emil\"]\r\n[Result \"*\"]\r\n"
    "\r\n1. f4 *\r\n\r\n";

class FileCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::StartSession(session_, testing::ScratchProgramFolders(scratch_.path()));
        // As the program does: the temporary folder (error lists, RTF documents) is the
        // session's, in the scratch folder.
        model_.settings = session_.Settings().model;
        ui_.boxes.clear();
    }

    std::filesystem::path Write(const std::string& name, std::string_view bytes) {
        const std::filesystem::path file = scratch_.path() / name;
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return file;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::filesystem::path> Backups() const {
        std::vector<std::filesystem::path> out;
        if (std::filesystem::exists(scratch_.path() / "Backup"))
            for (const auto& entry :
                 std::filesystem::directory_iterator(scratch_.path() / "Backup"))
                out.push_back(entry.path());
        return out;
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (const auto& box : ui_.boxes)
            out.push_back(box.caption);
        return out;
    }
    SGridFrame& Game(std::size_t index) { return (*collection_)[index]; }

    testing::ScratchFolder scratch_;
    UiServicesRecorder ui_;
    FilePromptRecorder prompt_;
    ClipboardRecorder clipboard_;
    AppSession session_{ui_};
    ModelContext model_{ui_};
    CollectionDocument document_{model_};
    testing::CollectionOf collection_{document_};
    const std::filesystem::path& path_ = document_.Path();
    bool& modified_ = document_.modified;
    bool& arrowsChanged_ = document_.arrowsChanged;
    Board& board_ = document_.board;
    int& sideToMove_ = document_.sideToMove;
    RecordingDisplay display_;
    GameSelection shown_{document_, display_};
    FileCommands files_{shown_, FileCommandServices{ui_, prompt_, clipboard_, session_, {}, {}}};
};

TEST_F(FileCommandsTest, ReLoadReadsTheFirstGameAndScansTheRest) {
    const auto file = Write("three.pgn", kThreeGames);
    modified_ = arrowsChanged_ = true;
    collection_->format = kFormatPgn;
    ui_.AnswerBoxes({IDYES});
    ASSERT_TRUE(files_.ReLoad(file));
    EXPECT_EQ(Captions(), std::vector<std::string>{"ReLoad()"}); // unsaved changes asked about
    ASSERT_EQ(collection_->size(), 3u);
    EXPECT_EQ(collection_->current, &Game(0));
    EXPECT_EQ(Game(0).loaded, 1);
    EXPECT_EQ(Game(1).loaded, 0);
    EXPECT_EQ(path_, file);
    EXPECT_FALSE(modified_ || arrowsChanged_);
    EXPECT_EQ(display_.caption, "three.pgn  [1/3]  Anna / Bert");
    // The first game is shown where its reading left it: after 2. Nf3.
    EXPECT_EQ(GetNumberedMoveText(model_, Game(0).current(), 1), "2. Nf3");
    EXPECT_EQ(shown_.InfoLine(), "Black to move");
    EXPECT_EQ(board_[SquareIndex(5, 5)], kWhite | kKnight);
    EXPECT_EQ(session_.Recent().Entries(), std::vector<std::string>{file.string()});
    // An open board preview leaves the position of the collection replaced for the one shown.
    EXPECT_EQ(display_.calls["ShowPreviewNode"], 1);

    // A scanned game is read when it is first shown, and the pane follows the new game.
    display_.firstLine = 7;
    shown_.SelectGame(1, true);
    EXPECT_EQ(Game(1).loaded, 1);
    EXPECT_EQ(Game(1).changeFlags(), kTextCurrent);
    EXPECT_EQ(display_.calls["ResetMovePaneScroll"], 2); // the load and the switch
    EXPECT_EQ(display_.caption, "three.pgn  [2/3]  Carl / Dora");
    EXPECT_EQ(display_.calls["ShowPreviewNode"], 2);

    // Selecting the game that is current keeps the pane where it is; going back to the first
    // game brings back its line.
    display_.firstLine = 3;
    shown_.SelectGame(1, true);
    EXPECT_EQ(display_.calls["ResetMovePaneScroll"], 2);
    EXPECT_EQ(display_.firstLine, 3);
    shown_.SelectGame(0, true);
    EXPECT_EQ(display_.firstLine, 7);
}

TEST_F(FileCommandsTest, GoToNodeRedrawsOnlyWhenTheNodeChangesAndNotWhenQuiet) {
    ASSERT_TRUE(files_.ReLoad(Write("three.pgn", kThreeGames)));
    SGridFrame& game = Game(0);
    const NodeRef e4 = game.Node(game.root()).next();
    const NodeRef e5 = game.Node(e4).next();
    game.SetCurrent(e4);
    display_.calls.clear();
    shown_.GoToNode(e4, false);
    EXPECT_TRUE(display_.calls.empty());

    shown_.GoToNode(e5, true);
    EXPECT_EQ(game.current(), e5);
    EXPECT_EQ(sideToMove_, kWhite);
    EXPECT_TRUE(display_.calls.empty());

    shown_.GoToNode(e4, false);
    EXPECT_EQ(sideToMove_, kBlack);
    EXPECT_EQ(shown_.InfoLine(), "Black to move");
    EXPECT_EQ(board_[36], kWhite | kPawn); // e4
    EXPECT_EQ(display_.calls["RepaintBoard"], 1);
    EXPECT_EQ(display_.calls["ShowMovePane"], 1);
    EXPECT_EQ(display_.calls["RefreshMovePane"], 0); // the lines are not rebuilt
    EXPECT_EQ(display_.calls["ShowPreviewNode"], 0);
}

TEST_F(FileCommandsTest, FilesThatAreNotLoadedLeaveEverythingAsItWas) {
    ASSERT_TRUE(files_.ReLoad(Write("three.pgn", kThreeGames)));
    const auto before = path_;
    SGridFrame* const current = collection_->current;
    modified_ = true;
    struct Case {
        std::string name;
        std::string bytes; // empty with missing: no file at all
        bool missing;
        std::string caption;
        std::string textStart;
    };
    std::filesystem::create_directory(scratch_.path() / "folder.pgn");
    ASSERT_EQ(::mkfifo((scratch_.path() / "pipe.pgn").c_str(), 0600), 0);
    const std::string folder = (scratch_.path() / "folder.pgn").string();
    const std::string pipe = (scratch_.path() / "pipe.pgn").string();
    const std::vector<Case> cases = {
        {"missing.pgn", "", true, "CreateFile()", "'"},
        {"empty.pgn", "", false, "Load_File()", "Zero bytes read"},
        {"folder.pgn", "", true, "Load_File()",
         "'" + folder + "'\n\nThis is a folder, not a game file."},
        {"pipe.pgn", "", true, "Load_File()",
         "'" + pipe + "'\n\nThis is a named pipe, not a game file."},
        {"nul-bytes.pgn", std::string("\0\xFE\xFF\0", 4), false, "ReLoad()", "'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file =
            c.missing ? scratch_.path() / c.name : Write(c.name, c.bytes);
        ui_.boxes.clear();
        EXPECT_FALSE(files_.ReLoad(file, /*confirmed=*/true));
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].caption, c.caption);
        EXPECT_EQ(ui_.boxes[0].text.rfind(c.textStart, 0), 0u) << ui_.boxes[0].text;
        EXPECT_EQ(path_, before);
        EXPECT_EQ(collection_->current, current);
        EXPECT_EQ(collection_->size(), 3u);
        EXPECT_TRUE(modified_);
    }
    EXPECT_NE(ui_.boxes[0].text.find("File is not recognised as being either a PGN or ECH file"),
              std::string::npos);
}

TEST_F(FileCommandsTest, AFileWithoutGamesLeavesOneEmptyGameAndNoPath) {
    ASSERT_TRUE(files_.ReLoad(Write("three.pgn", kThreeGames)));
    modified_ = true;
    ui_.boxes.clear();
    EXPECT_FALSE(files_.ReLoad(Write("blank.pgn", "  \r\n\r\n"), true));
    ASSERT_EQ(Captions(), std::vector<std::string>{"FrameWin::ReLoad()"});
    EXPECT_NE(ui_.boxes[0].text.find("No games were loaded."), std::string::npos);
    ASSERT_EQ(collection_->size(), 1u);
    EXPECT_EQ(collection_->current, &Game(0));
    EXPECT_TRUE(path_.empty());
    EXPECT_FALSE(modified_);
    EXPECT_EQ(display_.caption, "");
}

TEST_F(FileCommandsTest, TextIsKeptByteForByteUnlessTheFileIsUtf16) {
    // Latin-1 bytes (0xFE and 0xFF among them) stay, and saving copies them unchanged.
    const std::string latin = Read(VARNOTH_TESTDATA "pgn/latin1-bytes-kept.pgn");
    const auto file = Write("latin.pgn", latin);
    ASSERT_TRUE(files_.ReLoad(file));
    EXPECT_EQ(Game(0).header[SSGFDetails::White], "Jos\xE9 \xFEor");
    modified_ = true;
    files_.Save();
    EXPECT_EQ(Read(file), latin);

    // UTF-16 text, with or without a byte-order mark, reads as its characters.
    const std::string ascii = "[White \"Ann\"]\n\n1. e4 *\n";
    std::string withMark = "\xFF\xFE", withoutMark;
    for (const char c : ascii) {
        withMark += {c, '\0'};
        withoutMark += {c, '\0'};
    }
    for (const std::string& bytes : {withMark, withoutMark}) {
        ASSERT_TRUE(files_.ReLoad(Write("wide.pgn", bytes), true));
        EXPECT_EQ(Game(0).header[SSGFDetails::White], "Ann");
        EXPECT_NE(Game(0).Node(Game(0).root()).next(), kNoNode);
    }
}

TEST_F(FileCommandsTest, SaveWritesTheChangeKeepsEveryOtherGameAndOneBackup) {
    const auto file = Write("three.pgn", kThreeGames);
    ASSERT_TRUE(files_.ReLoad(file));
    shown_.SelectGame(1, true);
    Game(1).header.Set(SSGFDetails::White, "Carla");
    Game(1).MarkChanged(kHeaderChanged);
    modified_ = true;
    files_.Save();
    ASSERT_EQ(Captions(), std::vector<std::string>{"CmSave()"});
    EXPECT_NE(ui_.boxes[0].text.find("3 games stored in collection"), std::string::npos);
    EXPECT_FALSE(modified_);

    // The changed game gets a new tag section before its kept moves; the others are copied.
    const std::string saved = Read(file);
    const std::string_view all = kThreeGames;
    const std::string_view first = all.substr(0, all.find("[Event \"Two\"]"));
    const std::string_view last = all.substr(all.find("[Event \"Three\"]"));
    ASSERT_GT(saved.size(), first.size() + last.size());
    EXPECT_EQ(saved.substr(0, first.size()), first);
    EXPECT_EQ(saved.substr(saved.size() - last.size()), last);
    const std::string middle =
        saved.substr(first.size(), saved.size() - first.size() - last.size());
    EXPECT_NE(middle.find("[White \"Carla\"]\r\n[Black \"Dora\"]"), std::string::npos);
    EXPECT_NE(middle.find("\r\n\r\n1. d4 (1. c4 c5) 1... d5 0-1\r\n\r\n"), std::string::npos);
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(Read(backups[0]), kThreeGames);

    // Read back: the change is there.
    ASSERT_TRUE(files_.ReLoad(file));
    shown_.SelectGame(1, false);
    EXPECT_EQ(Game(1).header[SSGFDetails::White], "Carla");
}

// A file whose lines end in LF alone gets no CR LF in the games a save writes anew, one in CR LF
// keeps them, and one in CR alone gets CR; a new collection is written with LF.
TEST_F(FileCommandsTest, LinesWrittenAnewEndAsTheFilesOwnLinesEnd) {
    // The collection of a new window has no file yet.
    const auto fresh = scratch_.path() / "fresh.pgn";
    prompt_.Answer(fresh.string());
    ASSERT_TRUE(files_.SaveAs(false));
    const std::string text = Read(fresh);
    EXPECT_NE(text.find("]\n"), std::string::npos) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos) << text;

    struct Case {
        const char* what;
        std::string_view end;
    };
    for (const Case& c : {Case{"LF", "\n"}, Case{"CR LF", "\r\n"}, Case{"CR", "\r"}}) {
        SCOPED_TRACE(c.what);
        std::string text;
        for (const std::string_view all = kThreeGames; const char ch : all)
            if (ch != '\r')
                text += ch == '\n' ? std::string(c.end) : std::string(1, ch);
        const auto file = Write("ends.pgn", text);
        ASSERT_TRUE(files_.ReLoad(file, true));
        shown_.SelectGame(1, true);
        Game(1).MarkChanged(kTreeChanged); // written from its moves
        Game(2).header.Set(SSGFDetails::Black, "Fritz");
        Game(2).MarkChanged(kHeaderChanged); // a new tag section
        modified_ = true;
        files_.Save();
        const std::string saved = Read(file);
        ASSERT_NE(saved.find("[Black \"Fritz\"]"), std::string::npos) << saved;
        // Every line of the file, those written anew and those copied, ends as the file's did.
        std::size_t lines = 0;
        std::string rest;
        for (std::size_t at = 0; at < saved.size();) {
            if (saved.compare(at, c.end.size(), c.end) == 0) {
                ++lines;
                at += c.end.size();
            } else {
                rest += saved[at++];
            }
        }
        EXPECT_GT(lines, 12u) << saved;
        EXPECT_EQ(rest.find_first_of("\r\n"), std::string::npos) << saved;
        // The byte count told is that of the file.
        EXPECT_NE(ui_.boxes.back().text.find("( " + std::to_string(saved.size()) + "  bytes )"),
                  std::string::npos);
    }
}

// Bytes a reader might drop (0xFE and 0xFF are the letters "þ" and "ÿ" in Latin-1) stay in every
// game that is not changed when another one is saved, also when the file holds a NUL byte.
TEST_F(FileCommandsTest, GamesNotChangedAreSavedByteForByteWhateverBytesTheyHold) {
    const std::string first =
        "[Event \"One\"]\r\n[White \"\xDEor \xFEor\"]\r\n[Black \"Ma\xFF\"]\r\n"
        "[Result \"1-0\"]\r\n\r\n1. e4 e5 1-0\r\n\r\n";
    const std::string second = std::string("[Event \"Two\"]\r\n[Result \"*\"]\r\n\r\n1. d4 {a ") +
                               '\0' + " b} d5 *\r\n\r\n";
    const std::string third = "[Event \"Three\"]\r\n[Result \"*\"]\r\n\r\n1. c4 *\r\n\r\n";
    const auto file = Write("bytes.pgn", first + second + third);
    ASSERT_TRUE(files_.ReLoad(file, true));
    ASSERT_EQ(collection_->size(), 3u);
    EXPECT_EQ(Game(0).header[SSGFDetails::White], "\xDEor \xFEor");
    shown_.SelectGame(2, true);
    Game(2).header.Set(SSGFDetails::White, "Ute");
    Game(2).MarkChanged(kHeaderChanged);
    modified_ = true;
    files_.Save();
    const std::string saved = Read(file);
    // The NUL byte stays too: it was read as it stands, and a copy reads back the same.
    EXPECT_EQ(saved.substr(0, first.size() + second.size()), first + second);
    EXPECT_NE(saved.find("[White \"Ute\"]", first.size() + second.size()), std::string::npos);
}

// A game written from its moves whose untouched comment holds a NUL: the save writes it as '?',
// which PGN can hold, and says so. Nothing was loaded, so it does not ask the reading question.
TEST_F(FileCommandsTest, ASaveThatWritesANulAsAQuestionMarkSaysSo) {
    const std::string text = std::string("[Event \"One\"]\r\n[Result \"*\"]\r\n\r\n1. d4 {a ") +
                             '\0' + " b} d5 {old} *\r\n";
    const auto file = Write("nul.pgn", text);
    ASSERT_TRUE(files_.ReLoad(file, true));
    ASSERT_TRUE(ui_.boxes.empty());
    SGridFrame& game = Game(0);
    std::string comment = "new";
    game.SetComment(SGridFrame::kCommentText, 1, game.Node(game.Node(game.root()).next()).next(),
                    &comment);
    game.MarkChanged(kTreeChanged);
    modified_ = true;
    ui_.AnswerBoxes({IDNO});
    files_.Save();
    ASSERT_EQ(Captions(), (std::vector<std::string>{"FrameWin::Save_File()", "CmSave()"}));
    EXPECT_NE(ui_.boxes[0].text.find("The save wrote each of them as '?'."), std::string::npos)
        << ui_.boxes[0].text;
    EXPECT_EQ(ui_.boxes[0].text.find("loaded"), std::string::npos) << ui_.boxes[0].text;
    ASSERT_EQ(model_.readErrors.Texts().size(), 1u);
    EXPECT_NE(model_.readErrors.Texts()[0].find("Each was written as '?'."), std::string::npos);
    const std::string saved = Read(file);
    EXPECT_NE(saved.find("{a ? b}"), std::string::npos) << saved;
    EXPECT_NE(saved.find("{new}"), std::string::npos) << saved;
}

TEST_F(FileCommandsTest, AGameWhoseTreeChangedIsWrittenFromItsMoves) {
    const auto file = Write("three.pgn", kThreeGames);
    ASSERT_TRUE(files_.ReLoad(file));
    shown_.SelectGame(2, true);
    Game(2).MarkChanged(kTreeChanged);
    modified_ = true;
    files_.Save();
    const std::string saved = Read(file);
    // The first two games are copied; the third is written anew with its moves.
    const std::string kept(kThreeGames, std::string_view(kThreeGames).find("[Event \"Three\"]"));
    EXPECT_EQ(saved.substr(0, kept.size()), kept);
    EXPECT_NE(saved.find("1. f4", kept.size()), std::string::npos);
}

TEST_F(FileCommandsTest, SaveRefusedOrFailedKeepsTheChangesMarked) {
    const auto file = Write("three.pgn", kThreeGames);
    ASSERT_TRUE(files_.ReLoad(file));
    modified_ = true;
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    files_.Save();
    EXPECT_EQ(Captions(), std::vector<std::string>{"CmSave(): IsWriteProtected()"});
    EXPECT_TRUE(modified_);
    std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);

    // A bookmark that PGN cannot keep: "No" writes nothing. (The file is read again: changing
    // its permissions changed its time of change, which a save asks about.)
    ASSERT_TRUE(files_.ReLoad(file, true));
    modified_ = true;
    Game(0).SetBookmark(Game(0).Node(Game(0).root()).next(), 1);
    ui_.boxes.clear();
    ui_.AnswerBoxes({IDNO});
    files_.Save();
    ASSERT_EQ(Captions(), std::vector<std::string>{"CmSave()"});
    EXPECT_EQ(ui_.boxes[0].text, "Warning.\r\n\r\nBookmarks cannot be stored using the PGN "
                                 "format.\r\n\r\nDo you wish to continue?");
    EXPECT_TRUE(modified_);
    EXPECT_EQ(Read(file), kThreeGames);
    EXPECT_TRUE(Backups().empty());
}

// Another program or another window saved the file after it was read: Save asks before
// replacing it. Yes replaces it (the other version goes to the backup folder); No keeps it and
// offers Save As. The program's own saves are not taken for changes by another.
TEST_F(FileCommandsTest, SaveAsksBeforeReplacingAFileChangedOnDisk) {
    const std::string theirs = std::string(kThreeGames) + "[Event \"Four\"]\r\n\r\n1. h4 *\r\n";
    struct Case {
        const char* what;
        bool sameSize; // the other version has the size of ours, only its time differs
        int answer;
        // The other version is another file, of our size and time, put in place by a rename.
        bool renamedOver = false;
    };
    const Case cases[] = {
        {"another size, No", false, IDNO},
        {"the same size, No", true, IDNO},
        {"another size, Yes", false, IDYES},
        {"the same size and time, put in place by a rename, No", true, IDNO, true},
        {"the same size and time, put in place by a rename, Yes", true, IDYES, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(scratch_.path() / "Backup");
        const auto file = Write("shared.pgn", kThreeGames);
        ASSERT_TRUE(files_.ReLoad(file, true));
        const std::string other =
            c.sameSize ? std::string(kThreeGames).replace(8, 3, "Uno") : theirs;
        if (c.renamedOver) {
            // As "mv" of a file given our file's time ("touch -r") would leave it.
            const auto replacement = Write("shared.pgn.new", other);
            struct stat ours {};
            ASSERT_EQ(::stat(file.c_str(), &ours), 0);
            const timespec times[2] = {{0, UTIME_OMIT}, ours.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, replacement.c_str(), times, 0), 0);
            std::filesystem::rename(replacement, file);
        } else {
            Write("shared.pgn", other);
        }
        if (c.sameSize && !c.renamedOver) {
            // Written again within the clock's step, the time is set apart by hand.
            const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 5, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        }
        Game(0).header.Set(SSGFDetails::White, "Anja");
        Game(0).MarkChanged(kHeaderChanged);
        modified_ = true;
        ui_.boxes.clear();
        prompt_.requests.clear();
        ui_.AnswerBoxes({c.answer});
        files_.Save(); // No: the Save As chooser comes, and is cancelled
        ASSERT_FALSE(ui_.boxes.empty());
        EXPECT_EQ(ui_.boxes[0].caption, "CmSave()");
        EXPECT_EQ(ui_.boxes[0].style & 0xF, MB_YESNO);
        EXPECT_EQ(ui_.boxes[0].text.rfind("'" + file.string() +
                                              "'\n\nThis file has been changed "
                                              "on disk since it was loaded",
                                          0),
                  0u)
            << ui_.boxes[0].text;
        if (c.answer == IDNO) {
            EXPECT_EQ(Read(file), other);
            EXPECT_TRUE(modified_);
            ASSERT_EQ(prompt_.requests.size(), 1u);
            EXPECT_EQ(prompt_.requests[0].title, "Save File");
            EXPECT_TRUE(Backups().empty());
            continue;
        }
        EXPECT_FALSE(modified_);
        EXPECT_NE(Read(file).find("[White \"Anja\"]"), std::string::npos);
        const auto backups = Backups();
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(Read(backups[0]), other);

        // Saved here: the next save asks nothing.
        Game(0).header.Set(SSGFDetails::White, "Anke");
        Game(0).MarkChanged(kHeaderChanged);
        modified_ = true;
        ui_.boxes.clear();
        files_.Save();
        EXPECT_EQ(Captions(), std::vector<std::string>{"CmSave()"});
        EXPECT_FALSE(modified_);
    }
}

// Fails the nth rename with EBUSY (as for a file that something is mounted on), and, when asked
// to, every removal; every other call is the system's.
class RenameFails final : public FileSystemCalls {
  public:
    int Rename(const char* from, const char* to) override {
        if (++renames == failing) {
            errno = EBUSY;
            return -1;
        }
        return FileSystemCalls::Rename(from, to);
    }
    int Unlink(const char* path) override {
        if (unlinkFails) {
            errno = EACCES;
            return -1;
        }
        return FileSystemCalls::Unlink(path);
    }
    int renames = 0;
    int failing = 1;
    bool unlinkFails = false;
};

// Returns once a change made now gets a later time of change than file's last one: file times
// come from a clock that moves in steps, and a change within the step of the last one could not
// be told apart.
void AfterTheNextClockStep(const std::filesystem::path& file) {
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    const std::filesystem::path probe = file.parent_path() / "clock-probe";
    for (int tries = 0; tries < 100000; ++tries) {
        std::ofstream(probe) << tries;
        struct stat now {};
        ASSERT_EQ(::stat(probe.c_str(), &now), 0);
        if (now.st_ctim.tv_sec != status.st_ctim.tv_sec ||
            now.st_ctim.tv_nsec != status.st_ctim.tv_nsec) {
            std::filesystem::remove(probe);
            return;
        }
    }
    FAIL() << "the clock of file times does not move";
}

// The new file cannot be put in place: the old one stays, and the new one is kept beside it
// under a name no later save takes for its own leftover, which both messages name (the first,
// of the failed rename, by the name the file has when it is shown), the second with the
// backup when the failed save could not take it away again. Saving again, at once or after the
// file is opened again, neither asks whether the file changed on disk (the backup made and
// taken away changed only its time of change) nor removes what was kept.
TEST_F(FileCommandsTest, ASaveThatCannotSwapTheFilesKeepsTheNewFileWhereNoSaveRemovesIt) {
    for (const bool backupLeft : {false, true}) {
        SCOPED_TRACE(backupLeft ? "the backup could not be taken away" : "no backup left");
        std::filesystem::remove_all(scratch_.path() / "Backup");
        RenameFails calls;
        calls.unlinkFails = backupLeft;
        FileCommands files{shown_,
                           FileCommandServices{ui_, prompt_, clipboard_, session_, {}, {}, &calls}};
        const auto file = Write("three.pgn", kThreeGames);
        ASSERT_TRUE(files.ReLoad(file, true));
        AfterTheNextClockStep(file);
        Game(0).header.Set(SSGFDetails::White, "Anja");
        Game(0).MarkChanged(kHeaderChanged);
        modified_ = true;
        ui_.boxes.clear();
        files.Save();
        calls.unlinkFails = false;
        ASSERT_EQ(Captions(),
                  (std::vector<std::string>{"SwapBackupFiles_2(): MoveFile()", "CmSave()"}));
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(scratch_.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.starts_with(".three.pgn.tmp-")) << name;
            if (name.starts_with("three unsaved ") && name.ends_with(".pgn"))
                kept.push_back(entry.path());
        }
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_NE(Read(kept[0]).find("[White \"Anja\"]"), std::string::npos);
        EXPECT_EQ(ui_.boxes[0].text, "'" + kept[0].string() + "'\n\nUnable to rename file to '" +
                                         file.string() +
                                         "'\n\nDevice or resource busy\nError Code is 16");
        const auto backups = Backups();
        if (backupLeft) {
            ASSERT_EQ(backups.size(), 1u);
            EXPECT_EQ(Read(backups[0]), kThreeGames);
            EXPECT_EQ(ui_.boxes[1].text, "Unable to swap files\r\n\r\n'" + file.string() +
                                             "'\r\n'" + backups[0].string() +
                                             "'\r\n\r\nThe modified file might still be held "
                                             "as\r\n\r\n'" +
                                             kept[0].string() + "'");
        } else {
            EXPECT_TRUE(backups.empty());
            EXPECT_EQ(ui_.boxes[1].text, "Unable to swap files\r\n\r\n'" + file.string() +
                                             "'\r\n\r\nThe modified file might still be held "
                                             "as\r\n\r\n'" +
                                             kept[0].string() + "'");
        }
        EXPECT_EQ(Read(file), kThreeGames);
        EXPECT_TRUE(modified_);

        ui_.boxes.clear();
        files.Save();
        EXPECT_EQ(Captions(), std::vector<std::string>{"CmSave()"});
        EXPECT_FALSE(modified_);
        EXPECT_NE(Read(file).find("[White \"Anja\"]"), std::string::npos);

        ASSERT_TRUE(files.ReLoad(file, true));
        Game(0).header.Set(SSGFDetails::White, "Anke");
        Game(0).MarkChanged(kHeaderChanged);
        modified_ = true;
        ui_.boxes.clear();
        files.Save();
        EXPECT_EQ(Captions(), std::vector<std::string>{"CmSave()"});
        EXPECT_NE(Read(file).find("[White \"Anke\"]"), std::string::npos);
        EXPECT_NE(Read(kept[0]).find("[White \"Anja\"]"), std::string::npos);
        std::filesystem::remove(kept[0]);
    }
}

// The backup folder lies on another file system, so the old file is copied into it, and it has
// no room left (each write into it fails).
class BackupFolderFull final : public FileSystemCalls {
  public:
    explicit BackupFolderFull(std::filesystem::path folder) : folder_(std::move(folder)) {}
    int Open(const char* path, int flags, mode_t mode) override {
        const int fd = FileSystemCalls::Open(path, flags, mode);
        if (fd >= 0 && full && std::filesystem::path(path).parent_path() == folder_)
            intoTheFolder_.push_back(fd);
        return fd;
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (std::ranges::find(intoTheFolder_, fd) != intoTheFolder_.end()) {
            errno = ENOSPC;
            return -1;
        }
        return FileSystemCalls::Write(fd, data, size);
    }
    int Close(int fd) override {
        std::erase(intoTheFolder_, fd);
        return FileSystemCalls::Close(fd);
    }
    int Link(const char*, const char*) override {
        errno = EXDEV;
        return -1;
    }
    bool full = true;

  private:
    std::filesystem::path folder_;
    std::vector<int> intoTheFolder_;
};

// A save that cannot keep the old file in the backup folder puts nothing in place and leaves
// nothing behind, however often it is tried: the old file stays as it was, the new one is
// removed as after a failed write, the changes stay marked, and the one message says that the
// copy into the backup folder failed and names that file. Once there is room, Save saves.
TEST_F(FileCommandsTest, ASaveThatCannotKeepTheBackupLeavesTheFileAndNothingElse) {
    const std::filesystem::path backupFolder = scratch_.path() / "Backup";
    BackupFolderFull calls(backupFolder);
    FileCommands files{shown_,
                       FileCommandServices{ui_, prompt_, clipboard_, session_, {}, {}, &calls}};
    const auto file = Write("three.pgn", kThreeGames);
    ASSERT_TRUE(files.ReLoad(file, true));
    Game(0).header.Set(SSGFDetails::White, "Anja");
    Game(0).MarkChanged(kHeaderChanged);
    modified_ = true;
    const auto namesOfThree = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch_.path()))
            if (entry.path().filename().string().find("three") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    };
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE("save " + std::to_string(attempt));
        ui_.boxes.clear();
        files.Save();
        ASSERT_EQ(Captions(), std::vector<std::string>{"SwapBackupFiles_1(): CopyFile()"});
        const std::string& text = ui_.boxes[0].text;
        EXPECT_EQ(text.rfind("'" + file.string() + "'\n\nUnable to copy file to '" +
                                 (backupFolder / "three.pgn   ").string(),
                             0),
                  0u)
            << text;
        EXPECT_TRUE(text.ends_with("_1.pgn'\n\nNo space left on device\nError Code is 28")) << text;
        EXPECT_EQ(Read(file), kThreeGames);
        EXPECT_EQ(namesOfThree(), std::vector<std::string>{"three.pgn"});
        EXPECT_TRUE(Backups().empty());
        EXPECT_TRUE(modified_);
    }

    calls.full = false;
    ui_.boxes.clear();
    files.Save();
    EXPECT_EQ(Captions(), std::vector<std::string>{"CmSave()"});
    EXPECT_FALSE(modified_);
    EXPECT_NE(Read(file).find("[White \"Anja\"]"), std::string::npos);
    EXPECT_EQ(namesOfThree(), std::vector<std::string>{"three.pgn"});
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(Read(backups[0]), kThreeGames);
}

// A file whose name is as long as the file system allows (250 bytes here) is saved like any
// other, its old version kept in the backup folder.
TEST_F(FileCommandsTest, AFileWithALongNameIsSaved) {
    const auto file = Write(std::string(246, 'n') + ".pgn", kThreeGames);
    ASSERT_EQ(file.filename().string().size(), 250u);
    ASSERT_TRUE(files_.ReLoad(file));
    Game(0).header.Set(SSGFDetails::White, "Anja");
    Game(0).MarkChanged(kHeaderChanged);
    modified_ = true;
    files_.Save();
    EXPECT_EQ(Captions(), std::vector<std::string>{"CmSave()"});
    EXPECT_FALSE(modified_);
    EXPECT_NE(Read(file).find("[White \"Anja\"]"), std::string::npos);
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(Read(backups[0]), kThreeGames);
    for (const auto& entry : std::filesystem::directory_iterator(scratch_.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

TEST_F(FileCommandsTest, SaveAsTakesTheExtensionAndFormatOfTheFilterChosen) {
    ASSERT_TRUE(files_.ReLoad(Write("three.pgn", kThreeGames)));
    struct Case {
        bool classic; // the classic chooser adds no extension
        int filter;   // 0 PGN, 1 ECH, 2 All Files
        const char* typed;
        const char* written;
        int format;
    };
    const Case cases[] = {
        {false, 1, "games", "games.ech", kFormatEch},
        {false, 0, "games", "games.pgn", kFormatPgn},
        {false, 2, "all", "all.pgn", kFormatPgn},
        {false, 1, "typed.pgn", "typed.pgn", kFormatPgn}, // an extension typed decides
        {true, 1, "plain", "plain", kFormatEch},
        {true, 0, "plainer", "plainer", kFormatPgn},
        // Only ".pgn" and ".ech", in any case, are extensions that decide: a name with another
        // dot in it takes the extension and format of the filter entry.
        {false, 1, "season.2024", "season.2024.ech", kFormatEch},
        {false, 0, "other.v2", "other.v2.pgn", kFormatPgn},
        {false, 0, "upper.ECH", "upper.ECH", kFormatEch},
        {false, 1, "mixed.Pgn", "mixed.Pgn", kFormatPgn},
        {false, 2, "notes.txt", "notes.txt", kFormatPgn}, // "All Files": named as typed
        {true, 1, "classic.2024", "classic.2024", kFormatEch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        session_.Settings().classicFileOpen = c.classic;
        prompt_.Answer((scratch_.path() / c.typed).string(), c.filter);
        ASSERT_TRUE(files_.SaveAs(false));
        EXPECT_EQ(path_, scratch_.path() / c.written);
        EXPECT_EQ(collection_->format, c.format);
        EXPECT_EQ(Read(path_).front(), c.format == kFormatEch ? '(' : '[');
        EXPECT_EQ(collection_->size(), 3u);
    }
}

// Save As asks only about the file it will write: "bare.v2" typed with the ECH entry chosen
// writes bare.v2.ech, so an existing bare.v2 is neither asked about nor touched; an existing
// bare.v2.ech is asked about, and No writes nothing (the chooser comes again, seeded with that
// name).
TEST_F(FileCommandsTest, SaveAsAsksOnlyAboutTheFileItWrites) {
    constexpr int kEchEntry = 1;
    const std::string other = "[Event \"Other\"]\r\n\r\n1. h4 *\r\n";
    const auto typed = scratch_.path() / "bare.v2";
    const auto written = scratch_.path() / "bare.v2.ech";
    struct Case {
        const char* what;
        bool writtenExists;
        std::vector<bool> replace;
        bool saved;
        std::vector<std::string> questions;
    };
    const Case cases[] = {
        {"only the name typed exists", false, {}, true, {}},
        {"the name written exists, No", true, {false}, false, {written.string()}},
        {"the name written exists, Yes", true, {true}, true, {written.string()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session_.Settings().classicFileOpen = false;
        ASSERT_TRUE(files_.ReLoad(Write("three.pgn", kThreeGames), true));
        Write("bare.v2", other);
        std::filesystem::remove(written);
        if (c.writtenExists)
            Write("bare.v2.ech", other);
        prompt_.requests.clear();
        prompt_.seeds.clear();
        prompt_.overwriteQuestions.clear();
        prompt_.Answer(typed.string(), kEchEntry);
        for (const bool replace : c.replace)
            prompt_.AnswerOverwrite(replace);
        EXPECT_EQ(files_.SaveAs(false), c.saved);
        EXPECT_EQ(prompt_.overwriteQuestions, c.questions);
        EXPECT_EQ(Read(typed), other);
        if (!c.saved) {
            EXPECT_EQ(Read(written), other);
            ASSERT_EQ(prompt_.seeds.size(), 2u);
            EXPECT_EQ(prompt_.seeds[1], written.string());
            continue;
        }
        EXPECT_EQ(path_, written);
        EXPECT_EQ(Read(written).front(), '(');
    }
}

// The question whether to see the reading errors waits over the game they belong to, shown
// whole: the window is painted while it waits, and showed the new game's moves over the board of
// the game before.
TEST_F(FileCommandsTest, ReadingErrorsAreOfferedOverTheGameTheyBelongTo) {
    const auto file =
        Write("errors.pgn", "[Event \"G1\"]\n[Result \"*\"]\n\n1.e4 e5 2.Nf3 Qz9 *\n\n"
                            "[Event \"G2\"]\n[Result \"*\"]\n\n1.d4 Bz7 *\n");
    struct Shown {
        std::string caption;
        Board board;
        int sideToMove;
    };
    std::vector<Shown> asked;
    ui_.onBox = [&](const UiServicesRecorder::Box& box) {
        if (box.caption == "SErrorList::Display()")
            asked.push_back({display_.caption, board_, sideToMove_});
    };
    ui_.AnswerBoxes({IDNO});
    ASSERT_TRUE(files_.ReLoad(file));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, display_.caption);
    EXPECT_EQ(asked[0].board, board_);
    EXPECT_EQ(asked[0].sideToMove, sideToMove_);

    // The second game is read whole when it is selected.
    ui_.AnswerBoxes({IDNO});
    shown_.SelectGame(1, true);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[1].caption, asked[0].caption);
    EXPECT_EQ(asked[1].caption, display_.caption);
    EXPECT_EQ(asked[1].board, board_);
    EXPECT_NE(asked[1].board, asked[0].board);
}

// Text after a 0x1A end mark is not read, and the error list says so. A save writes it back after
// the games as it was, so that nothing is lost and a later read finds and tells the same.
TEST_F(FileCommandsTest, SaveKeepsTheTextAfterAnEndMarkThatWasNotRead) {
    const std::string text = "[Event \"G1\"]\n[Result \"*\"]\n\n1.e4 e5 *\n\n\x1a\n[Event "
                             "\"G2\"]\n[Result \"*\"]\n\n1.d4 *\n";
    const std::string unread = text.substr(text.find('\x1a'));
    const auto file = Write("eof.pgn", text);
    ui_.AnswerBoxes({IDNO}); // the list of what was not read is not wanted, at each load
    ASSERT_TRUE(files_.ReLoad(file));
    ASSERT_EQ(collection_->size(), 1u);
    ASSERT_EQ(model_.readErrors.Texts().size(), 2u);
    const std::string warning = model_.readErrors.Texts()[1];
    EXPECT_NE(warning.find("were not read"), std::string::npos) << warning;

    Game(0).header.Set(SSGFDetails::White, "Ann");
    Game(0).MarkChanged(kTreeChanged | kHeaderChanged);
    modified_ = true;
    ui_.boxes.clear();
    files_.Save();
    ASSERT_EQ(Captions(), std::vector<std::string>{"CmSave()"});
    EXPECT_NE(ui_.boxes[0].text.find("File saved"), std::string::npos);
    const std::string saved = Read(file);
    EXPECT_NE(saved.find("[White \"Ann\"]"), std::string::npos) << saved;
    EXPECT_TRUE(saved.ends_with(unread)) << saved;
    EXPECT_EQ(saved.find('\x1a'), saved.size() - unread.size()) << saved;

    ui_.AnswerBoxes({IDNO});
    ASSERT_TRUE(files_.ReLoad(file, true));
    EXPECT_EQ(collection_->size(), 1u);
    EXPECT_EQ(Game(0).header[SSGFDetails::White], "Ann");
    ASSERT_EQ(model_.readErrors.Texts().size(), 2u);
    // The same bytes are not read (the line of the mark may differ).
    const std::string again = model_.readErrors.Texts()[1];
    EXPECT_EQ(again.substr(again.rfind("\r\n")), warning.substr(warning.rfind("\r\n")));
}

// Save As of a collection nobody changed writes its file as it was, also the blank lines before
// its first game and the text after an end mark.
TEST_F(FileCommandsTest, SaveAsOfAnUnchangedCollectionCopiesTheFileWhole) {
    std::string lf = kThreeGames;
    std::erase(lf, '\r');
    const std::string four = "[Event \"Four\"]\r\n\r\n1. h4 *\r\n";
    struct Case {
        std::string text;
        bool unread; // text after the end mark, which the load tells
    };
    const Case cases[] = {
        {"\r\n\r\n" + std::string(kThreeGames), false},
        {"\n \t\n\n" + lf, false},
        {kThreeGames + ("\x1A\r\n" + four), true},
        {"\r\n" + std::string(kThreeGames) + "\x1A", false},
    };
    const auto copy = scratch_.path() / "copy.pgn";
    for (const auto& [text, unread] : cases) {
        SCOPED_TRACE(text);
        ui_.boxes.clear();
        if (unread)
            ui_.AnswerBoxes({IDNO}); // the list of what was not read is not wanted
        ASSERT_TRUE(files_.ReLoad(Write("whole.pgn", text), true));
        ASSERT_EQ(ui_.boxes.size(), unread ? 1u : 0u);
        prompt_.Answer(copy.string());
        if (std::filesystem::exists(copy))
            prompt_.AnswerOverwrite(true);
        ASSERT_TRUE(files_.SaveAs(false));
        EXPECT_EQ(Read(copy), text);
    }
}

TEST_F(FileCommandsTest, SaveIntoAReadOnlyFolderSaysTheFolderIsReadOnly) {
    std::filesystem::create_directory(scratch_.path() / "shelf");
    const auto file = Write("shelf/three.pgn", kThreeGames);
    ASSERT_TRUE(files_.ReLoad(file));
    modified_ = true;
    ::chmod(file.parent_path().c_str(), 0555);
    ui_.boxes.clear();
    files_.Save();
    ::chmod(file.parent_path().c_str(), 0755);
    ASSERT_EQ(Captions(), std::vector<std::string>{"CmSave(): IsWriteProtected()"});
    EXPECT_EQ(ui_.boxes[0].text,
              "'" + file.string() + "'\n\nUnable to replace file.  The folder '" +
                  file.parent_path().string() + "' is read-only: no file can be saved in it");
    EXPECT_TRUE(modified_);
}

TEST_F(FileCommandsTest, LoadAsksOnceAndAnEmptyOrFailedChoiceKeepsTheChangesMarked) {
    const auto file = Write("three.pgn", kThreeGames);
    ASSERT_TRUE(files_.ReLoad(file));
    modified_ = true;

    // The user accepts losing the changes, then chooses a file that cannot be read: the
    // edited collection stays and is still marked as changed; nothing is asked twice.
    prompt_.Answer((scratch_.path() / "nowhere.pgn").string());
    files_.Load();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Load()", "CreateFile()"}));
    EXPECT_EQ(prompt_.requests.back().title, "Select Game File");
    EXPECT_EQ(prompt_.requests.back().filter, kGameFileFilter);
    EXPECT_TRUE(modified_);
    EXPECT_EQ(path_, file);

    ui_.boxes.clear();
    prompt_.Answer("");
    files_.Load();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Load()", "Load()"}));
    EXPECT_EQ(ui_.boxes[1].text, "Unable to Load - No filename");
    EXPECT_TRUE(modified_);

    // The loaded file again asks whether to reload; a differently cased name does not.
    modified_ = false;
    ui_.boxes.clear();
    prompt_.Answer(file.string());
    ui_.AnswerBoxes({IDNO});
    files_.Load();
    ASSERT_EQ(Captions(), std::vector<std::string>{"Load()"});
    EXPECT_NE(ui_.boxes[0].text.find("is currently loaded"), std::string::npos);
    const auto upper = Write("THREE.pgn", kThreeGames);
    ui_.boxes.clear();
    prompt_.Answer(upper.string());
    files_.Load();
    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_EQ(path_, upper);
}

TEST_F(FileCommandsTest, SaveAsBetweenFormatsKeepsTheGames) {
    const std::string pgn =
        "[Event \"E\"]\r\n[White \"W\"]\r\n[Black \"B\"]\r\n[Result \"1-0\"]\r\n"
        "\r\n1. e4 {open} e5 (1... c5 {sicilian}) 2. Nf3 Nc6 1-0\r\n\r\n"
        "[Event \"F\"]\r\n[Result \"1/2-1/2\"]\r\n\r\n1. d4 d5 1/2-1/2\r\n\r\n";
    ASSERT_TRUE(files_.ReLoad(Write("start.pgn", pgn)));
    const auto ech = scratch_.path() / "middle.ECH";
    const auto back = scratch_.path() / "back";
    prompt_.Answer(ech.string());
    ASSERT_TRUE(files_.SaveAs(false));
    // Written as ECH and read back from it.
    EXPECT_EQ(collection_->format, kFormatEch);
    EXPECT_EQ(path_, ech);
    EXPECT_NE(Read(ech).find("GM["), std::string::npos);
    EXPECT_EQ(collection_->size(), 2u);

    prompt_.Answer(back.string()); // no extension: PGN, with "pgn" added by the chooser
    ASSERT_TRUE(files_.SaveAs(false));
    EXPECT_EQ(collection_->format, kFormatPgn);
    EXPECT_EQ(path_, scratch_.path() / "back.pgn");
    const std::string text = Read(path_);
    for (const char* part : {"[Result \"1-0\"]", "1. e4 {open}", "c5 {sicilian}", "2. Nf3 Nc6 1-0",
                             "[Result \"1/2-1/2\"]", "1. d4 d5 1/2-1/2"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_EQ(ui_.boxes.back().caption, "SaveAs()");
    EXPECT_NE(ui_.boxes.back().text.find("2 games stored in collection"), std::string::npos);
}

TEST_F(FileCommandsTest, SavingAnEchCollectionAsPgnWarnsOfWhatAScannedGameHolds) {
    // The second game's first move is irregular; written as ECH and read back, that game is
    // only scanned.
    ASSERT_TRUE(files_.ReLoad(Write("three.pgn", kThreeGames)));
    shown_.SelectGame(1, true);
    Game(1).Node(Game(1).Node(Game(1).root()).next()).setIrregular(true);
    Game(1).MarkChanged(kTreeChanged);
    shown_.SelectGame(0, true);
    prompt_.Answer((scratch_.path() / "three.ech").string());
    ASSERT_TRUE(files_.SaveAs(false));
    ASSERT_EQ(collection_->format, kFormatEch);
    ASSERT_EQ(Game(1).loaded, 0);

    // Saving it as PGN, or exporting that game alone, asks first; "No" writes nothing.
    const auto out = scratch_.path() / "out.pgn";
    for (const bool selectedOnly : {false, true}) {
        for (std::size_t i = 0; i < collection_->size(); ++i)
            Game(i).SetSelected(i == 1 ? 1 : 0);
        ui_.boxes.clear();
        prompt_.Answer(out.string());
        ui_.AnswerBoxes({IDNO});
        EXPECT_FALSE(files_.SaveAs(selectedOnly)) << selectedOnly;
        ASSERT_EQ(Captions(), std::vector<std::string>{"SaveAs()"}) << selectedOnly;
        EXPECT_EQ(ui_.boxes[0].text.rfind("Warning.\r\n\r\nIrregular moves", 0), 0u)
            << ui_.boxes[0].text;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // An export of the other games needs no question.
    Game(0).SetSelected(1);
    Game(1).SetSelected(0);
    ui_.boxes.clear();
    prompt_.Answer(out.string());
    EXPECT_TRUE(files_.SaveAs(true));
    EXPECT_EQ(Captions(), std::vector<std::string>{"SaveAs()"});
    EXPECT_NE(Read(out).find("1. e4 e5 2. Nf3"), std::string::npos);
}

TEST_F(FileCommandsTest, AnEchFileOpensOnItsCurrentGameAndSavingNamesTheNewOne) {
    ASSERT_TRUE(files_.ReLoad(Write("three.pgn", kThreeGames)));
    shown_.SelectGame(1, true);
    const auto ech = scratch_.path() / "three.ech";
    prompt_.Answer(ech.string());
    ASSERT_TRUE(files_.SaveAs(false));
    // Read back, the file names its second game as current.
    ASSERT_EQ(collection_->format, kFormatEch);
    EXPECT_EQ(collection_->current, &Game(1));
    const std::string before = Read(ech);

    shown_.SelectGame(2, true);
    modified_ = true;
    files_.Save();
    const std::string after = Read(ech);
    ASSERT_TRUE(files_.ReLoad(ech));
    EXPECT_EQ(collection_->current, &Game(2));
    // The first game's text is copied as it was.
    const std::size_t second = before.find("(", 1);
    EXPECT_EQ(after.substr(0, second), before.substr(0, second));
    EXPECT_NE(after, before);
}

TEST_F(FileCommandsTest, ExportWritesTheCurrentGameAloneAndChangesNothingElse) {
    const auto file = Write("three.pgn", kThreeGames);
    ASSERT_TRUE(files_.ReLoad(file));
    shown_.SelectGame(1, true);
    modified_ = true;
    const std::string caption = display_.caption;
    const auto out = scratch_.path() / "one.pgn";
    prompt_.Answer(out.string());
    ASSERT_TRUE(files_.ExportCurrentGame());
    EXPECT_EQ(prompt_.requests.back().title, "Export");
    const std::string_view all = kThreeGames;
    const std::size_t from = all.find("[Event \"Two\"]");
    EXPECT_EQ(Read(out), all.substr(from, all.find("[Event \"Three\"]") - from));
    ASSERT_EQ(Captions().back(), "SaveAs()");
    EXPECT_EQ(ui_.boxes.back().text.find("games stored"), std::string::npos);
    EXPECT_EQ(path_, file);
    EXPECT_TRUE(modified_);
    EXPECT_EQ(display_.caption, caption);

    // An export of the games another window selected writes those, in collection order.
    Game(2).SetSelected(1);
    Game(0).SetSelected(1);
    Game(1).SetSelected(0);
    prompt_.Answer(out.string());
    prompt_.AnswerOverwrite(true);
    ASSERT_TRUE(files_.SaveAs(/*selectedOnly=*/true));
    EXPECT_EQ(prompt_.overwriteQuestions, std::vector<std::string>{out.string()});
    std::string expected(all.substr(0, from));
    expected += all.substr(all.find("[Event \"Three\"]"));
    EXPECT_EQ(Read(out), expected);
    EXPECT_NE(ui_.boxes.back().text.find("2 games stored in collection"), std::string::npos);
}

TEST_F(FileCommandsTest, MenuStatesFollowTheChangesAndTheFile) {
    CommandTable commands;
    files_.Register(commands);
    EXPECT_FALSE(commands.IsEnabled(kCmdSave));
    EXPECT_FALSE(commands.IsEnabled(kCmdReLoad));
    EXPECT_FALSE(commands.IsEnabled(kCmdViewGameFile));
    EXPECT_FALSE(commands.IsEnabled(kRecentFileFirst));
    EXPECT_TRUE(commands.IsEnabled(kCmdSaveAs));

    // Arrows count as a change only in an ECH collection.
    arrowsChanged_ = true;
    EXPECT_FALSE(commands.IsEnabled(kCmdSave));
    collection_->format = kFormatEch;
    EXPECT_TRUE(commands.IsEnabled(kCmdSave));
    EXPECT_FALSE(commands.IsEnabled(kCmdReLoad));

    const auto file = Write("three.pgn", kThreeGames);
    ASSERT_TRUE(files_.ReLoad(file, true));
    EXPECT_FALSE(commands.IsEnabled(kCmdSave));
    EXPECT_FALSE(commands.Dispatch(kCmdSave));
    EXPECT_TRUE(commands.IsEnabled(kCmdViewGameFile));
    EXPECT_TRUE(commands.IsEnabled(kRecentFileFirst));
    EXPECT_FALSE(commands.IsEnabled(kRecentFileFirst + 1));
    modified_ = true;
    EXPECT_TRUE(commands.IsEnabled(kCmdReLoad));

    // A recent file that is the loaded one asks first.
    ui_.boxes.clear();
    ui_.AnswerBoxes({IDNO});
    EXPECT_TRUE(commands.Dispatch(kRecentFileFirst));
    EXPECT_EQ(Captions(), std::vector<std::string>{"From_MRU()"});
}

TEST(GameMoves, TargetsStopAtTheEnds) {
    struct Case {
        int command;
        std::size_t current, count, target;
    };
    const Case cases[] = {
        {kCmdNextGame, 0, 3, 1},          {kCmdNextGame, 2, 3, 2},
        {kCmdPreviousGame, 0, 3, 0},      {kCmdPreviousGame, 2, 3, 1},
        {kCmdUpEightGames, 2, 20, 0},     {kCmdUpEightGames, 12, 20, 4},
        {kCmdDownEightGames, 15, 20, 19}, {kCmdDownEightGames, 1, 20, 9},
        {kCmdFirstGame, 5, 9, 0},         {kCmdLastGame, 5, 9, 8},
        {kCmdLastGame, 0, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameMoveTarget(c.command, c.current, c.count), c.target)
            << c.command << " from " << c.current << " of " << c.count;
}

TEST_F(FileCommandsTest, GameMovesSelectAndAreDisabledAtTheEnds) {
    CommandTable commands;
    RegisterGameMoves(commands, shown_);
    EXPECT_FALSE(commands.IsEnabled(kCmdNextGame)); // one game
    ASSERT_TRUE(files_.ReLoad(Write("three.pgn", kThreeGames)));
    EXPECT_FALSE(commands.IsEnabled(kCmdPreviousGame));
    EXPECT_FALSE(commands.IsEnabled(kCmdFirstGame));
    EXPECT_TRUE(commands.Dispatch(kCmdNextGame));
    EXPECT_EQ(collection_->current, &Game(1));
    EXPECT_TRUE(commands.Dispatch(kCmdDownEightGames));
    EXPECT_EQ(collection_->current, &Game(2));
    EXPECT_FALSE(commands.Dispatch(kCmdLastGame));
    EXPECT_TRUE(commands.Dispatch(kCmdFirstGame));
    EXPECT_EQ(display_.caption, "three.pgn  [1/3]  Anna / Bert");
}

TEST_F(FileCommandsTest, TheViewerGetsTheFileAsOneArgumentWhateverItsName) {
    const auto file = Write("it's \"$(touch pwned)\"; x.pgn", kThreeGames);
    ASSERT_TRUE(files_.ReLoad(file));
    const auto viewer = scratch_.path() / "viewer";
    testing::WriteArgumentRecorder(viewer);
    model_.settings.fileViewer = viewer.string();
    files_.ViewGameFile();
    const auto arguments = testing::RecordedArguments(viewer);
    ASSERT_TRUE(arguments);
    EXPECT_EQ(*arguments, std::vector<std::string>{file.string()});
    EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "pwned"));
}

TEST_F(FileCommandsTest, TheCurrentGameGoesToTheClipboard) {
    ASSERT_TRUE(files_.ReLoad(Write("three.pgn", kThreeGames)));
    SGridFrame& game = Game(0);
    shown_.GoToNode(game.Node(game.root()).next(), false);

    files_.CopyFen();
    EXPECT_EQ(clipboard_.text, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");

    ui_.boxes.clear();
    files_.CopyAscii();
    EXPECT_NE(clipboard_.text.find("P"), std::string::npos);
    EXPECT_NE(clipboard_.text.find("\r\n"), std::string::npos);
    ASSERT_EQ(Captions(), std::vector<std::string>{"GetASCII()"});
    EXPECT_EQ(ui_.boxes[0].text, "ASCII text has been copied to the Windows Clipboard");

    // The export options are those stored, and what the dialog returns is stored back.
    model_.settings.pgnExportOptions.includeVariations = 1;
    files_.CopyPgn();
    EXPECT_NE(clipboard_.text.find("1. e4 e5 2. Nf3"), std::string::npos);
    EXPECT_NE(clipboard_.text.find("{a comment}"), std::string::npos);
}

// The RTF options dialog answered from a queue (nothing left: cancelled); each answer also
// changes the title, so that keeping it shows.
struct ScriptedPrintOptions {
    bool operator()(PrintOptions& options, std::string& header, std::string&) {
        seeds->push_back(options);
        if (answers->empty())
            return false;
        const std::optional<PrintOptions> answer = answers->front();
        answers->pop_front();
        if (!answer)
            return false;
        options = *answer;
        header = "Title of the export";
        return true;
    }
    std::shared_ptr<std::deque<std::optional<PrintOptions>>> answers =
        std::make_shared<std::deque<std::optional<PrintOptions>>>();
    std::shared_ptr<std::vector<PrintOptions>> seeds =
        std::make_shared<std::vector<PrintOptions>>();
};

TEST_F(FileCommandsTest, RtfExportWritesTheChosenFileWithTheOptionsChosen) {
    collection_->format = kFormatPgn;
    ASSERT_TRUE(files_.ReLoad(Write("three.pgn", kThreeGames), true));
    shown_.SelectGame(1, true); // 1. d4 (1. c4 c5) 1... d5, shown at its end
    ScriptedPrintOptions ask;
    FileCommands files{shown_, FileCommandServices{ui_, prompt_, clipboard_, session_, {}, ask}};
    PrintOptions allLines = session_.Settings().model.printOptions;
    allLines.allLines = 1;
    PrintOptions currentLine = allLines;
    currentLine.allLines = 0;
    ui_.boxes.clear();

    // Cancelled options: no chooser, nothing kept.
    ask.answers->push_back(std::nullopt);
    EXPECT_FALSE(files.ExportRtf());
    EXPECT_TRUE(prompt_.requests.empty());
    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_NE(session_.Settings().model.printHeaderText, "Title of the export");

    const auto all = scratch_.path() / "all.rtf";
    const auto current = scratch_.path() / "current.rtf";
    ask.answers->insert(ask.answers->end(), {allLines, currentLine});
    prompt_.Answer(all.string());
    prompt_.Answer(current.string());
    ASSERT_TRUE(files.ExportRtf());
    ASSERT_TRUE(files.ExportRtf());
    ASSERT_EQ(prompt_.requests.size(), 2u);
    const FilePromptRequest& request = prompt_.requests[0];
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.filter, "RTF Files  ( *.rtf )|*.rtf|All Files  ( *.* )|*.*||");
    EXPECT_EQ(request.title, "Export as an RTF File");
    EXPECT_EQ(request.defaultExtension, "rtf");
    EXPECT_TRUE(request.flags & OFN_OVERWRITEPROMPT);

    const std::string allText = Read(all), currentText = Read(current);
    EXPECT_EQ(allText.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(allText.find("Title of the export"), std::string::npos);
    EXPECT_NE(allText.find("three.pgn"), std::string::npos); // the collection file
    EXPECT_NE(allText.find("c4"), std::string::npos);        // the side line
    EXPECT_EQ(currentText.find("c4"), std::string::npos);    // the current line only
    EXPECT_NE(currentText.find("d5"), std::string::npos);
    ASSERT_EQ(ui_.boxes.size(), 2u);
    EXPECT_EQ(ui_.boxes[0].caption, "FrameWin::CmSaveRTF()");
    EXPECT_EQ(ui_.boxes[0].text, "File '" + all.string() + "' saved\r\n\r\n( " +
                                     std::to_string(allText.size()) + "  bytes )");

    // The choice is kept for the program and for the settings file, and seeds the next export.
    EXPECT_EQ(session_.Settings().model.printOptions.allLines, 0);
    EXPECT_EQ(model_.settings.printOptions.allLines, 0);
    EXPECT_EQ(session_.Settings().model.printHeaderText, "Title of the export");
    EXPECT_EQ(model_.settings.printHeaderText, "Title of the export");
    EXPECT_FALSE(files.ExportRtf()); // options cancelled
    EXPECT_EQ(ask.seeds->back().allLines, 0);
}

TEST_F(FileCommandsTest, RtfExportFailuresAreToldAndNothingIsClaimed) {
    ScriptedPrintOptions ask;
    FileCommands files{shown_, FileCommandServices{ui_, prompt_, clipboard_, session_, {}, ask}};
    const PrintOptions options = session_.Settings().model.printOptions;
    const auto missing = scratch_.path() / "no such folder" / "game.rtf";
    // A file that opens but takes no byte.
    const auto full = scratch_.path() / "full.rtf";
    std::filesystem::create_symlink("/dev/full", full);
    struct Case {
        std::optional<std::string> chosen;
        std::string caption; // of the one box; empty for none
        std::string text;    // its beginning
    };
    const Case cases[] = {
        {std::nullopt, "", ""}, // the chooser cancelled
        {missing.string(), "CreateFile()", "'" + missing.string() + "'\n"},
        {full.string(), "FrameWin::CmSaveRTF()", "WriteFile failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.value_or("(cancelled)"));
        ui_.boxes.clear();
        ask.answers->push_back(options);
        prompt_.Answer(c.chosen);
        if (c.chosen && std::filesystem::exists(*c.chosen))
            prompt_.AnswerOverwrite(true);
        EXPECT_FALSE(files.ExportRtf());
        if (c.caption.empty()) {
            EXPECT_TRUE(ui_.boxes.empty());
            continue;
        }
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].caption, c.caption);
        EXPECT_EQ(ui_.boxes[0].text.rfind(c.text, 0), 0u) << ui_.boxes[0].text;
    }
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
}

// "Do not prompt for a file name": a new numbered file in the temporary folder, opened with the
// RTF program when one is set, else through the desktop's opener.
TEST_F(FileCommandsTest, RtfExportToATemporaryFileOpensIt) {
    const auto temp = scratch_.path() / "Temp";
    std::filesystem::create_directories(temp);
    model_.settings.tempDirectory = temp;
    testing::WriteArgumentRecorder(scratch_.path() / "editor");
    testing::WriteArgumentRecorder(scratch_.path() / "xdg-open");
    testing::ScopedEnvironment path("PATH", scratch_.path().string());
    ScriptedPrintOptions ask;
    FileCommands files{shown_, FileCommandServices{ui_, prompt_, clipboard_, session_, {}, ask}};
    PrintOptions options = session_.Settings().model.printOptions;
    options.temporaryFile = 1;
    const long long before = static_cast<long long>(std::time(nullptr));

    for (const std::filesystem::path& editor :
         {scratch_.path() / "editor", std::filesystem::path()}) {
        SCOPED_TRACE(editor.string());
        session_.Settings().rtfEditor = editor.string();
        ask.answers->push_back(options);
        ASSERT_TRUE(files.ExportRtf());
        const auto opened =
            testing::RecordedArguments(editor.empty() ? scratch_.path() / "xdg-open" : editor);
        ASSERT_TRUE(opened && opened->size() == 1u);
        const std::filesystem::path file = opened->front();
        EXPECT_EQ(file.parent_path(), temp);
        EXPECT_EQ(file.extension(), ".rtf");
        EXPECT_GT(std::stoll(file.stem().string()), before);
        EXPECT_EQ(Read(file).rfind("{\\rtf1", 0), 0u);
    }
    EXPECT_TRUE(prompt_.requests.empty());
    EXPECT_TRUE(ui_.boxes.empty());
    std::size_t files_made = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp))
        ++files_made;
    EXPECT_EQ(files_made, 2u); // each export its own file
}

} // namespace
} // namespace varnoth
