// analysis/explorer_follow.h: ExplorerFollower, which tells the Explorer when the main window
// shows another position, by the position's identity (the game's serial number, the node and the
// position itself), so that a node slot used again for another move, or another game whose node
// happens to have the same handle, is still seen as a change.
#pragma once

#include "analysis/position_identity.h"
#include "game/board_codes.h"
#include "game/move_node.h"

#include <cstdint>
#include <optional>

namespace varnoth {

/// The position the main window shows, as the Explorer is handed it.
struct ExplorerShown {
    std::uint32_t serial = 0; ///< the game's serial number
    NodeRef node = kNoNode;   ///< the current node
    Board board{};            ///< the board at that node
    bool blackToMove = false; ///< the side to move there
};

class ExplorerFollower {
  public:
    /// True when shown differs from the position last taken (always the first time), which it
    /// then becomes.
    bool Take(const ExplorerShown& shown);
    /// Forgets the position taken, so that the next look counts as a change.
    void Reset() { last_.reset(); }

  private:
    struct Identity {
        SPositionIdentity position;
        bool blackToMove;
        friend bool operator==(const Identity&, const Identity&) = default;
    };
    std::optional<Identity> last_;
};

} // namespace varnoth
