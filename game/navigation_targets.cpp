// app/core/navigation_targets.cpp: the targets of the navigation commands.
#include "game/navigation_targets.h"

#include "game/game_record.h"
#include "game/node_positions.h"

#include <vector>

namespace varnoth {

namespace {

// Follows first continuations until a node has none. That node is returned, or node itself when it
// has no continuation.
NodeRef LineEndFrom(const SGridFrame& game, NodeRef node) {
    while (game.Node(node).next() != kNoNode)
        node = game.Node(node).next();
    return node;
}

bool IsPawnMoveOrCaptureOn(const SGridFrame& game, NodeRef node, const Board& before) {
    const SMoveNode& move = game.Node(node);
    // A composed node or a pass (from equal to to) never counts. Otherwise the move counts when,
    // in the position before it, a pawn stands on the origin or any piece stands on the
    // destination.
    if (move.composed() || move.fromSquare() == move.toSquare())
        return false;
    return (before[move.fromSquare()] & kPawn) != 0 || before[move.toSquare()] != 0;
}

} // namespace

NodeRef LineEndNode(const SGridFrame& game) {
    const NodePools& pools = game.app.pools;
    // The stored link is used only while the pools still hold a valid node there that is in use.
    // Otherwise the answer is the end of the current node's line, or the root when there is no
    // current node.
    if (game.link() != kNoNode && pools.IsValid(game.link()) && game.Node(game.link()).inUse())
        return game.link();
    return game.current() != kNoNode ? LineEndFrom(game, game.current()) : game.root();
}

NodeRef StepBackTarget(const SGridFrame& game, NodeRef node, int count) {
    if (node == kNoNode || game.Node(node).prev() == kNoNode)
        return kNoNode;
    // The walk stops early at a node without a parent, so a count larger than the depth ends at
    // the top; a count of 0 returns node itself.
    for (int i = 0; i < count && game.Node(node).prev() != kNoNode; ++i)
        node = game.Node(node).prev();
    return node;
}

NodeRef StepForwardTarget(const SGridFrame& game, NodeRef node, int count) {
    if (node == kNoNode || game.Node(node).next() == kNoNode)
        return kNoNode;
    for (int i = 0; i < count && game.Node(node).next() != kNoNode; ++i)
        node = game.Node(node).next();
    return node;
}

NodeRef NextJunctionTarget(const SGridFrame& game, NodeRef node) {
    if (node == kNoNode || game.Node(node).next() == kNoNode)
        return kNoNode;
    // The search starts at node's continuation, so node itself is never tested.
    for (NodeRef at = game.Node(node).next(); at != kNoNode; at = game.Node(at).next())
        if (game.Node(at).hasBranches())
            return at;
    // Without a junction the answer is LineEndNode, which may be the game's stored link rather
    // than the end of this line.
    return LineEndNode(game);
}

NodeRef PreviousJunctionTarget(const SGridFrame& game, NodeRef node) {
    if (node == kNoNode || game.Node(node).prev() == kNoNode)
        return kNoNode;
    for (NodeRef at = game.Node(node).prev(); at != kNoNode; at = game.Node(at).prev())
        if (game.Node(at).hasBranches())
            return at;
    return game.root();
}

NodeRef PreviousPawnOrCaptureTarget(const SGridFrame& game, NodeRef node) {
    if (node == kNoNode || game.Node(node).prev() == kNoNode)
        return kNoNode;
    // One pass gives every position from the root down; the position before a node of depth d
    // is the one at d - 1.
    const std::vector<Board> positions = GetPositionsToNode(game.app, node);
    NodeRef candidate = game.Node(node).prev();
    // positions holds one board per depth, so node's depth is size - 1 and its parent's is size -
    // 2. For a node at depth 3 (four boards), the parent is tested against positions[1].
    std::size_t depth = positions.size() - 2;
    // The loop ends at the root, whose prev is kNoNode, before depth - 1 can drop below zero; the
    // root is then returned untested.
    while (game.Node(candidate).prev() != kNoNode &&
           !IsPawnMoveOrCaptureOn(game, candidate, positions[depth - 1])) {
        candidate = game.Node(candidate).prev();
        --depth;
    }
    return candidate;
}

NodeRef NextPawnOrCaptureTarget(const SGridFrame& game, NodeRef node) {
    if (node == kNoNode || game.Node(node).next() == kNoNode)
        return kNoNode;
    Board board{};
    GetBoardAtNode(game.app, node, board);
    NodeRef at = game.Node(node).next();
    // board always holds the position before at: it starts at node's position and is advanced over
    // at before stepping on. The line's last node is returned whether it counts or not.
    while (!IsPawnMoveOrCaptureOn(game, at, board) && game.Node(at).next() != kNoNode) {
        AdvanceBoard(game.app, at, board);
        at = game.Node(at).next();
    }
    return at;
}

MoveNumberMatches FindMoveNumber(const SGridFrame& game, int number) {
    MoveNumberMatches matches;
    // This is the half-move index of the position after White's move: number 3 gives 5.
    const long long white = 2LL * number - 1;
    long long index = 0;
    for (NodeRef at = game.root(); at != kNoNode; at = game.Node(at).next()) {
        const SMoveNode& node = game.Node(at);
        bool match = false;
        const FENExtras* record = node.composed() ? game.app.composed.FindFirst(at) : nullptr;
        // The root keeps index 0 and every later node adds one. A composed node with a record then
        // overrides the index, so counting continues from the record.
        if (at != game.root())
            ++index;
        if (record != nullptr) {
            // Example: a record at full move 3 with Black to move gives 2 x 2 + 1 = 5, which
            // matches number 3. A composed node without a record counts as an ordinary node.
            index = 2LL * (record->fullMoves - 1LL) + (record->sideToMove == kBlack ? 1 : 0);
            match = index == white || index == white + 1;
        } else {
            match = index == white;
        }
        // count grows on each match, while first is set only on the first.
        if (match && matches.count++ == 0)
            matches.first = at;
    }
    return matches;
}

int PrimaryOnPath(const SGridFrame& game, int mode, NodeRef node) {
    if (game.primary() == kNoNode)
        return 0;
    if (mode == 2) {
        // Mode 2 walks up from the line-end node and looks for the primary node on that path.
        for (NodeRef at = LineEndNode(game); at != kNoNode; at = game.Node(at).prev())
            if (at == game.primary())
                return 1;
        return 0;
    }
    // node is an ancestor of the primary node (or the node itself) when it lies on the
    // primary node's way up to the root.
    bool above = false;
    for (NodeRef at = game.primary(); at != kNoNode && !above; at = game.Node(at).prev())
        above = at == node;
    // Mode 1 returns whether node lies on the primary node's way up to the root; any mode other
    // than 1 and 2 returns the opposite.
    return (mode == 1) == above ? 1 : 0;
}

} // namespace varnoth
