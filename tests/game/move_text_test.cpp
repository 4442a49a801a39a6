// The text of one move: the short form with castling, pawn captures, origin marks, the caller's
// capture and check marks and promotions in the user's letters, and the long form with its
// capture mark.
#include "game/fen.h"
#include "game/move_text.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

// Maps a square name to the index SquareIndex builds from a file counted from a and a row counted
// from rank 8, so "a8" gives file 0 row 0 and "e1" gives file 4 row 7.
int At(const char* square) {
    return SquareIndex(square[0] - 'a', '8' - square[1]);
}

// The castling, capture, promotion and check marks come from the NotatedMove, not from the board:
// a castling flag on e1-f1 still writes Kf1, and a pawn's capture shows as exd5 although its
// capture flag is false.
TEST(MoveText, ShortFormTakesTheCallersFacts) {
    struct Case {
        const char* what;
        const char* placement;
        const char* from;
        const char* to;
        bool castling, capture;
        std::uint8_t promoted;
        bool check;
        const char* initials;
        const char* text;
    };
    // The initials give the letters of king, queen, rook, bishop and knight in that order, so
    // "KDTLS" writes a queen as D.
    const Case cases[] = {
        {"castling kingside", "4k3/8/8/8/8/8/8/4K2R", "e1", "g1", true, false, 0, true, "KQRBN",
         "O-O+"},
        {"castling queenside", "r3k3/8/8/8/8/8/8/4K3", "e8", "c8", true, false, 0, false, "KQRBN",
         "O-O-O"},
        {"a castling flag on another square is a king's move", "4k3/8/8/8/8/8/8/4K3", "e1", "f1",
         true, false, 0, false, "KQRBN", "Kf1"},
        {"a pawn's capture is its change of file", "4k3/8/8/3p4/4P3/8/8/4K3", "e4", "d5", false,
         false, 0, false, "KQRBN", "exd5"},
        {"a piece's capture is the caller's word", "4k3/8/8/8/8/8/8/1N2K3", "b1", "c3", false, true,
         0, false, "KQRBN", "Nxc3"},
        {"two knights on one file", "4k3/8/8/8/8/1N6/8/1N2K3", "b1", "d2", false, false, 0, false,
         "KQRBN", "N1d2"},
        {"promotion in the user's letters", "4k3/P7/8/8/8/8/8/4K3", "a7", "a8", false, false,
         kWhite | kQueen, true, "KDTLS", "a8=D+"},
        {"a promoted king or pawn writes no promotion", "4k3/P7/8/8/8/8/8/4K3", "a7", "a8", false,
         false, kKing, false, "KQRBN", "a8"},
        {"letters missing from the initials", "4k3/8/8/8/8/8/8/4K1N1", "g1", "f3", false, false, 0,
         false, "KD", "Nf3"},
    };
    for (const Case& c : cases) {
        Board board{};
        FENToBoard(c.placement, board);
        const NotatedMove move{At(c.from), At(c.to), c.castling, c.capture, c.promoted, c.check};
        EXPECT_EQ(ShortMoveText(board, move, c.initials), c.text) << c.what;
    }
}

// The capture flag picks between '-' and the caller's mark, and a pawn writes no letter: e4 to d5
// with ':' gives "e4:d5".
TEST(MoveText, LongFormNamesBothSquaresAndTheCallersCaptureMark) {
    Board board{};
    FENToBoard("4k3/8/8/3p4/4P3/8/8/4K1N1", board);
    EXPECT_EQ(LongMoveText(board, At("g1"), At("f3"), false, "KQRBN", ':'), "Ng1-f3");
    EXPECT_EQ(LongMoveText(board, At("e4"), At("d5"), true, "KQRBN", ':'), "e4:d5");
    EXPECT_EQ(LongMoveText(board, At("e4"), At("d5"), true, "KQRBN", 'x'), "e4xd5");
    EXPECT_EQ(LongMoveText(board, At("e1"), At("e2"), false, "KDTLS", 'x'), "Ke1-e2");
}

} // namespace
} // namespace varnoth
