// support/replacing_file.cpp: ReplacingFile, WriteAllBytes and RemoveStaleTemporaryFiles.
#include "support/replacing_file.h"

#include "support/derived_names.h"
#include "support/file_access.h"
#include "support/str_format.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace varnoth {
namespace {

constexpr int kNameTries = 100;
constexpr std::size_t kRandomLength = 10;
constexpr const char* kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The start of the names of the temporary files for replacing a file named name in folder.
std::string TemporaryPrefix(const std::filesystem::path& folder, const std::string& name) {
    return TemporaryNamePrefix(name, kRandomLength, NameLimit(folder));
}

// Whether entry is the name of a temporary file whose names start with prefix.
bool IsTemporaryName(std::string_view entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + kRandomLength || !entry.starts_with(prefix))
        return false;
    return entry.substr(prefix.size()).find_first_not_of(kLetters) == std::string_view::npos;
}

FileFailure Failure(const char* caption, const std::filesystem::path& path, int code) {
    return {caption,
            strformat("'%s'\n%s\nError Code is %d", path.c_str(), std::strerror(code), code), code};
}

// A step that takes a file to another name failed: a rename, or a copy into a backup folder on
// another file system.
enum class Move { Rename, Copy };

FileFailure MoveFailure(const char* caption, Move move, const std::filesystem::path& from,
                        const std::filesystem::path& to, int code) {
    return {caption,
            move == Move::Rename
                ? strformat("'%s'\n\nUnable to rename file to '%s'\n\n%s\nError Code is %d",
                            from.c_str(), to.c_str(), std::strerror(code), code)
                : strformat("'%s'\n\nUnable to copy file to '%s'\n\n%s\nError Code is %d",
                            from.c_str(), to.c_str(), std::strerror(code), code),
            code};
}

std::string RandomPart() {
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, std::strlen(kLetters) - 1);
    std::string part(kRandomLength, ' ');
    for (char& c : part)
        c = kLetters[pick(random)];
    return part;
}

// Where the link cannot be made because of the file system rather than the names, the backup
// is made as a copy instead.
bool LinkUnsupported(int code) {
    return code == EXDEV || code == EPERM || code == EMLINK || code == ENOTSUP ||
           code == EOPNOTSUPP || code == ENOSYS;
}

// Copies from to to (created exclusively, with mode), flushed; 0 or the errno.
int CopyFile(FileSystemCalls& calls, const std::filesystem::path& from,
             const std::filesystem::path& to, mode_t mode) {
    const int in = calls.Open(from.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (in < 0)
        return errno;
    const int out =
        calls.Open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode & 07777);
    if (out < 0) {
        const int code = errno;
        calls.Close(in);
        return code;
    }
    std::vector<char> buffer(1 << 16);
    int code = 0;
    for (;;) {
        const ssize_t got = calls.Read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            code = errno;
            break;
        }
        if (got == 0)
            break;
        code = WriteAllBytes(calls, out, buffer.data(), static_cast<std::size_t>(got));
        if (code != 0)
            break;
    }
    if (code == 0 && calls.Fsync(out) != 0)
        code = errno;
    if (calls.Close(out) != 0 && code == 0)
        code = errno;
    calls.Close(in);
    if (code != 0)
        calls.Unlink(to.c_str());
    return code;
}

} // namespace

int WriteAllBytes(FileSystemCalls& calls, int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t wrote = calls.Write(fd, data, size);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (wrote == 0)
            return EIO;
        data += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return 0;
}

ReplacingFile::ReplacingFile(const std::filesystem::path& target, FileSystemCalls& calls)
    : calls_(calls), target_(target) {
    // Saving through a symbolic link replaces the file it names and keeps the link.
    std::error_code error;
    if (std::filesystem::is_symlink(target_, error)) {
        const std::filesystem::path resolved = std::filesystem::canonical(target_, error);
        if (!error)
            target_ = resolved;
    }
    struct stat status {};
    if (::stat(target_.c_str(), &status) == 0) {
        targetExists_ = true;
        targetMode_ = status.st_mode & 07777;
    }

    const std::filesystem::path folder = target_.parent_path();
    const std::string name = target_.filename().string();
    RemoveStaleTemporaryFiles(folder, name);
    const std::string prefix = TemporaryPrefix(folder, name);
    for (int tries = 0; tries < kNameTries; ++tries) {
        temporary_ = folder / (prefix + RandomPart());
        // A replaced file stays private until it gets the old file's permissions.
        fd_ = calls_.Open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          targetExists_ ? 0600 : 0666);
        if (fd_ >= 0 || errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        failure_ = Failure("CreateFile()", temporary_, errno);
        temporary_.clear();
        return;
    }
    // The lock tells a later save that this file is being written, not left behind. It goes
    // with the descriptor, also when the program is killed.
    ::flock(fd_, LOCK_EX | LOCK_NB);
}

ReplacingFile::~ReplacingFile() {
    if (!committed_)
        Discard();
}

void ReplacingFile::Discard() {
    if (fd_ >= 0) {
        calls_.Close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        calls_.Unlink(temporary_.c_str());
        temporary_.clear();
    }
}

