// Tests of font choices: display texts, LOGFONT forms, stored form, the layout measures of a
// font role, and the list of installed fonts.
#include "support/font_details.h"
#include "support/font_measures.h"
#include "support/font_names.h"

#include <gtest/gtest.h>

// fontconfig keeps its configuration, loaded on first use, for the life of the process; the
// leak checker is told so, and reports everything else.
extern "C" const char* __lsan_default_suppressions() {
    // The pattern matches any leak whose stack passes through that shared library.
    return "leak:libfontconfig.so\n";
}

namespace varnoth {
namespace {

// The size is narrowed to int16, so callers keep sizes within that range.
SFontDetails Details(const char* face, int size, bool bold, bool italic, bool underline) {
    SFontDetails details;
    details.face = face;
    details.size = static_cast<std::int16_t>(size);
    details.bold = bold;
    details.italic = italic;
    details.underline = underline;
    return details;
}

// Describe adds " + " and style letters only when a style is set. DescribeLong lists the styles as
// words after the size. Comparison is case-sensitive on the face, and underline alone is enough to
// make two choices differ.
TEST(SFontDetails, DescribesTheChoice) {
    EXPECT_EQ(Details("Arial", 10, true, true, false).Describe(), "Arial  + BI  ( 10 )  ");
    EXPECT_EQ(Details("Arial", 10, false, false, false).Describe(), "Arial  ( 10 )  ");
    EXPECT_EQ(Details("Courier New", 9, true, false, true).DescribeLong(),
              "Courier New ( 9 ), bold, underline");
    EXPECT_EQ(Details("Courier New", 9, false, true, false).DescribeLong(),
              "Courier New ( 9 ), italic");
    EXPECT_TRUE(Details("Arial", 10, 0, 0, 0) != Details("arial", 10, 0, 0, 0));
    EXPECT_FALSE(Details("Arial", 10, 1, 0, 0) != Details("Arial", 10, 1, 0, 0));
    EXPECT_TRUE(Details("Arial", 10, 1, 0, 0) != Details("Arial", 10, 1, 0, 1));
}

TEST(SFontDetails, LogFontForms) {
    LOGFONT font;
    // The size is scaled by 96/72, so 9 becomes 12. The true argument turns the text, giving
    // escapement and orientation 900 in tenths of a degree, and bold becomes weight 700.
    Details("DejaVu Sans", 9, true, false, true).ToLogFontScaled(72, 96, true, font);
    EXPECT_EQ(font.lfHeight, 12);
    EXPECT_EQ(font.lfEscapement, 900);
    EXPECT_EQ(font.lfOrientation, 900);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfUnderline, 1);
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_EQ(font.lfPitchAndFamily, 16);
    EXPECT_EQ(font.FaceName(), "DejaVu Sans");

    // Rounded half up; a divisor of 0 leaves the size as it is.
    Details("x", 3, 0, 0, 0).ToLogFontScaled(2, 1, false, font);
    // 3 × 1 / 2 = 1.5, which rounds half up to 2.
    EXPECT_EQ(font.lfHeight, 2);
    Details("x", 9, 0, 0, 0).ToLogFontScaled(0, 96, false, font);
    // With a divisor of 0, size 9 is kept. The same call also resets the weight to 400 and the
    // escapement to 0, because bold and the turn are off.
    EXPECT_EQ(font.lfHeight, 9);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfEscapement, 0);

    SFontDetails back;
    font.lfWeight = 699;
    font.lfItalic = 1;
    font.SetFaceName(std::string(40, 'f'));
    // The reverse conversion reads weight 699 as not bold. A 40-character face comes back cut to
    // 31 characters, and height 9 gives size 9.
    back.SetFromLogFont(font);
    EXPECT_EQ(back.face, std::string(31, 'f'));
    EXPECT_EQ(back.bold, 0);
    EXPECT_EQ(back.italic, 1);
    EXPECT_EQ(back.size, 9);
}

