// app/core/chess_font.cpp: the chess-font table and the letters of the glyph strip's cells.
#include "app/core/chess_font.h"

#include <array>

namespace varnoth {
namespace {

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
constexpr std::string_view kOtherFontCells = " lwtmvokqrnbp+LWTMVOKQRNBP";

} // namespace

const ChessFontFace& ChessFontFaceOf(int number) {
    return number >= 0 && number < kChessFontCount ? kFaces[static_cast<std::size_t>(number)]
                                                   : kFaces[3];
}

const ChessFontFace* ChessFontFaces() {
    return kFaces.data();
}

char ChessFontCharacter(int number, int cell) {
    if (cell < 1 || cell > 25)
        return 0;
    return (number == 0 ? kFirstFontCells : kOtherFontCells)[static_cast<std::size_t>(cell)];
}

void SChessFont::SetFont(int fontNumber) {
    const ChessFontFace& face = ChessFontFaceOf(fontNumber);
    number = static_cast<std::int16_t>(fontNumber);
    charset = kChessFontCharset;
    faceName = face.face;
}

} // namespace varnoth
