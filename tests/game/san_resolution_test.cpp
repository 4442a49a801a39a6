// Tests of ResolveSANMove and ResolvePieceCapture: disambiguation, pins, check signs, pawn
// moves and captures, promotions and castling, each on a position composed from FEN or played
// into a game, and the game's king squares kept across trial moves.
#include "game/fen.h"
#include "game/san_resolution.h"
#include "game_builder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace varnoth {
namespace {

using testing::At;
using testing::ComposeRoot;
using testing::Play;
using testing::Sq;
using testing::TestModel;

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

std::string NameOf(FileRow square) {
    return {static_cast<char>('a' + square.file), static_cast<char>('8' - square.row)};
}

// A game at the position after moves (square pairs such as "e2e4", separated by blanks) played
// from fen, with the board, the side to move and the king squares of that position.
struct Position {
    TestModel model;
    SGridFrame game{model.app};
    Board board{};
    int side = kWhite;

    Position(const char* fen, const char* moves) {
        FENExtras extras;
        std::string message;
        int fatal = 0;
        EXPECT_EQ(CheckFEN(fen, &message, &extras, &fatal), 1) << message;
        ComposeRoot(game, fen);
        std::istringstream line(moves);
        std::string move;
        while (line >> move)
            PlayMove(move);
        GetBoardAtNode(model.app, game.current(), board);
        game.FindKings(board);
        side = game.Node(game.current()).whiteMoved() ? kBlack : kWhite;
    }

