// Tests of the save-and-replace sequence, with a failure injected at every system call.
#include "scratch_folder.h"
#include "support/file_access.h"
#include "support/replacing_file.h"
#include "support/str_format.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace varnoth {
namespace {

using testing::ScratchFolder;

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Put(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Fails the nth call (from 1) of one kind with the given errno; every other call is real.
class FailingCalls final : public FileSystemCalls {
  public:
    FailingCalls(std::string step, int nth, int code)
        : step_(std::move(step)), nth_(nth), code_(code) {}

    int Open(const char* path, int flags, mode_t mode) override {
        return Fail("open") ? -1 : FileSystemCalls::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return Fail("write") ? -1 : FileSystemCalls::Write(fd, data, size);
    }
    ssize_t Read(int fd, void* data, std::size_t size) override {
        return Fail("read") ? -1 : FileSystemCalls::Read(fd, data, size);
    }
    int Fchmod(int fd, mode_t mode) override {
        return Fail("fchmod") ? -1 : FileSystemCalls::Fchmod(fd, mode);
    }
    int Fsync(int fd) override { return Fail("fsync") ? -1 : FileSystemCalls::Fsync(fd); }
    int Close(int fd) override {
        // A failed close still releases the descriptor, as on Linux.
        if (Fail("close")) {
            FileSystemCalls::Close(fd);
            return -1;
        }
        return FileSystemCalls::Close(fd);
    }
    int Link(const char* from, const char* to) override {
        if (crossDevice) {
            errno = EXDEV;
            return -1;
        }
        return Fail("link") ? -1 : FileSystemCalls::Link(from, to);
    }

    bool crossDevice = false; // every link fails as between two file systems
    int Rename(const char* from, const char* to) override {
        return Fail("rename") ? -1 : FileSystemCalls::Rename(from, to);
    }

  private:
    bool Fail(const char* step) {
        if (step_ != step || ++seen_ != nth_)
            return false;
        errno = code_;
        return true;
    }
    std::string step_;
    int nth_;
    int code_;
    int seen_ = 0;
};

TEST(ReplacingFile, ReplacesTheFileKeepsTheBackupAndLeavesNoTemporaryFile) {
    ScratchFolder folder;
    Put(folder / "games.pgn", "old games");
    ::chmod((folder / "games.pgn").c_str(), 0640);

    ReplacingFile file(folder / "games.pgn");
    file.Write("new ", 4);
    file.Write("games", 5);
    EXPECT_FALSE(file.Commit(folder / "games.bak").has_value());

    EXPECT_EQ(Read(folder / "games.pgn"), "new games");
    EXPECT_EQ(Read(folder / "games.bak"), "old games");
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"games.bak", "games.pgn"}));
    struct stat status {};
    ASSERT_EQ(::stat((folder / "games.pgn").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST(ReplacingFile, NewFileAndFileBehindALink) {
    ScratchFolder folder;
    EXPECT_FALSE(ReplaceFileContents(folder / "new.pgn", "x", folder / "none.bak").has_value());
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"new.pgn"});

    std::filesystem::create_directory(folder / "real");
    Put(folder / "real" / "a.pgn", "old");
    std::filesystem::create_symlink(folder / "real" / "a.pgn", folder / "link.pgn");
    EXPECT_FALSE(ReplaceFileContents(folder / "link.pgn", "new").has_value());
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.pgn"));
    EXPECT_EQ(Read(folder / "real" / "a.pgn"), "new");
}

TEST(ReplacingFile, AnExistingBackupIsNeverOverwritten) {
    ScratchFolder folder;
    Put(folder / "a.pgn", "old");
    Put(folder / "a.bak", "earlier backup");
    const std::optional<FileFailure> failure =
        ReplaceFileContents(folder / "a.pgn", "new", folder / "a.bak");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->caption, "SwapBackupFiles_1(): MoveFile()");
    EXPECT_EQ(Read(folder / "a.pgn"), "old");
    EXPECT_EQ(Read(folder / "a.bak"), "earlier backup");
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"a.bak", "a.pgn"}));
}

