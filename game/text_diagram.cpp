// game/text_diagram.cpp: eight-row text diagrams of a board, in the characters of the chess
// fonts or as ASCII (SGridFrame::WriteDiagram, SGridFrame::WriteNodeDiagram), and GetGlyphIndex.
#include "game/text_diagram.h"

#include "game/game_record.h"
#include "game/move_notation.h"

#include <cctype>
#include <string_view>

namespace varnoth {

namespace {

// The style number that selects plain ASCII output; style 0 selects the first font's map and
// frame, and every other style the other fonts' ones.
constexpr int kAsciiStyle = 5;

// Cell codes 0-25 index these; the characters after them are the frame's.
constexpr std::string_view kFirstFontMap = " lwtjnokqrhbp+LWTJNOKQRHBP12345678";
// Laid out like kFirstFontMap: a GetGlyphIndex code indexes it directly, so index 0 is the empty
// light square and 13 the empty dark one.
constexpr std::string_view kOtherFontsMap = " lwtmvokqrnbp+LWTMVOKQRNBP!\"#$%/()";

// The text written above the first row, before and after each row, and below the last row.
struct Frame {
    std::string_view top, left, right, bottom;
};
constexpr Frame kFirstFontFrame{"1222222223", " 4", "5", " 6777777778"};
constexpr Frame kOtherFontsFrame{"!\"\"\"\"\"\"\"\"#", "$", "%", "/(((((((()"};
constexpr Frame kAsciiFrame{" -----------------", "| ", "| ", " -----------------"};

// 0 for no piece, else 1-6: king, queen, rook, knight, bishop, pawn.
int KindOrder(std::uint8_t square) {
    // No colour bit means no piece. The kind bits are tested in a fixed order, so a byte with
    // several kind bits takes the first one that matches.
    if ((square & kColourBits) == 0)
        return 0;
    if (square & kKing)
        return 1;
    if (square & kQueen)
        return 2;
    if (square & kRook)
        return 3;
    if (square & kKnight)
        return 4;
    if (square & kBishop)
        return 5;
    if (square & kPawn)
        return 6;
    return 0;
}

// The "PieceInitials" letter of a piece (king, queen, rook, bishop, knight, pawn), 0 for none.
char InitialOf(const std::string& initials, std::uint8_t square) {
    // Maps KindOrder to a position in the initials string, which lists bishop before knight: a
    // knight (4) reads position 4 and a bishop (5) reads position 3.
    constexpr int kInitialIndex[] = {-1, 0, 1, 2, 4, 3, 5}; // by KindOrder
    const int index = kInitialIndex[KindOrder(square)];
    // An initials string too short for the piece gives 0, and the square is then drawn as empty.
    if (index < 0 || static_cast<std::size_t>(index) >= initials.size())
        return 0;
    return initials[static_cast<std::size_t>(index)];
}

} // namespace

int GetGlyphIndex(int row, int column, std::uint8_t square) {
    // Colouring goes by the drawn position, not the board index: row 0, column 1 is dark and adds
    // 13.
    const int dark = (row + column) % 2 != 0 ? 13 : 0;
    const int kind = KindOrder(square);
    if (kind == 0)
        return dark;
    // For example, a white knight on a dark square is 13 + 4 + 6 = 23.
    return dark + kind + ((square & kWhite) ? 6 : 0);
}

void SGridFrame::WriteDiagram(const Board& board, int style, int escapePrefix, int rtf,
                              int reversed, std::string* out) const {
    const bool ascii = style == kAsciiStyle;
    const Frame& frame = ascii ? kAsciiFrame : style == 0 ? kFirstFontFrame : kOtherFontsFrame;
    const std::string_view map = style == 0 ? kFirstFontMap : kOtherFontsMap;
    const std::string_view lineBreak = rtf ? "\\par" : "\r\n";
    // The "%  " prefix goes before every line, and only in ASCII output.
    const std::string_view prefix = ascii && escapePrefix ? "%  " : "";

    std::string& text = *out;
    text += prefix;
    text += frame.top;
    for (int row = 0; row < 8; ++row) {
        text += lineBreak;
        text += prefix;
        text += frame.left;
        for (int column = 0; column < 8; ++column) {
            // Reversed reads the board backwards, so the top-left cell shows square 63 (h1)
            // instead of 0 (a8).
            const int index = reversed ? 63 - (row * 8 + column) : row * 8 + column;
            const std::uint8_t square = board[static_cast<std::size_t>(index)];
            const int code = GetGlyphIndex(row, column, square);
            if (!ascii) {
                text += map[static_cast<std::size_t>(code)];
                continue;
            }
            // In ASCII, a white piece uses the settings' letter and a black piece its lower case.
            // An empty dark square is '-' and an empty light one a space. Every cell is followed
            // by a space.
            const char letter = InitialOf(app.settings.pieceInitials, square);
            if (letter == 0)
                text += code >= 13 ? '-' : ' ';
            else if (square & kWhite)
                text += letter;
            else
                text += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
            text += ' ';
        }
        text += frame.right;
    }
    text += lineBreak;
    text += prefix;
    text += frame.bottom;
    // Only ASCII output ends with a line break, and it is "\r\n" even when rtf is set.
    if (ascii)
        text += "\r\n";
}

void SGridFrame::WriteNodeDiagram(NodeRef node, int style, int escapePrefix, int rtf,
                                  std::string* out) const {
    if (node == kNoNode)
        return;
    // The board at node is rebuilt in the context's shared scratch board, so its previous content
    // is overwritten. The game's flipped state decides the orientation.
    GetBoardAtNode(app, node, app.scratchBoard);
    WriteDiagram(app.scratchBoard, style, escapePrefix, rtf, flipped, out);
}

} // namespace varnoth
