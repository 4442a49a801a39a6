// support/list_rows.h: the logic of the owner-drawn report lists, without windows: which rows are
// highlighted, when the focused row counts as changed, where each cell's text goes, the area erased
// below the rows, and the rotating display texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

/// A rectangle in pixels: left, top, width and height.
struct ListRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    friend bool operator==(const ListRect&, const ListRect&) = default;
};

/// How a column places its text.
enum class ListAlign { Left, Right, Centre };

/// One column of a report list.
struct ListColumn {
    std::string title;
    int width = 0;
    ListAlign align = ListAlign::Left;
};

/// Text colour of an unhighlighted row: red 0, green 0, blue 48 (0xRRGGBB).
inline constexpr std::uint32_t kListTextColour = 0x000030;
/// Text colour of a highlighted row: white.
inline constexpr std::uint32_t kListHighlightTextColour = 0xFFFFFF;

/// The state bits of a row that drawing looks at.
struct ListRowState {
    bool selected = false;
    bool focused = false;
    bool dropHighlighted = false;
};

/// A row is highlighted when it is drop-highlighted, or selected while the list has the keyboard
/// focus or shows its selection always.
bool IsListRowHighlighted(const ListRowState& state, bool listHasFocus, bool showSelectionAlways);

/// Remembers the focused row last drawn, so that a list learns of a change of focus when the
/// newly focused row is drawn. It starts at -2, so the first focused row drawn is a change.
class ListFocusTracker {
  public:
    /// Called for each row drawn; true when the row is focused and differs from the last focused
    /// row drawn (which it then becomes).
    bool RowDrawn(long row, bool focused);
    /// The focused row last drawn; -2 before any.
    long LastFocused() const { return last_; }

  private:
    long last_ = -2;
};

/// Where one cell's text is drawn: the text rectangle (narrowed by the padding), the clip
/// rectangle, and the alignment.
struct ListCellPlace {
    int column = 0;
    ListRect text;
    ListRect clip;
    ListAlign align = ListAlign::Left;
};

/// Everything that drawing one row needs, worked out without a device.
struct ListRowPaint {
    ListRect fill;              ///< from the label's left edge to the client's right edge
    std::uint32_t textColour;   ///< 0xRRGGBB
    bool highlightFill = false; ///< fill with the system highlight colour, else the window colour
    std::vector<ListCellPlace> cells;
};

/// Lays out a row drawn in bounds (the row's rectangle over all columns), its label starting at
/// labelLeft, in a client area whose right edge is clientRight. blankWidth is the width of one
/// blank in the list's font: the padding P is twice it. Column 0's text runs from labelLeft + P/2
/// to the column's right edge - P, clipped to the column, and stands on the left unless
/// firstColumnAligned, when it takes its column's alignment; every further column follows the
/// previous one with its width, its text narrowed by P on both sides and aligned as its column,
/// clipped to the row widened to the client's right edge. Cells whose text would be empty are
/// still placed: the caller draws nothing for an empty text.
ListRowPaint LayOutListRow(const ListRect& bounds, int labelLeft, int clientRight,
                           const std::vector<ListColumn>& columns, int blankWidth, bool highlighted,
                           bool firstColumnAligned = false);

/// The part of the client area below the rows shown, to be erased after rows were removed: rows
/// shown = itemCount, or countPerPage when that is smaller; the area starts at rows shown x
/// rowHeight below the first row's top (firstRowTop) and runs to the client's bottom. Nothing when
/// it would be empty.
std::optional<ListRect> ListEmptyArea(long itemCount, long countPerPage, int rowHeight,
                                      int firstRowTop, const ListRect& client);

/// The rows to unselect before the toolkit handles a mouse press on pressedRow (-1: none), so that
/// a plain left press or a right press on a row that is not selected leaves that row selected
/// alone. The toolkit's own handling of such a press, when one row is selected, unselects only the
/// row that has the focus, and a selected row without the focus stayed selected beside the pressed
/// one. A press with Ctrl or Shift, or on a selected row or no row, changes nothing here.
std::vector<long> RowsToUnselectBeforePress(const std::vector<long>& selectedRows, long pressedRow,
                                            bool plainPress);

/// What to repaint as well when the toolkit repaints area of the rows' window: a row is repainted
/// only as wide as its columns, which end at columnsRight, while its highlight runs on to the
/// client's right edge (client: the part of the rows' window that can be seen and so painted).
/// The strip spans area's height, from columnsRight - 1 (or area's left edge when that is further
/// left) to the client's right edge. Nothing when area is empty or already reaches that edge, or
/// the columns do.
std::optional<ListRect> ListStripRightOfColumns(const ListRect& area, int columnsRight,
                                                const ListRect& client);

/// Copies text into the next of three process-wide strings used in rotation and returns its
/// characters: valid until two further calls. Interface thread only.
const char* KeepDispText(std::string_view text);

} // namespace varnoth
