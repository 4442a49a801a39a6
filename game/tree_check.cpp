// game/tree_check.cpp: CheckTrees and CheckTree, a read-only walk over games' move trees, their
// detail indexes and the node pools that reports the first broken invariant.
#include "game/tree_check.h"

#include "support/str_format.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace varnoth {

namespace {

// Eight hex digits, so faults can be matched with node refs printed elsewhere.
std::string NodeName(NodeRef ref) {
    return strformat("node %08X", static_cast<unsigned>(ref));
}

// The nodes in use over every block of the pools.
std::size_t CountNodesInUse(const NodePools& pools) {
    // A slot counts as in use when the low bit of its first byte is set. Both slot sizes are
    // scanned, and blocks without storage are skipped.
    std::size_t used = 0;
    for (const std::size_t size : {kBoardNodeBytes, kSmallNodeBytes})
        for (const SMemoryAllocation* block : pools.Blocks(static_cast<int>(size))) {
            if (block->first() == nullptr)
                continue;
            for (int slot = 0; slot < block->slotCount(); ++slot)
                if (block->first()[static_cast<std::size_t>(slot) * block->slotSize()] & 0x01)
                    ++used;
        }
    return used;
}

class TreeChecker {
  public:
    explicit TreeChecker(const SGridFrame& game) : game_(game), app_(game.app) {}

    // Walks the tree from the root; every node reached goes into seen (shared by the games of a
    // context, so that a node in two trees is found too).
    std::string Walk(std::unordered_set<NodeRef>& seen) {
        // pending holds the first nodes of lines still to be followed. CheckNode pushes each side
        // line's start, so nesting depth never grows the call stack.
        std::vector<NodeRef> pending{game_.root()};
        while (!pending.empty()) {
            const NodeRef first = pending.back();
            pending.pop_back();
            for (NodeRef ref = first; ref != kNoNode; ref = app_.pools.Node(ref).next()) {
                // Tested before the loop step reads the node's next, so a freed or invalid ref is
                // reported instead of being followed.
                if (!app_.pools.IsValid(ref) || !app_.pools.Node(ref).inUse())
                    return NodeName(ref) + " is reached but not in use";
                // seen is shared by every game of the context, so a node that belongs to two trees
                // fails here.
                if (!seen.insert(ref).second)
                    return NodeName(ref) + " is reached twice";
                nodes_.push_back(ref);
                if (std::string fault = CheckNode(ref, pending); !fault.empty())
                    return fault;
            }
        }
        // Line records, stored slots and bookmarks can only be checked once the whole tree is
        // known.
        return CheckRecords(seen);
    }

  private:
    std::string CheckNode(NodeRef ref, std::vector<NodeRef>& pending) {
        const SMoveNode& node = app_.pools.Node(ref);
        // Only the root may lack a prev.
        if (ref != game_.root() && node.prev() == kNoNode)
            return NodeName(ref) + " has no prev";
        // A composed node may set the side to move, so it is exempt from alternation.
        if (node.prev() != kNoNode && !node.composed() &&
            node.whiteMoved() == app_.pools.Node(node.prev()).whiteMoved())
            return NodeName(ref) + " has the side of its prev";
        // The next link must be valid and point back to this node, or walking backwards would
        // leave the line.
        if (node.next() != kNoNode &&
            (!app_.pools.IsValid(node.next()) || app_.pools.Node(node.next()).prev() != ref))
            return NodeName(ref) + "'s next does not name it as prev";

        struct Flag {
            const char* name;
            bool set;
            bool filed;
        };
        // A set-up whose FEN the ECH reader refused fatally stays a composed node without a
        // position record (the replay then starts from the board it is given): only a record
        // without the bit is a fault.
        const bool composedFiled = app_.composed.FindFirst(ref) != nullptr;
        // Each detail bit must match its index. For composed, the bit without a record gives set =
        // false and filed = false, which passes. A record without the bit gives set = false and
        // filed = true, which is reported as lacking composed.
        const Flag flags[] = {
            {"hasComment", node.hasComment(), app_.comments.FindFirst(ref) != nullptr},
            {"hasPreText", node.hasPreText(), app_.preTexts.FindFirst(ref) != nullptr},
            {"hasBranches", node.hasBranches(), app_.branches.FindFirst(ref) != nullptr},
            {"composed", node.composed() && composedFiled, composedFiled},
            {"hasArrows", node.hasArrows(), app_.arrows.FindFirst(ref) != nullptr},
            {"stored", node.stored(), StoredSlotOf(ref)},
        };
        for (const Flag& flag : flags)
            if (flag.set != flag.filed)
                return NodeName(ref) + (flag.set ? " has " : " lacks ") + flag.name +
                       (flag.set ? " without its entry" : " beside its entry");

        // Each side line must be one of the game's line records and begin directly below ref. It
        // is then queued to be walked.
        for (const SBranchDetails* branch : app_.branches.FindAll(ref)) {
            if (!IsLineRecord(branch))
                return "a side line at " + NodeName(ref) + " is not a line record of its game";
            if (branch->first == kNoNode || !app_.pools.IsValid(branch->first) ||
                app_.pools.Node(branch->first).prev() != ref)
                return "a side line at " + NodeName(ref) + " does not start below it";
            pending.push_back(branch->first);
        }
        return {};
    }

