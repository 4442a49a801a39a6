// tests/app/core/recent_files_test.cpp: the recent-file list, its settings section and labels.
#include "app/core/profile_file.h"
#include "app/core/recent_files.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(RecentFiles, AddsToTheTopOnceAndKeepsTheNewestUpToCapacity) {
    RecentFiles files(3);
    // With capacity 3, re-adding /a.pgn moves it to the top instead of repeating it, /b.pgn falls
    // off the end, and the empty path is ignored.
    for (const char* path : {"/a.pgn", "/b.pgn", "/a.pgn", "/c.pgn", "/d.pgn", ""}) {
        files.Add(path);
    }
    EXPECT_EQ(files.Entries(), (std::vector<std::string>{"/d.pgn", "/c.pgn", "/a.pgn"}));
    files.Remove(1);
    // An index past the end removes nothing.
    files.Remove(9);
    EXPECT_EQ(files.Entries(), (std::vector<std::string>{"/d.pgn", "/a.pgn"}));
}

TEST(RecentFiles, ReadsAndWritesSectionFileListRemovingStaleKeys) {
    ProfileFile file;
    // Read skips the empty File2 and the repeated /x.pgn, and File16's value is not taken.
    file.Parse("[FileList]\nFile1=/x.pgn\nFile2=\nFile3=/x.pgn\nFile4=/y.ech\nFile16=/z.pgn\n");
    RecentFiles files;
    files.Read(file);
    EXPECT_EQ(files.Entries(), (std::vector<std::string>{"/x.pgn", "/y.ech"}));
    files.Remove(0);
    // A path with a line break cannot be stored, so it is absent once reread.
    files.Add("/with\nbreak.pgn");
    files.Write(file);
    RecentFiles reread;
    reread.Read(file);
    EXPECT_EQ(reread.Entries(), (std::vector<std::string>{"/y.ech"}));
    // Write deletes keys beyond the entries it writes, so the old File3 does not survive.
    EXPECT_EQ(file.GetString("FileList", "File3", "NULL"), "NULL");
}

TEST(RecentFiles, MenuLabelsShortenLongPaths) {
    struct Case {
        const char* path;
        const char* shown;
    };
    // Over the limit, leading folders become /... while whole trailing folders still fit: adding
    // chess would make 41 characters; a name too long alone is shown bare.
    const Case cases[] = {
        {"/home/me/games.pgn", "/home/me/games.pgn"},
        {"/home/me/chess/collections/2024/deep/file.pgn", "/.../collections/2024/deep/file.pgn"},
        {"/home/me/a-file-name-far-too-long-for-the-menu.pgn",
         "a-file-name-far-too-long-for-the-menu.pgn"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AbbreviatePath(c.path, 36), c.shown) << c.path;
    }
    RecentFiles files;
    files.Add("/home/me/games.pgn");
    // Labels number entries from 1 with an ampersand before the digit.
    EXPECT_EQ(files.MenuLabel(0), "&1 /home/me/games.pgn");
    EXPECT_EQ(AbbreviatePath("/home/me/chess/collections/2024/deep/file.pgn", 30),
              "/.../2024/deep/file.pgn");
}

} // namespace
} // namespace varnoth
