// Tests of whole-file loading, checked writing, file queries and free names.
#include "scratch_folder.h"
#include "support/file_access.h"
#include "support/ui_services_recorder.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace varnoth {
namespace {

using testing::ScratchFolder;

// Writes raw bytes, NULs included. The temporary stream is closed at the end of the statement, so
// the file is complete when Put returns.
void Put(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// One recorder collects the boxes of all four loads, so the box order checked below follows the
// order of the calls.
TEST(Load_File, ReadsTheWholeFileAndReportsEachFailure) {
    ScratchFolder folder;
    // 15 bytes with an embedded NUL and CR LF, which must come back unchanged.
    Put(folder / "games.pgn", std::string("[Event \"x\"]\0\r\n", 15));
    UiServicesRecorder ui;
    std::optional<FileBytes> bytes = Load_File(ui, folder / "games.pgn");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->view(), std::string_view("[Event \"x\"]\0\r\n", 15));
    EXPECT_TRUE(ui.boxes.empty());

    // An empty file also fails to load; it is reported as zero bytes read rather than returned as
    // an empty result.
    Put(folder / "empty.pgn", "");
    EXPECT_FALSE(Load_File(ui, folder / "empty.pgn").has_value());
    // Even with the ReloadOrImport caption, the open failure is shown under CreateFile().
    EXPECT_FALSE(Load_File(ui, folder / "missing.pgn", LoadFileCaption::ReloadOrImport));
    EXPECT_FALSE(Load_File(ui, folder.path()).has_value()); // a folder is not a regular file
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[0].text, "Zero bytes read");
    EXPECT_EQ(ui.boxes[0].caption, "Load_File()");
    EXPECT_EQ(ui.boxes[1].text, "'" + (folder / "missing.pgn").string() +
                                    "'\nNo such file or directory\nError Code is 2");
    EXPECT_EQ(ui.boxes[1].caption, "CreateFile()");
    EXPECT_EQ(ui.boxes[2].text, "'" + folder.path().string() +
                                    "'\nLoad_File(): not a regular file (a folder, pipe, device "
                                    "or socket), so it cannot be loaded");
    EXPECT_EQ(ui.boxes[0].style, MB_OK | MB_TASKMODAL);
}

// A file that yields fewer bytes than its size (it shrank, or the device failed) is not loaded,
// whether it is read on one thread or, large, in slices on several.
TEST(Load_File, AShortReadIsAFailureNotATruncatedCollection) {
    // Twice the per-thread slice plus 3 MiB and 7 bytes, so a load in slices uses several of them
    // and the last one is short.
    const std::size_t large = FileBytes::kBytesPerPopulateThread * 2 + (std::size_t{3} << 20) + 7;
    for (const std::size_t size : {std::size_t{1000}, large}) {
        ScratchFolder folder;
        std::string text(size, '\0');
        // The pattern repeats every 251 bytes, so bytes stored at the wrong offset would generally
        // not match the text.
        for (std::size_t i = 0; i < size; ++i)
            text[i] = static_cast<char>('a' + i % 251 % 26);
        Put(folder / "games.pgn", text);

        // Whole, each read given at most a few hundred bytes: every byte in its place.
        struct Trickles final : FileSystemCalls {
            // Each read returns at most 300 bytes, so the loader has to keep reading until it
            // holds the full size.
            ssize_t ReadAt(int fd, void* data, std::size_t n, off_t offset) override {
                return FileSystemCalls::ReadAt(fd, data, std::min<std::size_t>(n, 300), offset);
            }
        } trickles;
        UiServicesRecorder ui;
        std::optional<FileBytes> bytes =
            Load_File(ui, folder / "games.pgn", LoadFileCaption::Loader, trickles);
        ASSERT_TRUE(bytes.has_value()) << size;
        EXPECT_TRUE(bytes->view() == text) << size;
        EXPECT_TRUE(ui.boxes.empty());

        // The file ends at cut: whatever thread reads what, the bytes read are counted.
        struct EndsEarly final : FileSystemCalls {
            explicit EndsEarly(std::size_t c) : cut(c) {}
            // Reads at or past cut return 0 and reads that cross it are cut short. With cut =
            // size·3/5, 600 of 1000 bytes, the message must carry both counts.
            ssize_t ReadAt(int fd, void* data, std::size_t n, off_t offset) override {
                const auto at = static_cast<std::size_t>(offset);
                if (at >= cut)
                    return 0;
                return FileSystemCalls::ReadAt(fd, data, std::min(n, cut - at), offset);
            }
            std::size_t cut;
        } endsEarly(size * 3 / 5);
        EXPECT_FALSE(Load_File(ui, folder / "games.pgn", LoadFileCaption::Loader, endsEarly));
        // ui is reused, but the whole read above showed no box, so this failure's box is the only
        // one.
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text,
                  "'" + (folder / "games.pgn").string() + "'\nLoad_File(): ReadFile read " +
                      std::to_string(size * 3 / 5) + " of " + std::to_string(size) + " bytes");

        // One failing read anywhere fails the load.
        struct Fails final : FileSystemCalls {
            explicit Fails(std::size_t a) : at(a) {}
            // The read whose range covers byte at fails with EIO. Here that is the last byte, and
            // the failure is reported as zero bytes read.
            ssize_t ReadAt(int fd, void* data, std::size_t n, off_t offset) override {
                const auto from = static_cast<std::size_t>(offset);
                if (from <= at && at < from + n) {
                    errno = EIO;
                    return -1;
                }
                return FileSystemCalls::ReadAt(fd, data, n, offset);
            }
            std::size_t at;
        } fails(size - 1);
        EXPECT_FALSE(Load_File(ui, folder / "games.pgn", LoadFileCaption::Loader, fails));
        EXPECT_EQ(ui.boxes.back().text, "Zero bytes read");
    }
}

