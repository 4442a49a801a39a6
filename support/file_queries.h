// support/file_queries.h: questions about paths in the file system.
#pragma once

#include <filesystem>

namespace varnoth {

/// True when the file system reports a status for path: a file, a folder or anything else exists
/// there (a symbolic link counts when its target exists).
bool FileExists(const std::filesystem::path& path);

} // namespace varnoth
