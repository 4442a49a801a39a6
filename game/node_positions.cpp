// game/node_positions.cpp: GetBoardAtNode, AdvanceBoard and GetPositionsToNode.
#include "game/node_positions.h"

#include <array>
#include <cstring>

namespace varnoth {

namespace {

// The nodes to replay, newest first. The snapshot rule keeps them to 50; the fixed buffer holds
// that many without touching the heap, and anything longer (a tree that broke the rule) still
// works.
class ReplayPath {
  public:
    // The first 64 refs go into the fixed buffer and any later ones into more_, so size_ counts
    // both.
    void Add(NodeRef node) {
        if (size_ < fixed_.size())
            fixed_[size_] = node;
        else
            more_.push_back(node);
        ++size_;
    }
    std::size_t size() const { return size_; }
    // Indices below 64 read the fixed buffer, the rest read more_ shifted down by 64: index 70
    // reads more_[6].
    NodeRef operator[](std::size_t i) const {
        return i < fixed_.size() ? fixed_[i] : more_[i - fixed_.size()];
    }

  private:
    std::array<NodeRef, 64> fixed_{};
    std::vector<NodeRef> more_;
    std::size_t size_ = 0;
};

void ReplayMove(const SMoveNode& node, Board& board) {
    const int from = node.fromSquare(), to = node.toSquare();
    if (from != to) {
        board[to] = board[from];
        board[from] = 0;
    }
    // Castling moves a rook only when the piece now on the destination has the king bit.
    // Destinations 2, 6, 58 and 62 each move the rook from the nearer corner to the square the
    // king passed over. Any other destination moves no rook.
    if (node.moveKind() == kCastling && from != to && (board[to] & kKing)) {
        auto moveRook = [&](int rookFrom, int rookTo) {
            board[rookTo] = board[rookFrom];
            board[rookFrom] = 0;
        };
        switch (to) {
        case 2:
            moveRook(0, 3);
            break;
        case 6:
            moveRook(7, 5);
            break;
        case 58:
            moveRook(56, 59);
            break;
        case 62:
            moveRook(63, 61);
            break;
        default:
            break;
        }
    } else if (node.moveKind() == kEnPassant && (board[to] & kPawn)) {
        // The pawn taken stands beside the origin, on the destination's file (always a square
        // of the board, whatever the node holds).
        board[from / 8 * 8 + to % 8] = 0;
    }
}

} // namespace

// Walks prev links from node until it meets a node with a snapshot or a composed position. Each
// node passed goes into path, newest first, and the base itself does not.
void GetBoardAtNode(const ModelContext& app, NodeRef node, Board& board) {
    const SMoveNode& target = app.pools.Node(node);
    ReplayPath path;
    NodeRef base = kNoNode;
    if (target.hasSnapshot() || target.composed()) {
        base = node;
    } else {
        path.Add(node);
        for (NodeRef ref = target.prev(); ref != kNoNode; ref = app.pools.Node(ref).prev()) {
            const SMoveNode& n = app.pools.Node(ref);
            if (n.hasSnapshot() || n.composed()) {
                base = ref;
                break;
            }
            path.Add(ref);
        }
    }

    // No base means the walk reached the root. The start board is used, and the root, which is in
    // path, is replayed onto it with the rest.
    if (base == kNoNode) {
        board = app.startBoard;
    } else if (const SMoveNode& b = app.pools.Node(base); b.hasSnapshot()) {
        std::memcpy(board.data(), b.snapshot(), board.size());
    } else if (const FENExtras* record = app.composed.FindFirst(base)) {
        board = record->board;
    }

    // A root target, or a target that is its own base, already has its final board, so nothing is
    // replayed.
    if (target.prev() == kNoNode || base == node)
        return;
    // Counts down from size - 1 to 0 so the oldest move is replayed first: a size of 3 replays
    // path[2], path[1], path[0].
    for (std::size_t i = path.size(); i-- > 0;)
        ReplayMove(app.pools.Node(path[i]), board);
}

// A root without a snapshot or composed position leaves the board unchanged, since its board is
// the start board passed in.
void AdvanceBoard(const ModelContext& app, NodeRef ref, Board& board) {
    const SMoveNode& n = app.pools.Node(ref);
    if (n.hasSnapshot()) {
        std::memcpy(board.data(), n.snapshot(), board.size());
    } else if (n.composed()) {
        if (const FENExtras* record = app.composed.FindFirst(ref))
            board = record->board;
    } else if (n.prev() != kNoNode) {
        ReplayMove(n, board);
    }
}

// Collects node and its ancestors, newest first, then walks forward once. Each board is the
// previous one advanced by one node, so the cost grows with depth rather than with depth squared.
std::vector<Board> GetPositionsToNode(const ModelContext& app, NodeRef node) {
    std::vector<NodeRef> path;
    for (NodeRef ref = node; ref != kNoNode; ref = app.pools.Node(ref).prev())
        path.push_back(ref);
    std::vector<Board> boards(path.size());
    Board board = app.startBoard;
    for (std::size_t depth = 0; depth < path.size(); ++depth) {
        // With a path of 3, depth 0 takes path[2], the root, and depth 2 takes path[0], node
        // itself.
        AdvanceBoard(app, path[path.size() - 1 - depth], board);
        boards[depth] = board;
    }
    return boards;
}

} // namespace varnoth
