// app/core/chess_font.h: SChessFont, the chess font the user chose for boards and diagrams, and
// the table of the program's five chess fonts with their face names, files and letter maps.
#pragma once

#include "game/board_codes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace varnoth {

/// One of the program's chess fonts.
struct ChessFontFace {
    int number;           ///< the "Chess Font Type" that selects it
    const char* face;     ///< its face name
    const char* fileName; ///< its file in the program's Fonts folder
};

/// The face of font number: 0 Alpha, 1 Kelvadour, 2 Maya, 4 Motif, 3 and any other Merida.
const ChessFontFace& ChessFontFaceOf(int number);

/// Every chess font, the one of each number 0..4 at that index.
const ChessFontFace* ChessFontFaces();
inline constexpr int kChessFontCount = 5;

/// The character of strip cell 1..25 in font number's letter map (font 0 has its own knights
/// and bishops); 0 for cell 0 (the empty light square, paper only) and every other cell.
char ChessFontCharacter(int number, int cell);

/// The board as a text diagram in font number's characters, ten lines separated by "\r\n": a
/// top frame line, eight rows from the eighth rank down, each between a left and a right frame
/// character, and a bottom frame line. Font 0 frames with "1222222223", "4", "5" and
/// "6777777778", the others with "!\"\"\"\"\"\"\"\"#", "$", "%" and "/(((((((()". Squares take
/// the letters of the glyph strip's cells, an empty light square " " and an empty dark one "+".
std::string BuildFontDiagramText(int number, const Board& board);

/// The RTF character set under which a word processor reads the program's chess fonts: 0, as
/// their characters are mapped by Unicode (a symbol set, 2, would make it look them up
/// elsewhere and show other characters).
inline constexpr std::int32_t kChessFontCharset = 0;

/// The chess font in use: its number (the setting "Chess Font Type"), the character set of the
/// RTF font table and the face name.
struct SChessFont {
    std::int16_t number = 3;
    std::int32_t charset = kChessFontCharset;
    std::string faceName = "Chess Merida";

    /// Stores number, the character set and the face name of the table.
    void SetFont(int fontNumber);
};

} // namespace varnoth
