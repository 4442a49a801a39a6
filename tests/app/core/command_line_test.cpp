// tests/app/core/command_line_test.cpp: the start-up file from the arguments and the last file,
// with the messages for files that will not be opened.
#include "app/core/command_line.h"
#include "support/ui_services_recorder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnoth {
namespace {

class StartFileTest : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("start_file_" + std::to_string(getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_ / "a folder");
        for (const char* name : {"one.pgn", "with blanks \"and\" quotes.pgn", "last.ech"}) {
            std::ofstream(folder_ / name) << "[Event \"x\"]\n";
        }
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string Path(const char* name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
    UiServicesRecorder ui_;
};

TEST_F(StartFileTest, FirstArgumentTakesPrecedenceOverTheLastFile) {
    EXPECT_EQ(StartFile(ui_, {Path("one.pgn")}, Path("last.ech")), Path("one.pgn"));
    EXPECT_EQ(StartFile(ui_, {}, Path("last.ech")), Path("last.ech"));
    EXPECT_EQ(StartFile(ui_, {}, ""), std::filesystem::path());
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(StartFileTest, AnArgumentIsOnePathWhateverItHolds) {
    const std::string odd = Path("with blanks \"and\" quotes.pgn");
    EXPECT_EQ(StartFile(ui_, {odd}, ""), odd);
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(StartFileTest, RelativePathsBecomeFull) {
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    const auto got = StartFile(ui_, {"one.pgn"}, "");
    std::filesystem::current_path(here);
    EXPECT_EQ(got, Path("one.pgn"));
}

TEST_F(StartFileTest, FurtherFilesAreNamedAsNotLoaded) {
    // Empty arguments count for nothing, neither as the file nor as a further one.
    EXPECT_EQ(StartFile(ui_, {"", Path("one.pgn"), "second.pgn", "", "third file.pgn"}, ""),
              Path("one.pgn"));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].caption, "FrameWin::FrameWin ()");
    EXPECT_EQ(ui_.boxes[0].text, "Unable to load multiple files.\r\n\r\n'" + Path("one.pgn") +
                                     "'\r\n\r\nwill been loaded.\r\nThe following will not be "
                                     "loaded:\r\n\r\nsecond.pgn\r\nthird file.pgn\r\n");
}

TEST_F(StartFileTest, MissingFilesAndFoldersAreReportedAndDropped) {
    // Each is named as what it is: only a missing file cannot be found.
    ASSERT_EQ(::mkfifo(Path("a pipe").c_str(), 0600), 0);
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"missing.pgn", "The system cannot find the file."},
        {"a folder", "This is a folder, not a game file."},
        {"a pipe", "This is a named pipe, not a game file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiServicesRecorder ui;
        EXPECT_EQ(StartFile(ui, {Path(c.name), "other.pgn"}, Path("last.ech")),
                  std::filesystem::path());
        ASSERT_EQ(ui.boxes.size(), 1u); // no second message about other.pgn
        EXPECT_EQ(ui.boxes[0].caption, "FrameWin::FrameWin ()");
        EXPECT_EQ(ui.boxes[0].text, "'" + Path(c.name) + "'\n\n" + c.says);
    }
    // A last file that has gone is reported the same way.
    EXPECT_EQ(StartFile(ui_, {}, Path("gone.ech")), std::filesystem::path());
    ASSERT_EQ(ui_.boxes.size(), 1u);
}

// The toolkit hands the program its arguments less its own options and less any name it cannot
// convert to UTF-8; the names must come back with their bytes, in order.
TEST(ProgramArguments, KeepsEveryFileNameWithItsBytesAndDropsTheToolkitsOptions) {
    using Args = std::vector<std::string>;
    const struct {
        const char* what;
        Args system, kept, expected;
    } cases[] = {
        {"a name that is not UTF-8",
         {"bad\xff\xfename.pgn", "ok.pgn"},
         {"ok.pgn"},
         {"bad\xff\xfename.pgn", "ok.pgn"}},
        {"the toolkit's options", {"--display", ":1", "x.pgn", "--sync"}, {"x.pgn"}, {"x.pgn"}},
        {"UTF-8 names and repeats",
         {"\xc3\xa9t\xc3\xa9.pgn", "--sync", "b.pgn", "b.pgn"},
         {"\xc3\xa9t\xc3\xa9.pgn", "b.pgn", "b.pgn"},
         {"\xc3\xa9t\xc3\xa9.pgn", "b.pgn", "b.pgn"}},
        {"a Latin-1 name the toolkit converted",
         {"\xe9.pgn", "a.pgn"},
         {"\xc3\xa9.pgn", "a.pgn"},
         {"\xe9.pgn", "a.pgn"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramArguments(c.system, c.kept), c.expected) << c.what;
}

// The toolkit is started with the program's name and its ASCII arguments only: it complains of an
// argument it cannot convert, and the file names reach the program by their bytes anyway.
TEST(ProgramArguments, TheToolkitIsGivenOnlyTheArgumentsItCanTake) {
    using Args = std::vector<std::string>;
    const struct {
        const char* what;
        Args argv, expected;
    } cases[] = {
        {"a name that is not UTF-8", {"/usr/bin/varnoth", "caf\xe9.pgn"}, {"/usr/bin/varnoth"}},
        {"the toolkit's options and an ASCII name",
         {"varnoth", "--display", ":1", "\xc3\xa9t\xc3\xa9.pgn", "x.pgn"},
         {"varnoth", "--display", ":1", "x.pgn"}},
        {"a program path that is not ASCII",
         {"/home/caf\xe9/varnoth", "a.pgn"},
         {"varnoth", "a.pgn"}},
        {"no arguments", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolkitArguments(c.argv), c.expected) << c.what;

    // What the toolkit leaves of them, put back with the system's bytes, is every file name.
    const Args argv = {"varnoth", "caf\xe9.pgn", "--sync", "b.pgn"};
    const Args toolkit = ToolkitArguments(argv);
    const Args kept = {toolkit[2]}; // the toolkit takes its option --sync
    EXPECT_EQ(ProgramArguments(Args(argv.begin() + 1, argv.end()), kept),
              (Args{"caf\xe9.pgn", "b.pgn"}));
}

} // namespace
} // namespace varnoth
