// UCI lines written in short algebraic notation: castling both ways, en passant, promotions
// with the user's letters, disambiguation by file, rank or both, checks, and lines that stop at
// the first move that does not fit the position.
#include "analysis/uci_san.h"
#include "game/fen.h"

#include <gtest/gtest.h>
#include <sstream>

namespace varnoth {
namespace {

// Splits the text on any whitespace, so repeated, leading or trailing blanks never yield an empty
// word; "e2e4  e7e5 " gives two words.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// One conversion case: what names it in failure messages, san is the expected text with a blank
// after every move, and moves is how many UCI words were written before the first that does not
// fit.
struct Case {
    const char* what;
    const char* fen; // placement and side
    const char* uci;
    const char* san;
    int moves;
};

// Only the placement before the first blank goes to FENToBoard; castling rights and the en passant
// square are not passed, so the converter must work them out from the board and the moves
// themselves.
SUciSan Convert(const Case& c, std::string_view initials = "KQRBN") {
    const std::string fen = c.fen;
    Board board{};
    FENToBoard(fen.substr(0, fen.find(' ')), board);
    // The placement holds no blanks, so " b" can only match the side field; anything else,
    // including a missing side, means White to move.
    const int side = fen.find(" b") != std::string::npos ? kBlack : kWhite;
    // initials give the king, queen, rook, bishop and knight letters in that order; the default
    // "KQRBN" writes English notation.
    return UciLineToSan(board, side, Words(c.uci), initials);
}

TEST(UciSan, WritesLinesThatFitThePosition) {
    const Case cases[] = {
        {"opening", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "e2e4 e7e5 g1f3 b8c6 f1b5",
         "e4 e5 Nf3 Nc6 Bb5 ", 5},
        {"castling both ways", "r3k2r/pppq1ppp/8/8/8/8/PPPQ1PPP/R3K2R w", "e1g1 e8c8", "O-O O-O-O ",
         2},
        {"queenside castling past a rook's attacked b-file square", "1r2k3/8/8/8/8/8/8/R3K3 w",
         "e1c1", "O-O-O ", 1},
        {"queenside then kingside", "r3k2r/pppq1ppp/8/8/8/8/PPPQ1PPP/R3K2R w", "e1c1 e8g8",
         "O-O-O O-O ", 2},
        {"castled rook on f1 beside the one on a1", "r3k2r/ppp2ppp/8/8/8/8/PPP2PPP/R3K2R w",
         "e1g1 e8c8 a1d1", "O-O O-O-O Rad1 ", 3},
        {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w", "e5d6", "exd6 ", 1},
        {"en passant by Black", "4k3/8/8/8/3Pp3/8/8/4K3 b", "e4d3", "exd3 ", 1},
        {"promotion", "8/4P1k1/8/8/8/8/8/4K3 w", "e7e8q", "e8=Q ", 1},
        {"promotion with check", "4k3/1P6/8/8/8/8/8/4K3 w", "b7b8q", "b8=Q+ ", 1},
        {"underpromotion capturing", "1r2k3/P7/8/8/8/8/8/4K3 w", "a7b8n", "axb8=N ", 1},
        {"Black promotes", "4k3/8/8/8/8/8/p7/4K3 b", "a2a1r", "a1=R+ ", 1},
        {"two rooks, by file", "4k3/8/8/8/8/8/8/R4RK1 w", "a1d1", "Rad1 ", 1},
        {"two knights on one file, by rank", "4k3/8/8/3N4/8/3N4/8/4K3 w", "d3f4", "N3f4 ", 1},
        {"three queens, by file and rank", "4k3/8/8/Q1Q5/8/Q7/8/4K3 w", "a3b4", "Qa3b4 ", 1},
        {"a blocked rook does not count", "7k/8/8/8/8/8/8/R2N1RK1 w", "f1e1", "Re1 ", 1},
        {"capture and check", "4k3/8/8/8/8/8/4r3/R3K3 w", "e1e2 e8d7 a1a7", "Kxe2 Kd7 Ra7+ ", 3},
        {"double push and pawn capture", "4k3/3p4/8/4P3/8/8/8/4K3 b", "d7d5 e5d6", "d5 exd6 ", 2},
    };
    // Both the text and the count are checked, with c.what naming the case that failed.
    for (const Case& c : cases) {
        const SUciSan result = Convert(c);
        EXPECT_EQ(result.san, c.san) << c.what;
        EXPECT_EQ(result.moves, c.moves) << c.what;
    }
}

TEST(UciSan, UsesTheUsersPieceLetters) {
    // Only the written text is checked here, so the expected san and moves of the case are left
    // empty.
    const Case c{"German letters", "4k3/4P3/8/8/8/8/8/R3K1N1 w", "g1f3 e8d7 e7e8q", "", 0};
    // With "KDTLS" the knight move g1f3 is written "Sf3" and the promotion e7e8q is written
    // "e8=D+", since the queen letter is D; the king stays K.
    const SUciSan result = Convert(c, "KDTLS");
    EXPECT_EQ(result.san, "Sf3 Kd7 e8=D+ ");
}

TEST(UciSan, StopsAtTheFirstMoveThatDoesNotFit) {
    // A line stops at its first bad word and keeps what came before: in "e2e4 e7e5 e4e5 g1f3" the
    // push e4e5 runs into the pawn on e5, so only "e4 e5 " and 2 moves remain, and g1f3 is not
    // looked at.
    const Case cases[] = {
        {"empty from square", "4k3/8/8/8/8/8/8/4K3 w", "e2e4", "", 0},
        {"piece of the side not to move", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "e7e5",
         "", 0},
        {"line turns illegal", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
         "e2e4 e7e5 e4e5 g1f3", "e4 e5 ", 2},
        {"own piece on target", "4k3/8/8/8/8/8/8/R3K2R w", "a1e1", "", 0},
        {"captures the king", "4k3/8/8/8/8/8/8/4RK2 w", "e1e8", "", 0},
        {"knight step", "4k3/8/8/8/8/8/8/1N2K3 w", "b1b3", "", 0},
        {"bishop through a piece", "4k3/8/8/8/8/2P5/8/B3K3 w", "a1e5", "", 0},
        {"pawn push onto a piece", "4k3/8/8/8/8/4p3/4P3/4K3 w", "e2e3", "", 0},
        {"pawn captures nothing", "4k3/8/8/8/8/8/4P3/4K3 w", "e2d3", "", 0},
        {"double push from the third rank", "4k3/8/8/8/8/4P3/8/4K3 w", "e3e5", "", 0},
        {"en passant with no pawn beside", "4k3/8/8/4P3/8/8/8/4K3 w", "e5d6", "", 0},
        {"pawn reaches the last rank unpromoted", "8/4P1k1/8/8/8/8/8/4K3 w", "e7e8", "", 0},
        {"promotion of a piece", "4k3/8/8/8/8/8/8/R3K3 w", "a1a8q", "", 0},
        {"promotion short of the last rank", "4k3/8/8/8/8/8/4P3/4K3 w", "e2e4q", "", 0},
        {"castling without the rook", "4k3/8/8/8/8/8/8/4K3 w", "e1g1", "", 0},
        {"castling through a piece", "4k3/8/8/8/8/8/8/RN2K3 w", "e1c1", "", 0},
        {"castling through an attacked square", "r3k2r/8/8/8/2b5/8/8/R3K2R w", "e1g1", "", 0},
        {"castling out of check", "r3k2r/8/8/8/1b6/8/8/R3K2R w", "e1c1", "", 0},
        {"Black castling through an attacked square", "r3k2r/8/8/8/8/8/8/R2QK2R b", "e8c8", "", 0},
        {"king steps back into check", "4k3/8/8/8/8/8/8/r3K3 w", "e1e2 e8e7 e2d1", "Ke2 Ke7 ", 2},
        {"pinned piece moves", "4k3/8/8/8/8/8/8/r2NK3 w", "d1c3", "", 0},
        {"king walks two squares", "4k3/8/8/8/8/8/8/4K3 w", "e1e3", "", 0},
    };
    // Same check as above: each rejected line must leave exactly the moves written before it.
    for (const Case& c : cases) {
        const SUciSan result = Convert(c);
        EXPECT_EQ(result.san, c.san) << c.what;
        EXPECT_EQ(result.moves, c.moves) << c.what;
    }
}

TEST(UciSan, KeepsTheUciWordsOfTheMovesWritten) {
    const Case c{"", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "e2e4 e7e5 e4e5", "", 0};
    // The uci field keeps only the words that were written, each followed by a blank; the rejected
    // e4e5 is dropped with its san.
    EXPECT_EQ(Convert(c).uci, "e2e4 e7e5 ");
}

} // namespace
} // namespace varnoth
