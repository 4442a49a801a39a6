// support/file_access.cpp: Load_File, WriteFromPointer, QueryFileSize, GetFileWriteTime,
// GetModifiedTime, FirstFreeFileName and FormatTimeStamp.
#include "support/file_access.h"

#include "support/replacing_file.h"
#include "support/str_format.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnoth {
namespace {

constexpr unsigned kBox = MB_OK | MB_TASKMODAL;

// Builds "'<path>'\n<system text>\nError Code is <code>", with the text from std::strerror(code).
std::string SystemText(const std::filesystem::path& path, int code) {
    return strformat("'%s'\n%s\nError Code is %d", path.c_str(), std::strerror(code), code);
}

} // namespace

std::optional<FileBytes> Load_File(UiServices& ui, const std::filesystem::path& path,
                                   LoadFileCaption caption, FileSystemCalls& calls) {
    // Without blocking: a named pipe opened for reading would wait for a writer for ever.
    const int fd = calls.Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
    // The caption tells the loader's own callers apart from other callers. errno is read right
    // after the failed open, before anything can change it.
    if (fd < 0) {
        ui.MessageBox(SystemText(path, errno),
                      caption == LoadFileCaption::Loader ? "Load_File(): CreateFile()"
                                                         : "CreateFile()",
                      kBox);
        return std::nullopt;
    }
    struct stat status {};
    // Every failure path after a successful open closes fd before showing its box, so no path
    // leaks the descriptor.
    if (::fstat(fd, &status) != 0) {
        calls.Close(fd);
        ui.MessageBox(strformat("'%s'\nLoad_File(): GetFileSize failed", path.c_str()),
                      "Load_File()", kBox);
        return std::nullopt;
    }
    // O_NONBLOCK lets a FIFO or device open without waiting; this check rejects it before any read
    // is tried.
    if (!S_ISREG(status.st_mode)) {
        calls.Close(fd);
        ui.MessageBox(strformat("'%s'\nLoad_File(): not a regular file (a folder, pipe, device "
                                "or socket), so it cannot be loaded",
                                path.c_str()),
                      "Load_File()", kBox);
        return std::nullopt;
    }
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    // An empty regular file gets the same "Zero bytes read" box as a read that got nothing.
    if (size == 0) {
        calls.Close(fd);
        ui.MessageBox("Zero bytes read", "Load_File()", kBox);
        return std::nullopt;
    }
    std::optional<FileBytes> bytes = FileBytes::Allocate(size);
    if (!bytes) {
        calls.Close(fd);
        ui.MessageBox("GlobalAlloc failed!", "Load_File()", kBox);
        return std::nullopt;
    }
    // Each slice of the buffer is read by the thread that brought its memory in, so that a large
    // file is copied in on every processor.
    std::atomic<std::size_t> have{0};
    // Slices may run on several threads, so the byte count and the failure flag are atomics that
    // every slice updates.
    std::atomic<bool> failed{false};
    char* const data = bytes->data();
    bytes->Populate([&](std::size_t from, std::size_t until) {
        std::size_t at = from;
        while (at < until) {
            // A positioned read at offset at needs no shared file position, so slices read
            // independently.
            const ssize_t got = calls.ReadAt(fd, data + at, until - at, static_cast<off_t>(at));
            // A read interrupted by a signal is simply retried at the same offset.
            if (got < 0 && errno == EINTR)
                continue;
            // A result of 0 means the file ended before its stat size, for example because it
            // shrank. The slice stops and the total comes up short.
            if (got <= 0) {
                if (got < 0)
                    failed = true;
                break;
            }
            at += static_cast<std::size_t>(got);
        }
        have += at - from;
    });
    // The descriptor is closed once Populate returns, before any result is judged.
    calls.Close(fd);
    // Any read error is reported as "Zero bytes read", even when other slices read part of the
    // file.
    if (failed || have == 0) {
        ui.MessageBox("Zero bytes read", "Load_File()", kBox);
        return std::nullopt;
    }
    // For example, a 1000-byte file of which only 600 bytes arrived shows "read 600 of 1000 bytes"
    // and yields nothing.
    if (have < size) {
        ui.MessageBox(strformat("'%s'\nLoad_File(): ReadFile read %zu of %zu bytes", path.c_str(),
                                have.load(), size),
                      "Load_File()", kBox);
        return std::nullopt;
    }
    return bytes;
}

