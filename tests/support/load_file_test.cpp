// Tests of LoadFile and FileExists.
#include "support/file_queries.h"
#include "support/load_file.h"
#include "support/ui_services_recorder.h"
#include "tests/support/scratch_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::ScratchFolder;

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(LoadFile, ReadsEveryByte) {
    ScratchFolder folder;
    const std::string bytes("[Event \"x\"]\r\n\0\xFE\xFF end", 20);
    WriteFile(folder / "game.pgn", bytes);
    UiServicesRecorder ui;
    const std::optional<FileBytes> loaded = LoadFile(ui, folder / "game.pgn");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->view(), bytes);
    EXPECT_TRUE(ui.boxes.empty());

    WriteFile(folder / "empty.pgn", "");
    const std::optional<FileBytes> empty = LoadFile(ui, folder / "empty.pgn");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    // A file of several megabytes (held in a mapping of its own) comes in whole as well.
    std::string large;
    for (int i = 0; large.size() < (3u << 20); ++i)
        large += std::to_string(i) + ". e4 e5\r\n";
    WriteFile(folder / "large.pgn", large);
    const std::optional<FileBytes> loadedLarge = LoadFile(ui, folder / "large.pgn");
    ASSERT_TRUE(loadedLarge.has_value());
    EXPECT_TRUE(loadedLarge->view() == large);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST(LoadFile, ReportsFailures) {
    ScratchFolder folder;
    UiServicesRecorder ui;
    const std::filesystem::path missing = folder / "missing.pgn";
    EXPECT_FALSE(LoadFile(ui, missing).has_value());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "::LoadFile");
    EXPECT_EQ(ui.boxes[0].text,
              "'" + missing.string() + "'\n\nUnable to get 'statbuf' information for this file");
    EXPECT_EQ(ui.boxes[0].style, MB_OK | MB_TASKMODAL);

    // A folder has a status but cannot be read.
    EXPECT_FALSE(LoadFile(ui, folder.path()).has_value());
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].caption, "::LoadFile");
    EXPECT_NE(ui.boxes[1].text.find("Error Code is"), std::string::npos) << ui.boxes[1].text;
}

TEST(FileExists, FilesAndFoldersButNotDanglingLinks) {
    ScratchFolder folder;
    WriteFile(folder / "a b.pgn", "x");
    std::filesystem::create_symlink(folder / "nowhere", folder / "dangling");
    EXPECT_TRUE(FileExists(folder / "a b.pgn"));
    EXPECT_TRUE(FileExists(folder.path()));
    EXPECT_FALSE(FileExists(folder / "missing.pgn"));
    EXPECT_FALSE(FileExists(folder / "dangling"));
    EXPECT_FALSE(FileExists(""));
}

} // namespace
} // namespace varnoth
