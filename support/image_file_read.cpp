// support/image_file_read.cpp: a picture file read whole.
#include "support/image_file_read.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnoth {

std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::filesystem::path& path,
                                                         int& error) {
    // O_CLOEXEC keeps the descriptor from passing to a program started by exec.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    struct stat status {};
    // The fstat size only reserves capacity; the loop reads until end of file, so the result is
    // whatever was actually read.
    if (::fstat(fd, &status) == 0 && status.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried, not reported.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // errno is saved before close, so close cannot change the reported error.
            error = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

} // namespace varnoth
