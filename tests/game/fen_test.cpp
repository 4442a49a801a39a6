// Tests of FEN placement reading and writing and of CheckFEN / CheckPosition.
#include "game/fen.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

// The standard starting position, used both as a valid row of the table and as the placement the
// start-board test reads.
constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// One expectation for CheckFEN; name only labels the failure through SCOPED_TRACE, and message
// must match the returned text exactly, including its \r\n pairs and double spaces.
struct FenCase {
    const char* name;
    const char* fen;
    const char* message; // nullptr: valid
    // The fatal flag CheckFEN is expected to write. In the table it is 1 for wrong rank or square
    // counts, a bad character, a bad side letter, touching kings and a king in check when its side
    // is not to move, and 0 for every other warning and for valid FENs.
    int fatal;
};

// One FEN per message, in the order of the checks.
constexpr FenCase kMessages[] = {
    {"seven ranks", "8/8/8/8/8/8/8 w - - 0 1", "Program has counted 7 FEN lines.  Should be 8.", 1},
    {"nine ranks", "8/8/8/8/8/8/8/8/8 w - - 0 1", "Program has counted 9 FEN lines.  Should be 8.",
     1},
    {"nine squares", "9/8/8/8/8/8/8/8 w - - 0 1",
     "Program has counted 9 inside a line.\r\nShould be 8.", 1},
    {"seven squares in the last rank", "4k3/8/8/8/8/8/8/4K2 w - - 0 1",
     "Program has counted 7 inside a line.\r\nShould be 8.", 1},
    {"invalid piece letter", "4k3/8/8/8/8/8/8/4K2x w - - 0 1",
     "FEN string contains invalid character 'x'", 1},
    {"invalid side", "4k3/8/8/8/8/8/8/4K3 x - - 0 1", "Invalid whose go parameter 'x'", 1},
    {"side after a valid letter", "4k3/8/8/8/8/8/8/4K3 wx - - 0 1",
     "Invalid whose go parameter 'x'", 1},
    {"side twice", "4k3/8/8/8/8/8/8/4K3 ww - - 0 1", "Invalid whose go parameter", 0},
    {"castling letter", "4k3/8/8/8/8/8/8/4K3 w x - 0 1", "Invalid castling parameter 'x'", 0},
    {"castling letter twice", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KK - 0 1",
     "Invalid FEN castling string", 0},
    {"en passant too long", "4k3/8/8/8/8/8/8/4K3 w - e3x 0 1",
     "The FEN en-passant string has too many characters", 0},
    {"pawn on the top rank", "P3k3/8/8/8/8/8/8/4K3 w - - 0 1",
     "A pawn cannot be placed on the top rank", 0},
    {"pawn on the bottom rank", "4k3/8/8/8/8/8/8/p3K3 w - - 0 1",
     "A pawn cannot be placed on the bottom rank", 0},
    {"nine white pawns", "4k3/8/8/8/8/P7/PPPPPPPP/4K3 w - - 0 1",
     "There are an irregular number of pawns.\r\n\r\nWhite pawns = 9\r\nBlack pawns = 0", 0},
    {"black promotions", "qq2k3/pppppppp/8/8/8/8/8/4K3 w - - 0 1",
     "Too many promotions ( 1 ) for black.\r\nNumber of pawns = 8", 0},
    {"white promotions", "4k3/8/8/8/8/8/PPPPPPPP/NNN1K3 w - - 0 1",
     "Too many promotions ( 1 ) for white.\r\nNumber of pawns = 8", 0},
    {"no kings", "8/8/8/8/8/8/8/8 w - - 0 1",
     "There are an irregular number of kings.  Varnoth might not be able to resolve checks or "
     "identify invalid king moves.\r\n\r\nWhite kings = 0\r\nBlack kings = 0",
     0},
    {"two white kings", "4k3/8/8/8/8/8/8/K3K3 w - - 0 1",
     "There are an irregular number of kings.  Varnoth might not be able to resolve checks or "
     "identify invalid king moves.\r\n\r\nWhite kings = 2\r\nBlack kings = 1",
     0},
    {"kings touch", "8/8/8/8/8/8/8/kK6 w - - 0 1", "Kings may not touch.", 1},
    {"black queen side", "4k3/8/8/8/8/8/8/4K3 w q - 0 1",
     "Invalid castling.  Black may not castle queen side.", 0},
    {"black king side", "r3k3/8/8/8/8/8/8/4K3 w qk - 0 1",
     "Invalid castling.  Black may not castle king side.", 0},
    {"white queen side", "r3k2r/8/8/8/8/8/8/4K3 w KQkq - 0 1",
     "Invalid castling.  White may not castle queen side.", 0},
    {"white king side", "4k3/8/8/8/8/8/8/R3K3 w KQ - 0 1",
     "Invalid castling.  White may not castle king side.", 0},
    {"white king attacked, black to move", "4k3/8/8/8/8/8/8/r3K3 b - - 0 1",
     "It is Black to play.  The White king is in check.", 1},
    {"black king attacked, white to move", "R3k3/8/8/8/8/8/8/4K3 w - - 0 1",
     "It is White to play.  The Black king is in check.", 1},
    {"en passant without the pawn", "4k3/8/8/8/8/8/8/4K3 w - e6 0 1",
     "Invalid en-passant string 'e6'.\r\n\r\nIt is white to play.", 0},
    {"en passant for the wrong side", "4k3/8/8/4p3/8/8/8/4K3 b - e6 0 1",
     "Invalid en-passant string 'e6'.\r\n\r\nIt is black to play.", 0},
    {"en passant with a half-move clock", "4k3/8/8/4p3/8/8/8/4K3 w - e6 3 2",
     "EnPassant and half move values cannot both be set (  'e6', 3 )", 0},
    {"half moves over the limit, white to move", "4k3/8/8/8/8/8/8/4K3 w - - 2 1",
     "The number of half moves is excessive.\r\n\r\nHalf moves = 2\r\nFull moves = 1", 0},
    {"half moves over the limit, black to move", "4k3/8/8/8/8/8/8/4K3 b - - 3 1",
     "The number of half moves is excessive.\r\n\r\nHalf moves = 3\r\nFull moves = 1", 0},

    {"start position", kStart, nullptr, 0},
    {"placement only", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", nullptr, 0},
    {"backslashes between ranks", "rnbqkbnr\\pppppppp\\8\\8\\8\\8\\PPPPPPPP\\RNBQKBNR w KQkq - 0 1",
     nullptr, 0},
    {"dash beside castling letters", "r3k2r/8/8/8/8/8/8/R3K2R w K-Q - 0 1", nullptr, 0},
    {"half moves at the limit, white to move", "4k3/8/8/8/8/8/8/4K3 w - - 1 1", nullptr, 0},
    {"half moves at the limit, black to move", "4k3/8/8/8/8/8/8/4K3 b - - 2 1", nullptr, 0},
    {"valid en passant", "4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 2", nullptr, 0},
    {"huge clocks", "4k3/8/8/8/8/8/8/4K3 w - - 99999999999 99999999999", nullptr, 0},

    // A warning never hides a fatal fault of the position.
    {"pawn on the top rank and the black king in check", "P3k2R/8/8/8/8/8/8/4K3 w - - 0 1",
     "It is White to play.  The Black king is in check.", 1},
    {"bad castling letter and touching kings", "8/8/8/8/8/8/8/kK6 w x - 0 1",
     "Kings may not touch.", 1},
    {"side twice and a king in check", "R3k3/8/8/8/8/8/8/4K3 ww - - 0 1",
     "It is White to play.  The Black king is in check.", 1},
    {"castling right and a king in check", "R3k3/8/8/8/8/8/8/4K3 w K - 0 1",
     "It is White to play.  The Black king is in check.", 1},
    {"three kings, two touching", "8/8/8/8/8/8/8/KkK5 w - - 0 1", "Kings may not touch.", 1},
    {"en passant too long and a king in check", "R3k3/8/8/8/8/8/8/4K3 w - e3x 0 1",
     "It is White to play.  The Black king is in check.", 1},
};

// The sentinels show what CheckFEN writes: message stays "untouched" on success, so a valid FEN
// must leave it alone, and fatal starts at -1, so an expected 0 proves the flag was written rather
// than left.
TEST(CheckFEN, ReportsEachFaultWithItsMessageAndFatalFlag) {
    for (const FenCase& c : kMessages) {
        SCOPED_TRACE(c.name);
        FENExtras out;
        std::string message = "untouched";
        int fatal = -1;
        // c.fen is read up to its terminating NUL here, so each table row is checked as a plain C
        // string.
        const int valid = CheckFEN(c.fen, &message, &out, &fatal);
        if (c.message == nullptr) {
            EXPECT_EQ(valid, 1);
            EXPECT_EQ(message, "untouched");
        } else {
            EXPECT_EQ(valid, 0);
            EXPECT_EQ(message, c.message);
        }
        EXPECT_EQ(fatal, c.fatal);
    }
}

// "Kq" must grant exactly White's king side and Black's queen side, and e6 is paired with a
// half-move clock of 0, since the table shows that a nonzero clock beside an en-passant square is
// refused.
TEST(CheckFEN, FillsTheFields) {
    FENExtras out;
    std::string message;
    int fatal = 0;
    ASSERT_EQ(CheckFEN("r3k2r/8/8/3Pp3/8/8/8/R3K2R w Kq e6 0 17", &message, &out, &fatal), 1);
    EXPECT_EQ(out.sideToMove, kWhite);
    EXPECT_EQ(out.castleWhiteKing, 1);
    EXPECT_EQ(out.castleWhiteQueen, 0);
    EXPECT_EQ(out.castleBlackKing, 0);
    EXPECT_EQ(out.castleBlackQueen, 1);
    EXPECT_STREQ(out.enPassant, "e6");
    EXPECT_EQ(out.halfMoves, 0);
    EXPECT_EQ(out.fullMoves, 17);

    // Only the placement: White to move, no rights, no en passant, move 1.
    FENExtras other;
    other.castleWhiteKing = 1;
    other.fullMoves = 40;
    ASSERT_EQ(CheckFEN("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", &message, &other, &fatal), 1);
    EXPECT_EQ(other.sideToMove, kWhite);
    EXPECT_EQ(other.castleWhiteKing, 0);
    EXPECT_STREQ(other.enPassant, "");
    EXPECT_EQ(other.fullMoves, 1);
}

TEST(CheckFEN, FieldsReadBeforeAWarningKeepTheirValues) {
    FENExtras out;
    out.fullMoves = 40;
    std::string message;
    int fatal = 0;
    // The bad castling letter is a non-fatal warning. The side field before it has already been
    // stored as Black, while the move numbers after it are never read.
    EXPECT_EQ(CheckFEN("4k3/8/8/8/8/8/8/4K3 b x - 0 1", &message, &out, &fatal), 0);
    EXPECT_EQ(message, "Invalid castling parameter 'x'");
    EXPECT_EQ(out.sideToMove, kBlack);
    EXPECT_EQ(out.fullMoves, 40); // not reached
}

TEST(CheckFEN, StopsAtAnEmbeddedNul) {
    // The length is given explicitly so that the embedded NUL and the 'x' after it are inside the
    // string. Read as part of the side field, "wx" would be refused (see "side after a valid
    // letter"), so acceptance shows that CheckFEN stops at the NUL.
    const std::string fen("4k3/8/8/8/8/8/8/4K3 w\0x", 24);
    FENExtras out;
    std::string message;
    int fatal = 0;
    EXPECT_EQ(CheckFEN(fen, &message, &out, &fatal), 1);
}

// CheckPosition is given a flag already set to 1 and a valid two-king board taken from the extras
// it also receives. It must accept the board and leave the flag at 1, which shows that it only
// ever sets the flag.
TEST(CheckPosition, NeverClearsTheFatalFlagAndAcceptsTheRecordsOwnBoard) {
    FENExtras extras;
    FENToBoard("4k3/8/8/8/8/8/8/4K3", extras.board);
    std::string message;
    int fatal = 1;
    EXPECT_EQ(CheckPosition(extras.board, &extras, &message, &fatal), 1);
    EXPECT_EQ(fatal, 1);
}

// Squares run from a8 at index 0 along each rank to h1 at 63: index = row * 8 + file, with row 0
// being rank 8. So e8 is 4, e7 is 12, e2 is 52 and e1 is 60.
TEST(Placement, ReadsAndWritesTheStartAndEmptyBoards) {
    Board board;
    FENToBoard(kStart, board);
    EXPECT_EQ(board[0], kBlack | kRook);
    EXPECT_EQ(board[4], kBlack | kKing);
    EXPECT_EQ(board[60], kWhite | kKing);
    EXPECT_EQ(board[63], kWhite | kRook);
    EXPECT_EQ(board[12], kBlack | kPawn);
    EXPECT_EQ(board[52], kWhite | kPawn);
    EXPECT_EQ(BoardToFEN(board), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");

    // An all-zero board writes each rank as the single digit 8.
    Board empty{};
    EXPECT_EQ(BoardToFEN(empty), "8/8/8/8/8/8/8/8");
}

// Each placement already has the form BoardToFEN writes (one digit per run of empty squares, '/'
// between ranks), so it must come back byte for byte.
TEST(Placement, RoundTripsAndIgnoresBytesThatAreNotPieces) {
    for (const char* placement : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R",
                                  "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8", "7k/8/8/8/8/8/8/K7"}) {
        SCOPED_TRACE(placement);
        Board board;
        FENToBoard(placement, board);
        EXPECT_EQ(BoardToFEN(board), placement);
    }
    Board board{};
    board[0] = 0x03; // no kind bit: not a piece
    // Worked through: a8 adds nothing, b8 to g8 count as six empty squares and h8 gives K, so the
    // first rank reads "6K".
    board[7] = kWhite | kKing;
    EXPECT_EQ(BoardToFEN(board), "6K/8/8/8/8/8/8/8"); // written neither as a piece nor empty
}

// The board is not cleared first, yet it must equal Board{} afterwards, so FENToBoard writes all
// 64 squares. The ninth rank "KQ" falls after the last square and is dropped.
TEST(Placement, StopsAfterSixtyFourSquares) {
    Board board;
    FENToBoard("8/8/8/8/8/8/8/8/KQ", board);
    EXPECT_EQ(board, Board{});
    // The K fills square 63, and the trailing 9 would run past the board, so it is ignored.
    FENToBoard("8/8/8/8/8/8/8/7K9", board);
    EXPECT_EQ(board[63], kWhite | kKing);
}

// With two white kings on a8 (0) and a1 (56), the count is 2 and the reported square is the later
// one in index order, 56, which is file 0 and row 7.
TEST(CountKings, GivesTheLastKingAndAnOffBoardSquareWhenThereIsNone) {
    Board board;
    FENToBoard("K6k/8/8/8/8/8/8/K7", board);
    int square = -1, file = -1, row = -1;
    EXPECT_EQ(CountKings(board, kWhite, &square, &file, &row), 2);
    EXPECT_EQ(square, 56);
    EXPECT_EQ(file, 0);
    EXPECT_EQ(row, 7);
    // file and row may be left out, and only the square is returned: h8, index 7.
    EXPECT_EQ(CountKings(board, kBlack, &square), 1);
    EXPECT_EQ(square, 7);
    FENToBoard("8/8/8/8/8/8/8/8", board);
    // With no king, the square becomes kNoKingSquare and the file and row must fall off the board.
    EXPECT_EQ(CountKings(board, kWhite, &square, &file, &row), 0);
    EXPECT_EQ(square, kNoKingSquare);
    EXPECT_FALSE(OnBoard(file, row));
}

} // namespace
} // namespace varnoth
