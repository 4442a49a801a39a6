// Tests of SErrorList: the lists, the file's text and name, the question before it, and the
// program that opens it (fake programs stand in for the viewer and for xdg-open).
#include "game/reading_errors.h"
#include "support/ui_services_recorder.h"
#include "tests/support/scratch_folder.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>

namespace varnoth {
namespace {

using testing::RecordedArguments;
using testing::ScratchFolder;
using testing::WriteArgumentRecorder;

using Arguments = std::vector<std::string>;

// The separator FileContents puts between two texts, with CR LF line ends; a list of one text gets
// no rule at all, and none follows the last text.
constexpr const char* kRule = "\r\n\r\n--------------------------------------------------\r\n";
// The whole text of the yes/no box that Display shows. It is compared in full, so any change to
// the wording must be made here too.
constexpr const char* kQuestion =
    "Warning.\nSome errors have been detected in the game file.\n\nSome games might not have been "
    "loaded.\nSome games might have been truncated at the error points.\n\nDo you wish to view "
    "the errors?";
// The time passed to Store and Display. Stored names count up from it plus one: 1'765'000'000
// gives Varnoth_1765000001.txt, and Varnoth_1765000002.txt when that name is taken.
constexpr std::time_t kNow = 1'765'000'000;

// Read in binary mode so that the CR LF bytes of a stored file compare exactly with kRule.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts only the folder's direct entries. The tests use it to show that nothing was written
// beside the viewer program.
std::size_t FilesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

// Texts keeps every text in the order added, while GameNumbers keeps each game once. Adding games
// 3, 5, 3 gives texts A, B, C, game numbers {3, 5}, and a count of 3, since GetCount counts texts,
// not games.
TEST(SErrorList, KeepsEveryTextAndEachGameOnce) {
    SErrorList list;
    list.Add("A", 3);
    list.Add("B", 5);
    list.Add("C", 3);
    EXPECT_EQ(list.Texts(), (Arguments{"A", "B", "C"}));
    EXPECT_EQ(list.GameNumbers(), (std::vector<int>{3, 5}));
    EXPECT_TRUE(list.HasGame(5));
    EXPECT_FALSE(list.HasGame(4));
    EXPECT_EQ(list.GetCount(), 3u);
    // RemoveAll empties the game numbers as well as the texts.
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(list.GameNumbers().empty());
    EXPECT_FALSE(list.HasGame(3));
}

// A load of a big damaged file: every game number is listed once, in order, however many.
TEST(SErrorList, ManyErrorsOfManyGames) {
    // 50,000 games with three errors each make 150,000 texts but only 50,000 game numbers. Games
    // are added in rising order, so the first and last numbers show that the order of first
    // addition is kept.
    SErrorList list;
    for (int game = 1; game <= 50'000; ++game)
        for (int error = 0; error < 3; ++error)
            list.Add("error", game);
    ASSERT_EQ(list.GameNumbers().size(), 50'000u);
    EXPECT_EQ(list.GameNumbers().front(), 1);
    EXPECT_EQ(list.GameNumbers().back(), 50'000);
    EXPECT_EQ(list.GetCount(), 150'000u);
}

TEST(SErrorList, FileContentsSeparateTheTextsByARule) {
    SErrorList list;
    // An empty list gives an empty text.
    EXPECT_EQ(list.FileContents(), "");
    list.Add("\r\n/games/a.pgn", 1);
    EXPECT_EQ(list.FileContents(), "\r\n/games/a.pgn"); // one text: no rule at all
    list.Add("Error in game number 1 of the collection, on line number 7.", 1);
    list.Add("second", 2);
    // Three texts give two rules, one between each pair.
    EXPECT_EQ(list.FileContents(), std::string("\r\n/games/a.pgn") + kRule +
                                       "Error in game number 1 of the collection, on line "
                                       "number 7." +
                                       kRule + "second");
}

// WriteArgumentRecorder writes a program that records the arguments it is run with, in a file
// beside it named with ".argv" added. RecordedArguments reads them back.
TEST(SErrorList, StoreWritesANewFileAndOpensItInTheViewer) {
    ScratchFolder folder;
    const std::filesystem::path viewer = folder / "viewer";
    WriteArgumentRecorder(viewer);
    SErrorList list;
    list.Add("first", 1);
    list.Add("second", 2);
    UiServicesRecorder ui;
    // The arguments are the UI, the folder, the name's prefix, the viewer program and the time.
    // The result is the path written, or an empty path on failure.
    const std::filesystem::path stored =
        list.Store(ui, folder.path(), "Varnoth", viewer.string(), kNow);
    EXPECT_EQ(stored, folder / "Varnoth_1765000001.txt");
    EXPECT_EQ(ReadAll(stored), std::string("first") + kRule + "second");
    EXPECT_EQ(RecordedArguments(viewer), Arguments{stored.string()});
    // A store that succeeds shows no box.
    EXPECT_TRUE(ui.boxes.empty());
    // The list is left as it was, so the same errors can be stored again.
    EXPECT_EQ(list.GetCount(), 2u); // storing does not empty the list
}

// The name after the current time is taken, by a file and by a link to a file elsewhere: the
// next free number is used and neither is written through.
TEST(SErrorList, StoreSkipsNamesThatExistAndNeverWritesThroughALink) {
    ScratchFolder folder, elsewhere;
    const std::filesystem::path viewer = folder / "viewer";
    WriteArgumentRecorder(viewer);
    // Varnoth_1765000001.txt is taken by a file, and Varnoth_1765000002.txt by a link whose target
    // does not exist yet.
    std::ofstream(folder / "Varnoth_1765000001.txt") << "older";
    std::filesystem::create_symlink(elsewhere / "target.txt", folder / "Varnoth_1765000002.txt");
    SErrorList list;
    list.Add("error", 1);
    UiServicesRecorder ui;
    const std::filesystem::path stored =
        list.Store(ui, folder.path(), "Varnoth", viewer.string(), kNow);
    // Both taken names are passed over, so the count reaches Varnoth_1765000003.txt.
    EXPECT_EQ(stored, folder / "Varnoth_1765000003.txt");
    EXPECT_EQ(ReadAll(stored), "error");
    EXPECT_EQ(ReadAll(folder / "Varnoth_1765000001.txt"), "older");
    // The link's target was never created, so Store did not open the file through the link.
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "target.txt"));
    EXPECT_EQ(RecordedArguments(viewer), Arguments{stored.string()});
}

TEST(SErrorList, StoreWithoutAViewerOpensTheFileThroughXdgOpen) {
    ScratchFolder folder;
    WriteArgumentRecorder(folder / "xdg-open");
    // With PATH holding only the scratch folder, the xdg-open found is the recorder.
    testing::ScopedEnvironment path("PATH", folder.path().string());
    SErrorList list;
    list.Add("error", 1);
    UiServicesRecorder ui;
    // An empty viewer string makes Store fall back to xdg-open.
    const std::filesystem::path stored = list.Store(ui, folder.path(), "Varnoth", "", kNow);
    EXPECT_EQ(RecordedArguments(folder / "xdg-open"), Arguments{stored.string()});
    EXPECT_TRUE(ui.boxes.empty());
}

TEST(SErrorList, StoreOfAnEmptyListDoesNothing) {
    ScratchFolder folder;
    SErrorList list;
    UiServicesRecorder ui;
    // With no texts, Store returns an empty path, creates no file and shows no box.
    EXPECT_EQ(list.Store(ui, folder.path(), "Varnoth", "", kNow), std::filesystem::path());
    EXPECT_EQ(FilesIn(folder.path()), 0u);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST(SErrorList, AFileThatCannotBeCreatedIsReportedAndNothingOpened) {
    ScratchFolder folder;
    SErrorList list;
    list.Add("error", 1);
    UiServicesRecorder ui;
    // A folder that does not exist, so creating the first file name fails.
    const std::filesystem::path missing = folder / "no such folder";
    EXPECT_EQ(list.Store(ui, missing, "Varnoth", "", kNow), std::filesystem::path());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "CreateFile()");
    // The message gives the quoted path, the system's text for the error and its number, here 2
    // for a missing folder.
    EXPECT_EQ(ui.boxes[0].text, "'" + (missing / "Varnoth_1765000001.txt").string() +
                                    "'\nNo such file or directory\nError Code is 2");
    EXPECT_EQ(ui.boxes[0].style, MB_OK | MB_TASKMODAL);
}

// A write that fails part-way (here at a file-size limit) leaves no partial file behind.
TEST(SErrorList, AFailedWriteIsReportedAndThePartialFileRemoved) {
    ScratchFolder folder;
    const std::filesystem::path viewer = folder / "viewer";
    WriteArgumentRecorder(viewer);
    SErrorList list;
    // 10,000 bytes, more than the file-size limit set below, so the write fails part-way.
    list.Add(std::string(10'000, 'x'), 1);
    UiServicesRecorder ui;

    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // The signal is ignored so that going over the limit makes the write return an error instead
    // of ending the test process.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4'096;
    // Only the soft limit is lowered, to 4,096 bytes, so the old limit can be put back.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::filesystem::path stored =
        list.Store(ui, folder.path(), "Varnoth", viewer.string(), kNow);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_EQ(stored, std::filesystem::path());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "SErrorList::Store()");
    EXPECT_EQ(ui.boxes[0].text, "WriteFile failed");
    EXPECT_FALSE(std::filesystem::exists(folder / "Varnoth_1765000001.txt"));
    // The viewer left no argument file, so it was not run.
    EXPECT_FALSE(std::filesystem::exists(viewer.string() + ".argv"));
}

TEST(SErrorList, DisplayAsksFirstAndNoWritesNothing) {
    ScratchFolder folder;
    const std::filesystem::path viewer = folder / "viewer";
    WriteArgumentRecorder(viewer);
    SErrorList list;
    list.Add("error", 1);

    UiServicesRecorder no;
    // The recorder answers the boxes it is shown with the queued answers, in order.
    no.AnswerBoxes({IDNO});
    list.Display(no, folder.path(), "Varnoth", viewer.string(), kNow);
    ASSERT_EQ(no.boxes.size(), 1u);
    EXPECT_EQ(no.boxes[0].caption, "SErrorList::Display()");
    EXPECT_EQ(no.boxes[0].text, kQuestion);
    EXPECT_EQ(no.boxes[0].style, MB_YESNO | MB_TASKMODAL);
    // After the answer No, only the viewer program is in the folder: nothing was stored.
    EXPECT_EQ(FilesIn(folder.path()), 1u); // the viewer alone

    UiServicesRecorder yes;
    yes.AnswerBoxes({IDYES});
    list.Display(yes, folder.path(), "Varnoth", viewer.string(), kNow);
    // After Yes, Display shows no box beyond the question, stores the list and opens it in the
    // viewer.
    EXPECT_EQ(yes.boxes.size(), 1u);
    EXPECT_EQ(RecordedArguments(viewer), Arguments{(folder / "Varnoth_1765000001.txt").string()});
}

// A save asks the reading question only of errors met while reading; of bytes it wrote as '?'
// it says so, under the saving window's caption, and not that games might not have been loaded.
TEST(SErrorList, AfterASaveTheQuestionSaysWhatTheSaveWrote) {
    // The sentence about bytes written as '?', shared by the two cases that have write notes.
    const std::string wrote = "Some games hold bytes NUL or 0x1A, which PGN cannot hold.\nThe save "
                              "wrote each of them as '?'.\n\nDo you wish to view the list?";
    struct Case {
        const char* name;
        bool readingError, writeNote;
        const char* caption;
        std::string question;
    };
    // With reading errors alone, the question and caption are Display's own. With any write note,
    // the caption passed in is used and the bytes sentence is shown. With both, the reading
    // sentence speaks of games read for the save and drops the line about games not loaded.
    const Case cases[] = {
        {"errors of games read for the save", true, false, "SErrorList::Display()", kQuestion},
        {"bytes written as '?'", false, true, "Saver::Save()", "Warning.\n" + wrote},
        {"both", true, true, "Saver::Save()",
         "Warning.\nSome errors have been detected in games read from the game file for the "
         "save.\nSome games might have been truncated at the error points.\n\n" +
             wrote},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::filesystem::path viewer = folder / "viewer";
        WriteArgumentRecorder(viewer);
        SErrorList list;
        // Write notes are counted by WriteNotes apart from the texts that Add records.
        if (c.writeNote)
            list.AddWriteNote("written", 2);
        if (c.readingError)
            list.Add("read", 1);
        EXPECT_EQ(list.WriteNotes(), c.writeNote ? 1u : 0u);

        UiServicesRecorder no;
        no.AnswerBoxes({IDNO});
        // The second argument is the caption used when the list holds write notes.
        list.DisplayAfterSave(no, "Saver::Save()", folder.path(), "Varnoth", viewer.string(), kNow);
        ASSERT_EQ(no.boxes.size(), 1u);
        EXPECT_EQ(no.boxes[0].caption, c.caption);
        EXPECT_EQ(no.boxes[0].text, c.question);
        EXPECT_EQ(no.boxes[0].style, MB_YESNO | MB_TASKMODAL);
        EXPECT_EQ(FilesIn(folder.path()), 1u); // the viewer alone

        UiServicesRecorder yes;
        yes.AnswerBoxes({IDYES});
        list.DisplayAfterSave(yes, "Saver::Save()", folder.path(), "Varnoth", viewer.string(),
                              kNow);
        const std::filesystem::path stored = folder / "Varnoth_1765000001.txt";
        EXPECT_EQ(RecordedArguments(viewer), Arguments{stored.string()});
        // The stored file holds the same FileContents, with the write notes among the texts.
        EXPECT_EQ(ReadAll(stored), list.FileContents());
    }
    // The notes go with the rest of the list.
    SErrorList list;
    // RemoveAll also clears the count of write notes, so a later reading error alone is not taken
    // for a save note.
    list.AddWriteNote("written", 2);
    list.RemoveAll();
    list.Add("read", 1);
    EXPECT_EQ(list.WriteNotes(), 0u);
}

} // namespace
} // namespace varnoth
