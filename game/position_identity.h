// game/position_identity.h: PositionIdentity, the name of one position of one game as the
// interface thread hands it to worker threads (the engine, the Explorer) beside their copy of the
// board, and as they hand it back with their results.
#pragma once

#include "game/move_node.h"

#include <cstdint>

namespace varnoth {

/// A game's serial number, its revision when the name was taken, and a node handle. Node slots
/// are taken again once freed, so a handle alone may come to name another node; the revision
/// changes with every change of the game, so a name taken before a node was freed never equals
/// one taken after its slot was reused. Made by SGridFrame::IdentityOf on the interface thread;
/// a plain value that any thread may copy and compare.
struct PositionIdentity {
    std::uint32_t serial = 0;
    std::uint64_t revision = 0;
    NodeRef node = kNoNode;

    friend bool operator==(const PositionIdentity&, const PositionIdentity&) = default;
};

} // namespace varnoth