    bool StoredSlotOf(NodeRef ref) const {
        for (int key = '0'; key <= '9'; ++key)
            if (game_.GetStoredPosition(key) == ref)
                return true;
        return false;
    }

    bool IsLineRecord(const SBranchDetails* record) {
        // The line records are fetched once, on first use, and reused for later branches of the
        // same game.
        if (lines_.empty())
            lines_ = app_.lines.FindAll(game_.serial);
        return std::find(lines_.begin(), lines_.end(), record) != lines_.end();
    }

    std::string CheckRecords(const std::unordered_set<NodeRef>& seen) {
        // Refetched here because IsLineRecord may never have filled the cache.
        lines_ = app_.lines.FindAll(game_.serial);
        bool mainLine = false;
        for (const SBranchDetails* line : lines_) {
            if (!seen.count(line->first))
                return "a line record starts at " + NodeName(line->first) + ", not in a tree";
            mainLine = mainLine || line->first == game_.root();
            NodeRef ref = line->first;
            // Follows next from first until last. For a line a→b→c with last = b, the walk stops
            // at b, but b still has a next, so that is a fault.
            while (ref != kNoNode && ref != line->last)
                ref = app_.pools.Node(ref).next();
            if (ref == kNoNode || app_.pools.Node(ref).next() != kNoNode)
                return "the line record from " + NodeName(line->first) + " does not end at " +
                       NodeName(line->last) + ", the end of its line";
        }
        // The main line has to have a record that starts at the root.
        if (!mainLine)
            return "no line record starts at the root";
        if (game_.currentLine() != nullptr && !IsLineRecord(game_.currentLine()))
            return "the line being extended is not a line record of its game";
        for (int key = '0'; key <= '9'; ++key)
            if (const NodeRef stored = game_.GetStoredPosition(key);
                stored != kNoNode && !std::count(nodes_.begin(), nodes_.end(), stored))
                return strformat("stored slot %c names ", key) + NodeName(stored) +
                       ", not in the tree";
        for (const SBookmarkDetails& bookmark : game_.bookmarks)
            if (!std::count(nodes_.begin(), nodes_.end(), bookmark.node))
                return strformat("bookmark %d names ", bookmark.number) + NodeName(bookmark.node) +
                       ", not in the tree";
        return {};
    }

    const SGridFrame& game_;
    const ModelContext& app_;
    std::vector<NodeRef> nodes_;
    std::vector<SBranchDetails*> lines_;
};

} // namespace

std::string CheckTrees(std::span<const SGridFrame* const> games) {
    // With no games there is no context whose pools could be counted.
    if (games.empty())
        return {};
    std::unordered_set<NodeRef> seen;
    for (const SGridFrame* game : games) {
        if (std::string fault = TreeChecker(*game).Walk(seen); !fault.empty())
            return strformat("game %u: ", static_cast<unsigned>(game->serial)) + fault;
    }
    // The pools are taken from the first game, so every game must share one context. A count above
    // the reached total means some node in use is reachable from no game.
    const std::size_t used = CountNodesInUse(games.front()->app.pools);
    if (used != seen.size())
        return strformat("%zu nodes are in use, %zu reached from the games", used, seen.size());
    return {};
}

std::string CheckTree(const SGridFrame& game) {
    // A one-element array converts to the span CheckTrees takes.
    const SGridFrame* games[] = {&game};
    return CheckTrees(games);
}

} // namespace varnoth
