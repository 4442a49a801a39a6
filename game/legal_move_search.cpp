// game/legal_move_search.cpp: HasLegalMove.
#include "game/legal_move_search.h"

#include "game/attacks.h"
#include "game/fen.h"

namespace varnoth {

namespace {

// Each pair is a file offset and a row offset.
constexpr int kKnightSteps[8][2] = {{-1, -2}, {1, -2}, {-2, -1}, {2, -1},
                                    {-2, 1},  {2, 1},  {-1, 2},  {1, 2}};
constexpr int kKingSteps[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                  {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

// Holds the board by reference, so the board must outlive the trial. king_ is the square
// CountKings gives for side before any move.
class MoveTrial {
  public:
    MoveTrial(const Board& board, int side) : board_(board), side_(side) {
        CountKings(board, side, &king_);
    }

    // True when moving from -> to (and removing the piece on captured, if any) leaves the
    // side's king unattacked.
    bool IsSafe(int from, int to, int captured = -1) const {
        // The move is played on a copy, so board_ stays as it was for every other trial.
        Board after = board_;
        after[to] = after[from];
        after[from] = 0;
        if (captured >= 0)
            after[captured] = 0;
        int king = king_;
        // When the king itself moves, its square is looked up again on the board after the move.
        if (board_[from] & kKing)
            CountKings(after, side_, &king);
        if (king == kNoKingSquare)
            return true;
        return !IsSquareAttacked(side_, after, king, nullptr);
    }

    // A square the piece may land on: on the board and not holding a piece of its own side.
    bool CanLand(int file, int row) const {
        // side_ is a colour bit, so empty squares and enemy pieces are landing squares and own
        // pieces are not.
        return OnBoard(file, row) && !(board_[SquareIndex(file, row)] & side_);
    }

  private:
    const Board& board_;
    int side_;
    int king_ = kNoKingSquare;
};

// Stops at the first step that lands legally; one legal move is enough.
bool HasStepMove(const MoveTrial& trial, int file, int row, const int (&steps)[8][2]) {
    for (const auto& step : steps) {
        const int x = file + step[0], y = row + step[1];
        if (trial.CanLand(x, y) && trial.IsSafe(SquareIndex(file, row), SquareIndex(x, y)))
            return true;
    }
    return false;
}

bool HasSlideMove(const MoveTrial& trial, const Board& board, int file, int row, bool straight,
                  bool diagonal) {
    // The eight king steps serve as the eight sliding directions. A straight direction has one
    // zero offset.
    for (const auto& step : kKingSteps) {
        const bool isStraight = step[0] == 0 || step[1] == 0;
        if ((isStraight && !straight) || (!isStraight && !diagonal))
            continue;
        for (int x = file + step[0], y = row + step[1]; trial.CanLand(x, y);
             x += step[0], y += step[1]) {
            if (trial.IsSafe(SquareIndex(file, row), SquareIndex(x, y)))
                return true;
            // A ray ends after the first occupied square. Capturing it has been tried already, and
            // CanLand has already ended the ray before an own piece.
            if (board[SquareIndex(x, y)] != 0)
                break;
        }
    }
    return false;
}

bool HasPawnMove(const MoveTrial& trial, const Board& board, int side, int file, int row,
                 std::optional<FileRow> ep) {
    // Black moves toward higher rows from row 1. White moves toward lower rows from row 6, so a
    // White pawn on row 6 tries row 5 and then row 4.
    const int forward = side == kBlack ? 1 : -1;
    const int startRow = side == kBlack ? 1 : 6;
    const int enemy = OtherColour(side);
    const int from = SquareIndex(file, row);
    const int ahead = row + forward;
    // A pawn with no square ahead has no captures either, since captures land on the same row.
    if (!OnBoard(file, ahead))
        return false;
    if (board[SquareIndex(file, ahead)] == 0) {
        if (trial.IsSafe(from, SquareIndex(file, ahead)))
            return true;
        // Only reached when the single step is empty but unsafe; from the start row, twoAhead
        // always lies on the board.
        const int twoAhead = ahead + forward;
        if (row == startRow && board[SquareIndex(file, twoAhead)] == 0 &&
            trial.IsSafe(from, SquareIndex(file, twoAhead)))
            return true;
    }
    for (int dx : {-1, 1}) {
        const int x = file + dx;
        if (!OnBoard(x, ahead))
            continue;
        const int to = SquareIndex(x, ahead);
        if ((board[to] & enemy) && trial.IsSafe(from, to))
            return true;
        // En passant: the target is empty and the pawn that made the double step stands
        // beside this one.
        if (ep && ep->file == x && ep->row == ahead && board[to] == 0 &&
            board[SquareIndex(x, row)] == (enemy | kPawn) &&
            trial.IsSafe(from, to, SquareIndex(x, row)))
            return true;
    }
    return false;
}

} // namespace

// Scans squares 0 to 63 with file = square % 8 and row = square / 8. Any own piece that is not a
// king, knight or pawn is treated as a slider: rook or queen bits allow straight rays, bishop or
// queen bits allow diagonal ones.
bool HasLegalMove(const Board& board, int side, std::optional<FileRow> ep) {
    const MoveTrial trial(board, side);
    for (int square = 0; square < 64; ++square) {
        const std::uint8_t piece = board[square];
        if (!(piece & side))
            continue;
        const int file = square % 8, row = square / 8;
        bool found = false;
        if (piece & kKing)
            found = HasStepMove(trial, file, row, kKingSteps);
        else if (piece & kKnight)
            found = HasStepMove(trial, file, row, kKnightSteps);
        else if (piece & kPawn)
            found = HasPawnMove(trial, board, side, file, row, ep);
        else
            found = HasSlideMove(trial, board, file, row, (piece & (kRook | kQueen)) != 0,
                                 (piece & (kBishop | kQueen)) != 0);
        if (found)
            return true;
    }
    // No own piece has a move that keeps the king safe.
    return false;
}

} // namespace varnoth
