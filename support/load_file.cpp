// support/load_file.cpp: ReadRegularFile, LoadFile and LoadCollectionFile. Only regular files are
// read, and the open never blocks, so that a named pipe or a device given as a path cannot hang
// the program.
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

void ReportNotRegular(UiServices& ui, const std::string& path, unsigned mode) {
    ui.MessageBox(strformat("'%s'\n\nThis is %s, not a regular file, and cannot be loaded",
                            path.c_str(), NonRegularKind(mode)),
                  kCaption, kBoxStyle);
}

// Reads up to size bytes into data; returns the count read, or -1 with errno set.
ssize_t ReadFully(FileSystemCalls& calls, int fd, char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = calls.Read(fd, data + done, size - done);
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
    FileSystemCalls& calls;
    int fd;
    ~FileCloser() { calls.Close(fd); }
};

} // namespace

RegularFileRead ReadRegularFile(const std::filesystem::path& path, FileSystemCalls& calls) {
    using Step = RegularFileRead::Step;
    RegularFileRead read;
    const auto fail = [&read](Step step, int error = 0) -> RegularFileRead {
        read.step = step;
        read.error = error;
        return std::move(read);
    };
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return fail(Step::Status, errno);
    read.mode = status.st_mode;
    if (!S_ISREG(status.st_mode))
        return fail(Step::NotRegular);

    // Should the path name a pipe or a device by now, the open returns at once instead of
    // waiting for a writer, and the status of what was opened refuses it.
    const int fd = calls.Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0)
        return fail(Step::Open, errno);
    const FileCloser closer{calls, fd};
    if (::fstat(fd, &status) != 0)
        return fail(Step::OpenedStatus, errno);
    read.mode = status.st_mode;
    if (!S_ISREG(status.st_mode))
        return fail(Step::NotRegular);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    read.size = static_cast<std::size_t>(status.st_size);
    std::optional<FileBytes> bytes = FileBytes::Allocate(read.size);
    if (!bytes)
        return fail(Step::Memory);
    const ssize_t done = ReadFully(calls, fd, bytes->data(), read.size);
    char beyond = 0;
    const ssize_t more = done < 0 ? 0 : ReadFully(calls, fd, &beyond, 1);
    if (done < 0 || more < 0)
        return fail(Step::Read, errno);
    read.done = static_cast<std::size_t>(done);
    if (read.done < read.size)
        return fail(Step::Shorter);
    read.bytes = std::move(bytes);
    // A file that gives more than its size says (a file of the system such as those under
    // /proc, or one still being written) would be loaded cut short.
    if (more > 0)
        read.step = Step::Longer;
    return read;
}

std::optional<FileBytes> LoadFile(UiServices& ui, const std::filesystem::path& path) {
    using Step = RegularFileRead::Step;
    const std::string name = path.string();
    RegularFileRead read = ReadRegularFile(path);
    switch (read.step) {
    case Step::Done:
        return std::move(read.bytes);
    case Step::Status:
        ui.MessageBox(
            strformat("'%s'\n\nUnable to get 'statbuf' information for this file", name.c_str()),
            kCaption, kBoxStyle);
        break;
    case Step::NotRegular:
        ReportNotRegular(ui, name, read.mode);
        break;
    case Step::Open:
        ReportSystemError(ui, "Unable to open this file", name, read.error);
        break;
    case Step::OpenedStatus:
        ReportSystemError(ui, "Unable to get 'statbuf' information for this file", name,
                          read.error);
        break;
    case Step::Memory:
        ui.MessageBox(strformat("'%s'\n\nUnable to allocate %lld bytes of memory for this file",
                                name.c_str(), static_cast<long long>(read.size)),
                      kCaption, kBoxStyle);
        break;
    case Step::Read:
        ReportSystemError(ui, "Unable to read this file", name, read.error);
        break;
    case Step::Shorter:
        ui.MessageBox(strformat("'%s'\n\nOnly %zu of %zu bytes could be read from this file",
                                name.c_str(), read.done, read.size),
                      kCaption, kBoxStyle);
        break;
    case Step::Longer:
        ui.MessageBox(strformat("'%s'\n\nThis file gives more bytes than the %zu its size says "
                                "(a system file, or one still being written), and cannot be "
                                "loaded",
                                name.c_str(), read.size),
                      kCaption, kBoxStyle);
        break;
    }
    return std::nullopt;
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
