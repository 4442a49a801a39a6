// Tests of folder tests and creation and of path pieces.
#include "scratch_folder.h"
#include "support/folders.h"
#include "support/ui_services_recorder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace varnoth {
namespace {

using testing::ScratchFolder;

// ExtractDirectory returns the text before the last slash. A name with no slash comes back whole,
// not empty. A file in the root keeps "/" rather than an empty string.
TEST(ExtractDirectory, PartBeforeTheLastSlash) {
    EXPECT_EQ(ExtractDirectory("/home/games/a.pgn"), "/home/games");
    EXPECT_EQ(ExtractDirectory("a.pgn"), "a.pgn");
    EXPECT_EQ(ExtractDirectory("/a.pgn"), "/");
    EXPECT_EQ(ExtractDirectory(""), "");
}

// Only "a" exists, so the first call must create two missing levels. An existing folder and an
// empty path both succeed, and no call here shows a message box.
TEST(ForceDirectories, CreatesEveryMissingParentOrSaysWhy) {
    ScratchFolder folder;
    UiServicesRecorder ui;
    std::filesystem::create_directory(folder / "a");
    EXPECT_TRUE(ForceDirectories(ui, folder / "a" / "b" / "c"));
    EXPECT_TRUE(DirectoryExists(folder / "a" / "b" / "c"));
    EXPECT_TRUE(ForceDirectories(ui, folder / "a"));
    EXPECT_TRUE(ForceDirectories(ui, ""));
    EXPECT_TRUE(ui.boxes.empty());

    // A plain file blocks any folder beneath it. The box text carries the system's message and
    // error number, and its caption is the function's name.
    std::ofstream(folder / "file") << "x";
    EXPECT_FALSE(ForceDirectories(ui, folder / "file" / "sub"));
    // Asking for the file itself as a folder also fails, which gives the second box; only the
    // first box's text is checked.
    EXPECT_FALSE(ForceDirectories(ui, folder / "file"));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].caption, "ForceDirectories()");
    EXPECT_EQ(ui.boxes[0].text, "CreateDirectory( '" + (folder / "file" / "sub").string() +
                                    "' )\nNot a directory\nError Code is 20");
}

// An empty path and a relative path each return false after one explanatory box. An existing
// absolute folder returns true without a box, which is why exactly two boxes are expected.
TEST(CheckValidDir, RefusesEmptyAndRelativeFoldersAndOffersToCreate) {
    ScratchFolder folder;
    UiServicesRecorder ui;
    const std::string caption = "CheckValidDir ( Backup )";
    EXPECT_FALSE(CheckValidDir(ui, "", "Backup"));
    EXPECT_FALSE(CheckValidDir(ui, "games", "Backup"));
    EXPECT_TRUE(CheckValidDir(ui, folder.path().string(), "Backup"));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text,
              "A NULL directory has been detected\r\nYou will need to specify a directory");
    EXPECT_EQ(ui.boxes[1].text, "A full path string needs to be supplied for the directory");
    EXPECT_EQ(ui.boxes[1].caption, caption);

    const std::string wanted = (folder / "new" / "deeper").string();
    // The scripted Cancel answers the OK/Cancel question, so nothing is created. The next call has
    // no answer left, and it creates both missing levels and returns true.
    ui.AnswerBoxes({IDCANCEL});
    EXPECT_FALSE(CheckValidDir(ui, wanted, "Backup"));
    EXPECT_FALSE(DirectoryExists(wanted));
    EXPECT_EQ(ui.boxes.back().text, "Directory\n'" + wanted + "'\ndoes not exist\n\nCreate ?");
    EXPECT_EQ(ui.boxes.back().style, MB_OKCANCEL);
    EXPECT_TRUE(CheckValidDir(ui, wanted, "Backup"));
    EXPECT_TRUE(DirectoryExists(wanted));
}

// A missing file does not count as protected. Removing the file's write bits is enough to make it
// protected.
TEST(IsWriteProtected, AFileThatCannotBeReplacedIsProtected) {
    ScratchFolder folder;
    std::ofstream(folder / "a.pgn") << "x";
    EXPECT_FALSE(IsWriteProtected(folder / "a.pgn"));
    EXPECT_FALSE(IsWriteProtected(folder / "missing.pgn"));
    ::chmod((folder / "a.pgn").c_str(), 0444);
    EXPECT_TRUE(IsWriteProtected(folder / "a.pgn"));
    ::chmod((folder / "a.pgn").c_str(), 0644);
    EXPECT_FALSE(IsFolderWriteProtected(folder / "a.pgn"));
    // A folder without write permission is read-only like a file, for the superuser too.
    ::chmod(folder.path().c_str(), 0555);
    // Once its folder cannot be written, even a writable file counts as protected. The folder
    // check reports the same for a name that does not exist yet.
    EXPECT_TRUE(IsWriteProtected(folder / "a.pgn"));
    EXPECT_TRUE(IsFolderWriteProtected(folder / "a.pgn"));
    // The mode is restored afterwards because removing entries from a folder needs write
    // permission on it.
    EXPECT_TRUE(IsFolderWriteProtected(folder / "missing.pgn"));
    ::chmod(folder.path().c_str(), 0755);
}

// "." and ".." are resolved in the text, and a relative name is made absolute against the current
// working directory.
TEST(GetDirectoryName, AbsoluteNormalPath) {
    UiServicesRecorder ui;
    EXPECT_EQ(GetDirectoryName(ui, "/a/./b/../c.pgn"), "/a/c.pgn");
    EXPECT_EQ(GetDirectoryName(ui, "x.pgn"), std::filesystem::current_path() / "x.pgn");
}

} // namespace
} // namespace varnoth
