// analysis/position_hash.h: HashPosition, the key of a board position in the opening table's
// position indexes and in the Explorer's games database.
#pragma once

#include "game/board_codes.h"

#include <cstdint>

namespace varnoth {

/// lookup3's hashlittle with seed 16 over 65 bytes: 'A' (0x41) when blackToMove is nonzero, else
/// 'B' (0x42), then the 64 square bytes in board order. Castling rights, en passant and clocks
/// are not part of the key. Reentrant: the bytes are gathered in a buffer of the call's own.
/// Example: the start position with White to move gives 0x5A3279C5.
std::uint32_t HashPosition(const Board& board, int blackToMove);

} // namespace varnoth
