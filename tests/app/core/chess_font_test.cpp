// Tests of the chess-font table and of the font files made at build time: every letter a board
// or diagram uses is in each file, and each glyph fills its square cell.
#include "app/core/chess_font.h"
#include "support/glyph_font.h"

#include <gtest/gtest.h>
#include <string>

namespace varnoth {
namespace {

const std::filesystem::path kFonts = VARNOTH_CHESS_FONTS;

TEST(SChessFont, SetFontChoosesFaceByNumber) {
    struct Case {
        int number;
        const char* face;
        const char* file;
    };
    const Case cases[] = {
        {0, "Chess Alpha", "alpha.ttf"},    {1, "Chess Kelvadour", "kelvadour.ttf"},
        {2, "Chess Maya", "maya.ttf"},      {3, "Chess Merida", "merida.ttf"},
        {4, "Chess Motif", "motif.ttf"},    {5, "Chess Merida", "merida.ttf"},
        {-1, "Chess Merida", "merida.ttf"}, {32767, "Chess Merida", "merida.ttf"},
    };
    for (const Case& c : cases) {
        SChessFont font;
        font.SetFont(c.number);
        EXPECT_EQ(font.number, c.number);
        EXPECT_EQ(font.faceName, c.face) << c.number;
        EXPECT_EQ(font.charset, kChessFontCharset);
        EXPECT_STREQ(ChessFontFaceOf(c.number).fileName, c.file) << c.number;
    }
}

TEST(SChessFont, FontZeroDiffersInKnightsAndBishopsOnly) {
    // Cells: 4 black knight, 5 black bishop, 10 white knight, 11 white bishop, + 13 when dark.
    struct Case {
        int cell;
        char font0;
        char others;
    };
    const Case cases[] = {{4, 'j', 'm'},  {5, 'n', 'v'},  {10, 'h', 'n'}, {11, 'b', 'b'},
                          {17, 'J', 'M'}, {18, 'N', 'V'}, {23, 'H', 'N'}, {24, 'B', 'B'},
                          {1, 'l', 'l'},  {13, '+', '+'}, {25, 'P', 'P'}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ChessFontCharacter(0, c.cell), c.font0) << c.cell;
        for (int number : {1, 2, 3, 4, 9})
            EXPECT_EQ(ChessFontCharacter(number, c.cell), c.others) << c.cell << " " << number;
    }
    EXPECT_EQ(ChessFontCharacter(3, 26), 0);
}

TEST(ChessFontFiles, EveryFontHoldsItsLettersInSquareCells) {
    for (int number = 0; number < kChessFontCount; ++number) {
        const ChessFontFace& face = ChessFontFaces()[number];
        SCOPED_TRACE(face.fileName);
        auto font = GlyphFont::Open(kFonts / face.fileName, 40);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->ascent() + font->descent(), 40);
        const std::string frame = number == 0 ? "12345678" : "!\"#$%/()";
        std::string letters = frame + " ";
        for (int cell = 1; cell <= 25; ++cell)
            letters += ChessFontCharacter(number, cell);
        for (const char c : letters) {
            EXPECT_TRUE(font->HasGlyph(static_cast<char32_t>(c))) << c;
            EXPECT_EQ(font->TextWidth(std::string(1, c)), 40) << c;
        }
    }
}

} // namespace
} // namespace varnoth
