// app/core/branch_commands.cpp: BranchCommands.
#include "app/core/branch_commands.h"

#include "app/core/command_table.h"
#include "game/game_record.h"
#include "game/navigation_targets.h"
#include "game/tree_edits.h"
#include "support/ui_services.h"

#include <algorithm>
#include <string>

namespace varnoth {

namespace {

// Flags shared by all three warnings: Yes goes on, and a No answer stops the command before
// anything is touched.
constexpr unsigned kQuestion = MB_YESNO | MB_ICONQUESTION;
constexpr const char* kPrimaryGoes = "The primary position will be deleted by this action.\n\n";

// Walks prev() links from node up to the root. It is true when top is node itself or one of its
// ancestors, that is, when node lies in the subtree hanging from top. A node of kNoNode gives
// false.
bool AtOrBelow(const SGridFrame& game, NodeRef node, NodeRef top) {
    for (NodeRef at = node; at != kNoNode; at = game.Node(at).prev())
        if (at == top)
            return true;
    return false;
}

/// The topmost junction among junctions through one of whose side lines the path from node up
/// to the root passes: stripping those junctions deletes node, and that junction is the nearest
/// node that stays. kNoNode when node stays.
NodeRef SurvivorAbove(const SGridFrame& game, NodeRef node, const std::vector<NodeRef>& junctions) {
    NodeRef survivor = kNoNode;
    // Each parent whose next() is not the child just left means the path came up through one of
    // that parent's side lines. When that parent is listed, survivor is overwritten, so the
    // topmost such junction wins. Example: node in line D hanging at C, C on side line B of A,
    // junctions {A, C}. At D, survivor becomes C; at B, it becomes A.
    for (NodeRef at = node; at != kNoNode;) {
        const NodeRef parent = game.Node(at).prev();
        if (parent != kNoNode && game.Node(parent).next() != at &&
            std::find(junctions.begin(), junctions.end(), parent) != junctions.end())
            survivor = parent;
        at = parent;
    }
    return survivor;
}

// Follows continuations (next()) to the last node of node's line; node must be a real node.
NodeRef EndOfLine(const SGridFrame& game, NodeRef node) {
    while (game.Node(node).next() != kNoNode)
        node = game.Node(node).next();
    return node;
}

} // namespace

// Starts at node's parent while carrying below one step behind, so the first node with branches
// found also yields the child on the way to node. A root node or kNoNode gives the empty result.
JunctionAbove FindJunctionAbove(const SGridFrame& game, NodeRef node) {
    if (node == kNoNode)
        return {};
    for (NodeRef below = node, at = game.Node(node).prev(); at != kNoNode;
         below = at, at = game.Node(at).prev())
        if (game.Node(at).hasBranches())
            return {at, below};
    return {};
}

BranchCommands::BranchCommands(GameSelection& shown, UiServices& ui) : shown_(shown), ui_(ui) {}

// The document is marked modified, the kings and side-to-move text are taken from the board, and
// the move pane is rebuilt before the board and pane are repainted and shown.
void BranchCommands::ShowDeleted() {
    shown_.Document().modified = true;
    SGridFrame* game = Game();
    game->FindKings(shown_.Document().board);
    shown_.SetSideToMoveText();
    GameDisplay& display = shown_.Display();
    display.RefreshMovePane();
    display.RepaintBoard();
    display.RepaintMovePane();
    display.ShowBoard();
    display.ShowMovePane();
    display.ShowNodeComments();
}

void BranchCommands::DeleteBranch(NodeRef node, bool ask) {
    SGridFrame* game = Game();
    if (game == nullptr || node == kNoNode)
        return;
    const JunctionAbove at = FindJunctionAbove(*game, node);
    if (at.junction == kNoNode)
        return;
    if (ask) {
        // A nonzero PrimaryOnPath result adds the primary-position sentence to the warning.
        const bool primaryGoes = PrimaryOnPath(*game, 1, at.below) != 0;
        const std::string question = std::string("Warning.\nAbout to delete branch.\n\n") +
                                     (primaryGoes ? kPrimaryGoes : "") + "Do you wish to continue?";
        if (ui_.MessageBox(question, "DeleteBranch()", kQuestion) == IDNO)
            return;
    }
    // Worked out before deleting, since the deletion changes the junction's next().
    const bool continuation = game->Node(at.junction).next() == at.below;
    // Nothing may show a freed node: the current node leaves the line quietly first.
    if (AtOrBelow(*game, game->current(), at.below))
        shown_.GoToNode(at.junction, true);
    // On kNoNode the tree is neither marked changed nor redrawn.
    const NodeRef show = DeleteLineBelowJunction(*game, at.below);
    if (show == kNoNode)
        return;
    game->MarkChanged(kTreeChanged);
    // The returned node is gone to only when the continuation went. For a side line, the current
    // node either stayed outside it or was already moved to the junction above.
    if (continuation)
        shown_.GoToNode(show, true);
    ShowDeleted();
}

bool BranchCommands::StripBranches(SGridFrame& game, const std::vector<NodeRef>& junctions) {
    // Both tests walk the tree before anything is freed, since afterwards the nodes they would
    // visit may be gone. A missing link also counts as a line end to rebuild.
    const NodeRef survivor = SurvivorAbove(game, game.current(), junctions);
    const bool lineEndGoes =
        game.link() == kNoNode || SurvivorAbove(game, game.link(), junctions) != kNoNode;
    // Moving before the deletion keeps the current node on a node that survives.
    if (survivor != kNoNode)
        shown_.GoToNode(survivor, true);
    bool deleted = false;
    for (const NodeRef junction : junctions) {
        // Junctions without branches are skipped, so a list with none of them returns false and
        // changes nothing.
        if (game.Node(junction).hasBranches()) {
            game.DeleteBranches(junction, 1);
            deleted = true;
        }
    }
    if (!deleted)
        return false;
    game.app.pools.FreeEmptyPools();
    // The line record and link are rebuilt when the line end went or no line is current. The link
    // becomes the record's last node or, without a record, the end of the current node's
    // continuation.
    if (lineEndGoes || game.currentLine() == nullptr) {
        game.SetCurrentLine(game.GetLineRecord(game.current()));
        game.SetLink(game.currentLine() != nullptr ? game.currentLine()->last
                                                   : EndOfLine(game, game.current()));
    }
    game.MarkChanged(kTreeChanged);
    return true;
}

void BranchCommands::RemoveOffBranches(NodeRef node, bool lower) {
    SGridFrame* game = Game();
    if (game == nullptr || node == kNoNode)
        return;
    std::vector<NodeRef> junctions;
    // Lower collects node and every continuation below it; higher collects node's ancestors, node
    // itself excluded.
    if (lower) {
        for (NodeRef at = node; at != kNoNode; at = game->Node(at).next())
            junctions.push_back(at);
    } else {
        for (NodeRef at = game->Node(node).prev(); at != kNoNode; at = game->Node(at).prev())
            junctions.push_back(at);
    }
    bool primaryGoes = false;
    // The primary test runs only when PrimaryOnPath(…, 2, kNoNode) is 0. Lower asks from the first
    // collected junction that has branches; higher asks from node with the first argument 0.
    if (PrimaryOnPath(*game, 2, kNoNode) == 0) {
        if (lower) {
            const auto first = std::find_if(junctions.begin(), junctions.end(), [&](NodeRef at) {
                return game->Node(at).hasBranches();
            });
            primaryGoes = first != junctions.end() && PrimaryOnPath(*game, 1, *first) != 0;
        } else {
            primaryGoes = PrimaryOnPath(*game, 0, node) != 0;
        }
    }
    const std::string question =
        std::string(lower ? "Warning.\nAbout to remove lower branching.\n\n"
                          : "Warning.\nAbout to remove higher branching.\n\n") +
        (primaryGoes ? kPrimaryGoes : "") + "Do you wish to continue?";
    // The question is asked even when no collected junction has branches; StripBranches then
    // returns false and nothing is redrawn.
    if (ui_.MessageBox(question, "RemoveOffBranches()", kQuestion) == IDNO)
        return;
    if (StripBranches(*game, junctions))
        ShowDeleted();
}

void BranchCommands::RemoveNeighbours() {
    SGridFrame* game = Game();
    if (game == nullptr || game->current() == kNoNode)
        return;
    const NodeRef parent = game->Node(game->current()).prev();
    if (parent == kNoNode || !game->Node(parent).hasBranches())
        return;
    const bool primaryGoes =
        PrimaryOnPath(*game, 2, kNoNode) == 0 && PrimaryOnPath(*game, 1, parent) != 0;
    const std::string question = std::string("Warning.\nAbout to remove neighbouring "
                                             "branching.\n\n") +
                                 (primaryGoes ? kPrimaryGoes : "") + "Do you wish to continue?";
    if (ui_.MessageBox(question, "CmRemoveNeighbours()", kQuestion) == IDNO)
        return;
    // Every side line at the parent goes, so a current node on one of them is first moved up to
    // the parent by StripBranches.
    if (StripBranches(*game, {parent}))
        ShowDeleted();
}

void BranchCommands::Register(CommandTable& commands) {
    // Shared by the command actions; it gives kNoNode when no game is current.
    const auto current = [this] {
        const SGridFrame* game = Game();
        return game != nullptr ? game->current() : kNoNode;
    };
    // There is a branch to delete only below a junction above the current node.
    commands.Add(
        kCmdDeleteBranch, [this, current] { DeleteBranch(current(), true); },
        [this, current] {
            const SGridFrame* game = Game();
            return game != nullptr && FindJunctionAbove(*game, current()).junction != kNoNode;
        });
    // The two branching-removal commands are added without a state test, unlike the other two,
    // whose tests repeat the early returns of DeleteBranch and RemoveNeighbours.
    commands.Add(kCmdRemoveHigherBranching,
                 [this, current] { RemoveOffBranches(current(), false); });
    commands.Add(kCmdRemoveLowerBranching, [this, current] { RemoveOffBranches(current(), true); });
    commands.Add(
        kCmdRemoveNeighbours, [this] { RemoveNeighbours(); },
        [this] {
            const SGridFrame* game = Game();
            if (game == nullptr || game->current() == kNoNode)
                return false;
            const NodeRef parent = game->Node(game->current()).prev();
            return parent != kNoNode && game->Node(parent).hasBranches();
        });
}

} // namespace varnoth
