// app/core/bookmark_list.cpp: the bookmarks dialog's rows, keys, layout and placement.
#include "app/core/bookmark_list.h"

#include "game/game_record.h"
#include "support/str_format.h"

#include <algorithm>

namespace varnoth {

std::string BookmarkCaption(long count) {
    // A count of 3 gives " Bookmarks ( 3 )", with the leading space and the inner spaces kept.
    return strformat(" Bookmarks ( %ld )", count);
}

BookmarkRows::BookmarkRows(std::list<SBookmarkDetails>& bookmarks) : bookmarks_(bookmarks) {
    // The rows point at elements of the list; std::list keeps an element's address while other
    // elements are removed.
    Fill();
}

void BookmarkRows::Fill() {
    rows_.clear();
    // Row order is the list's order, so row i is the i-th bookmark.
    for (const SBookmarkDetails& bookmark : bookmarks_)
        rows_.push_back(&bookmark);
}

const SBookmarkDetails* BookmarkRows::At(long row) const {
    // A row outside 0 to Count() - 1 yields nullptr, which CellText and DeleteRows treat as
    // nothing to do.
    return row >= 0 && row < Count() ? rows_[static_cast<std::size_t>(row)] : nullptr;
}

std::string BookmarkRows::CellText(long row, int column) const {
    const SBookmarkDetails* bookmark = At(row);
    if (bookmark == nullptr)
        return {};
    if (column == 0)
        return strformat("%d", bookmark->moveNumber);
    // Column 0 shows the move number and column 1 the label; any other column is empty.
    return column == 1 ? bookmark->label : std::string();
}

long BookmarkRows::ShownRow(long focused) const {
    // A focus out of range falls back to the last row; an empty list gives -1.
    return focused >= 0 && focused < Count() ? focused : Count() - 1;
}

int BookmarkRows::DeleteRows(std::vector<long> selected) {
    // Sorting and removing duplicates deletes each row once. Walking in reverse keeps the indices
    // still to be erased valid: {5, 2, 2} becomes {2, 5}, and 5 is erased before 2.
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    int removed = 0;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const SBookmarkDetails* record = At(*it);
        if (record == nullptr)
            continue;
        // The record is matched by address, so only that exact bookmark goes, even if another has
        // the same node.
        bookmarks_.remove_if([record](const SBookmarkDetails& b) { return &b == record; });
        rows_.erase(rows_.begin() + *it);
        ++removed;
    }
    return removed;
}

long FocusAfterDelete(long firstDeleted, long count) {
    if (count <= 0)
        return -1;
    // For firstDeleted 7 with 5 rows left, focus goes to row 4; a negative index goes to row 0.
    return std::clamp(firstDeleted, 0L, count - 1);
}

BookmarkKeyAction BookmarkDialogKey(BookmarkKey key, bool alt) {
    // F1 and F2 act whether or not Alt is held; every other handled key scrolls only with Alt.
    switch (key) {
    case BookmarkKey::F1:
        return {BookmarkKeyAction::Help};
    case BookmarkKey::F2:
        return {BookmarkKeyAction::Close};
    case BookmarkKey::Other:
        return {};
    default:
        break;
    }
    if (!alt)
        return {};
    // The LineUp start value is what the Up key keeps, since Up has no case of its own below.
    ScrollRequest scroll = ScrollRequest::LineUp;
    switch (key) {
    case BookmarkKey::Down:
        scroll = ScrollRequest::LineDown;
        break;
    case BookmarkKey::PageUp:
        scroll = ScrollRequest::PageUp;
        break;
    case BookmarkKey::PageDown:
        scroll = ScrollRequest::PageDown;
        break;
    case BookmarkKey::Home:
        scroll = ScrollRequest::Top;
        break;
    case BookmarkKey::End:
        scroll = ScrollRequest::Bottom;
        break;
    default:
        break;
    }
    return {BookmarkKeyAction::Scroll, scroll};
}

int BookmarkSquareSize(int screenHeight) {
    // The square is 4.4% of the screen height, and at least 1. A 1080-pixel screen gives 47.
    return std::max(1, screenHeight * 44 / 1000);
}

BookmarkLayout ComputeBookmarkLayout(int square, int margin, int buttonWidth, int buttonHeight) {
    const int s = square;
    const int m = margin;
    // With s = 40 the board area is 380 pixels wide and high.
    const int area = s * 19 / 2; // 9.5 squares
    BookmarkLayout out;
    // The width is three margins, the board area, and a list 10 squares wide.
    out.clientWidth = 3 * m + area + 10 * s;
    out.clientHeight = 2 * m + area + buttonHeight;

    const int buttonsTop = out.clientHeight - m - buttonHeight;
    // Both buttons share the bottom row: Close at the right margin, and Help half a margin to its
    // left.
    const int closeLeft = out.clientWidth - m - buttonWidth;
    out.close = {closeLeft, buttonsTop, closeLeft + buttonWidth, buttonsTop + buttonHeight};
    const int helpLeft = closeLeft - m / 2 - buttonWidth;
    out.help = {helpLeft, buttonsTop, helpLeft + buttonWidth, buttonsTop + buttonHeight};

    const int listLeft = out.clientWidth - m - 10 * s;
    // The list takes half of the area height less half a margin. The sample pane fills the space
    // from below it down to the buttons.
    out.list = {listLeft, m, listLeft + 10 * s, m + (area - m / 2) / 2};
    out.sample = {listLeft, out.list.bottom + m / 2, out.list.right, buttonsTop - m / 2};
    out.pane = {out.sample.left + 2, out.sample.top + 2, out.sample.right - 2,
                out.sample.bottom - 2};

    // The board area is centred horizontally in the space left of the list, and sits on the button
    // row's half-margin gap. The 8-square board is then centred inside it.
    const int areaLeft = (listLeft - area) / 2;
    const int areaBottom = buttonsTop - m / 2;
    out.boardArea = {areaLeft, areaBottom - area, areaLeft + area, areaBottom};
    out.boardX = areaLeft + (area - 8 * s) / 2;
    out.boardY = out.boardArea.top + (area - 8 * s) / 2;
    return out;
}

std::vector<ListColumn> BookmarkColumns(const WindowDimensions& saved, int listWidth) {
    // Saved widths are used only when the record is valid and both widths are positive. Otherwise
    // the columns get 6/32 and 8/32 of the list width, for example 60 and 80 for a list 320 pixels
    // wide.
    const bool useSaved =
        saved.valid != 0 && saved.columnWidths[0] > 0 && saved.columnWidths[1] > 0;
    return {
        ListColumn{"", useSaved ? saved.columnWidths[0] : listWidth * 6 / 32, ListAlign::Right},
        ListColumn{"Move", useSaved ? saved.columnWidths[1] : listWidth * 8 / 32, ListAlign::Left},
    };
}

WindowDimensions BookmarkPlacement(const ListRect& window, const std::vector<int>& columnWidths) {
    WindowDimensions out;
    out.left = window.x;
    out.top = window.y;
    out.right = window.Right();
    out.bottom = window.Bottom();
    out.valid = 1;
    // Three widths are always stored; any that the vector lacks are stored as 0.
    for (std::size_t i = 0; i < 3; ++i)
        out.columnWidths[i] = i < columnWidths.size() ? columnWidths[i] : 0;
    return out;
}

} // namespace varnoth
