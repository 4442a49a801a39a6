// support/font_details.cpp: SFontDetails.
#include "support/font_details.h"

#include "support/str_format.h"

#include <limits>

namespace varnoth {
namespace {

constexpr std::uint8_t kPitchAndFamily = 16;

// Reads little-endian numbers and raw text from a byte span at a cursor; each read first checks
// that enough bytes remain and, when they do not, leaves the cursor where it was.
class Reader {
  public:
    Reader(std::span<const std::uint8_t> bytes, std::size_t at) : bytes_(bytes), at_(at) {}
    bool Take(std::size_t count, std::uint64_t& value) {
        // Testing size - at_ < count rather than at_ + count > size keeps a huge count from
        // overflowing the sum.
        if (at_ > bytes_.size() || bytes_.size() - at_ < count)
            return false;
        value = 0;
        for (std::size_t i = 0; i < count; ++i)
            value |= static_cast<std::uint64_t>(bytes_[at_ + i]) << (8 * i);
        at_ += count;
        return true;
    }
    bool Text(std::size_t count, std::string& text) {
        if (at_ > bytes_.size() || bytes_.size() - at_ < count)
            return false;
        text.assign(reinterpret_cast<const char*>(bytes_.data() + at_), count);
        at_ += count;
        return true;
    }
    std::size_t At() const { return at_; }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_;
};

// Writes the low count bytes of value, lowest first; count may be at most 8, the buffer's size.
void Put(ByteSink& out, std::uint64_t value, int count) {
    char bytes[8];
    for (int i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(value >> (8 * i));
    out.Write(bytes, static_cast<std::size_t>(count));
}

} // namespace

void SFontDetails::SetFromLogFont(const LOGFONT& font) {
    size = static_cast<std::int16_t>(font.lfHeight);
    // FW_BOLD is 700, so a weight of 600 gives not bold, while 700 and 900 give bold.
    bold = font.lfWeight >= FW_BOLD;
    italic = font.lfItalic;
    underline = font.lfUnderline;
    face = std::string(font.FaceName());
}

void SFontDetails::ToLogFont(bool vertical, LOGFONT& font) const {
    font = LOGFONT{};
    font.lfHeight = size;
    // Escapement and orientation are in tenths of a degree, so 900 turns the text a quarter turn.
    font.lfEscapement = font.lfOrientation = vertical ? 900 : 0;
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = italic != 0;
    font.lfUnderline = underline != 0;
    font.lfPitchAndFamily = kPitchAndFamily;
    font.SetFaceName(face);
}

void SFontDetails::ToLogFontScaled(int divisor, int multiplier, bool vertical,
                                   LOGFONT& font) const {
    ToLogFont(vertical, font);
    if (divisor > 0) {
        // Adding divisor before dividing by 2 x divisor rounds half up: size 10, multiplier 96,
        // divisor 72 gives (72 + 1920) / 144 = 13. Computing in long long keeps 2 x multiplier x
        // size from overflowing int.
        const long long scaled =
            (divisor + 2LL * multiplier * size) / (2LL * divisor); // rounded half up
        font.lfHeight = static_cast<std::int32_t>(scaled);
    }
}

bool SFontDetails::operator!=(const SFontDetails& other) const {
    return size != other.size || bold != other.bold || italic != other.italic ||
           underline != other.underline || face != other.face;
}

std::string SFontDetails::Describe() const {
    std::string text = face;
    if (bold || italic || underline) {
        text += "  + ";
        if (bold)
            text += 'B';
        if (italic)
            text += 'I';
        if (underline)
            text += 'U';
    }
    return text + strformat("  ( %d )  ", size);
}

std::string SFontDetails::DescribeLong() const {
    std::string text = face + strformat(" ( %d )", size);
    if (bold)
        text += ", bold";
    if (italic)
        text += ", italic";
    if (underline)
        text += ", underline";
    return text;
}

void SFontDetails::Store(ByteSink& out) const {
    const std::size_t length = face.size();
    // A length of 255 already takes the longer form, so a lone 0xFF byte always acts as a marker;
    // a length of 300 is written FF 2C 01.
    if (length < 0xFF) {
        Put(out, length, 1);
    } else if (length < 0xFFFE) {
        Put(out, 0xFF, 1);
        Put(out, length, 2);
    } else {
        // From 0xFFFE up, the 16-bit field holds 0xFFFF as a second marker and the true length
        // follows in 32 bits.
        Put(out, 0xFF, 1);
        Put(out, 0xFFFF, 2);
        Put(out, length, 4);
    }
    out.Write(face.data(), length);
    // The signed size is stored as its 16-bit pattern, and Load reverses the casts, so -12 comes
    // back as -12.
    Put(out, static_cast<std::uint16_t>(size), 2);
    Put(out, bold ? 1 : 0, 1);
    Put(out, italic ? 1 : 0, 1);
    Put(out, underline ? 1 : 0, 1);
}

bool SFontDetails::Load(std::span<const std::uint8_t> bytes, std::size_t* offset) {
    Reader in(bytes, *offset);
    std::uint64_t length = 0;
    if (!in.Take(1, length))
        return false;
    if (length == 0xFF && (!in.Take(2, length) || (length == 0xFFFF && !in.Take(4, length))))
        return false;
    std::string text;
    std::uint64_t newSize = 0, newBold = 0, newItalic = 0, newUnderline = 0;
    if (!in.Text(static_cast<std::size_t>(length), text) || !in.Take(2, newSize) ||
        !in.Take(1, newBold) || !in.Take(1, newItalic) || !in.Take(1, newUnderline))
        return false;
    // Fields are assigned only after every read has succeeded, which leaves the object and *offset
    // untouched on failure.
    face = std::move(text);
    size = static_cast<std::int16_t>(static_cast<std::uint16_t>(newSize));
    bold = newBold != 0;
    italic = newItalic != 0;
    underline = newUnderline != 0;
    *offset = in.At();
    return true;
}

} // namespace varnoth
