// support/load_file.cpp: LoadFile.
#include "support/load_file.h"

#include "support/str_format.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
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
    const auto size = static_cast<std::size_t>(status.st_size);
    std::optional<FileBytes> bytes = FileBytes::Allocate(size);
    if (!bytes) {
        ui.MessageBox(strformat("'%s'\n\nUnable to allocate %lld bytes of memory for this file",
                                name.c_str(), static_cast<long long>(status.st_size)),
                      kCaption, kBoxStyle);
        return std::nullopt;
    }

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ReportSystemError(ui, "Unable to open this file", name, errno);
        return std::nullopt;
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, bytes->data() + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int code = errno;
            ::close(fd);
            ReportSystemError(ui, "Unable to read this file", name, code);
            return std::nullopt;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (done < size) {
        ui.MessageBox(strformat("'%s'\n\nOnly %zu of %zu bytes could be read from this file",
                                name.c_str(), done, size),
                      kCaption, kBoxStyle);
        return std::nullopt;
    }
    return bytes;
}

} // namespace varnoth
