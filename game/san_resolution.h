// game/san_resolution.h: finding the origin square of a move read as text (standard algebraic
// notation names the piece and its destination, not where it comes from), and the fallback for
// old piece-takes-piece texts such as "PxP" or "BxN".
#pragma once

#include "game/board_codes.h"
#include "game/game_record.h"

#include <cstdint>
#include <string_view>

namespace varnoth {

// The check sign read with a move.
inline constexpr int kNoCheckSign = 0; // none
inline constexpr int kCheckSign = 1;   // "+"
inline constexpr int kMateSign = 2;    // "#"

// Both resolvers are tolerant: a candidate counts as legal when the mover's king is not left
// exposed through the vacated square (or, for a king, not moved onto an attacked square); a move
// that ignores a check already on the board is not refused. Trial moves are played on a copy of
// the board with the game's own MakeMove, so castling, en passant and promotion behave as when
// the move is entered; the game's king squares are restored after each trial. The game's king
// squares must match board on entry (FindKings after setting a position), and its current node
// must be the node whose position board is (castling and en passant look at the line's history).

/// Finds the origin of a move of piece (one kind bit) by side (1 Black, 2 White) to `to` on
/// board. hint is what the text holds besides piece, destination and promotion: an origin file
/// letter a..h and/or rank digit 1..8 (other text does not narrow the search). Without a hint a
/// pawn comes from the square behind the destination, or two behind for a double step.
/// Candidates are tried from the top row down, each row from the a-file; the first legal one
/// whose check status fits checkSign is taken (pawns and kings always fit: the sign is only
/// asked of knights, bishops, rooks and queens). When legal candidates exist but none fits, the
/// last of them is taken. promotion is 0 or the kind bit of the piece a pawn becomes. Returns 1
/// with the origin in *from, or 0 when no legal candidate exists (also for a destination off
/// the board).
int ResolveSANMove(SGridFrame& game, const Board& board, int side, int checkSign,
                   std::uint8_t piece, std::string_view hint, FileRow* from, FileRow to,
                   std::uint8_t promotion);

/// Finds a capture of a piece of kind victim (of the other side) by a piece of kind piece of
/// side, for texts like "BxN". Pairs are tried by origin square index, then by target square
/// index, without promotion. When exactly one pair is legal it is taken whatever checkSign says
/// (old texts often leave the sign out); when several are, the first whose check status fits
/// checkSign is taken, and none fitting finds nothing. Returns 1 with the pair in *from and
/// *to, else 0.
int ResolvePieceCapture(SGridFrame& game, const Board& board, int side, int checkSign,
                        std::uint8_t piece, FileRow* from, FileRow* to, std::uint8_t victim);

} // namespace varnoth
