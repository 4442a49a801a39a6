// game/fen.h: reading and writing the piece placement of a FEN, and validating a FEN or a
// position (CheckFEN, CheckPosition) with the program's messages and fatal flag.
#pragma once

#include "game/board_codes.h"

#include <string>
#include <string_view>

namespace varnoth {

// Placement

/// Fills board from the piece-placement field: piece letters write their code, a digit d writes
/// d empty squares, every other character is skipped; stops after 64 squares. Meant for a text
/// that CheckFEN accepted; a shorter placement leaves the remaining squares empty.
void FENToBoard(std::string_view fen, Board& board);

/// The piece-placement field of board ("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR"). A byte
/// that is neither empty nor a piece code writes nothing.
std::string BoardToFEN(const Board& board);

// Validation

/// Validates a whole FEN (placement, side, castling, en passant, clocks) and fills every field
/// of *out except board. Returns 1 when valid; else 0 with the reason in *message and *fatal set
/// to 1 when the position cannot be used at all (0: usable, with a warning). The first fault in
/// the order of the checks is reported, except that a warning never hides a fatal fault of the
/// position (kings touching, the side not to move in check): that one is reported instead.
/// On a fault the fields of *out filled before it keep their new values. The text ends at its
/// first NUL, if any.
int CheckFEN(std::string_view fen, std::string* message, FENExtras* out, int* fatal);

/// Validates a position: pawns on the edge ranks, pawn and promotion counts, kings, castling
/// rights against the pieces, the side not to move in check, the en-passant square and the
/// clocks. Reads extras' side, castling rights, en passant and clocks (never its board, so a
/// caller may pass the same record's board). Returns 1 when legal, else 0 with *message; sets
/// *fatal to 1 on a fatal fault and never clears it.
int CheckPosition(const Board& board, const FENExtras* extras, std::string* message, int* fatal);

/// Number of kings of colour on board. *square, *file and *row (each optional) receive the last
/// one in board order; with no king *square is kNoKingSquare and file and row lie off the board.
int CountKings(const Board& board, int colour, int* square = nullptr, int* file = nullptr,
               int* row = nullptr);

} // namespace varnoth
