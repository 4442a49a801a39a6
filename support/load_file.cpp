// support/load_file.cpp: LoadFile and LoadCollectionFile. Only regular files are read, and the
// open never blocks, so that a named pipe or a device given as a path cannot hang the program.
#include "support/load_file.h"

#include "support/file_access.h"
#include "support/file_queries.h"
#include "support/str_format.h"
#include "support/text_encoding.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnoth {
namespace {

constexpr const char* kCaption = "::LoadFile";
constexpr unsigned kBoxStyle = MB_OK | MB_TASKMODAL;

void ReportSystemError(UiServices& ui, const char* what, const std::string& path, int code) {
    ui.MessageBox(strformat("'%s'\n\n%s\n%s\nError Code is %d", path.c_str(), what,
                            std::strerror(code), code),
                  kCaption, kBoxStyle);
}

void ReportNotRegular(UiServices& ui, const std::string& path, mode_t mode) {
    ui.MessageBox(strformat("'%s'\n\nThis is %s, not a regular file, and cannot be loaded",
                            path.c_str(), NonRegularKind(mode)),
                  kCaption, kBoxStyle);
}

// Reads up to size bytes into data; returns the count read, or -1 with errno set.
ssize_t ReadFully(int fd, char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, data + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

// Closes the descriptor when it goes.
struct FileCloser {
    int fd;
    ~FileCloser() { ::close(fd); }
};

} // namespace

std::optional<FileBytes> LoadFile(UiServices& ui, const std::filesystem::path& path) {
    const std::string name = path.string();
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) {
        ui.MessageBox(
            strformat("'%s'\n\nUnable to get 'statbuf' information for this file", name.c_str()),
            kCaption, kBoxStyle);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        ReportNotRegular(ui, name, status.st_mode);
        return std::nullopt;
    }

    // Should the path name a pipe or a device by now, the open returns at once instead of
    // waiting for a writer, and the status of what was opened refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        ReportSystemError(ui, "Unable to open this file", name, errno);
        return std::nullopt;
    }
    const FileCloser closer{fd};
    if (::fstat(fd, &status) != 0) {
        ReportSystemError(ui, "Unable to get 'statbuf' information for this file", name, errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        ReportNotRegular(ui, name, status.st_mode);
        return std::nullopt;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    const auto size = static_cast<std::size_t>(status.st_size);
    std::optional<FileBytes> bytes = FileBytes::Allocate(size);
    if (!bytes) {
        ui.MessageBox(strformat("'%s'\n\nUnable to allocate %lld bytes of memory for this file",
                                name.c_str(), static_cast<long long>(status.st_size)),
                      kCaption, kBoxStyle);
        return std::nullopt;
    }
    const ssize_t done = ReadFully(fd, bytes->data(), size);
    char beyond = 0;
    const ssize_t more = done < 0 ? 0 : ReadFully(fd, &beyond, 1);
    if (done < 0 || more < 0) {
        ReportSystemError(ui, "Unable to read this file", name, errno);
        return std::nullopt;
    }
    if (static_cast<std::size_t>(done) < size) {
        ui.MessageBox(strformat("'%s'\n\nOnly %zu of %zu bytes could be read from this file",
                                name.c_str(), static_cast<std::size_t>(done), size),
                      kCaption, kBoxStyle);
        return std::nullopt;
    }
    // A file that gives more than its size says (a file of the system such as those under
    // /proc, or one still being written) would be loaded cut short.
    if (more > 0) {
        ui.MessageBox(strformat("'%s'\n\nThis file gives more bytes than the %zu its size says "
                                "(a system file, or one still being written), and cannot be "
                                "loaded",
                                name.c_str(), size),
                      kCaption, kBoxStyle);
        return std::nullopt;
    }
    return bytes;
}

std::optional<FileBytes> LoadCollectionFile(UiServices& ui, const std::filesystem::path& path) {
    // What is not a file at all is named as what it is, before any opening; an empty file is
    // refused by the loader ("Zero bytes read").
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (const char* kind = NonRegularKind(status.st_mode)) {
            ui.MessageBox(strformat("'%s'\n\nThis is %s, not a game file.", path.c_str(), kind),
                          "Load_File()", kBoxStyle);
            return std::nullopt;
        }
    }
    std::optional<FileBytes> bytes = Load_File(ui, path, LoadFileCaption::ReloadOrImport);
    if (!bytes)
        return bytes;
    if (std::optional<std::string> converted = Utf16TextToUtf8(bytes->view()))
        return FileBytes(*converted);
    return bytes;
}

} // namespace varnoth
