// analysis/ui/best_lines_list.cpp: the best-lines list on the report list base.
#include "analysis/ui/best_lines_list.h"

namespace varnoth {

// lines_ is a reference, so each Refresh_ and GetCellText reads the rows the lines hold at that
// moment.
SListBestMovesCtrl::SListBestMovesCtrl(wxWindow* parent, wxWindowID id, const SBestLines& lines,
                                       std::function<void(long row)> onPick)
    : SListCtrl_09(parent, id), lines_(lines), onPick_(std::move(onPick)) {
    // The double-click is taken from the rows' window before the list's own handling.
    RowsWindow()->Bind(wxEVT_LEFT_DCLICK, &SListBestMovesCtrl::OnRowsDoubleClick, this);
}

void SListBestMovesCtrl::Refresh_() {
    const long count = static_cast<long>(lines_.Rows().size());
    SetRowCount(count);
    // When fewer rows remain than were last shown, the area below the last row is invalidated so
    // the dropped rows are not left drawn there.
    if (count < shown_)
        InvalidateEmptyArea();
    shown_ = count;
    Refresh(false);
}

std::string SListBestMovesCtrl::GetCellText(long row, int column) const {
    const std::vector<SUCISequence>& rows = lines_.Rows();
    // Rows outside the lines' current count show empty cells.
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size())
        return {};
    const SUCISequence& line = rows[static_cast<std::size_t>(row)];
    switch (column) {
    case 0:
        return line.depth;
    case 1:
        return line.score;
    case 2:
        return line.san;
    default:
        return {};
    }
}

bool SListBestMovesCtrl::PickRowAt(const wxPoint& point) {
    // A point above the first row's top, on the headings, picks nothing.
    if (point.y < FirstRowTop())
        return false;
    const long row = RowAt(point);
    if (row < 0)
        return false;
    if (onPick_)
        onPick_(row);
    return true;
}

void SListBestMovesCtrl::OnRowsDoubleClick(wxMouseEvent& event) {
    wxPoint point = event.GetPosition();
    // When the rows sit in a child window, its position is added so the point is in the list's own
    // client coordinates, as PickRowAt expects.
    if (RowsWindow() != this)
        point += RowsWindow()->GetPosition();
    // A double-click that picks no row is skipped so the list's own handling still receives it.
    if (!PickRowAt(point))
        event.Skip();
}

} // namespace varnoth
