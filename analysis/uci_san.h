// analysis/uci_san.h: a line of UCI moves written in short algebraic notation on a copy of the
// analysed position, with castling, en passant, promotion, disambiguation and check marks.
#pragma once

#include "game/board_codes.h"

#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

/// A UCI line as the analysis window shows it.
struct SUciSan {
    std::string san; ///< each move followed by one blank ("e4 e5 Nf3 ")
    std::string uci; ///< the same moves as UCI words, each followed by one blank
    int moves = 0;   ///< how many of the line's moves fitted the position
};

/// Writes the moves of uci from board with side (1 Black, 2 White) to move. pieceInitials holds
/// the user's letters for king, queen, rook, bishop and knight, in that order ("KQRBN" when
/// shorter). A piece move names the piece; when further pieces of its kind and colour reach the
/// target square (knights by their jump, the others along free lines), the from file is added,
/// or the from rank when just two stand on one file, or both when more than two reach it. A
/// pawn capture names the from file; a king's two-file step is "O-O" or "O-O-O"; a promotion
/// adds "=" and the piece's letter; "+" follows a move that attacks the other king.
/// The conversion stops before the first move that does not fit the position (no piece of the
/// side to move on its from square, a target held by an own piece or a king, a step the piece
/// cannot make, a castling out of check or through an attacked square, a pawn reaching the last
/// rank without a promotion piece or a promotion by another move, or a move that leaves the own
/// king attacked), so a line meant for another position never writes text about pieces that are
/// not there.
SUciSan UciLineToSan(const Board& board, int side, const std::vector<std::string>& uci,
                     std::string_view pieceInitials);

} // namespace varnoth
