// support/file_queries.cpp: FileExists, NonRegularKind and GetFileStamp.
#include "support/file_queries.h"

#include <sys/stat.h>

namespace varnoth {

// stat follows symbolic links, so a link whose target is gone gives false. Any failure of stat
// counts as absence, whether the entry is missing or a folder on the way cannot be searched.
bool FileExists(const std::filesystem::path& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

const char* NonRegularKind(unsigned mode) {
    if (S_ISREG(mode))
        return nullptr;
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    // Character and block devices are both reported as "a device".
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "something else";
}

const char* NonRegularKindAt(const std::filesystem::path& path) {
    struct stat status {};
    // A failed stat gives null, the same as a regular file, so a caller cannot tell the two apart
    // from the result alone.
    return ::stat(path.c_str(), &status) == 0 ? NonRegularKind(status.st_mode) : nullptr;
}

std::optional<FileStamp> GetFileStamp(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    // Each field is widened to a fixed width, so stamps compare the same whatever widths this
    // platform's stat uses. Both times keep their nanoseconds, so two writes within one second
    // still differ where the file system records finer times.
    return FileStamp{static_cast<std::uint64_t>(status.st_dev),
                     static_cast<std::uint64_t>(status.st_ino),
                     static_cast<std::int64_t>(status.st_size),
                     static_cast<std::int64_t>(status.st_mtim.tv_sec),
                     static_cast<std::int64_t>(status.st_mtim.tv_nsec),
                     static_cast<std::int64_t>(status.st_ctim.tv_sec),
                     static_cast<std::int64_t>(status.st_ctim.tv_nsec)};
}

bool FileStamp::SameButChangeTime(const FileStamp& other) const {
    // The copy takes this stamp's change time, so the defaulted equality then weighs only the
    // other five fields. Stamps that differ only in changedNanoseconds give true; stamps that also
    // differ in size give false.
    FileStamp same = other;
    same.changedSeconds = changedSeconds;
    same.changedNanoseconds = changedNanoseconds;
    return same == *this;
}

} // namespace varnoth
