// support/log_font.h: LOGFONT, the description of a font as the settings and the font roles keep
// it: 60 bytes, five 32-bit measures, eight 8-bit fields and a 32-byte face name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnoth {

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

struct LOGFONT {
    std::int32_t lfHeight = 0; // pixels: below 0 the character height, above 0 the cell height
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;  // tenths of a degree
    std::int32_t lfOrientation = 0; // tenths of a degree
    std::int32_t lfWeight = 0;      // 400 normal, 700 bold
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    std::array<char, 32> lfFaceName{}; // NUL-terminated, at most 31 bytes

    /// The face name up to its NUL.
    std::string_view FaceName() const {
        const std::string_view all(lfFaceName.data(), lfFaceName.size());
        return all.substr(0, all.find('\0'));
    }
    /// Sets the face name, cut to 31 bytes (never inside a UTF-8 character).
    void SetFaceName(std::string_view face);
};
static_assert(sizeof(LOGFONT) == 60);

} // namespace varnoth
