// support/font_details.h: SFontDetails, a storable font choice (face, size, bold, italic,
// underline) with its LOGFONT forms and its two display texts.
#pragma once

#include "support/byte_sink.h"
#include "support/log_font.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace varnoth {

class SFontDetails {
  public:
    virtual ~SFontDetails() = default;

    /// size = the record's height as given, bold = weight >= 700, italic, underline and face.
    void SetFromLogFont(const LOGFONT& font);
    /// A record that is zero but for: height = size, escapement and orientation 900 when
    /// vertical, weight 700 or 400, italic, underline, pitch and family 16, face.
    void ToLogFont(bool vertical, LOGFONT& font) const;
    /// As ToLogFont with height = size x multiplier / divisor rounded half up. A divisor of 0 or
    /// less leaves the size unscaled (rather than dividing by zero).
    void ToLogFontScaled(int divisor, int multiplier, bool vertical, LOGFONT& font) const;

    /// Differ in size, a style or the face (case counts).
    bool operator!=(const SFontDetails& other) const;
    bool operator==(const SFontDetails& other) const { return !(*this != other); }

    /// face, then "  + " and B, I, U for the styles set (when any), then "  ( %d )  ".
    std::string Describe() const;
    /// face, " ( %d )", then ", bold", ", italic", ", underline" for the styles set.
    std::string DescribeLong() const;

    /// Stores face (a length-prefixed string: one byte below 255, else 0xFF and a 16-bit length,
    /// else 0xFF 0xFFFF and a 32-bit length), size (16 bits) and bold, italic, underline as one
    /// byte each (0 or 1); numbers little-endian.
    void Store(ByteSink& out) const;
    /// Reads what Store wrote from bytes at *offset (moved past it). False, the object
    /// unchanged, when the bytes end early.
    bool Load(std::span<const std::uint8_t> bytes, std::size_t* offset);

    std::int16_t size = 0;
    std::int32_t bold = 0;
    std::int32_t italic = 0;
    std::int32_t underline = 0;
    std::string face;
};

} // namespace varnoth
