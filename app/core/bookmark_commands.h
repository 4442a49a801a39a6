// app/core/bookmark_commands.h: BookmarkCommands, the main window's commands that attach
// bookmarks and arrows to the positions of the current game (toggling, listing and deleting
// bookmarks, bookmarking every move to or from a square, adding and deleting arrows), without
// the windows.
#pragma once

#include "app/core/context_menus.h"
#include "app/core/game_selection.h"
#include "game/board_codes.h"

#include <functional>
#include <string>
#include <string_view>

namespace varnoth {

class CommandTable;
class UiServices;

// Command ids of the bookmark commands of the menus; the square menu's bookmark and arrow
// commands are named with the context menus.
inline constexpr int kCmdToggleBookmark = 1764;
inline constexpr int kCmdDisplayBookmarks = 1766;
inline constexpr int kCmdDeleteAllBookmarks = 1770;

/// The bookmark command's two menu texts.
inline constexpr const char* kSetBookmarkLabel = "Set &Bookmark\tAlt+F2";
inline constexpr const char* kRemoveBookmarkLabel = "Remove &Bookmark\tAlt+F2";

/// How the bookmarks dialog ended: accepted (Accept, Return or a double-click) with the node of
/// the focused bookmark (kNoNode when none could be found), or closed.
struct BookmarkChoice {
    bool accepted = false;
    NodeRef node = kNoNode;
};

/// What the bookmark commands use besides the shown collection.
struct BookmarkServices {
    UiServices& ui; ///< message boxes
    /// Runs the bookmarks dialog modally for the game; it may delete bookmarks of the game.
    std::function<BookmarkChoice(SGridFrame& game)> showBookmarks;
};

/// The name of a square as the user sees it ("e4"): file letter and rank digit.
std::string SquareName(FileRow square);

/// The board square under a square of the board as drawn (column from the left, row from the
/// top): the same square, or the mirrored one (7 - column, 7 - row) on a reversed board.
FileRow BoardSquare(FileRow drawn, bool reversed);

class BookmarkCommands {
  public:
    BookmarkCommands(GameSelection& shown, BookmarkServices services);

    // Bookmarks
    /// Removes the current node's bookmark, or adds one.
    void ToggleBookmark();
    /// Bookmarks node with number (0: one above the highest) and sets the modified flag; with
    /// redraw the move-list pane is built and drawn again.
    void AddBookmark(NodeRef node, bool redraw, int number);
    /// Deletes node's bookmark; when there was one the game and the collection are marked
    /// changed and the pane is built and drawn again.
    void RemoveBookmark(NodeRef node);
    /// Gives every bookmark of the current game the label its move has now (after the notation
    /// settings changed).
    void RelabelBookmarks();
    /// Deletes every bookmark of the current game after asking, and says how many went.
    void DeleteAllBookmarks();
    /// Runs the bookmarks dialog; after Accept the chosen node's line is brought into the main
    /// line and the node becomes current. A game without bookmarks opens nothing (it is said).
    void DisplayBookmarks();
    /// Bookmarks every move of the game (on every line) played to (from) square, the square
    /// of the board as drawn; moves already bookmarked are skipped. Says how many were added
    /// and returns that count.
    int BookmarkMovesTo(FileRow drawn);
    int BookmarkMovesFrom(FileRow drawn);

    // Arrows
    /// Adds the arrow from press to release (squares of the board as drawn) at the current node;
    /// nothing when they are the same square or either is off the board.
    void ArrowFromTo(FileRow press, FileRow release);
    /// Adds arrow (four characters, "e2e4") to node's arrow text, which stays one entry of the
    /// arrow index. An arrow already there is refused (and said, with reportDuplicate). The game
    /// is marked changed only in an ECH collection (a PGN file keeps arrows only with the
    /// program's codes); the arrows-changed flag is always set; the board is drawn again.
    void Arrow(NodeRef node, std::string_view arrow, bool reportDuplicate);
    /// Deletes node's arrows, with the same marks as Arrow.
    void DeleteArrows(NodeRef node);

    /// The squares the square menu was opened for (where the right button went down and came
    /// up, as drawn), which its commands act on.
    void SetSquares(FileRow press, FileRow release) {
        press_ = press;
        release_ = release;
    }

    /// Registers the commands above with their menu states and the bookmark entry's label.
    void Register(CommandTable& commands);

  private:
    SGridFrame* Game() const { return shown_.Collection().current; }
    bool Reversed() const;
    int BookmarkMoves(FileRow drawn, bool to);
    void ShowChangedTree();
    void ArrowsChanged(SGridFrame& game);

    GameSelection& shown_;
    BookmarkServices services_;
    FileRow press_{-1, -1};
    FileRow release_{-1, -1};
};

} // namespace varnoth
