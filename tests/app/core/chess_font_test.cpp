// Tests of the chess-font table and of the font files made at build time: every letter a board
// or diagram uses is in each file, and each glyph fills its square cell.
#include "app/core/chess_font.h"
#include "game/fen.h"
#include "support/glyph_font.h"

#include <gtest/gtest.h>
#include <string>

namespace varnoth {
namespace {

// Folder the font files are opened from, fixed at build time by VARNOTH_CHESS_FONTS; each face's
// fileName is joined to it.
const std::filesystem::path kFonts = VARNOTH_CHESS_FONTS;

// Numbers 0 to 4 each pick their own face, while 5, -1 and 32767 all fall to the Merida face that
// 3 also uses, yet the number is still stored exactly as given.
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
        // ChessFontFaceOf follows the same fallback for the file name as SetFont does for the face
        // name.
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
    // Cells 11 and 24 give the same letter in every font, as do 1, 13 and 25; cell 0 gives 0
    // whatever the font.
    const Case cases[] = {{4, 'j', 'm'},  {5, 'n', 'v'},  {10, 'h', 'n'}, {11, 'b', 'b'},
                          {17, 'J', 'M'}, {18, 'N', 'V'}, {23, 'H', 'N'}, {24, 'B', 'B'},
                          {1, 'l', 'l'},  {13, '+', '+'}, {25, 'P', 'P'}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ChessFontCharacter(0, c.cell), c.font0) << c.cell;
        // Number 9 lies past the faces and still gets the same letters as fonts 1 to 4.
        for (int number : {1, 2, 3, 4, 9})
            EXPECT_EQ(ChessFontCharacter(number, c.cell), c.others) << c.cell << " " << number;
    }
    // Cell 26 lies past the table and gives 0, like cell 0.
    EXPECT_EQ(ChessFontCharacter(3, 26), 0);
}

TEST(BuildFontDiagramText, FramesAndSquaresInEachFontsLetters) {
    struct Case {
        const char* fen;
        int number;
        const char* text;
    };
    const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    // Black knights and bishops on light squares, a white knight on a light and a white bishop
    // on a dark square, where the first font's letters differ from the others'.
    const char* composed = "n1b5/1N2B3/8/3k4/8/8/6b1/5n1K w - - 0 1";
    // Each expected text is ten rows joined by CR LF with no break after the last: a top frame
    // row, eight board rows between side frame letters, and a bottom frame row.
    const Case cases[] = {
        {start, 0,
         "1222222223\r\n4tJnWlNjT5\r\n4OoOoOoOo5\r\n4 + + + +5\r\n4+ + + + 5\r\n"
         "4 + + + +5\r\n4+ + + + 5\r\n4pPpPpPpP5\r\n4RhBqKbHr5\r\n6777777778"},
        {start, 3,
         "!\"\"\"\"\"\"\"\"#\r\n$tMvWlVmT%\r\n$OoOoOoOo%\r\n$ + + + +%\r\n$+ + + + %\r\n"
         "$ + + + +%\r\n$+ + + + %\r\n$pPpPpPpP%\r\n$RnBqKbNr%\r\n/(((((((()"},
        {composed, 0,
         "1222222223\r\n4j+n+ + +5\r\n4+h+ B + 5\r\n4 + + + +5\r\n4+ +l+ + 5\r\n"
         "4 + + + +5\r\n4+ + + + 5\r\n4 + + +n+5\r\n4+ + +j+k5\r\n6777777778"},
        {composed, 1,
         "!\"\"\"\"\"\"\"\"#\r\n$m+v+ + +%\r\n$+n+ B + %\r\n$ + + + +%\r\n$+ +l+ + %\r\n"
         "$ + + + +%\r\n$+ + + + %\r\n$ + + +v+%\r\n$+ + +m+k%\r\n/(((((((()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fen << " font " << c.number);
        // The board is zeroed first so FENToBoard fills a clean board for each case.
        Board board{};
        FENToBoard(c.fen, board);
        EXPECT_EQ(BuildFontDiagramText(c.number, board), c.text);
    }
}

TEST(ChessFontFiles, EveryFontHoldsItsLettersInSquareCells) {
    for (int number = 0; number < kChessFontCount; ++number) {
        const ChessFontFace& face = ChessFontFaces()[number];
        SCOPED_TRACE(face.fileName);
        // Opened at 40 pixels; ascent plus descent must come to exactly 40 so that, with the
        // 40-pixel widths checked below, every glyph cell is square.
        auto font = GlyphFont::Open(kFonts / face.fileName, 40);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->ascent() + font->descent(), 40);
        // Font 0 draws its frame with digits, every other font with punctuation, as the diagram
        // texts above show.
        const std::string frame = number == 0 ? "12345678" : "!\"#$%/()";
        std::string letters = frame + " ";
        // Only cells 1 to 25, since cell 0 and cell 26 give 0 and would add a NUL letter.
        for (int cell = 1; cell <= 25; ++cell)
            letters += ChessFontCharacter(number, cell);
        for (const char c : letters) {
            EXPECT_TRUE(font->HasGlyph(static_cast<char32_t>(c))) << c;
            // Every letter, the space included, must be as wide as the cell is high.
            EXPECT_EQ(font->TextWidth(std::string(1, c)), 40) << c;
        }
    }
}

} // namespace
} // namespace varnoth