    // Plays a move given by its squares, telling castling, en passant and promotion (to a
    // queen) from the position.
    void PlayMove(const std::string& move) {
        Board before;
        GetBoardAtNode(model.app, game.link(), before);
        const std::string from = move.substr(0, 2), to = move.substr(2, 2);
        const int f = Sq(from.c_str()), t = Sq(to.c_str());
        const std::uint8_t piece = before[f];
        if ((piece & kKing) && std::abs(f % 8 - t % 8) == 2)
            Play(game, from.c_str(), to.c_str(), kCastling);
        else if ((piece & kPawn) && f % 8 != t % 8 && before[t] == 0)
            Play(game, from.c_str(), to.c_str(), kEnPassant);
        else if ((piece & kPawn) && (t / 8 == 0 || t / 8 == 7))
            Play(game, from.c_str(), to.c_str(), kPromotion, kQueen);
        else
            Play(game, from.c_str(), to.c_str());
    }
};

struct SanCase {
    const char* name;
    const char* fen;
    const char* moves; // played from fen before resolving
    int checkSign;
    std::uint8_t piece;
    const char* hint;
    const char* to;
    std::uint8_t promotion;
    const char* from; // the origin found, or "" when none is
};

// Knights on b1 and f3 that both reach d2.
constexpr const char* kTwoKnights = "4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1";
// The same, the f3 knight standing between the h1 bishop and the black king.
constexpr const char* kKnightMasksBishop = "k7/8/8/8/8/5N2/8/1N2K2B w - - 0 1";
// Knights on b1 and f1 on one row.
constexpr const char* kKnightsOnOneRow = "4k3/8/8/8/8/8/8/1N1K1N2 w - - 0 1";
// Rooks on a1 and a5.
constexpr const char* kRooksOnAFile = "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1";
// The e5 rook is pinned against e1 by the e8 rook.
constexpr const char* kPinnedRook = "1k2r3/8/8/4R3/8/8/8/R3K3 w - - 0 1";
// Queens on a1, c1 and c3 that all reach b2.
constexpr const char* kThreeQueens = "4k3/8/8/8/8/2Q5/8/Q1Q1K3 w - - 0 1";
// Both queens check on d8; only from h4 is it mate, since Qd5-d8 opens the d-file to the d2 rook.
constexpr const char* kOneQueenMates = "7k/6pp/8/3Q4/7Q/8/3r4/7K w - - 0 1";
// The same with the mating queen first in scan order: Qd3-d8 opens the d-file to the d1 rook.
constexpr const char* kFirstQueenMates = "7k/6pp/8/8/7Q/3Q4/7K/3r4 w - - 0 1";
constexpr const char* kCastlings = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
constexpr const char* kPawnsAroundD5 = "4k3/8/8/3p4/2P1P3/8/8/4K3 w - - 0 1";

constexpr std::uint8_t P = kPawn, N = kKnight, B = kBishop, R = kRook, Q = kQueen, K = kKing;

const SanCase kSanCases[] = {
    // Pawn steps: without a hint the pawn comes from behind the destination.
    {"e4 from the start is the double step", kStart, "", 0, P, "", "e4", 0, "e2"},
    {"e3 from the start is the single step", kStart, "", 0, P, "", "e3", 0, "e2"},
    {"black's double step after 1.e4", kStart, "e2e4", 0, P, "", "e5", 0, "e7"},
    {"a pawn on e3 steps to e4 before e2 is looked at", "7k/8/8/8/8/4P3/4P3/K7 w - - 0 1", "", 0, P,
     "", "e4", 0, "e3"},
    {"a blocked double step", "4k3/8/8/8/8/4n3/4P3/4K3 w - - 0 1", "", 0, P, "", "e4", 0, ""},
    {"no pawn steps backwards", "4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", "", 0, P, "", "e3", 0, ""},
    {"a pawn hint with its rank, as in e2e4", kStart, "", 0, P, "e2", "e4", 0, "e2"},
    // Pawn captures: the hint names the file of the capturing pawn.
    {"cxd5", kPawnsAroundD5, "", 0, P, "c", "d5", 0, "c4"},
    {"exd5", kPawnsAroundD5, "", 0, P, "e", "d5", 0, "e4"},
    {"no pawn on the hinted file", kPawnsAroundD5, "", 0, P, "d", "d5", 0, ""},
    {"en passant right after the double step", kStart, "e2e4 a7a6 e4e5 d7d5", 0, P, "e", "d6", 0,
     "e5"},
    {"en passant one move too late", kStart, "e2e4 a7a6 e4e5 d7d5 b1c3 a6a5", 0, P, "e", "d6", 0,
     ""},
    {"black takes en passant", kStart, "a2a3 e7e5 a3a4 e5e4 d2d4", 0, P, "e", "d3", 0, "e4"},
    {"en passant that bares the king on a diagonal", "7k/b7/8/2pP4/8/8/8/6K1 w - c6 0 2", "", 0, P,
     "d", "c6", 0, ""},
    {"the same capture without the bishop", "7k/8/8/2pP4/8/8/8/6K1 w - c6 0 2", "", 0, P, "d", "c6",
     0, "d5"},
    {"en passant that bares the king on its rank", "8/8/8/KPp4r/8/8/8/7k w - c6 0 2", "", 0, P, "b",
     "c6", 0, ""},
    // Promotions.
    {"a8=Q", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "", 0, P, "", "a8", Q, "a7"},
    {"axb8=N", "1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "", 0, P, "a", "b8", N, "a7"},
    {"e1=Q for black", "4k3/8/8/8/8/8/4p3/K7 b - - 0 1", "", 0, P, "", "e1", Q, "e2"},
    {"a promotion by a pinned pawn", "8/8/8/8/4K3/8/R3p2k/8 b - - 0 1", "", 0, P, "", "e1", Q, ""},
    // Knights: disambiguation by file and rank, and the check sign deciding.
    {"Nbd2", kTwoKnights, "", 0, N, "b", "d2", 0, "b1"},
    {"Nfd2", kTwoKnights, "", 0, N, "f", "d2", 0, "f3"},
    {"N1d2", kTwoKnights, "", 0, N, "1", "d2", 0, "b1"},
    {"Nd2 with two candidates is the first that fits", kTwoKnights, "", 0, N, "", "d2", 0, "f3"},
    {"Nd2+ that neither gives is the last legal one", kTwoKnights, "", kCheckSign, N, "", "d2", 0,
     "b1"},
    {"the last legal one on one row is the later file", kKnightsOnOneRow, "", kCheckSign, N, "",
     "d2", 0, "f1"},
    {"the first on one row without a sign", kKnightsOnOneRow, "", 0, N, "", "d2", 0, "b1"},
    {"Nd2+ is the knight that uncovers the bishop", kKnightMasksBishop, "", kCheckSign, N, "", "d2",
     0, "f3"},
    {"Nd2 without a sign is the knight that does not", kKnightMasksBishop, "", 0, N, "", "d2", 0,
     "b1"},
    // Pins.
    {"a pinned knight is passed over", "4k3/1b6/8/8/8/5N2/8/1N5K w - - 0 1", "", 0, N, "", "d2", 0,
     "b1"},
    {"a pinned knight named by its file", "4k3/1b6/8/8/8/5N2/8/1N5K w - - 0 1", "", 0, N, "f", "d2",
     0, ""},
    {"a pinned rook moves along its pin", kPinnedRook, "", 0, R, "", "e3", 0, "e5"},
    {"a pinned rook may not leave its pin", kPinnedRook, "", 0, R, "", "a5", 0, "a1"},
    {"a king does not step into check", "4kr2/8/8/8/8/8/8/4K3 w - - 0 1", "", 0, K, "", "f2", 0,
     ""},
    {"a king steps beside the attacked file", "4kr2/8/8/8/8/8/8/4K3 w - - 0 1", "", 0, K, "", "d2",
     0, "e1"},
    // Rooks and queens: by rank, by file, by both.
    {"R1a3", kRooksOnAFile, "", 0, R, "1", "a3", 0, "a1"},
    {"R5a3", kRooksOnAFile, "", 0, R, "5", "a3", 0, "a5"},
    {"Ra3 is the first in scan order", kRooksOnAFile, "", 0, R, "", "a3", 0, "a5"},
    {"Qa1b2", kThreeQueens, "", 0, Q, "a1", "b2", 0, "a1"},
    {"Qc1b2", kThreeQueens, "", 0, Q, "c1", "b2", 0, "c1"},
    {"Qc3b2", kThreeQueens, "", 0, Q, "c3", "b2", 0, "c3"},
    {"Qcb2 is the first queen of the file", kThreeQueens, "", 0, Q, "c", "b2", 0, "c3"},
    {"Q1b2 is the first queen of the rank", kThreeQueens, "", 0, Q, "1", "b2", 0, "a1"},
    {"a hint with a rank off the board", kThreeQueens, "", 0, Q, "9", "b2", 0, ""},
    {"Qd8# is the queen that mates", kOneQueenMates, "", kMateSign, Q, "", "d8", 0, "h4"},
    {"Qd8# is the first queen, the one that mates", kFirstQueenMates, "", kMateSign, Q, "", "d8", 0,
     "h4"},
    {"Qd8+ is the first queen that checks", kOneQueenMates, "", kCheckSign, Q, "", "d8", 0, "d5"},
    {"Qd8 when both check is the last legal one", kOneQueenMates, "", 0, Q, "", "d8", 0, "h4"},
    // Castling, written as the king's move.
    {"Kg1 castles king side", kCastlings, "", 0, K, "", "g1", 0, "e1"},
    {"Kc1 castles queen side", kCastlings, "", 0, K, "", "c1", 0, "e1"},
    {"Kg8 castles for black", kCastlings, "e1f1", 0, K, "", "g8", 0, "e8"},
    {"Kc8 castles for black", kCastlings, "e1f1", 0, K, "", "c8", 0, "e8"},
    {"castling through an attacked square", "r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq - 0 1", "", 0, K, "",
     "g1", 0, ""},
    {"queen-side castling with only b1 attacked", "r3k2r/8/8/8/8/8/1r6/R3K2R w KQkq - 0 1", "", 0,
     K, "", "c1", 0, "e1"},
    {"castling out of check", "4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1", "", 0, K, "", "g1", 0, ""},
    {"castling without the position's right", "r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", "", 0, K, "",
     "g1", 0, ""},
    {"castling after the king has moved", kCastlings, "e1f1 e8f8 f1e1 f8e8", 0, K, "", "g1", 0, ""},
};

TEST(ResolveSANMove, FindsTheOriginOfEachTableCase) {
    for (const SanCase& c : kSanCases) {
        SCOPED_TRACE(c.name);
        Position position(c.fen, c.moves);
        const Board before = position.board;
        const std::uint8_t blackKing = position.game.blackKing, whiteKing = position.game.whiteKing;
        FileRow from{-1, -1};
        const int found = ResolveSANMove(position.game, position.board, position.side, c.checkSign,
                                         c.piece, c.hint, &from, At(c.to), c.promotion);
        EXPECT_EQ(found ? NameOf(from) : std::string(), c.from);
        EXPECT_EQ(found, *c.from != 0 ? 1 : 0);
        EXPECT_EQ(position.board, before);
        EXPECT_EQ(position.game.blackKing, blackKing);
        EXPECT_EQ(position.game.whiteKing, whiteKing);
    }
}

TEST(ResolveSANMove, ADestinationOffTheBoardFindsNothing) {
    Position position(kStart, "");
    for (const FileRow to : {FileRow{8, 4}, FileRow{-1, 4}, FileRow{4, 8}, FileRow{4, -1}}) {
        SCOPED_TRACE(std::to_string(to.file) + "," + std::to_string(to.row));
        FileRow from{-1, -1};
        EXPECT_EQ(ResolveSANMove(position.game, position.board, kWhite, 0, P, "", &from, to, 0), 0);
        EXPECT_EQ(ResolveSANMove(position.game, position.board, kWhite, 0, N, "", &from, to, 0), 0);
    }
}

// A rejected or accepted king candidate once left the game's king square on its destination,
// so that later pin tests in the game looked from the wrong square.
TEST(ResolveSANMove, AKingTrialKeepsTheGamesKingSquares) {
    Position position("4r2k/8/8/8/8/8/4N3/4K3 w - - 0 1", "");
    FileRow from{};
    ASSERT_EQ(ResolveSANMove(position.game, position.board, kWhite, 0, K, "", &from, At("d1"), 0),
              1);
    EXPECT_EQ(NameOf(from), "e1");
    EXPECT_EQ(position.game.whiteKing, Sq("e1"));
    EXPECT_EQ(ResolveSANMove(position.game, position.board, kWhite, 0, K, "", &from, At("f1"), 0),
              1);
    EXPECT_EQ(position.game.whiteKing, Sq("e1"));
    // The e2 knight is still seen pinned against e1.
    EXPECT_EQ(ResolveSANMove(position.game, position.board, kWhite, 0, N, "", &from, At("c3"), 0),
              0);
}

struct CaptureCase {
    const char* name;
    const char* fen;
    int checkSign;
    std::uint8_t piece, victim;
    const char* from; // "" when no capture is found
    const char* to;
};

// A bishop on c4 whose one capture, Bxf7, checks the g8 king.
constexpr const char* kBishopTakesWithCheck = "6k1/5n2/8/8/2B5/8/8/4K3 w - - 0 1";
// The same with a second knight on b5, taken without check.
constexpr const char* kBishopTwoKnights = "6k1/5n2/8/1n6/2B5/8/8/4K3 w - - 0 1";

const CaptureCase kCaptureCases[] = {
    {"PxP takes with the first pawn in square order", kPawnsAroundD5, 0, P, P, "c4", "d5"},
    {"BxN whose only capture checks, without a sign", kBishopTakesWithCheck, 0, B, N, "c4", "f7"},
    {"BxN+ whose only capture checks", kBishopTakesWithCheck, kCheckSign, B, N, "c4", "f7"},
    {"BxN# whose only capture does not mate", kBishopTakesWithCheck, kMateSign, B, N, "c4", "f7"},
    {"BxN between two: the one without check", kBishopTwoKnights, 0, B, N, "c4", "b5"},
    {"BxN+ between two: the one with check", kBishopTwoKnights, kCheckSign, B, N, "c4", "f7"},
    {"BxN# between two that do not mate", kBishopTwoKnights, kMateSign, B, N, "", ""},
    {"BxR with no rook to take", kBishopTakesWithCheck, 0, B, R, "", ""},
    {"RxN with no rook to take with", kBishopTakesWithCheck, 0, R, N, "", ""},
    {"a pinned knight does not take", "4r1k1/8/8/3p4/8/4N3/8/4K3 w - - 0 1", 0, N, P, "", ""},
    {"a king does not take a defended pawn", "4k3/8/8/8/8/3p4/4p3/4K3 w - - 0 1", 0, K, P, "", ""},
    {"a king takes a free pawn", "4k3/8/8/8/8/8/4p3/4K3 w - - 0 1", 0, K, P, "e1", "e2"},
    {"black takes", "4k3/8/8/3p4/2P1P3/8/8/4K3 b - - 0 1", 0, P, P, "d5", "c4"},
};

TEST(ResolvePieceCapture, FindsThePairOfEachTableCase) {
    for (const CaptureCase& c : kCaptureCases) {
        SCOPED_TRACE(c.name);
        Position position(c.fen, "");
        const Board before = position.board;
        const std::uint8_t blackKing = position.game.blackKing, whiteKing = position.game.whiteKing;
        FileRow from{-1, -1}, to{-1, -1};
        const int found = ResolvePieceCapture(position.game, position.board, position.side,
                                              c.checkSign, c.piece, &from, &to, c.victim);
        EXPECT_EQ(found ? NameOf(from) : std::string(), c.from);
        EXPECT_EQ(found ? NameOf(to) : std::string(), c.to);
        EXPECT_EQ(position.board, before);
        EXPECT_EQ(position.game.blackKing, blackKing);
        EXPECT_EQ(position.game.whiteKing, whiteKing);
    }
}

// Taking a king (only irregular games reach such a position) makes MakeMove rescan the king
// squares; the trial puts them back.
TEST(ResolvePieceCapture, ATrialThatTakesAKingKeepsTheKingSquares) {
    TestModel model;
    SGridFrame game(model.app);
    Board board;
    FENToBoard("4k3/4Q3/8/8/8/8/8/4K3", board);
    game.FindKings(board);
    FileRow from{}, to{};
    ASSERT_EQ(ResolvePieceCapture(game, board, kWhite, 0, Q, &from, &to, K), 1);
    EXPECT_EQ(NameOf(from), "e7");
    EXPECT_EQ(NameOf(to), "e8");
    EXPECT_EQ(game.blackKing, Sq("e8"));
    EXPECT_EQ(game.whiteKing, Sq("e1"));
}

} // namespace
} // namespace varnoth
