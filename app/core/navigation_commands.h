// app/core/navigation_commands.h: NavigationCommands, the main window's commands that walk the
// current game's move tree (moves, start and end, junctions, pawn moves and captures, move
// number) and that cut it (truncate, delete the last move, remove comments), without the
// windows.
#pragma once

#include "app/core/game_selection.h"

#include <functional>
#include <optional>

namespace varnoth {

class CommandTable;
class UiServices;

// Command ids of the navigation and tree-editing commands.
inline constexpr int kCmdPreviousPosition = 1194;
inline constexpr int kCmdNextPosition = 1197;
inline constexpr int kCmdStartPosition = 1200;
inline constexpr int kCmdEndPosition = 1201;
inline constexpr int kCmdPreviousPawnOrCapture = 1430;
inline constexpr int kCmdNextPawnOrCapture = 1428;
inline constexpr int kCmdMoveTo = 1426;
inline constexpr int kCmdNextJunction = 1624;
inline constexpr int kCmdPreviousJunction = 1626;
inline constexpr int kCmdTruncate = 1696;
inline constexpr int kCmdDeleteCurrentMove = 1724;
inline constexpr int kCmdRemovePgnComments = 1507;
inline constexpr int kCmdRemoveAllComments = 1736;

/// What the navigation commands use besides the shown collection.
struct NavigationServices {
    UiServices& ui; ///< message boxes
    /// The "Go To Move Number" dialog: the number chosen, or nothing when it was cancelled.
    std::function<std::optional<int>()> askMoveNumber;
};

class NavigationCommands {
  public:
    NavigationCommands(GameSelection& shown, NavigationServices services);

    /// Walks up to count parents (children) from the current node, the root (the line's end)
    /// when the walk runs off the tree, and goes there (quiet: board and side to move only).
    /// Nothing when the current node has no parent (continuation).
    void StepBack(int count, bool quiet);
    void StepForward(int count, bool quiet);
    void StartPosition();
    void EndPosition();
    void NextJunction();
    void PreviousJunction();
    void PreviousPawnOrCapture();
    void NextPawnOrCapture();
    /// Asks for a move number and goes to it (GoToMoveNumber).
    void MoveTo();
    /// Goes to the first node that matches number (FindMoveNumber), telling the user when none
    /// or several did.
    void GoToMoveNumber(int number);

    /// Cuts the tree after node, asking first when ask is set, and always when the primary
    /// position would go. False when the user said no.
    bool Truncate(NodeRef node, bool ask);
    /// Deletes the current node when it ends its line (else says why not): a side line's or a
    /// junction's continuation's only node goes with its line, any other is cut off its parent.
    void DeleteCurrentMove();
    /// Removes every comment of the current game, after asking.
    void RemoveAllComments();
    /// Removes every comment of every game of the collection, after asking; games only scanned
    /// are read first.
    void RemovePgnComments();

    /// Registers the commands above with their menu states.
    void Register(CommandTable& commands);

  private:
    SGridFrame* Game() const { return shown_.Collection().current; }
    NodeRef Current() const;
    void Go(NodeRef target, bool quiet = false);
    void ShowChangedTree();

    GameSelection& shown_;
    NavigationServices services_;
};

} // namespace varnoth
