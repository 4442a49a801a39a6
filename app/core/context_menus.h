// app/core/context_menus.h: the entries of the main window's three context menus (the node menu
// of the move list, the square menu of the board and the keyboard menu) for the state they open
// in, as plain lists the window turns into pop-up menus.
#pragma once

#include "game/board_codes.h"
#include "game/move_node.h"

#include <string>
#include <vector>

namespace varnoth {

class SGridFrame;

// Commands that only the context menus and keys send.
inline constexpr int kCmdAddDiagram = 1795;
inline constexpr int kCmdRemoveDiagram = 1796;
inline constexpr int kCmdRemoveNodeComments = 1798;
inline constexpr int kCmdRemoveBranch = 1799;
inline constexpr int kCmdTruncateAtNode = 1800;
inline constexpr int kCmdMakePrimary = 1801;
inline constexpr int kCmdNodeResult = 1806;
inline constexpr int kCmdRateMove = 1808;
inline constexpr int kCmdPositionalAdvantage = 1810;
inline constexpr int kCmdNodeBookmark = 1812;
inline constexpr int kCmdBookmarkPlayedTo = 1760;
inline constexpr int kCmdBookmarkPlayedFrom = 1762;
inline constexpr int kCmdArrowBetween = 1784;
inline constexpr int kCmdDeleteArrows = 1786;
inline constexpr int kCmdArrowLastPlayed = 1788;
inline constexpr int kCmdArrowNextPlayed = 1790;

/// One entry of a context menu: a command with its label, or a separator (id 0).
struct ContextMenuItem {
    int id = 0;
    std::string label;
    bool operator==(const ContextMenuItem&) const = default;
};
using ContextMenu = std::vector<ContextMenuItem>;

/// The node menu for node of game, opened on a move-list line of type code (the line's first
/// byte): the editing entries for every code but a side line's, then "&Remove Branch" when a
/// junction (a move with side lines) lies above node.
ContextMenu NodeMenu(const SGridFrame& game, NodeRef node, char code);

/// Whether the move list's node menu opens on a line of type code.
bool OpensNodeMenu(char code);

/// The board's square menu for the game's current node, the right button having gone down on
/// view square press and come up on view square release of a board shown reversed or not.
ContextMenu SquareMenu(const SGridFrame& game, FileRow press, FileRow release, bool reversed);

/// The keyboard menu for the game's current node.
ContextMenu KeyboardMenu(const SGridFrame& game);

} // namespace varnoth
