// app/core/move_list_pane.h: SWnd, the move-list pane: draws the visible rows of its box's lines
// into its own picture, keeps the row of the shown move in view, scrolls within its limits and
// finds the line and the node under a point. The owner copies the picture into its window.
#pragma once

#include "app/core/move_list_row.h"
#include "app/core/move_list_text.h"
#include "game/move_node.h"
#include "support/memory_dc.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace varnoth {

class SBox;
class SGridFrame;

/// The vertical scroll requests the pane takes.
enum class ScrollRequest {
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    ThumbPosition,
    ThumbTrack,
    Top,
    Bottom
};

/// Labels of the marks' boxes, in the order they stand on a marks row.
inline constexpr const char* kPrimaryLabel = "  primary  ";
inline constexpr const char* kBookmarkLabel = "  BMarked  ";
inline constexpr const char* kStoredLabelFormat = "  store %d  "; // with the slot number
inline constexpr const char* kDiagramLabel = "  diagram  ";
inline constexpr const char* kComposedLabel = "  compose  ";

class SWnd {
  public:
    /// A pane of owner's lines in mode, writing with text in colours (all must outlive the pane);
    /// no picture until OnSize; follow flag 1, first visible line 0.
    SWnd(SBox& owner, int mode, MoveListText& text, const MoveListColours& colours);

    /// A new picture of width x height (nothing below 1 x 1), rows and columns recounted; when
    /// the rows changed, the next Render fits the first line to them.
    void OnSize(int width, int height);
    /// Rows recounted and the current first line set to the list's first line (after the lines
    /// were built again); the next Render fits the first line to the new lines.
    void Reset();
    /// Draws the visible rows into the picture: the shown move's rows are marked (hit), kept in
    /// view while following, and the shown move is written in the high-move role. After a change
    /// of rows or lines, the first line is fitted so that no empty rows show below the last line
    /// while lines above it are hidden. Takes time in the rows drawn, not in the list's length
    /// (beyond a search in the rows of moves and marks).
    void Render();
    /// The picture of the last Render; null before the first OnSize.
    const SMemoryDC* Image() const { return image_.get(); }

    /// Scrolls as requested (position for the thumb requests) within the limit of line count -
    /// rows + 5, never below 0; clears the follow flag. Draws nothing: the caller renders.
    void OnVScroll(ScrollRequest request, int position = 0);

    /// The line (its index in the list) drawn on the row at y (pane coordinates), or -1 for none.
    /// A marks row and the marks rows directly after it count as one row.
    int FindLine(int x, int y) const;
    /// The node whose move or text is at x (pane coordinates) on line, or kNoNode.
    NodeRef NodeAtPoint(int x, int line) const;
    /// The width in pixels of a line's text after its type code, in its row style; 0 for a marks
    /// row.
    int GetTextWidth(std::string_view text);

    void SetColours(const MoveListColours& colours) { colours_ = colours; }

    int FirstVisibleLine() const { return firstVisible_; }
    void SetFirstVisibleLine(int line) { firstVisible_ = line; }
    int Follow() const { return follow_; }
    void SetFollow(int follow) { follow_ = follow; }
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    int TopMargin() const { return topMargin_; }
    /// Lines of the last Render: the first and last drawn and the one holding the shown move;
    /// -1 for none.
    int FirstDrawnLine() const { return firstDrawn_; }
    int LastDrawnLine() const { return lastDrawn_; }
    int ShownLine() const { return shownLine_; }

  private:
    // The node shown: the current game's current node in mode 0, else the box's node.
    NodeRef ShownNode(const SGridFrame* game) const;
    // Clears the hit flags of the last drawing and sets those of the shown node's rows.
    void MarkHitLines(NodeRef shown);
    // The first line to draw when following, from the current first line.
    int FollowedFirstLine(int first) const;
    // The first line that leaves no empty rows below the last of lines lines while lines above
    // it are hidden: first, held to 0 .. lines - rows (0 when every line fits). It only ever
    // moves the first line up, to where the last line fills the last row, so that no line in
    // view before (the shown move's among them) leaves the view.
    static int FitFirstLine(int first, int lines, int rows);
    void CountRows();
    // Style selection: the code's tab stops and font role.
    TabStops TabsOf(char code) const;
    void DrawLine(int index, int y, int pad, NodeRef shown, const SGridFrame* game);
    void DrawMarks(int index, int y, int pad, const SGridFrame& game);
    // Rows of moves and of marks, in list order, with whether their depths never fall.
    void IndexRows();

    SBox& owner_;
    int mode_;
    MoveListText& text_;
    MoveListColours colours_;
    std::unique_ptr<SMemoryDC> image_;

    int firstVisible_ = 0;
    int follow_ = 1;
    int rows_ = 0;
    int columns_ = 0;
    int topMargin_ = 0;
    int firstDrawn_ = -1;
    int lastDrawn_ = -1;
    int shownLine_ = -1;
    // The rows or the lines changed since the last drawing: it fits the first line to them.
    bool fitPending_ = true;
    std::vector<int> hits_; // lines whose hit flag this pane set

    std::vector<int> moveRows_;
    std::vector<int> markRows_;
    bool rowsSorted_ = true;
    std::size_t indexedLines_ = static_cast<std::size_t>(-1);
};

} // namespace varnoth
