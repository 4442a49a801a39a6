// Tests of the text diagrams (SGridFrame::WriteDiagram, SGridFrame::WriteNodeDiagram) and of
// the chess-font square codes (GetGlyphIndex).
#include "game/fen.h"
#include "game/game_record.h"
#include "game/text_diagram.h"
#include "game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::Play;
using testing::TestModel;

// Puts lineBreak between the lines but not after the last one, so the ASCII cases below append the
// final "\r\n" themselves. An empty list gives an empty string.
std::string Join(std::initializer_list<const char*> lines, const char* lineBreak) {
    std::string text;
    for (const char* line : lines) {
        if (!text.empty())
            text += lineBreak;
        text += line;
    }
    return text;
}

// Writes the start position in each style and checks the exact text. Styles 1 and 4 give the same
// glyphs. Style 0 uses its own set, with a space opening every row after the top border.
TEST(WriteDiagram, StartPositionInEveryStyle) {
    TestModel model;
    SGridFrame game(model.app);
    const Board& start = model.app.startBoard;
    struct Case {
        const char* name;
        int style, prefix, rtf, reversed;
        std::string expected;
    };
    const std::string firstFont =
        Join({"1222222223", " 4tJnWlNjT5", " 4OoOoOoOo5", " 4 + + + +5", " 4+ + + + 5",
              " 4 + + + +5", " 4+ + + + 5", " 4pPpPpPpP5", " 4RhBqKbHr5", " 6777777778"},
             "\r\n");
    const std::string otherFonts =
        Join({"!\"\"\"\"\"\"\"\"#", "$tMvWlVmT%", "$OoOoOoOo%", "$ + + + +%", "$+ + + + %",
              "$ + + + +%", "$+ + + + %", "$pPpPpPpP%", "$RnBqKbNr%", "/(((((((()"},
             "\r\n");
    // Each case fixes style, prefix, RTF and reversed. The two reversed cases show the pieces
    // mirrored in file order as well as rank order.
    const std::vector<Case> cases = {
        {"font 0", 0, 0, 0, 0, firstFont},
        // The prefix belongs to PGN escape lines: the font styles never take it.
        {"font 0 with the prefix flag", 0, 1, 0, 0, firstFont},
        {"font 0 in RTF", 0, 0, 1, 0,
         Join({"1222222223", " 4tJnWlNjT5", " 4OoOoOoOo5", " 4 + + + +5", " 4+ + + + 5",
               " 4 + + + +5", " 4+ + + + 5", " 4pPpPpPpP5", " 4RhBqKbHr5", " 6777777778"},
              "\\par")},
        {"font 1", 1, 0, 0, 0, otherFonts},
        {"font 4", 4, 0, 0, 0, otherFonts},
        // Seen from Black: h1 comes first, on a light square.
        {"font 1 reversed", 1, 0, 0, 1,
         Join({"!\"\"\"\"\"\"\"\"#", "$rNbKqBnR%", "$PpPpPpPp%", "$ + + + +%", "$+ + + + %",
               "$ + + + +%", "$+ + + + %", "$oOoOoOoO%", "$TmVlWvMt%", "/(((((((()"},
              "\r\n")},
        {"ASCII with the escape prefix", 5, 1, 0, 0,
         Join({"%   -----------------", "%  | r n b q k b n r | ", "%  | p p p p p p p p | ",
               "%  |   -   -   -   - | ", "%  | -   -   -   -   | ", "%  |   -   -   -   - | ",
               "%  | -   -   -   -   | ", "%  | P P P P P P P P | ", "%  | R N B Q K B N R | ",
               "%   -----------------"},
              "\r\n") +
             "\r\n"},
        {"ASCII reversed", 5, 0, 0, 1,
         Join({" -----------------", "| R N B K Q B N R | ", "| P P P P P P P P | ",
               "|   -   -   -   - | ", "| -   -   -   -   | ", "|   -   -   -   - | ",
               "| -   -   -   -   | ", "| p p p p p p p p | ", "| r n b k q b n r | ",
               " -----------------"},
              "\r\n") +
             "\r\n"},
        // RTF breaks between the rows; the last CR LF of the ASCII style stays.
        {"ASCII in RTF", 5, 0, 1, 0,
         Join({" -----------------", "| r n b q k b n r | ", "| p p p p p p p p | ",
               "|   -   -   -   - | ", "| -   -   -   -   | ", "|   -   -   -   - | ",
               "| -   -   -   -   | ", "| P P P P P P P P | ", "| R N B Q K B N R | ",
               " -----------------"},
              "\\par") +
             "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from "before:" checks that WriteDiagram appends to the string it is given
        // rather than replacing it.
        std::string out = "before:";
        game.WriteDiagram(start, c.style, c.prefix, c.rtf, c.reversed, &out);
        EXPECT_EQ(out, "before:" + c.expected);
    }
}

TEST(WriteDiagram, AsciiLettersComeFromThePieceInitialsOfTheMoment) {
    TestModel model;
    SGridFrame game(model.app);
    Board board;
    FENToBoard("k7/8/8/8/8/8/8/1QRBNP1K", board);
    // The letters are taken from this setting at write time, in the order K Q R B N P. So for rank
    // 1 "1QRBNP1K", Q becomes D, R becomes T, B becomes L, N becomes S, P becomes B and K stays K.
    // Dark empty squares show "-".
    model.app.settings.pieceInitials = "KDTLSB";
    std::string out;
    game.WriteDiagram(board, 5, 0, 0, 0, &out);
    // The border " -----------------" ends with a CR LF at index 18, so searching from 20 cuts
    // after the first board row. The black king on a8 shows its initial in lower case.
    EXPECT_EQ(out.substr(0, out.find("\r\n", 20)), " -----------------\r\n| k -   -   -   - | ");
    EXPECT_NE(out.find("| - D T L S B - K | "), std::string::npos) << out;
}

TEST(WriteNodeDiagram, ShowsTheNodesPositionAsTheGameIsShown) {
    TestModel model;
    SGridFrame game(model.app);
    const NodeRef e4 = Play(game, "e2", "e4");
    // With the board flipped the rows run from h to a. The gap left by the e-pawn is therefore
    // fourth from the left on rank 2, and the same place holds the P on rank 4.
    game.flipped = 1;
    std::string out;
    game.WriteNodeDiagram(e4, 5, 0, 0, &out);
    EXPECT_NE(out.find("\r\n| P P P   P P P P | \r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\r\n| -   - P -   -   | \r\n"), std::string::npos) << out;
    Board expected;
    // Writing the diagram leaves the node's position in app.scratchBoard, so it must equal the
    // board that GetBoardAtNode builds.
    GetBoardAtNode(model.app, e4, expected);
    EXPECT_EQ(model.app.scratchBoard, expected);
}

TEST(GetGlyphIndex, CodesBySquareColourAndPiece) {
    struct Case {
        int row, column;
        std::uint8_t square;
        int code;
    };
    // Empty squares get 0 or 13 by the parity of row plus column: (0,0) gives 0 and (0,1) gives
    // 13. Colour bits with no piece, at (2,3), code like an empty odd square. Knight and bishop on
    // the same square differ by one.
    const Case cases[] = {
        {0, 0, 0, 0},
        {0, 1, 0, 13},
        {0, 0, kBlack | kKing, 1},
        {3, 4, kBlack | kPawn, 19},
        {7, 7, kWhite | kKing, 7},
        {7, 6, kWhite | kPawn, 25},
        {2, 2, kWhite | kKnight, 10},
        {2, 2, kWhite | kBishop, 11},
        {2, 3, kColourBits, 13}, // not a piece
    };
    // The square is widened to int, because a uint8_t would be streamed as a character.
    for (const Case& c : cases)
        EXPECT_EQ(GetGlyphIndex(c.row, c.column, c.square), c.code)
            << c.row << "," << c.column << " " << int{c.square};
}

} // namespace
} // namespace varnoth
