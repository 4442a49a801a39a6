// game/rtf_text.cpp: escaping of text for the RTF document (AppendRtfText, RtfText).
#include "game/rtf_text.h"

#include "support/str_format.h"
#include "support/text_encoding.h"

#include <array>
#include <cstdint>

namespace varnoth {

namespace {

struct AssessmentSign {
    std::string_view text;
    std::string_view rtf;
};

// The longer signs first: " =" alone is not an assessment sign here.
constexpr std::array<AssessmentSign, 4> kAssessmentSigns{{
    {" +/-", " \\u177?"},   // U+00B1 plus-minus: White is winning
    {" -/+", " \\u8723?"},  // U+2213 minus-plus: Black is winning
    {" +/=", " \\u10866?"}, // U+2A72 plus above equals: White is slightly better
    {" =/+", " \\u10865?"}, // U+2A71 equals above plus: Black is slightly better
}};

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The "\tab" control word at the start of text (not the start of a longer word).
bool StartsWithTab(std::string_view text) {
    return text.starts_with("\\tab") && (text.size() == 4 || !IsAsciiLetter(text[4]));
}

void AppendUnit(std::string& out, std::uint32_t unit) {
    // RTF takes the UTF-16 unit as a signed 16-bit number.
    const int value = unit > 0x7FFF ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
    out += strformat("\\u%d?", value);
}

// Appends the code point that starts at text[*i] (valid UTF-8, lead byte >= 0x80) and moves *i
// past it.
void AppendCodePoint(std::string& out, std::string_view text, std::size_t* i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(*i);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    std::uint32_t point = lead & (length == 4 ? 0x07 : length == 3 ? 0x0F : 0x1F);
    for (std::size_t k = 1; k < length && *i + k < text.size(); ++k)
        point = (point << 6) | (byte(*i + k) & 0x3F);
    *i += length;
    if (point > 0xFFFF) {
        point -= 0x10000;
        AppendUnit(out, 0xD800 + (point >> 10));
        AppendUnit(out, 0xDC00 + (point & 0x3FF));
    } else {
        AppendUnit(out, point);
    }
}

bool HasNonAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<std::uint8_t>(c) >= 0x80)
            return true;
    return false;
}

} // namespace

void AppendRtfText(std::string& out, std::string_view stored, bool moveText) {
    std::string decoded;
    std::string_view text = stored;
    if (HasNonAscii(stored)) {
        decoded = TextAsUtf8(stored);
        text = decoded;
    }
    out.reserve(out.size() + text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        if (moveText) {
            if (StartsWithTab(rest)) {
                out += "\\tab";
                i += 4;
                continue;
            }
            bool mapped = false;
            for (const AssessmentSign& sign : kAssessmentSigns) {
                if (rest.starts_with(sign.text)) {
                    out += sign.rtf;
                    i += sign.text.size();
                    mapped = true;
                    break;
                }
            }
            if (mapped)
                continue;
        }
        const char c = text[i];
        if (static_cast<std::uint8_t>(c) >= 0x80) {
            AppendCodePoint(out, text, &i);
            continue;
        }
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        out += c;
        ++i;
    }
}

std::string RtfText(std::string_view text) {
    std::string out;
    AppendRtfText(out, text, false);
    return out;
}

} // namespace varnoth
