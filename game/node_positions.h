// game/node_positions.h: the positions of move-tree nodes, rebuilt from the tree: the board after
// a node (GetBoardAtNode), one step on from the board before it (AdvanceBoard), and every
// position from the root to a node (GetPositionsToNode).
#pragma once

#include "game/board_codes.h"
#include "game/model_context.h"
#include "game/move_node.h"

#include <vector>

namespace varnoth {

/// The board after node's move, replayed from the nearest node at or above it that holds a
/// snapshot or a composed position (at most 50 moves, by the snapshot rule), else from the
/// standard start board. A composed base without a position record leaves board as passed and
/// replays from there. Keeps no state between calls: any thread may call it on a tree that no
/// other thread changes meanwhile.
void GetBoardAtNode(const ModelContext& app, NodeRef node, Board& board);

/// The board after node, given the board before it: the node's snapshot or composed position
/// when it has one (a composed node without a position record leaves the board as it is), else
/// its move replayed.
void AdvanceBoard(const ModelContext& app, NodeRef node, Board& board);

/// The positions after every node from the root to node, in that order (index = depth): one
/// forward pass, each position as GetBoardAtNode gives it. A composed node without a position
/// record keeps the position before it.
std::vector<Board> GetPositionsToNode(const ModelContext& app, NodeRef node);

} // namespace varnoth