TEST(WriteFromPointer, WritesEverythingOrSaysWhy) {
    ScratchFolder folder;
    UiServicesRecorder ui;
    // Mode 0600 lets the owner read and write the new file. The first write must store all three
    // bytes, which the size query then confirms.
    const int fd = ::open((folder / "out").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(WriteFromPointer(ui, fd, "abc", 3));
    ::close(fd);
    EXPECT_EQ(QueryFileSize(ui, folder / "out"), 3);

    const int readOnly = ::open((folder / "out").c_str(), O_RDONLY);
    // A descriptor opened read-only makes the write fail with EBADF, errno 9, and the box text
    // carries that code.
    EXPECT_FALSE(WriteFromPointer(ui, readOnly, "abc", 3));
    ::close(readOnly);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "WriteFromPointer()");
    EXPECT_EQ(ui.boxes[0].text, "WriteFile()\nBad file descriptor\nError Code is  9");
}

// Passing false to QueryFileSize suppresses its box, while the other three lookups each show one.
// A missing file gives −1 for size and write time but 0 from GetModifiedTime.
TEST(FileQueries, SizeAndTimesOfMissingFilesAreReportedOnlyWhenAsked) {
    ScratchFolder folder;
    UiServicesRecorder ui;
    EXPECT_EQ(QueryFileSize(ui, folder / "none", false), -1);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(QueryFileSize(ui, folder / "none"), -1);
    std::time_t time = 0;
    EXPECT_EQ(GetFileWriteTime(ui, folder / "none", &time), -1);
    std::uint64_t modified = 0;
    EXPECT_EQ(GetModifiedTime(ui, &modified, folder / "none"), 0);
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[0].caption, "GetFileSize::CreateFile()");
    EXPECT_EQ(ui.boxes[1].caption, "GetFileTime::CreateFile()");
    // The GetFileTime box is plain MB_OK, without MB_TASKMODAL.
    EXPECT_EQ(ui.boxes[1].style, MB_OK);
    EXPECT_EQ(ui.boxes[2].text, "CreateFile( '" + (folder / "none").string() +
                                    "' )\nNo such file or directory\nError Code is 2");

    Put(folder / "a", "x");
    EXPECT_EQ(GetFileWriteTime(ui, folder / "a", &time), 1);
    EXPECT_EQ(GetModifiedTime(ui, &modified, folder / "a"), 1);
    // GetModifiedTime counts nanoseconds: divided by 10^9 it equals the seconds from
    // GetFileWriteTime.
    EXPECT_EQ(static_cast<std::time_t>(modified / 1000000000u), time);
}

TEST(FirstFreeFileName, CountsPastTakenNames) {
    ScratchFolder folder;
    UiServicesRecorder ui;
    const std::string base = (folder / "LOG_").string();
    EXPECT_EQ(FirstFreeFileName(ui, base, "LST"), base + ".LST");
    Put(base + ".LST", "");
    Put(base + "_0001.LST", "");
    // With LOG_.LST and LOG__0001.LST taken, counting reaches LOG__0002.LST. The number is an
    // underscore and four digits appended to the base.
    EXPECT_EQ(FirstFreeFileName(ui, base, "LST"), base + "_0002.LST");
    // An empty extension adds no dot, and the bare base is free because no file of that name was
    // written.
    EXPECT_EQ(FirstFreeFileName(ui, base, ""), base);

    // A name that cannot be tested is no free name.
    EXPECT_EQ(FirstFreeFileName(ui, base + ".LST/x", ""), "");
    // LOG_.LST is a regular file, so testing a name inside it fails with ENOTDIR, 20, and the box
    // names the whole path.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "GetFileAttributes()");
    EXPECT_EQ(ui.boxes[0].text, "'" + base + ".LST/x'\nNot a directory\nError Code is  20");
}

TEST(FormatTimeStamp, LocalDateAndTime) {
    {
        // TZ is set to UTC and tzset rereads it, so the text does not depend on the machine's
        // zone. The form is an eight-digit date, a blank and a six-digit time. The second tzset
        // runs after zone is gone, so the library rereads TZ for later code.
        testing::ScopedEnvironment zone("TZ", "UTC");
        ::tzset();
        EXPECT_EQ(FormatTimeStamp(1796717026), "20261208 080346");
        EXPECT_EQ(FormatTimeStamp(0), "19700101 000000");
    }
    ::tzset();
}

} // namespace
} // namespace varnoth
