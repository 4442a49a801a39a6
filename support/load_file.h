// support/load_file.h: ReadRegularFile, which reads a whole regular file into memory and says
// how it went, LoadFile, which does so and reports its own failures, and LoadCollectionFile,
// which loads a collection file and brings UTF-16 text to UTF-8.
#pragma once

#include "support/file_bytes.h"
#include "support/file_system_calls.h"
#include "support/ui_services.h"

#include <cstddef>
#include <filesystem>
#include <optional>

namespace varnoth {

/// How reading a whole regular file went (ReadRegularFile).
struct RegularFileRead {
    enum class Step {
        Done,         ///< bytes holds the file
        Status,       ///< its status could not be had (error)
        NotRegular,   ///< it is a folder, named pipe, device or socket (mode)
        Open,         ///< it could not be opened (error)
        OpenedStatus, ///< the status of what was opened could not be had (error)
        Memory,       ///< its size could not be had in memory (size)
        Read,         ///< a read failed (error)
        Shorter,      ///< it gave fewer bytes than its size (done of size)
        Longer,       ///< it gave more bytes than its size; bytes holds the first size of them
    };
    Step step = Step::Done;
    std::optional<FileBytes> bytes;
    int error = 0;
    unsigned mode = 0;
    std::size_t size = 0;
    std::size_t done = 0;
};

/// The whole file at path, byte for byte, read through calls: only a regular file is read, and
/// the open never waits on a named pipe or a device.
RegularFileRead ReadRegularFile(const std::filesystem::path& path,
                                FileSystemCalls& calls = SystemFileCalls());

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
