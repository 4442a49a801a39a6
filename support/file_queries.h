// support/file_queries.h: questions about paths in the file system.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace varnoth {

/// True when the file system reports a status for path: a file, a folder or anything else exists
/// there (a symbolic link counts when its target exists).
bool FileExists(const std::filesystem::path& path);

/// What a file system entry of the given st_mode is when it is not a regular file, for messages
/// that refuse it: "a folder", "a named pipe", "a device", "a socket" or "something else"; null
/// for a regular file.
const char* NonRegularKind(unsigned mode);

/// NonRegularKind of what path names (a symbolic link is followed); null also when the path has
/// no status.
const char* NonRegularKindAt(const std::filesystem::path& path);

/// What tells one version of a file from another without reading it: which file it is (its
/// device and inode: a file put in place by a rename is another), its size, the time of its
/// last change of contents, and the time of its last change of any kind, which no program can
/// set back (a file written over in place and given its old time again still differs there).
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
    /// Whether other is this stamp but for the time of the last change of any kind.
    bool SameButChangeTime(const FileStamp& other) const;
};

/// The stamp of the file at path (a symbolic link is followed), or nothing when it has no
/// status.
std::optional<FileStamp> GetFileStamp(const std::filesystem::path& path);

} // namespace varnoth
