// Tests of IsCheckmate and IsStalemate, and of the pattern tests the move rules build on.
#include "game/fen.h"
#include "game/mate_tests.h"
#include "game_builder.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::BoardOf;
using testing::Sq;

struct MateCase {
    const char* name;
    const char* fen;
    int checkmate;
    int stalemate; // no legal move (whether in check or not)
};

constexpr MateCase kMates[] = {
    {"start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0, 0},
    {"fool's mate", "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", 1, 1},
    {"back-rank mate", "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", 1, 1},
    {"back-rank check met by interposing", "R5k1/5ppp/2b5/8/8/8/8/6K1 b - - 0 1", 0, 0},
    {"knight check, checker taken by a free knight", "k7/8/8/8/4N3/7p/5n1P/6RK w - - 0 1", 0, 0},
    {"knight check, the capturing knight is pinned", "k7/1b6/8/8/4N3/7p/5n1P/6RK w - - 0 1", 1, 1},
    {"double check, one checker could be taken", "k7/8/8/8/8/3Q4/PPn5/K3r3 w - - 0 1", 1, 1},
    {"queen stalemate", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 0, 1},
    {"king boxed in, knight free", "7k/5Q2/6K1/8/8/8/8/n7 b - - 0 1", 0, 0},
    {"king boxed in, rook free along its rank", "r6k/p4Q2/P5K1/8/8/8/8/8 b - - 0 1", 0, 0},
    // A pinned piece may still move along the line of its pin.
    {"bishop pinned on a diagonal can move along it", "8/8/8/8/1n1b4/8/1Bk5/K7 w - - 0 1", 0, 0},
    {"pawn pinned on a file can advance", "k2rrr2/8/8/8/8/8/4P3/4K3 w - - 0 1", 0, 0},
    {"pawn pinned on a file and blocked", "k2rrr2/8/8/8/8/4p3/4P3/4K3 w - - 0 1", 0, 1},
    {"bishop pinned on a file cannot move", "r7/8/8/8/8/8/B7/K1k5 w - - 0 1", 0, 1},
    // En passant answers a check only when it removes the checking pawn.
    {"en passant does not answer a rook's check", "1r6/8/8/5Pp1/8/k7/8/K6r w - g6 0 2", 1, 1},
    {"en passant takes the checking pawn", "k3r3/8/8/4pPP1/4PKP1/4PPP1/8/8 w - e6 0 2", 0, 0},
    {"the same without the en-passant square", "k3r3/8/8/4pPP1/4PKP1/4PPP1/8/8 w - - 0 2", 1, 1},
    {"en passant is the only move", "7k/8/4p3/3pP3/8/1q6/8/K7 w - d6 0 2", 0, 0},
    {"no move without the en-passant square", "7k/8/4p3/3pP3/8/1q6/8/K7 w - - 0 2", 0, 1},
    {"black's only move is en passant", "k7/8/1Q6/8/3Pp3/4P3/8/7K b - d3 0 2", 0, 0},
    {"black without the en-passant square", "k7/8/1Q6/8/3Pp3/4P3/8/7K b - - 0 2", 0, 1},
    {"a side without a king", "8/8/8/8/8/8/8/k7 w - - 0 1", 0, 1},
};

TEST(MateTests, AnswerWhetherTheSideToMoveHasALegalMove) {
    for (const MateCase& c : kMates) {
        SCOPED_TRACE(c.name);
        FENExtras extras;
        std::string message;
        int fatal = 0;
        CheckFEN(c.fen, &message, &extras, &fatal);
        ASSERT_EQ(fatal, 0) << message;
        EXPECT_EQ(IsCheckmate(c.fen, &extras), c.checkmate);
        EXPECT_EQ(IsStalemate(c.fen, &extras), c.stalemate);
    }
}

TEST(IsPathBlocked, NeedsOneLineWithNothingBetween) {
    const Board board = BoardOf("8/8/8/3p4/8/8/8/8");
    EXPECT_EQ(IsPathBlocked(board, 1, 7, 2, 5), 1); // b1-c3: a knight's jump
    EXPECT_EQ(IsPathBlocked(board, 4, 4, 4, 4), 0); // a square and itself
    EXPECT_EQ(IsPathBlocked(board, 0, 7, 7, 0), 0); // a1-h8, empty
    EXPECT_EQ(IsPathBlocked(board, 3, 7, 3, 0), 1); // d1-d8 through d5
    EXPECT_EQ(IsPathBlocked(board, 3, 7, 3, 3), 0); // d1-d5: the end square may be occupied
}

TEST(IsPinned, LooksPastTheSquareForASliderOfTheRightKind) {
    const Board board = BoardOf("4r3/8/8/b7/8/8/3B4/4K3");
    const int king = Sq("e1");
    EXPECT_EQ(IsPinned(kWhite, board, 4, 4, king), 1); // e4, empty: answered as if occupied
    EXPECT_EQ(IsPinned(kWhite, board, 3, 6, king), 1); // d2 against the bishop on a5
    EXPECT_EQ(IsPinned(kWhite, board, 2, 5, king), 0); // c3: d2 stands between
    EXPECT_EQ(IsPinned(kWhite, board, 5, 6, king), 0); // f2: nothing behind
    EXPECT_EQ(IsPinned(kWhite, board, 4, 4, kNoKingSquare), 0);
}

TEST(IsCheckUnanswerable, FollowsThePatternRules) {
    // Smothered: a knight's check that nothing can take.
    Board board = BoardOf("k7/8/8/8/8/8/5nPP/6RK");
    EXPECT_EQ(IsCheckUnanswerable(kWhite, board, Sq("h1"), 5, 6, std::nullopt), 1);
    // The same with a knight on e4 that can take f2.
    board = BoardOf("k7/8/8/8/4N3/8/5nPP/6RK");
    EXPECT_EQ(IsCheckUnanswerable(kWhite, board, Sq("h1"), 5, 6, std::nullopt), 0);
    // Double check from e1 and c2: taking one checker does not help.
    board = BoardOf("k7/8/8/8/8/3Q4/PPn5/K3r3");
    EXPECT_EQ(IsCheckUnanswerable(kWhite, board, Sq("a1"), 4, 7, std::nullopt), 1);
    // A rook's check along the back rank that a rook can interpose on.
    board = BoardOf("R5k1/5ppp/8/8/8/8/8/3r2K1");
    EXPECT_EQ(IsCheckUnanswerable(kBlack, board, Sq("g8"), 0, 0, std::nullopt), 0);
}

TEST(PatternTests, AKingOffTheBoardReadsNoSquareOffTheBoard) {
    const Board board = BoardOf("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1BNR");
    Board scratch;
    EXPECT_EQ(CanKingStep(kWhite, board, scratch, kNoKingSquare), 0);
    EXPECT_EQ(HasPawnBeside(kWhite, board, 4, 6, kNoKingSquare), 1); // nothing is pinned
    EXPECT_EQ(IsCheckUnanswerable(kWhite, board, kNoKingSquare, 4, 0, std::nullopt), 1);
    EXPECT_EQ(CanReachSquare(kWhite, board, 4, 4, kNoKingSquare, std::nullopt), 1); // e2-e4
}

TEST(CanReachSquare, CountsPawnStepsCapturesAndEnPassant) {
    const Board board = BoardOf("8/8/8/3pP3/8/8/4P3/8");
    EXPECT_EQ(CanReachSquare(kWhite, board, 4, 4, kNoKingSquare, std::nullopt), 1); // e2-e4
    EXPECT_EQ(CanReachSquare(kWhite, board, 3, 3, kNoKingSquare, std::nullopt), 0); // d5: no
    EXPECT_EQ(CanReachSquare(kWhite, board, 0, 0, kNoKingSquare, std::nullopt), 0);
    // An available en-passant capture counts as reaching any empty square.
    EXPECT_EQ(CanReachSquare(kWhite, board, 0, 0, kNoKingSquare, FileRow{3, 2}), 1);
}

TEST(EnPassantSquareOf, ReadsTheThirdAndSixthRanksOnly) {
    FENExtras extras;
    std::snprintf(extras.enPassant, sizeof extras.enPassant, "e3");
    ASSERT_TRUE(EnPassantSquareOf(extras).has_value());
    EXPECT_EQ(EnPassantSquareOf(extras)->row, 5);
    std::snprintf(extras.enPassant, sizeof extras.enPassant, "h6");
    EXPECT_EQ(EnPassantSquareOf(extras)->file, 7);
    EXPECT_EQ(EnPassantSquareOf(extras)->row, 2);
    for (const char* none : {"", "-", "e4", "i3", "3e"}) {
        std::snprintf(extras.enPassant, sizeof extras.enPassant, "%s", none);
        EXPECT_FALSE(EnPassantSquareOf(extras).has_value()) << none;
    }
}

} // namespace
} // namespace varnoth

