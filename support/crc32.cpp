// support/crc32.cpp: Crc32Buffer, Crc32String, Crc32File and GetFileSize32.
#include "support/crc32.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace varnoth {
namespace {

// Each entry is byte n run through eight shift steps of the reflected polynomial 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// Processes one byte per step: the low byte of the register XOR the data byte indexes the table.
// The caller does the preset and the final inversion.
std::uint32_t CrcUpdate(std::uint32_t crc, const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        crc = kCrcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// 10 × 1024 × 1024 bytes is the largest buffer a read uses.
constexpr std::size_t kFilePiece = 10'485'760;

} // namespace

// With count 0 the register stays at 0xFFFFFFFF, and inverting it gives 0.
void Crc32Buffer(const void* data, std::size_t count, std::uint32_t* result) {
    *result = ~CrcUpdate(0xFFFFFFFFu, static_cast<const unsigned char*>(data), count);
}

int Crc32String(const char* text, std::uint32_t* result) {
    // strlen stops at the NUL, so the terminator is not part of the checksum.
    Crc32Buffer(text, std::strlen(text), result);
    return 0;
}

int Crc32File(const std::filesystem::path& path, std::uint32_t* result) {
    *result = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // *result has already been set to 0, so every failure below leaves it at 0.
    if (fd < 0)
        return errno;
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return kCrcSizeFault;
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    // A small file gets a small buffer; a file that reports no size (a pipe, /proc) still reads.
    const std::size_t wanted =
        std::max<std::size_t>(static_cast<std::size_t>(status.st_size) + 1, 65'536);
    std::vector<unsigned char> piece(std::min(kFilePiece, wanted));
    std::uint32_t crc = 0xFFFFFFFFu;
    for (;;) {
        const ssize_t got = ::read(fd, piece.data(), piece.size());
        // A read interrupted by a signal is retried rather than reported as a fault.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return kCrcReadFault;
        }
        if (got == 0)
            break;
        crc = CrcUpdate(crc, piece.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    *result = ~crc;
    return 0;
}

int GetFileSize32(int fd, std::uint32_t* size) {
    *size = 0;
    struct stat status;
    // A size that is negative or larger than 0xFFFFFFFF is refused, so the cast below cannot
    // truncate. Unlike Crc32File, this function returns 1 on success.
    if (::fstat(fd, &status) != 0 || status.st_size < 0 || status.st_size > 0xFFFFFFFFLL)
        return 0;
    *size = static_cast<std::uint32_t>(status.st_size);
    return 1;
}

} // namespace varnoth