struct InjectedFailure {
    const char* step;
    int nth;
    int code;
    const char* caption;
    bool crossDevice = false;
};

TEST(ReplacingFile, AFailureAtAnyStepLeavesTheOldFileAndNoOtherFile) {
    const InjectedFailure cases[] = {
        {"open", 1, EACCES, "CreateFile()"},
        {"write", 1, ENOSPC, "WriteFromPointer()"},
        {"write", 2, EIO, "WriteFromPointer()"},
        {"fchmod", 1, EPERM, "SetFileAttributes()"},
        {"fsync", 1, EIO, "FlushFileBuffers()"},
        {"close", 1, EIO, "CloseHandle()"},
        {"link", 1, EACCES, "SwapBackupFiles_1(): MoveFile()"},
        {"rename", 1, EACCES, "SwapBackupFiles_2(): MoveFile()"},
        // Across file systems the backup is a copy, which can fail at each of its steps too.
        {"open", 2, EACCES, "SwapBackupFiles_1(): CopyFile()", true},
        {"open", 3, ENOSPC, "SwapBackupFiles_1(): CopyFile()", true},
        {"read", 1, EIO, "SwapBackupFiles_1(): CopyFile()", true},
        {"write", 3, ENOSPC, "SwapBackupFiles_1(): CopyFile()", true},
        {"fsync", 2, EIO, "SwapBackupFiles_1(): CopyFile()", true},
        {"close", 2, EIO, "SwapBackupFiles_1(): CopyFile()", true},
        {"rename", 1, EXDEV, "SwapBackupFiles_2(): MoveFile()", true},
    };
    for (const InjectedFailure& injected : cases) {
        SCOPED_TRACE(std::string(injected.step) + " #" + std::to_string(injected.nth));
        ScratchFolder folder;
        const std::string old(100000, 'o');
        Put(folder / "games.pgn", old);
        FailingCalls calls(injected.step, injected.nth, injected.code);
        calls.crossDevice = injected.crossDevice;
        ReplacingFile file(folder / "games.pgn", calls);
        const std::string fresh(200000, 'n');
        file.Write(fresh.data(), 70000);
        file.Write(fresh.data() + 70000, fresh.size() - 70000);
        const std::optional<FileFailure> failure = file.Commit(folder / "games.bak");

        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->caption, injected.caption);
        EXPECT_EQ(failure->code, injected.code);
        EXPECT_EQ(Read(folder / "games.pgn"), old);
        EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"games.pgn"});
    }
}

TEST(ReplacingFile, FailureTextsNameTheFilesAndTheSystemError) {
    ScratchFolder folder;
    Put(folder / "a.pgn", "old");
    FailingCalls calls("rename", 1, EACCES);
    ReplacingFile file(folder / "a.pgn", calls);
    const std::string temporary = file.TemporaryPath().string();
    const std::optional<FileFailure> failure = file.Commit();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->text, "'" + temporary + "'\n\nUnable to rename file to '" +
                                 (folder / "a.pgn").string() +
                                 "'\n\nPermission denied\nError Code is 13");

    FailingCalls writes("write", 1, ENOSPC);
    const std::optional<FileFailure> full = ReplaceFileContents(folder / "a.pgn", "x", {}, writes);
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->text, "WriteFile()\nNo space left on device\nError Code is  28");

    // A backup folder on another file system that is full: the copy into it failed, not a
    // rename, and the text names the copy and the file it was to make.
    FailingCalls copies("write", 2, ENOSPC);
    copies.crossDevice = true;
    const std::optional<FileFailure> noRoom =
        ReplaceFileContents(folder / "a.pgn", "x", folder / "a.bak", copies);
    ASSERT_TRUE(noRoom.has_value());
    EXPECT_EQ(noRoom->text, "'" + (folder / "a.pgn").string() + "'\n\nUnable to copy file to '" +
                                (folder / "a.bak").string() +
                                "'\n\nNo space left on device\nError Code is 28");
}

