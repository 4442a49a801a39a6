// support/image_file_read.h: the whole of a picture file read into memory, with the system's
// error number when it cannot be, and the bounded little-endian reads the picture readers use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace varnoth {

/// The bytes of the file at path, or nothing with error set to the errno of the failure.
std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::filesystem::path& path,
                                                         int& error);

/// The most pixels a picture read from a file may have (4,096 x 4,096); larger sizes in a file
/// are refused before any memory is taken for them.
inline constexpr std::int64_t kMaxFilePixels = std::int64_t{1} << 24;

/// The little-endian 16- and 32-bit numbers at offset, or nothing when they pass the end.
inline std::optional<std::uint16_t> ReadU16LE(std::span<const std::uint8_t> bytes,
                                              std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 2)
        return std::nullopt;
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}
inline std::optional<std::uint32_t> ReadU32LE(std::span<const std::uint8_t> bytes,
                                              std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 4)
        return std::nullopt;
    return static_cast<std::uint32_t>(bytes[offset] | bytes[offset + 1] << 8 |
                                      bytes[offset + 2] << 16) |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

} // namespace varnoth
