// game/attacks.h: whether a square is attacked, and square names.
#pragma once

#include "game/board_codes.h"

namespace varnoth {

/// 1 when a piece of the colour other than defender attacks (file, row), with the attacker's
/// square index in *attacker (left untouched otherwise); 0 when none does. Knights are tried
/// first, then the eight rays; pieces of either colour block a ray. The square itself is not
/// looked at. A square off the board is never attacked.
int IsSquareAttackedAt(int defender, const Board& board, int file, int row, int* attacker);

/// The same for a square index (index mod 8, index div 8).
int IsSquareAttacked(int defender, const Board& board, int square, int* attacker);

/// The name of a square: *letter 'a' + file, *rank 8 - row.
void GetSquareName(int file, int row, char* letter, int* rank);

} // namespace varnoth
