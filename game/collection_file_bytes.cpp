// game/collection_file_bytes.cpp: CleanCollectionText and OnlyPadding.
#include "game/collection_file_bytes.h"

#include "support/text_encoding.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace varnoth {

namespace {

// The byte order of text that is UTF-16 without a byte-order mark, told by where its NUL bytes
// stand: the high bytes of the ASCII characters that make up most of a game collection. In the
// first 64 KiB, at least half of the pairs hold a NUL on one side and at most one in eight on the
// other. A file of 8-bit text with a few stray NUL bytes, or a block of them, is not UTF-16.
enum class WideOrder { None, LittleEndian, BigEndian };

WideOrder Utf16OrderWithoutMark(std::string_view bytes) {
    const std::size_t pairs = std::min<std::size_t>(bytes.size(), 1 << 16) / 2;
    std::size_t zeroFirst = 0, zeroSecond = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        zeroFirst += bytes[2 * i] == '\0' ? 1 : 0;
        zeroSecond += bytes[2 * i + 1] == '\0' ? 1 : 0;
    }
    if (pairs == 0)
        return WideOrder::None;
    if (zeroSecond * 2 >= pairs && zeroFirst * 8 <= pairs)
        return WideOrder::LittleEndian;
    if (zeroFirst * 2 >= pairs && zeroSecond * 8 <= pairs)
        return WideOrder::BigEndian;
    return WideOrder::None;
}

} // namespace

FileBytes CleanCollectionText(FileBytes bytes) {
    if (std::memchr(bytes.data(), '\0', bytes.size()) == nullptr)
        return bytes;
    const WideOrder order = Utf16OrderWithoutMark(bytes.view());
    if (order == WideOrder::None)
        return bytes;
    std::string marked = order == WideOrder::LittleEndian ? "\xFF\xFE" : "\xFE\xFF";
    marked.append(bytes.view());
    if (std::optional<std::string> converted = Utf16TextToUtf8(marked))
        return FileBytes(*converted);
    return bytes;
}

bool OnlyPadding(std::string_view text) {
    return text.find_first_not_of(std::string_view("\0\xFE\xFF", 3)) == std::string_view::npos;
}

} // namespace varnoth