// Accepts at most three bytes per write and is interrupted every other call.
class TrickleCalls final : public FileSystemCalls {
  public:
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (++calls_ % 2 == 0) {
            errno = EINTR;
            return -1;
        }
        return FileSystemCalls::Write(fd, data, std::min<std::size_t>(size, 3));
    }
    ssize_t Read(int fd, void* data, std::size_t size) override {
        return FileSystemCalls::Read(fd, data, std::min<std::size_t>(size, 5));
    }
    int Link(const char*, const char*) override {
        errno = EXDEV;
        return -1;
    }

  private:
    int calls_ = 0;
};

TEST(ReplacingFile, ShortWritesAndReadsAreCarriedOnAndTheBackupIsCopiedAcrossFileSystems) {
    ScratchFolder folder;
    Put(folder / "a.pgn", "the old collection");
    TrickleCalls calls;
    EXPECT_FALSE(
        ReplaceFileContents(folder / "a.pgn", "the new collection!", folder / "a.bak", calls)
            .has_value());
    EXPECT_EQ(Read(folder / "a.pgn"), "the new collection!");
    EXPECT_EQ(Read(folder / "a.bak"), "the old collection");

    // A write that makes no progress is a failure, not an endless loop or a success.
    struct Stuck final : FileSystemCalls {
        ssize_t Write(int, const void*, std::size_t) override { return 0; }
    } stuck;
    const std::optional<FileFailure> failure =
        ReplaceFileContents(folder / "a.pgn", "x", {}, stuck);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, EIO);
    EXPECT_EQ(Read(folder / "a.pgn"), "the new collection!");
}

// Records the ranges handed to the disk and refuses every one: that only loses the head start.
class WritebackRefused final : public FileSystemCalls {
  public:
    int StartWriteback(int, off_t offset, off_t length) override {
        ranges.emplace_back(offset, length);
        errno = EIO;
        return -1;
    }
    std::vector<std::pair<off_t, off_t>> ranges;
};

TEST(ReplacingFile, ALargeFileIsHandedToTheDiskAsItIsWrittenAndStaysWhole) {
    ScratchFolder folder;
    const std::size_t step = ReplacingFile::kWritebackStep;
    std::string fresh(2 * step + 12345, ' ');
    for (std::size_t i = 0; i < fresh.size(); ++i)
        fresh[i] = static_cast<char>('a' + i * 7919 % 26);
    WritebackRefused calls;
    ReplacingFile file(folder / "big.pgn", calls);
    file.Write(fresh.data(), 1000); // small writes gather until a step is written
    file.Write(fresh.data() + 1000, fresh.size() - 1000); // a write of more than two steps
    EXPECT_FALSE(file.Commit().has_value());
    EXPECT_EQ(Read(folder / "big.pgn"), fresh);
    const auto at = [](std::size_t offset, std::size_t length) {
        return std::pair<off_t, off_t>(static_cast<off_t>(offset), static_cast<off_t>(length));
    };
    EXPECT_EQ(calls.ranges,
              (std::vector<std::pair<off_t, off_t>>{at(0, step + 1000), at(step + 1000, step)}));
}

TEST(ReplacingFile, TwoSavesOfOneFileNeverShareATemporaryName) {
    ScratchFolder folder;
    ReplacingFile first(folder / "a.pgn");
    ReplacingFile second(folder / "a.pgn");
    EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
    first.Write("1", 1);
    second.Write("2", 1);
    EXPECT_FALSE(first.Commit().has_value());
    EXPECT_FALSE(second.Commit().has_value());
    EXPECT_EQ(Read(folder / "a.pgn"), "2");
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"a.pgn"});
}

