// app/core/bookmark_list.h: the bookmarks dialog without its windows: the rows of the game's
// bookmarks with their cell texts, which row's bookmark shows, deleting the selected rows, the
// dialog's keys, its layout from the square size, its columns and its stored placement.
#pragma once

#include "app/core/app_settings.h"
#include "app/core/move_list_pane.h"
#include "app/core/pane_layout.h"
#include "support/list_rows.h"

#include <list>
#include <string>
#include <vector>

namespace varnoth {

struct SBookmarkDetails;

/// The dialog's caption for a list of count rows: " Bookmarks ( count )".
std::string BookmarkCaption(long count);

/// The rows of a game's bookmarks, in the game's order (highest bookmark number first).
class BookmarkRows {
  public:
    /// bookmarks: the game's list, which must outlive the rows.
    explicit BookmarkRows(std::list<SBookmarkDetails>& bookmarks);

    /// The rows made again from the game's list.
    void Fill();
    long Count() const { return static_cast<long>(rows_.size()); }
    /// The bookmark of row, or null outside the rows.
    const SBookmarkDetails* At(long row) const;
    /// Column 0 the move number, column 1 the label, any other column empty.
    std::string CellText(long row, int column) const;

    /// The row whose bookmark the dialog shows: the focused one, or the last when no row has the
    /// focus (focused -1); -1 for an empty list.
    long ShownRow(long focused) const;

    /// Removes the bookmarks of the selected rows from the game's list and their rows, from the
    /// last selected row to the first; rows outside the list are left alone. Returns how many
    /// were removed.
    int DeleteRows(std::vector<long> selected);

  private:
    std::list<SBookmarkDetails>& bookmarks_;
    std::vector<const SBookmarkDetails*> rows_;
};

/// The row that takes the focus after rows were deleted from a list now count rows long: the
/// first deleted row's place, or the last row; -1 for an empty list.
long FocusAfterDelete(long firstDeleted, long count);

/// The keys the dialog acts on itself.
enum class BookmarkKey { F1, F2, Up, Down, PageUp, PageDown, Home, End, Other };

/// What a key does in the dialog: the help box, closing, or a scroll of the move-list pane.
struct BookmarkKeyAction {
    enum Kind { None, Help, Close, Scroll } kind = None;
    ScrollRequest scroll = ScrollRequest::LineUp;
};

/// F1 the help box and F2 closing whatever the modifiers; with Alt held, Up, Down, Page Up,
/// Page Down, Home and End scroll the pane a line, a page, or to its top or bottom.
BookmarkKeyAction BookmarkDialogKey(BookmarkKey key, bool alt);

/// The square size of the dialog's board for a screen of that height: 44 per 1000 of it.
int BookmarkSquareSize(int screenHeight);

/// The dialog's places, in pixels of its client area.
struct BookmarkLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    PaneRect list;
    PaneRect sample;    ///< the move-list sample, between the list and the buttons
    PaneRect pane;      ///< the move-list pane: the sample less 2 pixels each side
    PaneRect boardArea; ///< square, 9.5 squares a side
    int boardX = 0;     ///< the 8 x 8 board's top-left corner, centred in the board area
    int boardY = 0;
    PaneRect close;
    PaneRect help;
};

/// The layout from the square size S, the margin unit M and the buttons' size: the client area
/// 3 M + 9.5 S + 10 S wide and 2 M + 9.5 S + the button height high; Close at the bottom right
/// M from the edges and Help left of it; the list, 10 S wide, at the top right M from the top and
/// (9.5 S - M / 2) / 2 high; the sample below it down to half a margin above the buttons; the
/// board area at the bottom left, ending M / 2 above the buttons, centred left of the list.
BookmarkLayout ComputeBookmarkLayout(int square, int margin, int buttonWidth, int buttonHeight);

/// The columns: an untitled right-aligned move number and the left-aligned "Move", at their
/// saved widths when saved has them, else 6/32 and 8/32 of the list's width.
std::vector<ListColumn> BookmarkColumns(const WindowDimensions& saved, int listWidth);

/// What is stored on Accept and Close: the window rectangle (left, top, width, height), the
/// saved flag and the widths of columns 0, 1 and 2 (0 for a column that is not there).
WindowDimensions BookmarkPlacement(const ListRect& window, const std::vector<int>& columnWidths);

} // namespace varnoth
