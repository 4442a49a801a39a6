// analysis/packed_image.cpp: PackImage and UnpackImage, the size-prefixed zlib container of a
// flat index image, with the unpacked size checked against what zlib produced.
#include "analysis/packed_image.h"

#include "support/str_format.h"

#include <limits>
#include <new>
#include <stdexcept>
#include <zlib.h>

namespace varnoth {

namespace {

// The size field is the unpacked size as a little-endian u32, placed ahead of the zlib stream.
constexpr std::size_t kSizeField = 4;
constexpr std::uint64_t kZlibMaxRatio = 1032; // deflate never expands one byte to more

} // namespace

std::vector<std::uint8_t> PackImage(std::span<const std::uint8_t> image) {
    // The size must fit in the four-byte field written below.
    if (image.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("image too large for its size field");
    // compressBound gives the worst-case packed length for the buffer. compress2 then replaces
    // packedSize with the length it actually wrote.
    uLongf packedSize = compressBound(static_cast<uLong>(image.size()));
    std::vector<std::uint8_t> out(kSizeField + packedSize);
    const int result = compress2(out.data() + kSizeField, &packedSize, image.data(),
                                 static_cast<uLong>(image.size()), Z_BEST_COMPRESSION);
    // A zlib memory failure is thrown as std::bad_alloc, so callers handle it like any other
    // allocation failure.
    if (result == Z_MEM_ERROR)
        throw std::bad_alloc();
    if (result != Z_OK)
        throw std::length_error("zlib cannot pack the image");
    const auto size = static_cast<std::uint32_t>(image.size());
    // Bytes go lowest first: size 0x01020304 is written as 04 03 02 01.
    for (std::size_t i = 0; i < kSizeField; ++i)
        out[i] = static_cast<std::uint8_t>(size >> (8 * i));
    // The buffer is cut down from the worst case to the size field plus the real stream.
    out.resize(kSizeField + packedSize);
    return out;
}

std::optional<std::vector<std::uint8_t>> UnpackImage(std::span<const std::uint8_t> packed,
                                                     std::string* error) {
    // error is written on every failure path, so it must not be null whenever failure is possible.
    if (packed.size() < kSizeField) {
        *error =
            strformat("the data hold %zu bytes, fewer than the 4 of the size field", packed.size());
        return std::nullopt;
    }
    std::uint32_t declared = 0;
    for (std::size_t i = 0; i < kSizeField; ++i)
        declared |= static_cast<std::uint32_t>(packed[i]) << (8 * i);
    const std::span<const std::uint8_t> stream = packed.subspan(kSizeField);
    // Both limits are checked before the buffer is allocated, so a damaged size field cannot ask
    // for more memory than the stream could fill. For example, 10 packed bytes allow at most 10 x
    // 1032 + 64 = 10,384.
    if (declared > kMaxUnpackedImage || declared > stream.size() * kZlibMaxRatio + 64) {
        *error = strformat("the declared size of %u bytes cannot come from %zu packed bytes",
                           declared, stream.size());
        return std::nullopt;
    }
    std::vector<std::uint8_t> image(declared);
    // produced goes in as the room available and comes back as the number of bytes written.
    uLongf produced = declared;
    // zlib wants a non-null output even for an empty image.
    std::uint8_t none = 0;
    // Because the output is exactly the declared size, a stream that would unpack to more than
    // declared fails here with Z_BUF_ERROR.
    const int result = uncompress(image.empty() ? &none : image.data(), &produced, stream.data(),
                                  static_cast<uLong>(stream.size()));
    if (result == Z_MEM_ERROR)
        throw std::bad_alloc();
    if (result != Z_OK) {
        *error = strformat("zlib reports error %d (%s) for %zu packed bytes declared to unpack "
                           "to %u",
                           result,
                           result == Z_BUF_ERROR ? "more data or a cut stream" : "damaged stream",
                           stream.size(), declared);
        return std::nullopt;
    }
    // A complete stream that unpacks to fewer bytes than declared is still Z_OK, so the count is
    // compared here.
    if (produced != declared) {
        *error = strformat("the data unpack to %lu bytes, not the %u declared",
                           static_cast<unsigned long>(produced), declared);
        return std::nullopt;
    }
    return image;
}

} // namespace varnoth