// A save that was killed leaves its temporary file behind; the next save of that file removes
// such files, and nothing else: not the file of a save still being written (it holds a lock),
// not those of other files, nor names or kinds that are not the program's own.
TEST(ReplacingFile, ASaveRemovesWhatKilledSavesOfTheSameFileLeft) {
    ScratchFolder folder;
    Put(folder / "games.pgn", "old");
    Put(folder / "elsewhere.txt", "x");
    const std::vector<std::string> stale = {".games.pgn.tmp-AbCdEf1234",
                                            ".games.pgn.tmp-0000000000"};
    const std::vector<std::string> kept = {
        ".games.pgn.tmp-Locked0000", // a save in progress
        ".games.pgn.tmp-short",      ".games.pgn.tmp-AbCdEf12345", ".games.pgn.tmp-AbCd_f1234",
        ".other.pgn.tmp-AbCdEf1234", "games.pgn.tmp-AbCdEf1234",   ".games.pgn.tmp-Folder0000",
        ".games.pgn.tmp-Link000000",
    };
    for (const std::string& name : stale)
        Put(folder / name, std::string(1000, 'n'));
    for (const std::string& name : kept)
        if (name != ".games.pgn.tmp-Folder0000" && name != ".games.pgn.tmp-Link000000")
            Put(folder / name, "x");
    std::filesystem::create_directory(folder / ".games.pgn.tmp-Folder0000");
    std::filesystem::create_symlink(folder / "elsewhere.txt", folder / ".games.pgn.tmp-Link000000");
    const int held = ::open((folder / ".games.pgn.tmp-Locked0000").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_FALSE(ReplaceFileContents(folder / "games.pgn", "new").has_value());
    ::close(held);
    std::vector<std::string> expected = kept;
    expected.push_back("elsewhere.txt");
    expected.push_back("games.pgn");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(folder.path()), expected);
    EXPECT_EQ(Read(folder / "games.pgn"), "new");
    EXPECT_EQ(Read(folder / "elsewhere.txt"), "x");
}

// Asked to, a failed commit keeps a new file that is whole on the disk but that the rename could
// not put in place beside the old one, under a name of its own with the file's extension that
// takes the place of no other file, and nothing else; the failure names it there (the
// temporary name is gone by the time the user is told). A file not yet whole, or one that was
// not put in place because the old file could not be kept as a backup (the link failed, or the
// copy into a full backup folder on another file system), is removed all the same, so that
// saves that keep failing that way leave nothing behind. What is kept survives the next save
// of the file, which removes only what killed saves left.
TEST(ReplacingFile, AWholeNewFileThatCannotBePutInPlaceIsKeptUnderANameOfItsOwn) {
    const std::time_t savedAt = 1'800'000'000;
    const std::string stamp = FormatTimeStamp(savedAt);
    const struct {
        const char* step;
        int nth;
        bool kept;
        std::vector<std::string> there; // files of those names are there before
        const char* keptName;
        bool crossDevice = false;
    } cases[] = {
        {"rename", 1, true, {}, "games unsaved %s.pgn"},
        {"rename", 1, true, {"games unsaved %s.pgn"}, "games unsaved %s_2.pgn"},
        {"rename",
         1,
         true,
         {"games unsaved %s.pgn", "games unsaved %s_2.pgn"},
         "games unsaved %s_3.pgn"},
        {"rename", 1, true, {}, "games unsaved %s.pgn", true},
        {"link", 1, false, {}, ""},
        {"write", 2, false, {}, "", true}, // the copy into the backup folder
        {"fsync", 2, false, {}, "", true},
        {"fsync", 1, false, {}, ""},
        {"write", 1, false, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " #" + std::to_string(c.nth) + " with " +
                     std::to_string(c.there.size()) + " there" +
                     (c.crossDevice ? ", across file systems" : ""));
        ScratchFolder folder;
        Put(folder / "games.pgn", "old");
        std::vector<std::string> expected = {"games.pgn"};
        for (const std::string& name : c.there) {
            const std::string there = strformat(name.c_str(), stamp.c_str());
            Put(folder / there, "there before");
            expected.push_back(there);
        }
        FailingCalls calls(c.step, c.nth, EIO);
        calls.crossDevice = c.crossDevice;
        ReplacingFile file(folder / "games.pgn", calls);
        file.KeepWholeFileOnFailure(savedAt);
        file.Write("new", 3);
        const std::optional<FileFailure> failure = file.Commit(folder / "games.bak");
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(Read(folder / "games.pgn"), "old");
        EXPECT_FALSE(std::filesystem::exists(folder / "games.bak"));
        EXPECT_TRUE(file.BackupLeft().empty());
        if (!c.kept) {
            EXPECT_TRUE(file.KeptPath().empty());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(Names(folder.path()), expected);
            continue;
        }
        const std::string keptName = strformat(c.keptName, stamp.c_str());
        EXPECT_EQ(file.KeptPath(), folder / keptName);
        EXPECT_EQ(Read(folder / keptName), "new");
        EXPECT_EQ(failure->caption, "SwapBackupFiles_2(): MoveFile()");
        EXPECT_EQ(failure->text,
                  "'" + (folder / keptName).string() + "'\n\nUnable to rename file to '" +
                      (folder / "games.pgn").string() + "'\n\nInput/output error\nError Code is 5");
        for (const std::string& name : c.there)
            EXPECT_EQ(Read(folder / strformat(name.c_str(), stamp.c_str())), "there before");
        expected.push_back(keptName);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Names(folder.path()), expected);

        EXPECT_FALSE(ReplaceFileContents(folder / "games.pgn", "newer").has_value());
        EXPECT_EQ(Read(folder / "games.pgn"), "newer");
        EXPECT_EQ(Names(folder.path()), expected);
    }
}

