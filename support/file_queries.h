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

/// What tells one version of a file from another without reading it: its size and the time of
/// its last change.
struct FileStamp {
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

/// The stamp of the file at path (a symbolic link is followed), or nothing when it has no
/// status.
std::optional<FileStamp> GetFileStamp(const std::filesystem::path& path);

} // namespace varnoth
