// analysis/position_hash.cpp: HashPosition.
#include "analysis/position_hash.h"

#include "support/hashes.h"

#include <algorithm>
#include <array>

namespace varnoth {

// The side byte goes first and the squares follow, so two boards with the same squares but
// different sides to move still hash to different keys.
std::uint32_t HashPosition(const Board& board, int blackToMove) {
    std::array<std::uint8_t, 65> bytes;
    bytes[0] = blackToMove != 0 ? 'A' : 'B';
    // The squares fill bytes 1 to 64, after the side byte, so the whole array is written before it
    // is hashed.
    std::copy(board.begin(), board.end(), bytes.begin() + 1);
    return HashKey32(bytes.data(), bytes.size(), 16);
}

} // namespace varnoth
