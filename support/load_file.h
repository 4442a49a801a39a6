// support/load_file.h: LoadFile, which reads a whole file into memory and reports its own
// failures.
#pragma once

#include "support/file_bytes.h"
#include "support/ui_services.h"

#include <filesystem>
#include <optional>

namespace varnoth {

/// The whole file at path, byte for byte (no terminating NUL is added; the size is the file's
/// size). On failure shows a task-modal message box with caption "::LoadFile" through ui and
/// returns nothing: the status cannot be read, the memory cannot be had, the file cannot be opened
/// or read, or it yields fewer bytes than its size said (a file shrinking meanwhile), so that a
/// caller never gets a silently truncated file.
std::optional<FileBytes> LoadFile(UiServices& ui, const std::filesystem::path& path);

} // namespace varnoth
