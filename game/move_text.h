// game/move_text.h: the text of one move on the board before it, in short algebraic notation
// ("Nbd2", "exd5", "e8=Q+", "O-O") or in the long form ("Ng1-f3", "e4:d5"), from which the PGN
// writer, the move list, the engine's lines and the Explorer build their move texts.
#pragma once

#include "game/board_codes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace varnoth {

/// One move as its text needs it. The facts are the caller's: a move read from a file keeps the
/// capture and check marks it was stored with.
struct NotatedMove {
    int from = 0; ///< 0 = a8 ... 63 = h1
    int to = 0;
    /// Written "O-O" when to lies on the g-file, "O-O-O" on the c-file (any other square: as a
    /// king's move).
    bool castling = false;
    /// A piece's capture ("x"); a pawn's capture shows in its change of file.
    bool capture = false;
    /// The piece a pawn became (a piece code or its kind bit): "=" and its letter for a queen,
    /// rook, bishop or knight; 0 or any other code writes nothing.
    std::uint8_t promoted = 0;
    bool check = false; ///< "+" at the end
};

/// The letter of piece's kind from initials (the letters of king, queen, rook, bishop and
/// knight, in that order; "KQRBN" for any letter missing); 0 for a pawn or an empty square.
char PieceInitial(std::string_view initials, std::uint8_t piece);

/// The origin marks of a short-notation move from-to on board (the position before it): the
/// file letter, or the rank digit when the other piece of the same kind and colour that reaches
/// to stands on the same file, or both when three or more such pieces reach it; empty when the
/// piece is the only one. Knights reach by their jump, the others along free lines; pins are not
/// considered.
std::string Disambiguation(const Board& board, int from, int to);

/// "=" and the letter of promoted (see NotatedMove::promoted), or empty.
std::string PromotionText(std::uint8_t promoted, std::string_view initials);

/// The short algebraic text of move on before: castling as NotatedMove says; a pawn's to square,
/// after its from file and "x" when it changes file; otherwise the piece's letter, the
/// Disambiguation marks, "x" for a capture and the to square. Then the promotion and check marks.
std::string ShortMoveText(const Board& before, const NotatedMove& move, std::string_view initials);

/// The long form of the move from-to on before, without castling, promotion or check: the
/// piece's letter (none for a pawn), from square, captureMark for a capture or "-", to square.
std::string LongMoveText(const Board& before, int from, int to, bool capture,
                         std::string_view initials, char captureMark);

} // namespace varnoth
