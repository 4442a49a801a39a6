// game/board_moves.cpp: the steps of the pieces and the moves that fit a bare board.
#include "game/board_moves.h"

#include "game/attacks.h"
#include "game/fen.h"
#include "game/mate_tests.h"

#include <cstdlib>

namespace varnoth {

namespace {

// Returns false when colour has no king, so a board without that king never counts as in check;
// otherwise CountKings supplies the king's square.
bool KingAttacked(const Board& board, int colour) {
    int square = kNoKingSquare;
    if (CountKings(board, colour, &square) == 0)
        return false;
    return IsSquareAttacked(colour, board, square, nullptr) != 0;
}

// Converts both square indices to file and row for IsPathBlocked.
bool LineIsFree(const Board& board, int from, int to) {
    return !IsPathBlocked(board, from % 8, from / 8, to % 8, to / 8);
}

// Castling of side's king from from two files along its home row to to, played on *after.
bool CastlingFits(const Board& board, int side, int from, int to, Board* after) {
    // Row 0 is rank 8, so White's home row is 7. Example: White e1 is 60, SquareIndex(4,7); to g1
    // (62) gives df 2, corner h1 63, passed f1 61, and the rook lands on SquareIndex(5,7), which
    // is also 61.
    const int homeRow = side == kWhite ? 7 : 0;
    const int df = to % 8 - from % 8;
    if (std::abs(df) != 2 || to / 8 != homeRow || from != SquareIndex(4, homeRow))
        return false;
    const int corner = SquareIndex(df > 0 ? 7 : 0, homeRow);
    const int passed = from + (df > 0 ? 1 : -1);
    // The king may not castle out of check, nor through an attacked square (the square it lands
    // on is looked at with every move's).
    if (board[corner] != (side | kRook) || !LineIsFree(board, from, corner) || board[to] != 0 ||
        KingAttacked(board, side) || IsSquareAttacked(side, board, passed, nullptr))
        return false;
    (*after)[corner] = 0;
    (*after)[SquareIndex(df > 0 ? 5 : 3, homeRow)] = static_cast<std::uint8_t>(side | kRook);
    // The caller has already moved the king on *after; this only moves the rook.
    return true;
}

} // namespace

bool PieceStepFits(const Board& board, int from, int to) {
    const int df = std::abs(to % 8 - from % 8);
    const int dr = std::abs(to / 8 - from / 8);
    // df and dr are absolute distances. A pawn's kind falls to the default case and is rejected
    // here.
    if (df == 0 && dr == 0)
        return false;
    const bool straight = df == 0 || dr == 0;
    const bool diagonal = df == dr;
    switch (board[from] & kKindBits) {
    case kKnight:
        return (df == 1 && dr == 2) || (df == 2 && dr == 1);
    case kBishop:
        return diagonal && LineIsFree(board, from, to);
    case kRook:
        return straight && LineIsFree(board, from, to);
    case kQueen:
        return (straight || diagonal) && LineIsFree(board, from, to);
    case kKing:
        return df <= 1 && dr <= 1;
    default:
        return false;
    }
}

// Example for White: e2 is 52 (row 6), e4 is 36, so dr is -2; the step fits because e4 is empty
// and e3 (52 - 8 = 44) is empty.
bool PawnStepFits(const Board& board, int colour, int from, int to) {
    const int forward = colour == kWhite ? -1 : 1;
    const int startRow = colour == kWhite ? 6 : 1;
    const int df = to % 8 - from % 8;
    const int dr = to / 8 - from / 8;
    if (df == 0 && board[to] == 0)
        return dr == forward ||
               (dr == 2 * forward && from / 8 == startRow && board[from + 8 * forward] == 0);
    // Any other case, including a sideways move, fits only as a diagonal capture onto a piece of
    // the other colour.
    return std::abs(df) == 1 && dr == forward && (board[to] & OtherColour(colour)) != 0;
}

std::optional<FittedMove> FitMove(const Board& board, int side, SquareMove move) {
    const int from = move.from, to = move.to;
    // Indices are range-checked before the board is read.
    if (from < 0 || from > 63 || to < 0 || to > 63)
        return std::nullopt;
    const std::uint8_t piece = board[from];
    const std::uint8_t target = board[to];
    // An empty from square has no colour bits, so it never matches side 1 or 2. A king of either
    // colour on to is never a capture.
    if ((piece & kColourBits) != side || (target & kColourBits) == side || (target & kKing))
        return std::nullopt;
    const std::uint8_t kind = piece & kKindBits;
    const int other = OtherColour(side);
    FittedMove fitted;
    // after starts as a plain move of the piece. The en passant, promotion and castling branches
    // edit it further.
    fitted.after = board;
    fitted.after[to] = piece;
    fitted.after[from] = 0;
    fitted.capture = target != 0;

    if (kind == kPawn) {
        const int lastRow = side == kWhite ? 0 : 7;
        const int passantRow = side == kWhite ? 3 : 4;
        bool fits = PawnStepFits(board, side, from, to);
        // passed is the square on to's file and from's row. Example: a White pawn on e5 (28) going
        // to d6 (19) gives SquareIndex(3,3) = 27, which is d5.
        const int passed = SquareIndex(to % 8, from / 8);
        if (!fits && target == 0 && std::abs(to % 8 - from % 8) == 1 &&
            to / 8 - from / 8 == (side == kWhite ? -1 : 1) && from / 8 == passantRow &&
            board[passed] == (other | kPawn)) {
            fits = true;
            fitted.after[passed] = 0; // en passant
            fitted.capture = true;
        }
        // A pawn move to the last row must name a promotion, and any other pawn move must not.
        if (!fits || (to / 8 == lastRow) != (move.promotion != 0))
            return std::nullopt;
        if (move.promotion != 0)
            fitted.after[to] = static_cast<std::uint8_t>(side | move.promotion);
    } else if (move.promotion != 0) {
        return std::nullopt;
    } else if (kind == kKing && std::abs(to % 8 - from % 8) == 2) {
        if (!CastlingFits(board, side, from, to, &fitted.after))
            return std::nullopt;
        fitted.castling = true;
    } else if (!PieceStepFits(board, from, to)) {
        return std::nullopt;
    }

    // Legality is judged on the finished board, so a pinned piece's move or a king stepping into
    // attack is rejected here.
    if (KingAttacked(fitted.after, side))
        return std::nullopt;
    fitted.check = KingAttacked(fitted.after, other);
    return fitted;
}

} // namespace varnoth
