// analysis/position_identity.h: SPositionIdentity, the name of a shown position that the engine
// and the Explorer carry beside their copy of it, and compare to tell positions apart.
#pragma once

#include "game/board_codes.h"
#include "game/move_node.h"

#include <cstdint>

namespace varnoth {

/// Which position of which game: the game's serial number, the node's handle and the position's
/// hash. A node slot is taken again once freed, so the handle alone may come to name another
/// node; the hash tells the positions apart then. All 0 for a fixed position that follows no
/// game.
struct SPositionIdentity {
    std::uint32_t serial = 0;
    std::uint32_t node = 0;
    std::uint32_t positionHash = 0;

    bool operator==(const SPositionIdentity&) const = default;
};

/// The identity of board (with blackToMove) at node of the game with serial.
SPositionIdentity IdentifyPosition(std::uint32_t serial, NodeRef node, const Board& board,
                                   bool blackToMove);

} // namespace varnoth
