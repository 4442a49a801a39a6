// game/branch_order.h: changing which line continues a junction of a game's move tree: a
// side line clicked in the move list is brought forward, and the neighbouring-branch key turns
// a junction's lines round, each keeping the other lines in their order.
#pragma once

#include "game/move_node.h"

namespace varnoth {

class SGridFrame;

/// When node starts a side line at junction J (its previous node), that line becomes J's
/// continuation and J's former continuation becomes J's newest side line; the other side lines
/// keep their order. The line that holds J becomes the line being extended. Returns false, with
/// nothing changed, when node starts no side line (it is J's continuation, the root, or none).
bool BringBranchForward(SGridFrame& game, NodeRef node);

/// Turns the lines of J round, J being the nearest node above the current node (the current
/// node not counted) that has side lines. Forwards, the oldest side line becomes J's
/// continuation and the former continuation the newest side line; backwards (Shift), the newest
/// side line becomes the continuation and the former continuation the oldest side line. Returns
/// J's new continuation, or kNoNode (nothing changed) when no junction lies above.
NodeRef RotateBranches(SGridFrame& game, bool backwards);

} // namespace varnoth
