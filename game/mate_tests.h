// game/mate_tests.h: whether the side to move is checkmated or stalemated (IsCheckmate,
// IsStalemate), and the fixed-depth pattern tests that the move rules use to tell whether a
// check can be answered (line, pin, reach, king-step and check tests).
#pragma once

#include "game/board_codes.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace varnoth {

// Pattern tests. A piece counts as pinned when a slider of the other colour stands behind it on
// its line to the king, whatever the direction of the pin; a piece that is not pinned is
// assumed to move without exposing its king. A king square off the board (kNoKingSquare) reads
// no square off the board: nothing is pinned to it and it has no steps.

/// 0 when from and to lie on one rank, file or diagonal with every square strictly between
/// empty (and when from == to); 1 otherwise.
int IsPathBlocked(const Board& board, int fromFile, int fromRow, int toFile, int toRow);

/// 1 when (file, row) lies on a line from the king square with nothing between, and the first
/// piece beyond it on that line is a slider of the other colour that moves along such a line.
/// The square itself is not looked at.
int IsPinned(int colour, const Board& board, int file, int row, int king);

/// The en-passant capture test: 1 when a pawn of colour that is not pinned stands beside
/// (file, row), the square of the pawn that has just made a double step.
int HasPawnBeside(int colour, const Board& board, int file, int row, int king);

/// 1 when a piece of colour other than the king can move to (file, row): a capture when the
/// target is occupied, an interposition when it is empty (an available en-passant capture, ep,
/// then counts as reaching any empty target).
int CanReachSquare(int colour, const Board& board, int file, int row, int king,
                   std::optional<FileRow> ep);

/// 1 when the king of colour has a neighbouring square, free of its own pieces, on which it is
/// not attacked. scratch (the caller's) is overwritten.
int CanKingStep(int colour, const Board& board, Board& scratch, int king);

/// 1 when the check given from (file, row) to the king of colour cannot be met by a king step,
/// a capture of the checker or an interposition; a double check is never answerable but by
/// the king.
int IsCheckUnanswerable(int colour, const Board& board, int king, int file, int row,
                        std::optional<FileRow> ep);

/// The quick mobility test of a piece of the side to move on (file, row): 0 when it is pinned;
/// a pawn that can step ahead, capture or take en passant, a knight with a free jump, and a
/// slider with a free neighbouring square on its lines answer 1. Nothing further is looked at.
int HasPieceMove(std::uint8_t piece, const Board& board, int file, int row, int king,
                 const FENExtras* extras);

/// The en-passant square of a record: "a3".."h3" is (0..7, 5), "a6".."h6" is (0..7, 2); any
/// other text means none.
std::optional<FileRow> EnPassantSquareOf(const FENExtras& extras);

// Mate and stalemate. Both read only the placement of fen; side to move and en-passant square
// come from extras, which the caller filled with CheckFEN. Both are exact: a pinned piece may
// move along its pin line, and an en-passant capture answers only a check that it removes.

/// 1 when the side to move is in check and has no legal move.
int IsCheckmate(std::string_view fen, const FENExtras* extras);

/// 1 when the side to move has no legal move. It does not itself look at check: callers ask
/// IsCheckmate first.
int IsStalemate(std::string_view fen, const FENExtras* extras);

} // namespace varnoth
