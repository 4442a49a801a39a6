// tests/app/core/command_line_test.cpp: the start-up file from the arguments and the last file,
// with the messages for files that will not be opened.
#include "app/core/command_line.h"
#include "support/ui_services_recorder.h"

#include <fstream>
#include <gtest/gtest.h>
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
    for (const char* name : {"missing.pgn", "a folder"}) {
        UiServicesRecorder ui;
        EXPECT_EQ(StartFile(ui, {Path(name), "other.pgn"}, Path("last.ech")),
                  std::filesystem::path())
            << name;
        ASSERT_EQ(ui.boxes.size(), 1u) << name; // no second message about other.pgn
        EXPECT_EQ(ui.boxes[0].caption, "FrameWin::FrameWin ()");
        EXPECT_EQ(ui.boxes[0].text, "'" + Path(name) + "'\n\nThe system cannot find the file.");
    }
    // A last file that has gone is reported the same way.
    EXPECT_EQ(StartFile(ui_, {}, Path("gone.ech")), std::filesystem::path());
    ASSERT_EQ(ui_.boxes.size(), 1u);
}

} // namespace
} // namespace varnoth
