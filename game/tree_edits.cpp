// app/core/tree_edits.cpp: truncation, deleting a line below a junction, removing comments.
#include "game/tree_edits.h"

#include "game/game_record.h"

namespace varnoth {

namespace {

// Follows next to the last node of node's line. node must not be kNoNode.
NodeRef EndOfLine(const SGridFrame& game, NodeRef node) {
    while (game.Node(node).next() != kNoNode)
        node = game.Node(node).next();
    return node;
}

// Calls visit(ref, node) for every node of every line of game (each line record from its first
// node along the next links).
template <typename Visit> void ForEachNode(const SGridFrame& game, Visit visit) {
    // Visits only lines that have a line record for this game's serial.
    for (const SBranchDetails* line : game.app.lines.FindAll(game.serial))
        for (NodeRef at = line->first; at != kNoNode; at = game.Node(at).next())
            visit(at, game.Node(at));
}

} // namespace

void TruncateAfter(SGridFrame& game, NodeRef node) {
    SMoveNode& cut = game.Node(node);
    // Side lines at node are deleted first, so that none remain filed under a node that stays.
    if (cut.hasBranches())
        game.DeleteBranches(node, 1);
    // The record ending node's line must be found while that end still exists.
    SBranchDetails* line = game.GetLineRecord(node);
    // Everything after node is deleted, and the link is cleared so that node ends its line.
    if (const NodeRef next = cut.next(); next != kNoNode) {
        game.DeleteLine(next, 1);
        cut.setNext(kNoNode);
    }
    game.app.pools.FreeEmptyPools();
    game.SetLink(node);
    // Without a record, only the link is moved to node.
    if (line != nullptr) {
        line->last = node;
        game.SetCurrentLine(line);
    }
    game.MarkChanged(kTreeChanged);
}

NodeRef DeleteLineBelowJunction(SGridFrame& game, NodeRef node) {
    ModelContext& app = game.app;
    const NodeRef junction = game.Node(node).prev();
    // No prev or no side lines: nothing is changed and kNoNode tells the caller.
    if (junction == kNoNode || !game.Node(junction).hasBranches())
        return kNoNode;
    SMoveNode& j = game.Node(junction);
    SBranchDetails* holding = nullptr;
    NodeRef show = junction;
    if (j.next() == node) {
        // The most recent side line becomes the continuation; its record goes.
        SBranchDetails* side = app.branches.FindFirst(junction);
        if (side == nullptr)
            return kNoNode;
        holding = game.GetLineRecord(junction);
        j.setNext(side->first);
        if (holding != nullptr)
            holding->last = side->last;
        app.branches.Erase(junction, side);
        // The current line is cleared before the record it names is removed, so it never refers to
        // a removed record.
        if (game.currentLine() == side)
            game.SetCurrentLine(nullptr);
        game.RemoveLineRecord(side);
        show = j.next();
    } else {
        // Only the first side record starting at node is erased.
        for (SBranchDetails* side : app.branches.FindAll(junction)) {
            if (side->first != node)
                continue;
            app.branches.Erase(junction, side);
            if (game.currentLine() == side)
                game.SetCurrentLine(nullptr);
            game.RemoveLineRecord(side);
            break;
        }
        holding = game.GetLineRecord(junction);
    }
    // The has-branches bit is kept equal to whether any side line is still filed, as CheckTrees
    // requires.
    if (app.branches.FindFirst(junction) == nullptr)
        j.setHasBranches(false);
    // The junction no longer leads to node by next or by a side record, so node's line can be
    // deleted whole.
    game.DeleteLine(node, 1);
    app.pools.FreeEmptyPools();
    if (holding != nullptr) {
        game.SetCurrentLine(holding);
        game.SetLink(holding->last);
    } else {
        game.SetLink(EndOfLine(game, junction));
    }
    return show;
}

int CountComments(const SGridFrame& game) {
    int count = 0;
    ForEachNode(game, [&](NodeRef, const SMoveNode& node) {
        // A node with both a comment and a pre-move text counts twice.
        count += (node.hasComment() ? 1 : 0) + (node.hasPreText() ? 1 : 0);
    });
    return count;
}

int RemoveComments(SGridFrame& game) {
    ModelContext& app = game.app;
    int count = 0;
    // The bit is cleared and every entry of its index is erased together, keeping them matched.
    ForEachNode(game, [&](NodeRef ref, SMoveNode& node) {
        if (node.hasComment()) {
            node.setHasComment(false);
            app.comments.EraseAll(ref);
            ++count;
        }
        if (node.hasPreText()) {
            node.setHasPreText(false);
            app.preTexts.EraseAll(ref);
            ++count;
        }
    });
    if (count != 0) {
        // The comment-node list would name nodes that no longer have comments, so it is emptied
        // whenever anything was removed.
        app.commentNodes.Clear();
        game.MarkChanged(kTreeChanged);
    }
    return count;
}

} // namespace varnoth
