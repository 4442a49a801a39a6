// support/list_rows.cpp: highlight, focus tracking, cell placement and the erased area of the
// owner-drawn report lists.
#include "support/list_rows.h"

#include <algorithm>
#include <array>

namespace varnoth {

// state.focused is not read, so focus alone never highlights a row, while a drop highlight shows
// even when the list lacks focus.
bool IsListRowHighlighted(const ListRowState& state, bool listHasFocus, bool showSelectionAlways) {
    return state.dropHighlighted || (state.selected && (listHasFocus || showSelectionAlways));
}

bool ListFocusTracker::RowDrawn(long row, bool focused) {
    // Unfocused rows leave last_ alone, so RowDrawn(5, true), RowDrawn(6, false), RowDrawn(5,
    // true) reports a change only at the first call.
    if (!focused || row == last_)
        return false;
    last_ = row;
    return true;
}

ListRowPaint LayOutListRow(const ListRect& bounds, int labelLeft, int clientRight,
                           const std::vector<ListColumn>& columns, int blankWidth, bool highlighted,
                           bool firstColumnAligned) {
    ListRowPaint paint;
    const int padding = 2 * blankWidth;
    // The fill's width is clamped to 0 when labelLeft lies past clientRight.
    paint.fill = {labelLeft, bounds.y, std::max(0, clientRight - labelLeft), bounds.height};
    paint.textColour = highlighted ? kListHighlightTextColour : kListTextColour;
    paint.highlightFill = highlighted;
    if (columns.empty())
        return paint;

    const int column0Right = bounds.x + columns[0].width;
    ListCellPlace first;
    first.column = 0;
    first.clip = {bounds.x, bounds.y, columns[0].width, bounds.height};
    // With bounds.x 0, column 0 width 100, labelLeft 20 and blankWidth 3, P is 6, so the text
    // starts at 23 and is 100 - 6 - 23 = 71 wide.
    const int textLeft = labelLeft + padding / 2;
    first.text = {textLeft, bounds.y, std::max(0, column0Right - padding - textLeft),
                  bounds.height};
    first.align = firstColumnAligned ? columns[0].align : ListAlign::Left;
    paint.cells.push_back(first);

    // Later columns clip to whichever reaches further right, the row or the fill, so their text
    // may run on into the highlight up to the client edge.
    const int rowRight = std::max(bounds.Right(), paint.fill.Right());
    const ListRect rowClip{bounds.x, bounds.y, rowRight - bounds.x, bounds.height};
    int left = column0Right;
    for (std::size_t c = 1; c < columns.size(); ++c) {
        const int width = columns[c].width;
        ListCellPlace cell;
        cell.column = static_cast<int>(c);
        // A column narrower than 2P, such as width 10 with P 6, gets a text width of 0.
        cell.text = {left + padding, bounds.y, std::max(0, width - 2 * padding), bounds.height};
        cell.clip = rowClip;
        cell.align = columns[c].align;
        paint.cells.push_back(cell);
        left += width;
    }
    return paint;
}

std::optional<ListRect> ListEmptyArea(long itemCount, long countPerPage, int rowHeight,
                                      int firstRowTop, const ListRect& client) {
    const long shown = std::min(itemCount, countPerPage);
    // Example: 3 items, 10 per page, rows 20 high from top 5 give top 65, so in a client at y 0
    // and height 100 the area is 35 high.
    const long top = firstRowTop + std::max(0L, shown) * static_cast<long>(rowHeight);
    if (top >= client.Bottom())
        return std::nullopt;
    const int y = static_cast<int>(std::max<long>(top, client.y));
    return ListRect{client.x, y, client.width, client.Bottom() - y};
}

std::vector<long> RowsToUnselectBeforePress(const std::vector<long>& selectedRows, long pressedRow,
                                            bool plainPress) {
    if (!plainPress || pressedRow < 0 ||
        std::find(selectedRows.begin(), selectedRows.end(), pressedRow) != selectedRows.end())
        return {};
    return selectedRows;
}

std::optional<ListRect> ListStripRightOfColumns(const ListRect& area, int columnsRight,
                                                const ListRect& client) {
    if (area.width <= 0 || area.height <= 0 || area.Right() >= client.Right() ||
        columnsRight >= client.Right())
        return std::nullopt;
    // With columnsRight 300, the strip starts at 250 when area.x is 250 and at 299 when area.x is
    // 400, but never left of client.x.
    const int left = std::max(client.x, std::min(columnsRight - 1, area.x));
    return ListRect{left, area.y, client.Right() - left, area.height};
}

const char* KeepDispText(std::string_view text) {
    static std::array<std::string, 3> kept;
    static std::size_t next = 0;
    std::string& slot = kept[next];
    // next wraps 0, 1, 2, 0, so each slot is overwritten on every third call.
    next = (next + 1) % kept.size();
    slot.assign(text);
    return slot.c_str();
}

} // namespace varnoth