namespace varnoth {
namespace {

TEST(HasPieceMove, AsksOnlyForAFreeNeighbourOrAnUnpinnedStep) {
    struct Case {
        const char* name;
        const char* fen;
        const char* square;
        int expected;
    };
    const Case cases[] = {
        {"rook with a free square beside it on its rank", "7k/8/8/8/8/8/PP6/RRK5 w - - 0 1", "b1",
         0},
        {"rook free along its rank", "7k/8/8/8/8/8/PPP5/1R1K4 w - - 0 1", "b1", 1},
        {"knight with a free jump", "7k/8/8/8/8/8/8/N6K w - - 0 1", "a1", 1},
        {"pinned pawn, even along the pin", "4r2k/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2", 0},
        {"blocked pawn", "7k/8/8/8/8/4p3/4P3/K7 w - - 0 1", "e2", 0},
        {"pawn taking en passant", "7k/8/8/3pP3/8/8/8/K7 w - d6 0 1", "e5", 1},
        {"bishop boxed in", "7k/8/8/8/8/8/PP6/BK6 w - - 0 1", "a1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FENExtras extras;
        std::string message;
        int fatal = 0;
        CheckFEN(c.fen, &message, &extras, &fatal);
        Board board;
        FENToBoard(c.fen, board);
        int king = 0;
        CountKings(board, extras.sideToMove, &king);
        const int square = Sq(c.square);
        EXPECT_EQ(HasPieceMove(board[square], board, square % 8, square / 8, king, &extras),
                  c.expected);
    }
}

} // namespace
} // namespace varnoth
