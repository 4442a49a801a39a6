// app/core/chess_font.cpp: the chess-font table and the letters of the glyph strip's cells.
#include "app/core/chess_font.h"

#include "game/text_diagram.h"

#include <array>

namespace varnoth {
namespace {

// The entry at each index carries that index as its number, which ChessFontFaces'
// index-equals-number rule depends on.
constexpr std::array<ChessFontFace, kChessFontCount> kFaces = {{
    {0, "Chess Alpha", "alpha.ttf"},
    {1, "Chess Kelvadour", "kelvadour.ttf"},
    {2, "Chess Maya", "maya.ttf"},
    {3, "Chess Merida", "merida.ttf"},
    {4, "Chess Motif", "motif.ttf"},
}};

// Cell codes 0..25: empty light square, black K Q R N B P, white K Q R N B P, then the same on a
// dark square.
constexpr std::string_view kFirstFontCells = " lwtjnokqrhbp+LWTJNOKQRHBP";
// Differs from kFirstFontCells only at cells 4, 5, 10, 17, 18 and 23.
constexpr std::string_view kOtherFontCells = " lwtmvokqrnbp+LWTMVOKQRNBP";

} // namespace

const ChessFontFace& ChessFontFaceOf(int number) {
    // Any number outside 0..4 falls back to index 3, the same face SChessFont starts with.
    return number >= 0 && number < kChessFontCount ? kFaces[static_cast<std::size_t>(number)]
                                                   : kFaces[3];
}

const ChessFontFace* ChessFontFaces() {
    return kFaces.data();
}

char ChessFontCharacter(int number, int cell) {
    // Cell 0 and cells past 25 give 0, although both strings have an entry at index 0.
    if (cell < 1 || cell > 25)
        return 0;
    return (number == 0 ? kFirstFontCells : kOtherFontCells)[static_cast<std::size_t>(cell)];
}

std::string BuildFontDiagramText(int number, const Board& board) {
    struct Frame {
        std::string_view top, left, right, bottom;
    };
    constexpr Frame kFirstFontFrame{"1222222223", "4", "5", "6777777778"};
    constexpr Frame kOtherFontsFrame{"!\"\"\"\"\"\"\"\"#", "$", "%", "/(((((((()"};
    const Frame& frame = number == 0 ? kFirstFontFrame : kOtherFontsFrame;
    const std::string_view cells = number == 0 ? kFirstFontCells : kOtherFontCells;

    // The frame's top line starts the text, and each row is preceded by "\r\n", so the text ends
    // with the bottom frame line and no line break.
    std::string text(frame.top);
    for (int row = 0; row < 8; ++row) {
        text += "\r\n";
        text += frame.left;
        for (int column = 0; column < 8; ++column) {
            // The board is read row by row, with row 0 forming the first text line under the top
            // frame.
            const std::uint8_t square = board[static_cast<std::size_t>(row * 8 + column)];
            text += cells[static_cast<std::size_t>(GetGlyphIndex(row, column, square))];
        }
        text += frame.right;
    }
    text += "\r\n";
    text += frame.bottom;
    return text;
}

void SChessFont::SetFont(int fontNumber) {
    const ChessFontFace& face = ChessFontFaceOf(fontNumber);
    // The number is stored as asked even when out of range, while the face falls back. Example:
    // SetFont(7) leaves number 7 with faceName "Chess Merida".
    number = static_cast<std::int16_t>(fontNumber);
    charset = kChessFontCharset;
    faceName = face.face;
}

} // namespace varnoth
