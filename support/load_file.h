// support/load_file.h: LoadFile, which reads a whole regular file into memory and reports its
// own failures, and LoadCollectionFile, which loads a collection file and brings UTF-16 text to
// UTF-8.
#pragma once

#include "support/file_bytes.h"
#include "support/ui_services.h"

#include <filesystem>
#include <optional>

namespace varnoth {

/// The whole file at path, byte for byte (no terminating NUL is added; the size is the file's
/// size). On failure shows a task-modal message box with caption "::LoadFile" that quotes the path
/// through ui and returns nothing: the status cannot be read, the path names anything but a
/// regular file (a folder, named pipe, device or socket: refused without waiting on it), the
/// memory cannot be had, the file cannot be opened or read, or it yields fewer or more bytes than
/// its size said (a file changing meanwhile, or a system file such as those under /proc), so that
/// a caller never gets a silently truncated file.
std::optional<FileBytes> LoadFile(UiServices& ui, const std::filesystem::path& path);

/// A game collection file as a load or import reads it: a path that names a folder, a named pipe
/// or anything else but a regular file is refused with "'%s'\n\nThis is a folder, not a game
/// file." (or the kind it is; caption "Load_File()"); otherwise Load_File (support/file_access.h,
/// with the captions of the reload and import commands, which also reports failures, an empty
/// file with "Zero bytes read"), then one
/// conversion: a file that begins with a UTF-16 byte-order mark (either byte order) becomes UTF-8
/// without the mark (Utf16TextToUtf8). Every other file comes byte for byte, a UTF-8 byte-order
/// mark included (the readers skip it).
std::optional<FileBytes> LoadCollectionFile(UiServices& ui, const std::filesystem::path& path);

} // namespace varnoth
