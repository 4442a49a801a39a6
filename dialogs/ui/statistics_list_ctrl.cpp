// dialogs/ui/statistics_list_ctrl.cpp: SListCtrl on the owner-drawn list base: the selection
// copied between the control and the rows' model around every command, and the mouse.
#include "dialogs/ui/statistics_list_ctrl.h"

#include "support/text_encoding.h"

#include <algorithm>
#include <wx/menu.h>

namespace varnoth {

SListCtrl::SListCtrl(wxWindow* parent, wxWindowID id, StatisticsList& rows)
    : SListCtrl_09(parent, id, /*showSelectionAlways=*/true), rows_(rows) {
    // The mouse is taken from the rows' window before the list's own handling, which would
    // otherwise select, activate or open a menu of its own.
    RowsWindow()->Bind(wxEVT_RIGHT_DOWN, &SListCtrl::OnRowsRightDown, this);
    RowsWindow()->Bind(wxEVT_RIGHT_UP, &SListCtrl::OnRowsRightUp, this);
    RowsWindow()->Bind(wxEVT_LEFT_DCLICK, &SListCtrl::OnRowsDoubleClick, this);
    // Items of the menus popped up by OnRowsRightUp come back to this window, where OnMenu runs
    // them as list commands.
    Bind(wxEVT_MENU, &SListCtrl::OnMenu, this);
}

std::string SListCtrl::GetCellText(long row, int column) const {
    // A negative row has no text.
    if (row < 0)
        return {};
    return TextAsUtf8(rows_.CellText(static_cast<std::size_t>(row), column));
}

StatisticsList& SListCtrl::PullSelection() {
    // count is the smaller of the control's and the model's row counts, so neither is indexed past
    // its end. With 10 rows in the control and 8 in the model, selected rows 8 and 9 are dropped.
    const long count = std::min<long>(GetItemCount(), static_cast<long>(rows_.RowCount()));
    // Every model row is cleared first, so only what the control selects now stays selected.
    for (std::size_t row = 0; row < rows_.RowCount(); ++row)
        rows_.Select(row, false);
    // GetNextItem walks selected rows in ascending order, so the loop stops at the first one at or
    // past count.
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
         row >= 0 && row < count; row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows_.Select(static_cast<std::size_t>(row), true);
    const long focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    // A focus outside the model's rows becomes -1.
    rows_.focus = focused >= 0 && focused < count ? static_cast<int>(focused) : -1;
    return rows_;
}

void SListCtrl::ShowRows() {
    const long count = static_cast<long>(rows_.RowCount());
    // Every row is new: none keeps the selection or focus the control had.
    SetItemState(-1, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    SetRowCount(count);
    // The row count is set after the old states are cleared, then each model row's selected flag
    // is copied into the control.
    for (std::size_t row = 0; row < rows_.RowCount(); ++row)
        if (rows_.Rows()[row].selected)
            SetItemState(static_cast<long>(row), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    if (rows_.focus >= 0 && rows_.focus < count) {
        SetItemState(rows_.focus, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        EnsureVisible(rows_.focus);
    }
    // When the list shrinks, the area below the last row is invalidated. With 12 rows shown before
    // and 5 now, the space rows 5 to 11 used is painted again.
    if (count < shownRows_)
        InvalidateEmptyArea();
    // This is kept for the next call's comparison.
    shownRows_ = count;
    RowsWindow()->Refresh();
}

bool SListCtrl::Run(int id) {
    PullSelection();
    // Changed runs even for an unknown id, so the rows are shown again in either case.
    const bool known = rows_.RunCommand(id);
    Changed();
    return known;
}

void SListCtrl::MoveSelection(int places) {
    PullSelection();
    // The move works on the selection just pulled from the control.
    rows_.MoveSelected(places);
    Changed();
}

void SListCtrl::Changed() {
    // A command may have closed the collection's last window on its way: the control still
    // exists here, since closing is only requested and happens after the command.
    ShowRows();
    // onChanged_ is optional. When it is unset, only the rows are shown again.
    if (onChanged_)
        onChanged_();
}

bool SListCtrl::HasKeyboardFocus() const {
    const wxWindow* focus = wxWindow::FindFocus();
    // Focus in either the list itself or its rows window counts as focus in the list.
    return focus != nullptr && (focus == this || focus == RowsWindow());
}

void SListCtrl::RightButtonDown(const wxPoint& point) {
    // A press above the first row does nothing and leaves commandRow as it was.
    if (point.y < FirstRowTop())
        return;
    const long row = RowAt(point);
    // commandRow takes the row even when it is negative, so a release after a press outside any
    // row shows no menu.
    rows_.commandRow = static_cast<int>(row);
    if (row < 0)
        return;
    // A press on a selected row keeps a multiple selection. On an unselected row, every selection
    // is cleared first.
    if (GetItemState(row, wxLIST_STATE_SELECTED) == 0) {
        SetItemState(-1, 0, wxLIST_STATE_SELECTED);
        SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    RowsWindow()->Refresh();
}

std::unique_ptr<wxMenu> SListCtrl::RightButtonUp(const wxPoint& point) {
    const long pressed = rows_.commandRow;
    // A menu needs the release on the same row as the press.
    if (point.y < FirstRowTop() || pressed < 0 || RowAt(point) != pressed)
        return nullptr;
    PullSelection();
    rows_.commandRow = static_cast<int>(pressed);
    const std::vector<StatisticsMenuItem> items = rows_.ContextMenu();
    if (items.empty())
        return nullptr;
    auto menu = std::make_unique<wxMenu>();
    for (const StatisticsMenuItem& item : items) {
        // An id of 0 marks a separator.
        if (item.id == 0)
            menu->AppendSeparator();
        else
            menu->Append(item.id, wxString::FromUTF8(item.text));
    }
    return menu;
}

bool SListCtrl::DoubleClick(const wxPoint& point) {
    if (point.y < FirstRowTop())
        return false;
    const long row = RowAt(point);
    if (row < 0)
        return false;
    PullSelection();
    // A row with a game selects that game as the command row. Any other row opens the nested view
    // of the selected records.
    if (rows_.Rows()[static_cast<std::size_t>(row)].game != nullptr) {
        rows_.commandRow = static_cast<int>(row);
        rows_.SelectGame();
    } else {
        rows_.OpenNested();
    }
    Changed();
    return true;
}

wxPoint SListCtrl::ListPoint(const wxMouseEvent& event) const {
    wxPoint point = event.GetPosition();
    // Mouse events arrive in the rows window's coordinates. When that window is not the list
    // itself, its position is added to give list coordinates.
    if (RowsWindow() != this)
        point += RowsWindow()->GetPosition();
    return point;
}

void SListCtrl::OnRowsRightDown(wxMouseEvent& event) {
    // The rows window takes the focus before the press is handled.
    RowsWindow()->SetFocus();
    RightButtonDown(ListPoint(event));
}

void SListCtrl::OnRowsRightUp(wxMouseEvent& event) {
    const wxPoint point = ListPoint(event);
    if (std::unique_ptr<wxMenu> menu = RightButtonUp(point))
        PopupMenu(menu.get(), point);
}

void SListCtrl::OnRowsDoubleClick(wxMouseEvent& event) {
    // Skip lets the base list's own handling see a double-click that found no row or fell above
    // the first row.
    if (!DoubleClick(ListPoint(event)))
        event.Skip();
}

void SListCtrl::OnMenu(wxCommandEvent& event) {
    // Ids with no list command go on to other handlers.
    if (!Run(event.GetId()))
        event.Skip();
}

} // namespace varnoth
