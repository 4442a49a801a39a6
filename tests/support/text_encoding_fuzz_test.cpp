// Fuzz driver for the text encodings of loaded and shown text: a UTF-16 file turned into UTF-8 on
// load (Utf16TextToUtf8), and stored bytes as the screens and the clipboard see them (TextAsUtf8,
// LinesAsUtf8, CharacterCut). With clang it is also built as the libFuzzer program
// text_encoding_fuzz; here it runs as a fixed-seed mutation loop over a few texts.
#include "support/text_encoding.h"
#include "tests/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnoth {
namespace {

// Valid UTF-8 text as UTF-16 of the given byte order, with its mark.
std::string AsUtf16(std::string_view text, bool little) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    const auto put = [&](std::uint32_t unit) {
        const auto high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        out += little ? low : high;
        out += little ? high : low;
    };
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i)
            code = code << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        if (code >= 0x10000) {
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            put(code);
        }
        at += length;
    }
    return out;
}

// Every conversion must give valid UTF-8; a UTF-16 text converted, written as UTF-16 again and
// converted must come out the same; a cut must fall within the text at a character's start.
std::string ReadOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::string> converted = Utf16TextToUtf8(bytes)) {
        if (!IsValidUtf8(*converted))
            return "a UTF-16 file converts to invalid UTF-8";
        for (const bool little : {true, false})
            if (Utf16TextToUtf8(AsUtf16(*converted, little)) != *converted)
                return "converted UTF-16 text does not convert back to itself";
    }
    const std::string shown = TextAsUtf8(bytes);
    if (!IsValidUtf8(shown) || !IsValidUtf8(LinesAsUtf8(bytes)))
        return "text shown as UTF-8 is not valid UTF-8";
    if (IsValidUtf8(bytes) && shown != bytes)
        return "valid UTF-8 text is changed for display";
    for (std::size_t limit = 0; limit <= size && limit < 64; ++limit) {
        const std::size_t cut = CharacterCut(bytes, limit);
        if (cut > limit || (IsValidUtf8(bytes) && !IsValidUtf8(bytes.substr(0, cut))))
            return "a cut at " + std::to_string(limit) + " splits a character or passes the limit";
    }
    return "";
}

} // namespace
} // namespace varnoth

#ifdef VARNOTH_LIBFUZZER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return varnoth::testing::ReportFuzzFault(varnoth::ReadOneInput(data, size));
}

#else

#include "tests/support/fuzz_seeds.h"

namespace varnoth {
namespace {

TEST(TextEncodingFuzz, MutatedTextsConvertToValidUtf8) {
    const auto bytes = [](std::string_view text) {
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    const std::string_view mixed =
        "[White \"M\xC3\xBCller\"]\n[Black \"J\xF6rg\"]\n1. e4 \xE2\x80\x94";
    const std::vector<std::vector<std::uint8_t>> seeds = {
        bytes(mixed),
        bytes(AsUtf16("[Event \"\xE2\x99\x94 \xF0\x9F\x98\x80\"]\r\n1. e4 e5", true)),
        bytes(AsUtf16("[White \"M\xC3\xBCller\"]", false)),
    };
    testing::RunMutations(seeds, 3000, [](const std::vector<std::uint8_t>& input) {
        return ReadOneInput(input.data(), input.size());
    });
}

} // namespace
} // namespace varnoth

#endif
