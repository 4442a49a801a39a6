// game/navigation_targets.h: where the navigation commands of the main window lead in a
// game's move tree: one or more moves, the line's end, the junctions, the pawn moves and
// captures, and the search for a move number. Each answers a node and changes nothing.
#pragma once

#include "game/move_node.h"

namespace varnoth {

class SGridFrame;

/// The game's line-end node: the node under which the next move is linked (the End Position
/// command goes there). When the game names none that is in use, the end of the current node's
/// line.
NodeRef LineEndNode(const SGridFrame& game);

/// Up to count parents from node; the root when the walk runs off the tree. kNoNode when node
/// has no parent.
NodeRef StepBackTarget(const SGridFrame& game, NodeRef node, int count);
/// Up to count first continuations from node; the end of the line when the walk runs off it.
/// kNoNode when node has no continuation.
NodeRef StepForwardTarget(const SGridFrame& game, NodeRef node, int count);

/// The first junction (a node with side lines) after node along its line, node itself not
/// tested; the game's line-end node when there is none. kNoNode when node has no continuation.
NodeRef NextJunctionTarget(const SGridFrame& game, NodeRef node);
/// The first junction from node's parent up; the root when there is none. kNoNode at the root.
NodeRef PreviousJunctionTarget(const SGridFrame& game, NodeRef node);

/// A pawn move or capture: in the position before it, the move's origin holds a pawn or its
/// destination a piece (a composed node and a pass are no moves and never count).
/// The nearest pawn move or capture above node (its parent first); the root when there is none.
/// kNoNode at the root.
NodeRef PreviousPawnOrCaptureTarget(const SGridFrame& game, NodeRef node);
/// The first pawn move or capture after node along its line, else the line's end. kNoNode when
/// node has no continuation.
NodeRef NextPawnOrCaptureTarget(const SGridFrame& game, NodeRef node);

/// The outcome of a move-number search.
struct MoveNumberMatches {
    NodeRef first = kNoNode; ///< the first match, or kNoNode
    int count = 0;           ///< how many nodes matched
};

/// Searches the main line for move number. Every node gets a half-move index: the root 0, an
/// ordinary node its predecessor's plus 1; a composed node with a position record takes
/// 2 x (its full-move number - 1), plus 1 when Black is to move. An ordinary node matches with
/// index 2 x number - 1 (the position after White's move), a composed node with that or
/// 2 x number. The whole line is searched and the matches counted.
MoveNumberMatches FindMoveNumber(const SGridFrame& game, int number);

/// Whether the primary position stands in the way of cutting at node. Without a primary
/// position 0 in every mode. Mode 1: 1 when node is the primary node or one of its ancestors;
/// mode 0: the opposite; mode 2 (node not consulted): 1 when the primary node lies on the path
/// from the game's line-end node up to the root.
int PrimaryOnPath(const SGridFrame& game, int mode, NodeRef node);

} // namespace varnoth
