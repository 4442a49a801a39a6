// game/tree_check.h: CheckTree and CheckTrees, which test that games' move trees are whole (the
// invariants every tree operation keeps), for tests and fuzz drivers.
#pragma once

#include "game/game_record.h"

#include <span>
#include <string>

namespace varnoth {

/// The first fault found in the trees of games, which must be every game of their (one) context,
/// or empty when all are whole. A tree is whole when:
/// - every node reached from the root (along next and into side lines) is in use and is reached
///   once, and every node in use in the pools is reached from one of the games;
/// - the side that moved alternates from a node to the next (a composed node may set it);
/// - every line record of a game runs from its first node along next to its last, which ends
///   its line; the main line's record starts at the root;
/// - every side line filed under a node is one of the game's line records and starts with a node
///   whose prev is that node; the line being extended is one of the records;
/// - each node's hasComment, hasPreText, hasBranches and hasArrows bit is set exactly when its
///   detail index holds an entry for it, a position record is filed only for a composed node (a
///   composed node whose FEN was refused has none), its stored bit is set exactly when one of the
///   game's stored slots names it; every bookmark names a node of the tree.
/// It reads and never changes anything.
std::string CheckTrees(std::span<const SGridFrame* const> games);

/// CheckTrees for a game that is the only game of its context.
std::string CheckTree(const SGridFrame& game);

} // namespace varnoth
