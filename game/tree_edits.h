// game/tree_edits.h: cuts in a game's move tree that the main window's editing commands make:
// truncating after a node, deleting the line that starts at a node below a junction, and
// removing the comments of a game, each leaving the tree whole.
#pragma once

#include "game/move_node.h"

namespace varnoth {

class SGridFrame;

/// Deletes the side lines hanging at node and the rest of its line after it; node becomes the
/// game's line-end node and the end of its line's record, which becomes the line being extended.
/// Empty node pools are released. The game's tree-changed flag is raised.
void TruncateAfter(SGridFrame& game, NodeRef node);

/// Deletes the line from node, which hangs directly below a junction J (its parent has side
/// lines), with everything under it. When node is J's continuation, J's most recent side line
/// takes its place; when node starts one of J's side lines, that line goes. J loses its
/// has-branches bit when no side line is left. The line holding J becomes the line being
/// extended, its end the line-end node. Returns the node to show next: the new continuation, or
/// J. kNoNode, with nothing changed, when node's parent is no junction.
NodeRef DeleteLineBelowJunction(SGridFrame& game, NodeRef node);

/// Counts the comment and pre-move texts of every line of game.
int CountComments(const SGridFrame& game);

/// Removes every comment and pre-move text of every line of game and returns how many there
/// were; the game's tree-changed flag is raised when there were any.
int RemoveComments(SGridFrame& game);

} // namespace varnoth