void ReplacingFile::Write(const char* data, std::size_t size) {
    while (size > 0 && !failure_ && fd_ >= 0) {
        const std::size_t piece = std::min(size, kStagingSize);
        const char* from = data;
        if (size > kStagingSize) {
            // A long run of bytes (the unchanged text of a collection) reaches the system a
            // piece at a time through a small buffer that stays at hand: on a virtual machine,
            // the system's copy from the pages of a large text held by a large process cost
            // five to ten times the copy itself (85 MB: 0.2 to 0.5 s, against 0.03 s this way).
            if (!staging_)
                staging_ = std::make_unique<char[]>(kStagingSize);
            std::memcpy(staging_.get(), data, piece);
            from = staging_.get();
        }
        if (const int code = WriteAllBytes(calls_, fd_, from, piece); code != 0) {
            failure_ = FileFailure{
                "WriteFromPointer()",
                strformat("WriteFile()\n%s\nError Code is  %d", std::strerror(code), code), code};
            return;
        }
        data += piece;
        size -= piece;
        written_ += piece;
        if (written_ - writebackFrom_ >= kWritebackStep) {
            // Only a head start: the flush in Commit waits for every byte and reports any
            // failure to write them, so a failure here is left to it.
            calls_.StartWriteback(fd_, static_cast<off_t>(writebackFrom_),
                                  static_cast<off_t>(written_ - writebackFrom_));
            writebackFrom_ = written_;
        }
    }
}

std::optional<FileFailure> ReplacingFile::KeepBackup(const std::filesystem::path& backup) {
    if (calls_.Link(target_.c_str(), backup.c_str()) == 0)
        return std::nullopt;
    const int code = errno;
    if (!LinkUnsupported(code))
        return MoveFailure("SwapBackupFiles_1(): MoveFile()", Move::Rename, target_, backup, code);
    // A copy into another file system can fail where a link could not: the backup folder is
    // full, say. The message says that the copy failed, and into which file.
    if (const int copied = CopyFile(calls_, target_, backup, targetMode_); copied != 0)
        return MoveFailure("SwapBackupFiles_1(): CopyFile()", Move::Copy, target_, backup, copied);
    return std::nullopt;
}

std::optional<FileFailure> ReplacingFile::Commit(const std::filesystem::path& backup) {
    if (committed_)
        return std::nullopt;
    if (!failure_ && targetExists_ && calls_.Fchmod(fd_, targetMode_) != 0)
        failure_ = Failure("SetFileAttributes()", temporary_, errno);
    if (!failure_ && calls_.Fsync(fd_) != 0)
        failure_ = Failure("FlushFileBuffers()", temporary_, errno);
    if (fd_ >= 0) {
        const int closed = calls_.Close(fd_);
        const int code = errno;
        fd_ = -1;
        if (!failure_ && closed != 0)
            failure_ = Failure("CloseHandle()", temporary_, code);
    }
    if (failure_) {
        Discard();
        return failure_;
    }

    // From here on the new file is whole on the disk. Without a backup of the old file it is
    // not put in place, and it goes as after a failed write: the old file stays as it was and
    // the changes stay with the caller, to be saved again.
    const bool backedUp = targetExists_ && !backup.empty();
    if (backedUp) {
        if (std::optional<FileFailure> failure = KeepBackup(backup)) {
            Discard();
            return failure;
        }
    }
    if (calls_.Rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int code = errno;
        if (backedUp && calls_.Unlink(backup.c_str()) != 0)
            backupLeft_ = backup;
        // The message names the new file as it stands when it is shown: under the name it was
        // kept by, or, when it was removed, under the name that could not be renamed.
        std::filesystem::path written = temporary_;
        if (keepWholeFile_) {
            KeepUnsavedCopy();
            written = kept_;
        } else {
            Discard();
        }
        return MoveFailure("SwapBackupFiles_2(): MoveFile()", Move::Rename, written, target_, code);
    }
    committed_ = true;
    temporary_.clear();
    if (backedUp)
        backupLeft_ = backup;

    // The rename is durable only once the folder itself is on the disk. The new file is in
    // place either way, so a folder that cannot be flushed is not a failed save.
    const std::filesystem::path folder =
        target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
    const int folderFd = calls_.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folderFd >= 0) {
        calls_.Fsync(folderFd);
        calls_.Close(folderFd);
    }
    return std::nullopt;
}

void ReplacingFile::KeepUnsavedCopy() {
    // The temporary name is what a later save removes as left behind by a killed one, so the
    // copy is given a name of its own.
    const std::filesystem::path folder = target_.parent_path();
    const std::string name = target_.filename().string();
    const std::size_t limit = NameLimit(folder);
    const std::string stamp = FormatTimeStamp(savedAt_);
    for (unsigned count = 1; count <= kNameTries; ++count) {
        const std::filesystem::path copy = folder / UnsavedCopyName(name, stamp, count, limit);
        if (calls_.RenameNoReplace(temporary_.c_str(), copy.c_str()) == 0) {
            kept_ = copy;
            temporary_.clear();
            return;
        }
        if (errno != EEXIST)
            break;
    }
    kept_ = temporary_;
    temporary_.clear();
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
    const std::string prefix = TemporaryPrefix(where, name);
    const int folderFd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return;
    DIR* scan = ::fdopendir(folderFd);
    if (scan == nullptr) {
        ::close(folderFd);
        return;
    }
    while (const dirent* entry = ::readdir(scan)) {
        if (!IsTemporaryName(entry->d_name, prefix))
            continue;
        // Opened without following a link and without waiting on a pipe; only a regular file
        // of this user that no save holds locked is taken.
        const int fd = ::openat(folderFd, entry->d_name,
                                O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(folderFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(scan);
}

std::optional<FileFailure> ReplaceFileContents(const std::filesystem::path& target,
                                               std::string_view bytes,
                                               const std::filesystem::path& backup,
                                               FileSystemCalls& calls) {
    ReplacingFile file(target, calls);
    file.Write(bytes.data(), bytes.size());
    return file.Commit(backup);
}

} // namespace varnoth
