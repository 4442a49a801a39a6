// game/move_entry_state.h: MoveEntryState, what the board hands to move entry and what move
// entry leaves for the board: the two squares of the move, the one-shot permission for an
// invalid move, the last refusal text and the node of a pending first click.
#pragma once

#include "game/board_codes.h"
#include "game/move_node.h"

#include <string>

namespace varnoth {

struct MoveEntryState {
    FileRow from{-1, -1}; // "MoveFromSquare": (-1, -1) = none
    FileRow to{-1, -1};   // "MoveToSquare"; from == to is a pass
    /// "AllowInvalidMove": lets the next interactive move through even when invalid; consumed
    /// by the next EnterMove or InsertComposedNode.
    int allowInvalidMove = 0;
    /// "MoveMessage": the last refusal; kept after a successful move.
    std::string moveMessage;
    /// "PendingClickNode": where the first click of a two-click move picked from.
    NodeRef pendingClickNode = kNoNode;
};

} // namespace varnoth
