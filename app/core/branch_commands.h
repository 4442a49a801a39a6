// app/core/branch_commands.h: BranchCommands, the main window's commands that delete side lines
// of the current game (one branch, the branching above or below a node, the neighbouring
// branches), each warning first and more loudly when the primary position would go.
#pragma once

#include "app/core/game_selection.h"

namespace varnoth {

class CommandTable;
class UiServices;

inline constexpr int kCmdDeleteBranch = 1394;
inline constexpr int kCmdRemoveHigherBranching = 1402;
inline constexpr int kCmdRemoveLowerBranching = 1403;
inline constexpr int kCmdRemoveNeighbours = 1412;

/// The nearest junction (a node with side lines) above node, node itself not counted, and the
/// node right below it on the way to node. Both kNoNode when there is none.
struct JunctionAbove {
    NodeRef junction = kNoNode;
    NodeRef below = kNoNode;
};
JunctionAbove FindJunctionAbove(const SGridFrame& game, NodeRef node);

class BranchCommands {
  public:
    BranchCommands(GameSelection& shown, UiServices& ui);

    /// Deletes the line that leaves the nearest junction above node on the way to node, with
    /// everything under it, after asking when ask is set (warning when the primary position
    /// goes with it). A deleted continuation is replaced by the junction's latest side line,
    /// which is then gone to. Nothing without a junction above node. A current node inside the
    /// deleted line is left for the junction first.
    void DeleteBranch(NodeRef node, bool ask);
    /// After asking: deletes every side line hanging at the nodes above node (lower false) or at
    /// node and the nodes after it on its line (lower true).
    void RemoveOffBranches(NodeRef node, bool lower);
    /// After asking: deletes every side line hanging at the current node's parent.
    void RemoveNeighbours();

    /// Registers the commands above with their menu states.
    void Register(CommandTable& commands);

  private:
    SGridFrame* Game() const { return shown_.Collection().current; }
    /// Deletes every side line of each junction, keeping the current node and the line end in
    /// what stays; true when anything was deleted.
    bool StripBranches(SGridFrame& game, const std::vector<NodeRef>& junctions);
    void ShowDeleted();

    GameSelection& shown_;
    UiServices& ui_;
};

} // namespace varnoth
