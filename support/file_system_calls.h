// support/file_system_calls.h: FileSystemCalls, the few system calls through which files are
// created, written and put in place, so that tests can make any one of them fail.
#pragma once

#include <cstddef>
#include <sys/types.h>

namespace varnoth {

/// Each call behaves as the POSIX call of its name: the result, and errno on failure. The
/// program uses SystemFileCalls(); tests derive from this class to fail a chosen step.
class FileSystemCalls {
  public:
    virtual ~FileSystemCalls() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual ssize_t Read(int fd, void* data, std::size_t size);
    /// pread: may be called on several threads at once.
    virtual ssize_t ReadAt(int fd, void* data, std::size_t size, off_t offset);
    virtual int Fchmod(int fd, mode_t mode);
    virtual int Fsync(int fd);
    /// sync_file_range with SYNC_FILE_RANGE_WRITE: starts writing the range to the disk without
    /// waiting for it.
    virtual int StartWriteback(int fd, off_t offset, off_t length);
    virtual int Close(int fd);
    virtual int Link(const char* from, const char* to);
    virtual int Rename(const char* from, const char* to);
    /// Renames from to to only when nothing is at to (EEXIST otherwise), in one step; where the
    /// file system cannot do that, by a hard link and the removal of from.
    virtual int RenameNoReplace(const char* from, const char* to);
    virtual int Unlink(const char* path);
};

/// The calls of the running system.
FileSystemCalls& SystemFileCalls();

} // namespace varnoth
