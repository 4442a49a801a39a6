// analysis/packed_image.h: the container of a flat index image among the program's data: a
// little-endian u32 unpacked size, then one zlib stream of the image.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace varnoth {

/// The largest unpacked size accepted: far above any image of ours, so a damaged size field
/// cannot ask for gigabytes.
inline constexpr std::uint32_t kMaxUnpackedImage = 512u << 20;

/// image packed as the container (zlib at its best compression). Throws std::bad_alloc when
/// memory runs out and std::length_error for an image of 4 GiB or more.
std::vector<std::uint8_t> PackImage(std::span<const std::uint8_t> image);

/// The image held by a container. Nothing, with the reason in *error, when the container is
/// shorter than its size field, the declared size is above kMaxUnpackedImage or above what zlib
/// can make of the stream's length, zlib reports an error, or the stream unpacks to another size
/// than declared.
std::optional<std::vector<std::uint8_t>> UnpackImage(std::span<const std::uint8_t> packed,
                                                     std::string* error);

} // namespace varnoth
