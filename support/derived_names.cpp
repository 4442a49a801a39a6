// support/derived_names.cpp: NameLimit, CutOnCharacter, TemporaryNamePrefix and UnsavedCopyName.
#include "support/derived_names.h"

#include "support/crc32.h"
#include "support/str_format.h"

#include <climits>
#include <unistd.h>

namespace varnoth {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Room for "~", eight hex digits.
constexpr std::size_t kHashBytes = 9;
// Room for "_" and a count of up to ten digits.
constexpr std::size_t kCountBytes = 11;

} // namespace

std::size_t NameLimit(const std::filesystem::path& folder) {
    const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
    const long limit = ::pathconf(where.c_str(), _PC_NAME_MAX);
    // pathconf returns -1 when it has no value; that case, and any value of NAME_MAX or more,
    // gives NAME_MAX.
    return limit > 0 && limit < NAME_MAX ? static_cast<std::size_t>(limit) : NAME_MAX;
}

std::string_view CutOnCharacter(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes)
        return text;
    // A character that the cut would split goes whole.
    std::size_t at = bytes;
    // text[at] is the first byte that is cut off. While it is a continuation byte, the cut moves
    // back to the character's lead byte. For "a" followed by C3 A9 and bytes = 2, text[2] is A9,
    // so the cut moves to 1 and the result is "a".
    while (at > 0 && IsContinuationByte(text[at]))
        --at;
    return text.substr(0, at);
}

std::string TemporaryNamePrefix(std::string_view name, std::size_t randomLength,
                                std::size_t limit) {
    const std::string_view before = ".";
    const std::string_view after = ".tmp-";
    // For example, name "a.txt" with randomLength 6 and limit 255 gives 1 + 5 + 5 + 6 = 17, so the
    // result is ".a.txt.tmp-".
    if (before.size() + name.size() + after.size() + randomLength <= limit)
        return std::string(before) + std::string(name) + std::string(after);
    std::uint32_t crc = 0;
    Crc32Buffer(name.data(), name.size(), &crc);
    // With randomLength 6, fixed is 1 + 9 + 5 + 6 = 21; for limit 255 this leaves room for 234
    // bytes of the name.
    const std::size_t fixed = before.size() + kHashBytes + after.size() + randomLength;
    // When limit is not above fixed, room is 0 and no part of the name is kept, only its hash.
    const std::size_t room = limit > fixed ? limit - fixed : 0;
    return std::string(before) + std::string(CutOnCharacter(name, room)) +
           strformat("~%08x", static_cast<unsigned>(crc)) + std::string(after);
}

std::string UnsavedCopyName(std::string_view name, std::string_view stamp, unsigned count,
                            std::size_t limit) {
    const std::string middle = " unsaved " + std::string(stamp);
    // A count of 0 or 1 adds no suffix.
    const std::string counted = count > 1 ? strformat("_%u", count) : std::string();
    // kCountBytes is reserved even when counted is empty, so copies with counts 1 and 2 cut the
    // name at the same byte.
    const std::size_t fixed = middle.size() + kCountBytes;
    std::size_t dot = name.rfind('.');
    // A leading dot, as in ".bashrc", a name with no dot, or an extension that leaves no room all
    // make the whole name the part to cut. For example "report.pdf" with stamp "1200" gives
    // "report unsaved 1200.pdf", or "report unsaved 1200_2.pdf" with count 2.
    if (dot == 0 || dot == std::string_view::npos || fixed + (name.size() - dot) >= limit)
        dot = name.size();
    const std::string_view extension = name.substr(dot);
    const std::size_t room =
        limit > fixed + extension.size() ? limit - fixed - extension.size() : 0;
    return std::string(CutOnCharacter(name.substr(0, dot), room)) + middle + counted +
           std::string(extension);
}

} // namespace varnoth
