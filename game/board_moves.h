// game/board_moves.h: whether a move (from, to, promotion) fits a bare board, knowing nothing of
// the game before it, and the board after it: the move rules of a position handed over as a
// board and a side to move, as an engine's lines are. The steps of the pieces are also those
// that the game's own move rules (SGridFrame::IsMoveValid) build on.
#pragma once

#include "game/board_codes.h"

#include <cstdint>
#include <optional>

namespace varnoth {

/// A move by its squares (0 = a8 ... 63 = h1) and the kind of the piece a pawn becomes (kQueen,
/// kRook, kBishop or kKnight), 0 for none.
struct SquareMove {
    int from = 0;
    int to = 0;
    std::uint8_t promotion = 0;
};

/// A move that fits, and what it did.
struct FittedMove {
    Board after{};
    bool castling = false;
    bool capture = false; ///< a piece was taken, en passant included
    bool check = false;   ///< the other side's king stands attacked after it
};

/// Whether the piece on from steps to to by its own move: a knight's jump, a bishop, rook or
/// queen along a free line, or a king's step to a neighbouring square; false for a pawn, an
/// empty square and from == to. What stands on to is not looked at.
bool PieceStepFits(const Board& board, int from, int to);

/// Whether the pawn of colour on from steps to to: one square ahead onto an empty square, two
/// from its starting row over two empty squares, or one square diagonally ahead onto a piece of
/// the other colour. En passant is not looked at.
bool PawnStepFits(const Board& board, int colour, int from, int to);

/// The board after move when it fits board with side (1 Black, 2 White) to move, else nothing.
/// A move fits when a piece of side stands on from, to holds neither an own piece nor a king,
/// and the piece makes it by PieceStepFits or PawnStepFits, or as an en-passant capture (a pawn
/// of the other colour beside it on its fifth rank: with the board alone any such pawn counts as
/// having just made its double step), or as castling (the king on its home square steps two
/// files toward an own rook in its corner with every square between empty, neither out of check
/// nor through an attacked square; the rights are not known and taken as given). A pawn reaching
/// the last rank must name its promotion, and no other move may; the own king must not stand
/// attacked after the move.
std::optional<FittedMove> FitMove(const Board& board, int side, SquareMove move);

} // namespace varnoth