std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// A name as long as the file system allows is saved, with a backup beside it; the temporary
// file's name is shortened to fit, and what a killed save of such a file leaves is recognised
// by the next save of that file alone, not by one of another long name that starts alike.
TEST(ReplacingFile, ANameOfAnyLengthTheSystemAllowsIsSaved) {
    const std::string accented = "\xc3\xa9"; // one character of two bytes
    const struct {
        std::string name;
        std::string other; // another name with the same start
    } cases[] = {
        {std::string(235, 'a') + ".pgn", std::string(235, 'a') + ".ech"},
        {std::string(236, 'a') + ".pgn", std::string(236, 'a') + ".ech"},
        {std::string(246, 'b') + ".pgn", std::string(246, 'b') + ".ech"},
        {std::string(251, 'c') + ".pgn", std::string(251, 'c') + ".ech"},
        {std::string(240, 'd') + accented + std::string(9, 'd') + ".pgn",
         std::string(240, 'd') + accented + std::string(9, 'e') + ".pgn"},
        {"x" + Repeated(accented, 124) + "y.pgn", "x" + Repeated(accented, 124) + "z.pgn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.name.size()) + " bytes");
        ASSERT_LE(c.name.size(), 255u);
        ScratchFolder folder;
        Put(folder / c.name, "old");
        EXPECT_FALSE(
            ReplaceFileContents(folder / c.name, "new", folder / "backup.pgn").has_value());
        EXPECT_EQ(Read(folder / c.name), "new");
        EXPECT_EQ(Read(folder / "backup.pgn"), "old");
        std::vector<std::string> expected = {"backup.pgn", c.name};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Names(folder.path()), expected);

        // Leftovers of killed saves of both files, under the names their saves take.
        std::filesystem::path leftover, otherLeftover;
        {
            ReplacingFile mine(folder / c.name);
            ReplacingFile other(folder / c.other);
            leftover = mine.TemporaryPath();
            otherLeftover = other.TemporaryPath();
        }
        ASSERT_FALSE(leftover.empty());
        ASSERT_FALSE(otherLeftover.empty());
        // A shortened name keeps whole characters.
        const std::string leftoverName = leftover.filename().string();
        if (const std::size_t mark = leftoverName.find('~'); mark != std::string::npos) {
            EXPECT_NE(static_cast<unsigned char>(leftoverName[mark - 1]) & 0xC0, 0xC0);
        }
        Put(leftover, "left");
        Put(otherLeftover, "left");
        EXPECT_FALSE(ReplaceFileContents(folder / c.name, "newer").has_value());
        EXPECT_FALSE(std::filesystem::exists(leftover));
        EXPECT_TRUE(std::filesystem::exists(otherLeftover));
    }
}

} // namespace
} // namespace varnoth
