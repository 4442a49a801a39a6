// support/text_encoding.cpp: UTF-8 validation, Windows-1252 and UTF-16 decoding and
// character-safe cuts.
#include "support/text_encoding.h"

#include <cstdint>

namespace varnoth {

namespace {

// Code points of Windows-1252 bytes 0x80-0x9F; 0 marks the five undefined bytes.
constexpr std::uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Encodes one code point in 1 to 4 bytes chosen by its range; U+20AC, below 0x10000, becomes E2 82
// AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Stands in for a UTF-16 surrogate without its partner and for an odd last byte.
constexpr std::uint32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

// Each lead byte fixes the sequence length and the allowed range of the second byte; the bytes
// after the second need only be continuation bytes.
bool IsValidUtf8(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
        // Leads 0x80-0xC1 and 0xF5-0xFF reach the final else: stray continuations, overlong
        // two-byte forms and values past U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // overlong
            else if (lead == 0xED)
                high = 0x9F; // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90; // overlong
            else if (lead == 0xF4)
                high = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        // Checked before any byte after the lead is read, so a sequence cut off at the end never
        // reads past the view.
        if (n - i < length)
            return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        // The narrowed ranges reject E0 80 80 as overlong and ED A0 80 as the surrogate U+D800.
        if (second < low || second > high)
            return false;
        for (std::size_t k = 2; k < length; ++k) {
            if (!IsContinuation(static_cast<unsigned char>(text[i + k])))
                return false;
        }
        i += length;
    }
    return true;
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    // High bytes grow to two or three bytes each, so half again the length is reserved.
    out.reserve(text.size() + text.size() / 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A zero entry falls to the else, so the undefined bytes are written as the control
        // characters of the same number, as bytes 0xA0-0xFF are written as the code points of the
        // same number.
        if (byte >= 0x80 && byte <= 0x9F && kHighControls[byte - 0x80] != 0)
            AppendUtf8(out, kHighControls[byte - 0x80]);
        else
            AppendUtf8(out, byte);
    }
    return out;
}

std::string TextAsUtf8(std::string_view text) {
    return IsValidUtf8(text) ? std::string(text) : Windows1252ToUtf8(text);
}

// Each line is tested with its LF; "caf\xC3\xA9\ncaf\xE9" keeps its first line and converts the
// second, both ending as "café".
std::string LinesAsUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(0, length);
        if (IsValidUtf8(line))
            out += line;
        else
            out += Windows1252ToUtf8(line);
        text.remove_prefix(length);
    }
    return out;
}

// No mark, or fewer than two bytes, means the bytes are not treated as UTF-16 at all.
std::optional<std::string> Utf16TextToUtf8(std::string_view bytes) {
    if (bytes.size() < 2)
        return std::nullopt;
    const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
    bool little;
    if (b0 == 0xFF && b1 == 0xFE)
        little = true;
    else if (b0 == 0xFE && b1 == 0xFF)
        little = false;
    else
        return std::nullopt;
    const auto unitAt = [&](std::size_t at) -> std::uint32_t {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        // Little-endian bytes 41 00 give unit 0x0041; big-endian 00 41 give the same.
        return little ? first | second << 8 : first << 8 | second;
    };
    std::string out;
    out.reserve(bytes.size() / 2 * 3);
    std::size_t at = 2;
    // The loop runs while two bytes remain; a high surrogate takes its partner only when four
    // bytes remain.
    for (; bytes.size() - at >= 2; at += 2) {
        const std::uint32_t unit = unitAt(at);
        if (unit >= 0xD800 && unit <= 0xDBFF && bytes.size() - at >= 4) {
            const std::uint32_t low = unitAt(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                // Together with the loop's own step this moves past both units of the pair.
                at += 2;
                continue;
            }
        }
        AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
    }
    // Only an odd length can leave one byte here.
    if (at < bytes.size())
        AppendUtf8(out, kReplacement);
    return out;
}

// "aé" is 61 C3 A9; with limit 2, byte 2 is a continuation byte, so the cut moves back to 1 and é
// stays whole.
std::size_t CharacterCut(std::string_view text, std::size_t limit) {
    if (limit >= text.size())
        return text.size();
    // Text that is not UTF-8 is shown as Windows-1252, one byte per character, so any position is
    // a character boundary.
    if (!IsValidUtf8(text))
        return limit;
    std::size_t cut = limit;
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(text[cut])))
        --cut;
    return cut;
}

} // namespace varnoth
