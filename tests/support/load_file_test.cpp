// Tests of LoadFile, LoadCollectionFile and FileExists, and of Load_File on what is not a regular
// file.
#include "support/file_access.h"
#include "support/file_queries.h"
#include "support/load_file.h"
#include "support/ui_services_recorder.h"
#include "tests/support/scratch_folder.h"

#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

    // A file that cannot be opened.
    WriteFile(folder / "locked.pgn", "x");
    std::filesystem::permissions(folder / "locked.pgn", std::filesystem::perms::none);
    if (::access((folder / "locked.pgn").c_str(), R_OK) != 0) { // root may read it anyway
        EXPECT_FALSE(LoadFile(ui, folder / "locked.pgn").has_value());
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_NE(ui.boxes[1].text.find("Unable to open this file"), std::string::npos);
        EXPECT_NE(ui.boxes[1].text.find("Error Code is"), std::string::npos) << ui.boxes[1].text;
    }
}

// Anything but a regular file is refused at once with a message that quotes the path and says
// what the path names; a named pipe with no writer must not block the load. The pipe gets a
// writer here all the same (opened read-write by the test), so that a load which did open and
// read it would come back with an empty file instead of hanging the test.
TEST(LoadFile, RefusesWhatIsNotARegularFile) {
    ScratchFolder folder;
    const std::filesystem::path fifo = folder / "games.pgn";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int keepOpen = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(keepOpen, 0);

    const std::filesystem::path socketPath = folder / "socket.pgn";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    struct Case {
        std::filesystem::path path;
        const char* kind;
    };
    const Case cases[] = {
        {fifo, "a named pipe"},
        {folder.path(), "a folder"},
        {"/dev/null", "a device"},
        {socketPath, "a socket"},
    };
    for (const Case& c : cases) {
        UiServicesRecorder ui;
        EXPECT_FALSE(LoadFile(ui, c.path).has_value()) << c.kind;
        ASSERT_EQ(ui.boxes.size(), 1u) << c.kind;
        EXPECT_EQ(ui.boxes[0].caption, "::LoadFile");
        EXPECT_EQ(ui.boxes[0].text, "'" + c.path.string() + "'\n\nThis is " + c.kind +
                                        ", not a regular file, and cannot be loaded");
        // The collection loader the same way (a socket cannot even be opened).
        EXPECT_FALSE(Load_File(ui, c.path).has_value()) << c.kind;
        EXPECT_FALSE(LoadCollectionFile(ui, c.path).has_value()) << c.kind;
        ASSERT_EQ(ui.boxes.size(), 3u) << c.kind;
        for (std::size_t box = 1; box < 3; ++box)
            EXPECT_EQ(ui.boxes[box].text.rfind("'" + c.path.string() + "'\n", 0), 0u)
                << ui.boxes[box].text;
    }
    ::close(keepOpen);
    ::close(listener);

    // A link to a regular file is that file.
    WriteFile(folder / "real.pgn", "1. e4 *");
    std::filesystem::create_symlink(folder / "real.pgn", folder / "link.pgn");
    UiServicesRecorder ui;
    const std::optional<FileBytes> linked = LoadFile(ui, folder / "link.pgn");
    ASSERT_TRUE(linked.has_value());
    EXPECT_EQ(linked->view(), "1. e4 *");
}

// Files under /proc say they are empty but are not: loading one as empty would lose its text
// without a word, so it is refused.
TEST(LoadFile, RefusesAFileThatGivesMoreThanItsSize) {
    UiServicesRecorder ui;
    EXPECT_FALSE(LoadFile(ui, "/proc/self/status").has_value());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "'/proc/self/status'\n\nThis file gives more bytes than the 0 "
                                "its size says (a system file, or one still being written), and "
                                "cannot be loaded");
}

// A collection file with a UTF-16 byte-order mark, in either byte order, comes as UTF-8 without
// the mark (characters outside the first plane included); every other file, a UTF-8 mark and
// Latin-1 bytes included, comes byte for byte.
TEST(LoadCollectionFile, ConvertsUtf16AndKeepsEverythingElse) {
    ScratchFolder folder;
    const std::u16string text = u"[White \"Ren\u00e9 \u2654 \U0001D11E\"]\r\n1. e4 *\r\n";
    const std::string utf8 = "[White \"Ren\xC3\xA9 \xE2\x99\x94 \xF0\x9D\x84\x9E\"]\r\n1. e4 *\r\n";
    std::string little = "\xFF\xFE", big = "\xFE\xFF";
    for (const char16_t unit : text) {
        little += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        big += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
    }
    const std::string utf8WithMark = "\xEF\xBB\xBF" + utf8;
    const std::string latin1("[White \"\xFE\xFF\xE9\"]\0 1. e4 *", 22);
    struct Case {
        const char* name;
        std::string bytes;
        std::string loaded;
    };
    const Case cases[] = {
        {"UTF-16 little-endian", little, utf8},
        {"UTF-16 big-endian", big, utf8},
        {"UTF-8 with its mark", utf8WithMark, utf8WithMark},
        {"Latin-1 with NUL", latin1, latin1},
        {"UTF-16 mark alone", "\xFF\xFE", ""},
    };
    for (const Case& c : cases) {
        WriteFile(folder / "games.pgn", c.bytes);
        UiServicesRecorder ui;
        const std::optional<FileBytes> loaded = LoadCollectionFile(ui, folder / "games.pgn");
        ASSERT_TRUE(loaded.has_value()) << c.name;
        EXPECT_EQ(loaded->view(), c.loaded) << c.name;
        EXPECT_TRUE(ui.boxes.empty()) << c.name;
    }
    UiServicesRecorder ui;
    EXPECT_FALSE(LoadCollectionFile(ui, folder / "missing.pgn").has_value());
    EXPECT_EQ(ui.boxes.size(), 1u);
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