TEST(SFontDetails, StoresAndLoadsAndRefusesShortBytes) {
    // Face lengths 0, 11 and 300 cover both length forms. Below 255 the length takes one byte,
    // otherwise three, and five bytes follow for the rest; for example, 300 gives 300 + 3 + 5 =
    // 308 bytes.
    for (const std::size_t faceLength : {std::size_t{0}, std::size_t{11}, std::size_t{300}}) {
        SCOPED_TRACE(faceLength);
        // A negative size, -12, checks that the sign survives storing and loading.
        const SFontDetails original = Details("", -12, true, false, true);
        SFontDetails withFace = original;
        withFace.face = std::string(faceLength, 'F');
        MemorySink sink;
        withFace.Store(sink);
        EXPECT_EQ(sink.bytes.size(), faceLength + (faceLength < 255 ? 1 : 3) + 5);
        const std::span<const std::uint8_t> bytes(
            reinterpret_cast<const std::uint8_t*>(sink.bytes.data()), sink.bytes.size());
        SFontDetails loaded;
        std::size_t offset = 0;
        ASSERT_TRUE(loaded.Load(bytes, &offset));
        EXPECT_EQ(offset, bytes.size());
        EXPECT_TRUE(loaded == withFace);
        // Every shorter prefix, the empty one included, must fail. The offset must stay at 0 and
        // the target must be left unchanged, so a failed load changes nothing.
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            SFontDetails partial = Details("kept", 1, 0, 0, 0);
            std::size_t at = 0;
            EXPECT_FALSE(partial.Load(bytes.first(cut), &at));
            EXPECT_EQ(at, 0u);
            EXPECT_EQ(partial.face, "kept");
        }
    }
}

TEST(FontMeasures, IndentAndLineHeight) {
    // With the last value false, the indent is the third value, 7. With it true, the second value
    // is added: 7 + 3 = 10.
    EXPECT_EQ(MeasuresOf({16, 3, 7, false}).indentWidth, 7);
    EXPECT_EQ(MeasuresOf({16, 3, 7, true}).indentWidth, 10);
    // The line height stays 16 when the second value is 3 but becomes 17 when it is 4. The average
    // width stays the third value in both cases.
    EXPECT_EQ(MeasuresOf({16, 3, 7, true}).lineHeight, 16);
    EXPECT_EQ(MeasuresOf({16, 4, 7, true}).lineHeight, 17);
    EXPECT_EQ(MeasuresOf({16, 4, 7, true}).averageWidth, 7);
}

TEST(FontMeasures, ScalingToAnotherDevice) {
    LOGFONT source;
    source.lfHeight = -13;
    source.lfWidth = 5;
    source.lfWeight = 400;
    // The ratio 600/96 is 6.25, so the height is -13 × 6.25 = -81.25 and the width is 5 × 6.25 =
    // 31.25, both truncated. In this call the 2.0 factor does not show in the numbers.
    const LOGFONT printer = ScaleLogFont(source, {600, 600}, {96, 96}, true, false, false, 2.0);
    EXPECT_EQ(printer.lfHeight, -81); // 6.25 x -13, truncated toward zero
    EXPECT_EQ(printer.lfWidth, 31);
    EXPECT_EQ(printer.lfWeight, 700);
    // The height follows 192/96 and the factor 1.5: -13 × 2 × 1.5 = -39. The width follows 96/96 ×
    // 1.5, so 7.5 is truncated to 7.
    const LOGFONT scaled = ScaleLogFont(source, {96, 192}, {96, 96}, false, true, true, 1.5);
    EXPECT_EQ(scaled.lfHeight, -39);
    EXPECT_EQ(scaled.lfWidth, 7);
    EXPECT_EQ(scaled.lfItalic, 1);
    EXPECT_EQ(scaled.lfWeight, 400);
}

// This test depends on the machine's installed fonts: DejaVu Sans must be present. The lookup is
// case-sensitive, and no listed name may begin with '@'.
TEST(SFontNameList, ListsTheInstalledFamilies) {
    const SFontNameList list;
    EXPECT_TRUE(list.Contains("DejaVu Sans"));
    EXPECT_FALSE(list.Contains("dejavu sans"));
    for (const std::string& name : list.Names())
        EXPECT_NE(name.front(), '@');
}

} // namespace
} // namespace varnoth
