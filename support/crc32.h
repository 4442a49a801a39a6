// support/crc32.h: CRC-32 (the reflected IEEE polynomial of zip and PNG) over a buffer, a
// NUL-terminated text or a whole file, and the 32-bit size of an open file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace varnoth {

/// Status of Crc32String and Crc32File: a fault while the bytes were read.
inline constexpr int kCrcReadFault = 23;
/// Status of Crc32File: the size of the file could not be obtained.
inline constexpr int kCrcSizeFault = 24;

/// CRC-32 of count bytes into *result (register preset to 0xFFFFFFFF, inverted at the end).
void Crc32Buffer(const void* data, std::size_t count, std::uint32_t* result);

/// CRC-32 of the text up to its NUL into *result. Returns 0.
int Crc32String(const char* text, std::uint32_t* result);

/// CRC-32 of the whole file at path into *result, read in pieces of at most 10 MB, so that any
/// size is possible. Returns 0 on success (an empty file gives 0); the errno value when the file
/// cannot be opened; kCrcSizeFault when its size cannot be obtained; kCrcReadFault when a read
/// fails. After a failure *result is 0.
int Crc32File(const std::filesystem::path& path, std::uint32_t* result);

/// Size of the open file fd: 1 and *size, or 0 and *size = 0 when the size cannot be obtained or
/// is 4 GiB or more (it never truncates).
int GetFileSize32(int fd, std::uint32_t* size);

} // namespace varnoth
