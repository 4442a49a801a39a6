// support/file_system_calls.cpp: the system's file calls behind FileSystemCalls.
#include "support/file_system_calls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnoth {

// Each member passes its arguments straight to the system call and returns its result, with errno
// as that call left it.
int FileSystemCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t FileSystemCalls::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
ssize_t FileSystemCalls::Read(int fd, void* data, std::size_t size) {
    return ::read(fd, data, size);
}
ssize_t FileSystemCalls::ReadAt(int fd, void* data, std::size_t size, off_t offset) {
    return ::pread(fd, data, size, offset);
}
int FileSystemCalls::Fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}
int FileSystemCalls::Fsync(int fd) {
    return ::fsync(fd);
}
// With only SYNC_FILE_RANGE_WRITE, writeback of the range's dirty pages is started but not waited
// for, and metadata is not flushed. A length of zero reaches to the end of the file.
int FileSystemCalls::StartWriteback(int fd, off_t offset, off_t length) {
    return ::sync_file_range(fd, offset, length, SYNC_FILE_RANGE_WRITE);
}
int FileSystemCalls::Close(int fd) {
    return ::close(fd);
}
int FileSystemCalls::Link(const char* from, const char* to) {
    return ::link(from, to);
}
int FileSystemCalls::Rename(const char* from, const char* to) {
    return std::rename(from, to);
}
int FileSystemCalls::RenameNoReplace(const char* from, const char* to) {
    // With RENAME_NOREPLACE, an existing target makes the call fail with EEXIST instead of being
    // replaced.
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    // Only the errors meaning that the kernel or file system lacks the call or the flag fall back.
    // Any other error, EEXIST among them, returns -1 with errno kept.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return -1;
    // link also fails when to exists, so the fallback keeps the no-replace rule. The unlink that
    // follows is not checked, and 0 is returned once the new name exists.
    if (::link(from, to) != 0)
        return -1;
    ::unlink(from);
    return 0;
}
int FileSystemCalls::Unlink(const char* path) {
    return ::unlink(path);
}

FileSystemCalls& SystemFileCalls() {
    // A function-local static is built on the first call, once even when several threads call at
    // the same moment. Every caller then shares it as the default FileSystemCalls.
    static FileSystemCalls calls;
    return calls;
}

} // namespace varnoth
