// analysis/ui/explorer_list.cpp: the Explorer's continuation list on the report list base.
#include "analysis/ui/explorer_list.h"

namespace varnoth {

SListExplorerCtrl::SListExplorerCtrl(wxWindow* parent, wxWindowID id,
                                     std::function<void(const std::string& move)> onChoose)
    : SListCtrl_09(parent, id), onChoose_(std::move(onChoose)) {
    // The move stands on the right of its column, as its heading and the numbers beside it do.
    SetFirstColumnAligned(true);
    // The double-click is taken from the rows' window before the list's own handling, which
    // would otherwise start an edit or an activation of its own.
    RowsWindow()->Bind(wxEVT_LEFT_DCLICK, &SListExplorerCtrl::OnRowsDoubleClick, this);
}

void SListExplorerCtrl::ShowRows(std::vector<ExplorerRow> rows) {
    // The rows of another position replace the old ones whole: the row chosen or focused among
    // those is no row of these, though one may stand at its place.
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
         row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED))
        SetItemState(row, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    const long before = static_cast<long>(rows_.size());
    rows_ = std::move(rows);
    SetRowCount(static_cast<long>(rows_.size()));
    if (static_cast<long>(rows_.size()) < before)
        InvalidateEmptyArea();
}

std::string SListExplorerCtrl::GetCellText(long row, int column) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size() || column < 0 || column >= 6)
        return {};
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

bool SListExplorerCtrl::ChooseRowAt(const wxPoint& point) {
    if (point.y < FirstRowTop())
        return false;
    const long row = RowAt(point);
    if (row < 0)
        return false;
    if (onChoose_)
        onChoose_(GetCellText(row, 0));
    return true;
}

void SListExplorerCtrl::OnRowsDoubleClick(wxMouseEvent& event) {
    wxPoint point = event.GetPosition();
    if (RowsWindow() != this)
        point += RowsWindow()->GetPosition();
    if (!ChooseRowAt(point))
        event.Skip();
}

} // namespace varnoth