bool WriteFromPointer(UiServices& ui, int fd, const void* data, std::size_t size,
                      FileSystemCalls& calls) {
    // WriteAllBytes returns 0 on success or an error code, which is shown with its std::strerror
    // text.
    const int code = WriteAllBytes(calls, fd, static_cast<const char*>(data), size);
    if (code == 0)
        return true;
    ui.MessageBox(strformat("WriteFile()\n%s\nError Code is  %d", std::strerror(code), code),
                  "WriteFromPointer()", kBox);
    return false;
}

// Returns -1 on any failure; report only decides whether a box is shown.
std::int64_t QueryFileSize(UiServices& ui, const std::filesystem::path& path, bool report) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (report)
            ui.MessageBox(SystemText(path, errno), "GetFileSize::CreateFile()", kBox);
        return -1;
    }
    struct stat status {};
    const bool known = ::fstat(fd, &status) == 0;
    // errno is saved before close, which may overwrite it, so the box shows fstat's own error.
    const int code = errno;
    ::close(fd);
    if (!known) {
        if (report)
            ui.MessageBox(SystemText(path, code), "GetFileSize()", kBox);
        return -1;
    }
    return static_cast<std::int64_t>(status.st_size);
}

// Returns 1 with the modification time in whole seconds, or -1 after a box; *time is left
// untouched on failure.
int GetFileWriteTime(UiServices& ui, const std::filesystem::path& path, std::time_t* time) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        ui.MessageBox(SystemText(path, errno), "GetFileTime::CreateFile()", MB_OK);
        return -1;
    }
    *time = status.st_mtime;
    return 1;
}

// Returns 1 and the modification time in nanoseconds, for example seconds 2 and nanoseconds 500
// give 2000000500, or 0 after a box.
int GetModifiedTime(UiServices& ui, std::uint64_t* time, const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        const int code = errno;
        ui.MessageBox(strformat("CreateFile( '%s' )\n%s\nError Code is %d", path.c_str(),
                                std::strerror(code), code),
                      "GetModifiedTime(): CreateFile()", kBox);
        return 0;
    }
    *time = static_cast<std::uint64_t>(status.st_mtim.tv_sec) * 1000000000u +
            static_cast<std::uint64_t>(status.st_mtim.tv_nsec);
    return 1;
}

std::string FirstFreeFileName(UiServices& ui, const std::string& base,
                              const std::string& extension) {
    // Names are tried in order: base.ext, then base_0001.ext, base_0002.ext and so on. With an
    // empty extension no dot is added.
    for (long i = 0;; ++i) {
        std::string name = base;
        if (i > 0)
            name += strformat("_%04ld", i);
        if (!extension.empty())
            name += "." + extension;
        struct stat status {};
        // lstat checks the name itself, so even a dangling symbolic link counts as taken.
        if (::lstat(name.c_str(), &status) == 0)
            continue;
        const int code = errno;
        // Only a name that does not exist is free. Any other error, such as a denied search, shows
        // a box and returns an empty string.
        if (code == ENOENT)
            return name;
        ui.MessageBox(
            strformat("'%s'\n%s\nError Code is  %d", name.c_str(), std::strerror(code), code),
            "GetFileAttributes()", kBox);
        return {};
    }
}

std::string FormatTimeStamp(std::time_t time) {
    std::tm local{};
    ::localtime_r(&time, &local);
    // Gives eight digits, a space, then six digits. %02d is only a minimum width, so the
    // four-digit year prints whole and month, day and time fields are zero-padded.
    return strformat("%02d%02d%02d %02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace varnoth
