// The moves that fit a bare board, held against the legal-moves oracle on positions with every
// quirk (castling rights taken as given, castling through or out of check, en passant by any
// pawn beside, promotions, pins, kings that may not be taken), and the piece steps that the
// game's own move rules share.
#include "game/board_moves.h"
#include "game/fen.h"
#include "tests/game/legal_moves_oracle.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>

namespace varnoth {
namespace {

Board BoardOf(const std::string& placement) {
    Board board{};
    FENToBoard(placement, board);
    return board;
}

std::string Word(int from, int to, std::uint8_t promotion) {
    std::string word = {static_cast<char>('a' + from % 8), static_cast<char>('8' - from / 8),
                        static_cast<char>('a' + to % 8), static_cast<char>('8' - to / 8)};
    if (promotion != 0)
        word += promotion == kQueen    ? 'q'
                : promotion == kRook   ? 'r'
                : promotion == kBishop ? 'b'
                                       : 'n';
    return word;
}

// Every (from, to, promotion) of side on board is tried; what fits must be exactly the oracle's
// legal moves, with the same board after, capture, check and castling. Returns the first
// disagreement, or an empty text.
std::string Disagreement(const Board& board, int side) {
    std::map<std::string, testing::LegalMove> legal;
    for (testing::LegalMove& move : testing::LegalMoves(board, side))
        legal.emplace(move.uci, std::move(move));
    std::size_t fitting = 0;
    for (int from = 0; from < 64; ++from) {
        if ((board[from] & kColourBits) != side)
            continue;
        for (int to = 0; to < 64; ++to) {
            for (const std::uint8_t promotion :
                 {std::uint8_t{0}, kQueen, kRook, kBishop, kKnight}) {
                const std::string word = Word(from, to, promotion);
                const auto fitted = FitMove(board, side, {from, to, promotion});
                const auto known = legal.find(word);
                if (fitted.has_value() != (known != legal.end()))
                    return word +
                           (fitted ? " fits but is not legal" : " is legal but does not fit");
                if (!fitted)
                    continue;
                ++fitting;
                const testing::LegalMove& move = known->second;
                if (fitted->after != move.after || fitted->capture != move.capture ||
                    fitted->check != move.check || fitted->castling != move.castling)
                    return word + ": another board after it, or another capture, check or castling";
            }
        }
    }
    return fitting == legal.size() ? std::string() : "not every legal move fits";
}

TEST(FitMove, FitsExactlyTheLegalMovesOfQuirkyPositions) {
    struct Case {
        const char* what;
        const char* placement;
        int side;
    };
    const Case cases[] = {
        {"the start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", kWhite},
        {"castling both ways, one through an attacked square", "r3k2r/8/8/8/8/8/5r2/R3K2R", kWhite},
        {"castling out of check refused", "r3k2r/8/8/8/8/8/4r3/R3K2R", kWhite},
        {"Black castles, b8 attacked does not matter", "r3k2r/8/8/8/8/8/8/1R2K2R", kBlack},
        {"en passant by either pawn beside", "4k3/8/8/2PpP3/8/8/8/4K3", kWhite},
        {"en passant that would expose the king", "8/8/8/K1pP3r/8/8/8/7k", kWhite},
        {"promotions, capturing and not", "1r2k3/P7/8/8/8/8/6p1/4K2R", kWhite},
        {"Black promotes with check", "4k3/8/8/8/8/8/6p1/4K2R", kBlack},
        {"a pinned knight and a pinned bishop", "4r3/8/8/8/1b6/4N3/3B4/4K3", kWhite},
        {"kings are never taken", "8/8/8/3k4/4Q3/8/8/4K3", kBlack},
        {"in double check only the king moves", "4k3/8/5N2/8/8/8/4R3/4K3", kBlack},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Disagreement(BoardOf(c.placement), c.side), "") << c.what;
}

TEST(FitMove, FitsExactlyTheLegalMovesOfRandomPositions) {
    std::mt19937 random(20261214);
    // One king of each colour, as every position handed to an engine has, and up to twenty
    // other pieces.
    constexpr char kPieces[] = "QRBNPqrbnp";
    for (int round = 0; round < 150; ++round) {
        Board board{};
        board[random() % 64] = kWhite | kKing;
        int blackKing = static_cast<int>(random() % 64);
        while (board[blackKing] != 0)
            blackKing = static_cast<int>(random() % 64);
        board[blackKing] = kBlack | kKing;
        const int count = static_cast<int>(random() % 21);
        for (int i = 0; i < count; ++i) {
            const int square = static_cast<int>(random() % 64);
            const char letter = kPieces[random() % 10];
            // Pawns stand where pawns can stand; the kings stay.
            if (((letter == 'P' || letter == 'p') && (square < 8 || square >= 56)) ||
                (board[square] & kKing))
                continue;
            board[square] = PieceFromLetter(letter);
        }
        const int side = random() % 2 == 0 ? kWhite : kBlack;
        const std::string fault = Disagreement(board, side);
        ASSERT_EQ(fault, "") << BoardToFEN(board) << (side == kWhite ? " w" : " b");
    }
}

TEST(FitMove, RefusesWordsOffTheBoardAndPromotionsThatDoNotBelong) {
    const Board board = BoardOf("4k3/P7/8/8/8/8/4P3/4K3");
    EXPECT_FALSE(FitMove(board, kWhite, {-1, 8, 0}));
    EXPECT_FALSE(FitMove(board, kWhite, {8, 64, kQueen}));
    EXPECT_FALSE(FitMove(board, kWhite, {8, 0, 0}));        // a7-a8 names no piece
    EXPECT_FALSE(FitMove(board, kWhite, {52, 44, kQueen})); // e2-e3 is no promotion
    EXPECT_FALSE(FitMove(board, kWhite, {60, 61, kQueen})); // nor is a king's step
    EXPECT_TRUE(FitMove(board, kWhite, {8, 0, kKnight}));
}

TEST(PieceSteps, StepsOfEachPieceWhateverStandsOnTheTarget) {
    struct Case {
        const char* placement;
        int from, to;
        bool piece; // PieceStepFits
        bool pawn;  // PawnStepFits for White
    };
    // a8 = 0, h1 = 63: e2 = 52, e4 = 36, e3 = 44, d3 = 43.
    const Case cases[] = {
        {"8/8/8/8/8/8/4P3/8", 52, 36, false, true},    // a pawn's double step
        {"8/8/8/8/8/4n3/4P3/8", 52, 36, false, false}, // blocked on the way
        {"8/8/8/8/8/3n4/4P3/8", 52, 43, false, true},  // a capture ahead
        {"8/8/8/8/8/3N4/4P3/8", 52, 43, false, false}, // never onto an own piece
        {"8/8/8/8/8/8/4P3/8", 52, 44, false, true},    // one step
        {"8/8/8/8/8/8/4N3/8", 52, 35, true, false},    // a knight's jump to d4
        {"8/8/8/8/8/4p3/4R3/8", 52, 36, false, false}, // a rook stops at what stands between
        {"8/8/8/8/8/4p3/4R3/8", 52, 44, true, false},  // and reaches it
        {"8/8/8/8/8/8/4Q3/8", 52, 16, true, false},    // a queen's diagonal to a6
        {"8/8/8/8/8/8/4B3/8", 52, 20, false, false},   // a bishop does not go straight
        {"8/8/8/8/8/8/4K3/8", 52, 45, true, false},    // a king's step
        {"8/8/8/8/8/8/4K3/8", 52, 54, false, false},   // two files is no step
        {"8/8/8/8/8/8/4K3/8", 52, 52, false, false},   // nor is staying
    };
    for (const Case& c : cases) {
        const Board board = BoardOf(c.placement);
        EXPECT_EQ(PieceStepFits(board, c.from, c.to), c.piece) << c.placement << " " << c.to;
        EXPECT_EQ(PawnStepFits(board, kWhite, c.from, c.to), c.pawn) << c.placement << " " << c.to;
    }
}

} // namespace
} // namespace varnoth
