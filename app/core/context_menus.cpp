// app/core/context_menus.cpp: the entries of the node, square and keyboard menus.
#include "app/core/context_menus.h"

#include "app/core/board_squares.h"
#include "app/core/branch_commands.h"
#include "game/game_record.h"
#include "game/preview_lines.h"

namespace varnoth {

namespace {

// A separator is an entry with id 0 and no label.
const ContextMenuItem kSeparator{0, {}};

// Only whether a bookmark is found counts; the number FindBookmark fills in is dropped.
bool HasBookmark(const SGridFrame& game, NodeRef node) {
    int number = 0;
    return game.FindBookmark(node, &number);
}

} // namespace

// True for exactly five line codes: result, marks, move row, comment and side line.
bool OpensNodeMenu(char code) {
    return code == kLineResult || code == kLineMarks || code == kLineMoveRow ||
           code == kLineComment || code == kLineSideLine;
}

// Entries come in a fixed order. Take a move row on a node with a comment, no diagram, no
// bookmark, and not primary: Remove Comment, Add a Diagram, Set the Game Result, Rate, Positional
// Advantage, separator, Make Primary, Set Bookmark, Truncate, then Remove Branch when a junction
// lies above. On a side-line line only Remove Branch can appear, so the menu may be empty.
ContextMenu NodeMenu(const SGridFrame& game, NodeRef node, char code) {
    ContextMenu menu;
    const SMoveNode& n = game.Node(node);
    if (code != kLineSideLine) {
        // A comment or a text before the move, either one, brings the single removal entry.
        if (n.hasComment() || n.hasPreText())
            menu.push_back({kCmdRemoveNodeComments, "&Remove Comment"});
        // The diagram entry toggles: Remove when the node has a diagram, Add when it has none.
        if (n.diagram())
            menu.push_back({kCmdRemoveDiagram, "Remove &Diagram"});
        else
            menu.push_back({kCmdAddDiagram, "Add a &Diagram"});
        menu.push_back({kCmdNodeResult, "Set the &Game Result"});
        menu.push_back({kCmdRateMove, "&Rate the Game Move"});
        menu.push_back({kCmdPositionalAdvantage, "Positional &Advantage"});
        menu.push_back(kSeparator);
        if (node != game.primary())
            menu.push_back({kCmdMakePrimary, "Make &Primary"});
        menu.push_back(
            {kCmdNodeBookmark, HasBookmark(game, node) ? "Remove &Bookmark" : "Set &Bookmark"});
        menu.push_back({kCmdTruncateAtNode, "&Truncate"});
    }
    // The line that leaves the nearest junction above the node can go, whether it is the
    // junction's continuation or one of its side lines (as Delete Branch for the current move).
    if (FindJunctionAbove(game, node).junction != kNoNode)
        menu.push_back({kCmdRemoveBranch, "&Remove Branch"});
    return menu;
}

// The fixed entries carry their shortcuts in their labels; what follows depends on the drag. A
// press and release on the same square add the two bookmark entries for that square. Different
// squares add an arrow entry between them. Both squares are named through SquareName with the
// board's reversal.
ContextMenu SquareMenu(const SGridFrame& game, FileRow press, FileRow release, bool reversed) {
    const NodeRef current = game.current();
    const SMoveNode& n = game.Node(current);
    const bool sameSquare = press.file == release.file && press.row == release.row;
    ContextMenu menu = {
        {1278, "&Help\tF1"},
        {1766, "Display &Bookmarks\tF2"},
        {1650, "&Collection Details\tF6"},
        kSeparator,
        {1294, "User &Preferences\tCtrl+Alt+O"},
        kSeparator,
        {1698, "Launch &UCI Interface\tCtrl+U"},
        {1438, "Fetch the &Opening Classification\tCtrl+W"},
        {1712, "Launch &Explorer Interface\tCtrl+Y"},
        {1774, "Copy &FEN String to Clipboard\tShift+Ctrl+F"},
        {1674, "Copy &PGN Text to Clipboard\tShift+Ctrl+P"},
        kSeparator,
        {1764, HasBookmark(game, current) ? "Remove &Bookmark\tAlt+F2" : "Set &Bookmark\tAlt+F2"},
    };
    const std::string pressName = SquareName(press, reversed);
    const std::string releaseName = SquareName(release, reversed);
    if (sameSquare) {
        menu.push_back({kCmdBookmarkPlayedFrom, "Bookmark all Moves from '" + pressName + "'"});
        menu.push_back({kCmdBookmarkPlayedTo, "Bookmark all '" + pressName + "' Moves"});
    }
    // The separator before the arrow entries is left out only in one case: the node has no
    // previous or next node, no arrows, and the button went up where it went down. The bookmark
    // entries then run straight into the arrow entries.
    if (n.prev() != kNoNode || n.next() != kNoNode || n.hasArrows() || !sameSquare)
        menu.push_back(kSeparator);
    menu.push_back({kCmdArrowNextPlayed, "Arrow &Next Played Moves"});
    menu.push_back({kCmdArrowLastPlayed, "Arrow &Last Played Moves"});
    if (n.hasArrows())
        menu.push_back({kCmdDeleteArrows, "Delete &Arrows"});
    if (!sameSquare)
        menu.push_back(
            {kCmdArrowBetween, "Arrow from '" + pressName + "' to '" + releaseName + "'"});
    // Marking the current position as primary is offered only when it is not primary already.
    if (current != game.primary()) {
        menu.push_back(kSeparator);
        menu.push_back({1628, "Mark Current Position as &Primary\tAlt+F3"});
    }
    return menu;
}

ContextMenu KeyboardMenu(const SGridFrame& game) {
    const NodeRef current = game.current();
    ContextMenu menu = {
        {1262, "About &Varnoth"},
        {1278, "&Help\tF1"},
        {1766, "Display &Bookmarks\tF2"},
        {1630, "Go to &Primary Position\tF3"},
        {1650, "&Collection Details\tF6"},
        kSeparator,
        {1294, "User &Preferences\tCtrl+Alt+O"},
        kSeparator,
        {1690, "Copy &Image to Clipboard\tCtrl+G"},
        {1156, "Export as &RTF\tCtrl+R"},
        {1154, "&Save\tCtrl+S"},
        {1698, "Launch &UCI Interface\tCtrl+U"},
        {1712, "Launch &Explorer Interface\tCtrl+Y"},
        {1774, "Copy &FEN String to Clipboard\tShift+Ctrl+F"},
        {1674, "Copy &PGN Text to Clipboard\tShift+Ctrl+P"},
        kSeparator,
        {1764, HasBookmark(game, current) ? "Remove &Bookmark\tAlt+F2" : "Set &Bookmark\tAlt+F2"},
    };
    // The same tail rule as the square menu, except that Delete Arrows here gets its own
    // separator.
    if (current != game.primary())
        menu.push_back({1628, "Mark Current Position as &Primary\tAlt+F3"});
    if (game.Node(current).hasArrows()) {
        menu.push_back(kSeparator);
        menu.push_back({kCmdDeleteArrows, "Delete &Arrows"});
    }
    return menu;
}

} // namespace varnoth
