// support/ui/owner_drawn_list.cpp: SListCtrl_09 on the toolkit's virtual report list: texts from
// the subclass through the rotating display texts, rows painted here from the laid-out cells.
#include "support/ui/owner_drawn_list.h"

#include "support/text_encoding.h"
#include "support/ui/shown_area.h"

#include <algorithm>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

namespace varnoth {
namespace {

// A cell's text as the screen shows it: UTF-8 when it is, else Windows-1252, as for all stored
// text; the toolkit would make an empty string of bytes that are not UTF-8.
wxString CellString(std::string_view text) {
    const std::string shown = TextAsUtf8(text);
    return wxString::FromUTF8(shown.data(), shown.size());
}

wxColour ColourOf(std::uint32_t rgb) {
    return wxColour(static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                    static_cast<unsigned char>(rgb));
}

wxRect ToWx(const ListRect& r) {
    return wxRect(r.x, r.y, r.width, r.height);
}

int FormatOf(ListAlign align) {
    switch (align) {
    case ListAlign::Right:
        return wxLIST_FORMAT_RIGHT;
    case ListAlign::Centre:
        return wxLIST_FORMAT_CENTRE;
    case ListAlign::Left:
        break;
    }
    return wxLIST_FORMAT_LEFT;
}

} // namespace

SListCtrl_09::SListCtrl_09(wxWindow* parent, wxWindowID id, bool showSelectionAlways,
                           long extraStyle)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | extraStyle),
      showSelectionAlways_(showSelectionAlways) {
    // The rows are painted here instead of by the toolkit's own row drawing: a handler bound to
    // the rows' window runs before that window's own painting, which it replaces.
    RowsWindow()->Bind(wxEVT_PAINT, &SListCtrl_09::OnRowsPaint, this);
    RowsWindow()->Bind(wxEVT_LEFT_DOWN, &SListCtrl_09::OnRowsPress, this);
    RowsWindow()->Bind(wxEVT_LEFT_DCLICK, &SListCtrl_09::OnRowsPress, this);
    RowsWindow()->Bind(wxEVT_RIGHT_DOWN, &SListCtrl_09::OnRowsPress, this);
    Bind(wxEVT_SIZE, &SListCtrl_09::OnListSize, this);
    // The rows' window hands each typed key to the list first; one typed while the list is too
    // low for a single row is dropped here, as the toolkit's list would stop at it with an
    // assertion box (it has no page to move by).
    Bind(wxEVT_CHAR, [this](wxKeyEvent& event) {
        if (GetCountPerPage() > 0)
            event.Skip();
    });
}

SListCtrl_09::~SListCtrl_09() = default;

long SListCtrl_09::InsertRecord(void*, long) {
    return 0;
}

void SListCtrl_09::FillList() {}

std::string SListCtrl_09::GetCellText(long, int) const {
    return {};
}

void SListCtrl_09::OnFocusRowChanged() {}

void SListCtrl_09::AddColumn(const ListColumn& column) {
    InsertColumn(GetColumnCount(), wxString::FromUTF8(column.title), FormatOf(column.align),
                 column.width);
    columns_.push_back(column);
}

std::vector<ListColumn> SListCtrl_09::Columns() const {
    std::vector<ListColumn> columns = columns_;
    for (std::size_t c = 0; c < columns.size(); ++c)
        columns[c].width = GetColumnWidth(static_cast<int>(c));
    return columns;
}

void SListCtrl_09::SetRowCount(long count) {
    SetItemCount(count);
    RowsWindow()->Refresh();
}

wxWindow* SListCtrl_09::RowsWindow() const {
    // The toolkit's report list scrolls the window of its rows, which is its scroll target.
    wxWindow* rows = GetTargetWindow();
    return rows ? rows : const_cast<SListCtrl_09*>(this);
}

wxRect SListCtrl_09::RowBoundsInRows(long row) const {
    wxRect bounds;
    if (!const_cast<SListCtrl_09*>(this)->GetItemRect(row, bounds))
        return wxRect();
    // The toolkit gives a row's rectangle one pixel below where its rows' window has the row
    // (it counts a line under the header that the window does not); the row's position is the
    // window's own, and a row painted from it is repainted whole when the toolkit repaints it.
    wxPoint position;
    if (RowsWindow() != this && const_cast<SListCtrl_09*>(this)->GetItemPosition(row, position))
        bounds.SetPosition(position);
    return bounds;
}

long SListCtrl_09::RowAt(const wxPoint& point) const {
    const long top = GetTopItem();
    const long end = std::min<long>(GetItemCount(), top + GetCountPerPage() + 2);
    for (long row = std::max(0L, top); row < end; ++row) {
        wxRect bounds;
        if (const_cast<SListCtrl_09*>(this)->GetItemRect(row, bounds) && point.y >= bounds.y &&
            point.y < bounds.GetBottom() + 1) {
            return row;
        }
    }
    return -1;
}

void SListCtrl_09::InvalidateEmptyArea() {
    wxWindow* rows = RowsWindow();
    const wxSize client = rows->GetClientSize();
    int rowHeight = 0;
    int firstTop = 0;
    if (GetItemCount() > 0) {
        const wxRect first = RowBoundsInRows(GetTopItem());
        rowHeight = first.height;
        firstTop = first.y;
    }
    if (const auto area =
            ListEmptyArea(GetItemCount() - std::max(0L, GetTopItem()), GetCountPerPage(), rowHeight,
                          firstTop, ListRect{0, 0, client.x, client.y})) {
        const wxRect rect = ToWx(*area);
        rows->Refresh(true, &rect);
    }
}

wxString SListCtrl_09::OnGetItemText(long item, long column) const {
    return CellString(KeepDispText(GetCellText(item, static_cast<int>(column))));
}

void SListCtrl_09::OnListSize(wxSizeEvent& event) {
    event.Skip();
    wxRect first;
    if (GetItemCount() > 0 && GetItemRect(0, first))
        firstRowTop_ = first.y;
    else
        firstRowTop_ = RowsWindow() == this ? 0 : RowsWindow()->GetPosition().y;
}

void SListCtrl_09::OnRowsPress(wxMouseEvent& event) {
    // Runs before the toolkit's own handling of the press, which then selects the pressed row.
    event.Skip();
    const bool plain = event.RightDown() || !(event.ControlDown() || event.ShiftDown());
    long pressed = -1;
    const long top = std::max(0L, GetTopItem());
    const long end = std::min<long>(GetItemCount(), top + GetCountPerPage() + 2);
    for (long row = top; row < end && pressed == -1; ++row)
        if (const wxRect bounds = RowBoundsInRows(row);
            event.GetY() >= bounds.y && event.GetY() <= bounds.GetBottom())
            pressed = row;
    std::vector<long> selected;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        selected.push_back(row);
    for (long row : RowsToUnselectBeforePress(selected, pressed, plain))
        SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

void SListCtrl_09::OnRowsPaint(wxPaintEvent&) {
    wxWindow* rows = RowsWindow();
    wxPaintDC dc(rows);
    const wxWindow* focus = wxWindow::FindFocus();
    const wxRegion& update = rows->GetUpdateRegion();
    // The toolkit repaints a row whose state changed only as wide as its columns, so that a row
    // unselected kept its highlight right of them: that strip of each part repainted is
    // repainted too, by the next painting. The strip ends where the rows can be seen: a list cut
    // off by its window's edge is never repainted beyond it, and a strip reaching further was
    // asked for again by each painting it brought, without end.
    if (GetItemCount() > 0) {
        const int columnsRight = RowBoundsInRows(std::max(0L, GetTopItem())).GetRight() + 1;
        const wxRect shown = ShownArea(*rows);
        for (wxRegionIterator part(update); part; ++part) {
            const wxRect r = part.GetRect();
            if (const auto strip = ListStripRightOfColumns(
                    ListRect{r.x, r.y, r.width, r.height}, columnsRight,
                    ListRect{shown.x, shown.y, shown.width, shown.height})) {
                const wxRect rect = ToWx(*strip);
                rows->RefreshRect(rect, false);
            }
        }
    }
    // Only what was invalidated is painted: the toolkit repaints the strip of an overlay scroll
    // bar many times a second while it fades, and the rest of the rows would not change.
    PaintRows(dc, focus != nullptr && (focus == this || focus == rows), update.GetBox());
}

void SListCtrl_09::PaintRows(wxDC& dc, bool listHasFocus) {
    PaintRows(dc, listHasFocus, wxRect(wxPoint(0, 0), RowsWindow()->GetClientSize()));
}

void SListCtrl_09::PaintRows(wxDC& dc, bool listHasFocus, const wxRect& area) {
    wxWindow* rows = RowsWindow();
    const wxSize client = rows->GetClientSize();
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    dc.SetFont(GetFont());
    fitter_.Begin(dc);
    const std::vector<ListColumn> columns = Columns();
    const long top = std::max(0L, GetTopItem());
    const long end = std::min<long>(GetItemCount(), top + GetCountPerPage() + 2);
    for (long row = top; row < end; ++row) {
        const wxRect bounds = RowBoundsInRows(row);
        if (bounds.IsEmpty() || bounds.y >= client.y)
            continue;
        DrawRow(dc, row, bounds, client.x, listHasFocus, columns, area);
    }
}

void SListCtrl_09::DrawRow(wxDC& dc, long row, const wxRect& bounds, int clientRight,
                           bool listHasFocus, const std::vector<ListColumn>& columns,
                           const wxRect& area) {
    const long bits =
        GetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED | wxLIST_STATE_DROPHILITED);
    ListRowState state;
    state.selected = (bits & wxLIST_STATE_SELECTED) != 0;
    state.focused = (bits & wxLIST_STATE_FOCUSED) != 0;
    state.dropHighlighted = (bits & wxLIST_STATE_DROPHILITED) != 0;
    const bool highlighted = IsListRowHighlighted(state, listHasFocus, showSelectionAlways_);
    if (focus_.RowDrawn(row, state.focused))
        OnFocusRowChanged();

    const ListRowPaint paint = LayOutListRow(
        ListRect{bounds.x, bounds.y, bounds.width, bounds.height}, bounds.x, clientRight, columns,
        fitter_.BlankWidth(dc), highlighted, firstColumnAligned_);
    // Everything of the row lies in its bounds widened to the fill's right edge.
    const int rowLeft = std::min(bounds.x, paint.fill.x);
    const wxRect rowArea(rowLeft, bounds.y,
                         std::max(bounds.GetRight() + 1, paint.fill.Right()) - rowLeft,
                         bounds.height);
    if (!rowArea.Intersects(area))
        return;
    const wxColour fill =
        wxSystemSettings::GetColour(highlighted ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(fill));
    dc.DrawRectangle(ToWx(paint.fill));
    dc.SetTextForeground(ColourOf(paint.textColour));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    for (const ListCellPlace& cell : paint.cells) {
        const wxRect clip = ToWx(cell.clip);
        if (!clip.Intersects(area))
            continue;
        const std::string text = GetCellText(row, cell.column);
        if (text.empty() || cell.text.width <= 0)
            continue;
        const FittedCellText& shown = fitter_.Fit(dc, TextAsUtf8(text), cell.text.width);
        const wxSize extent = shown.extent;
        int x = cell.text.x;
        if (cell.align == ListAlign::Right)
            x = cell.text.Right() - extent.x;
        else if (cell.align == ListAlign::Centre)
            x = cell.text.x + (cell.text.width - extent.x) / 2;
        const int y = cell.text.y + (cell.text.height - extent.y) / 2;
        // The glyphs lie within the text's extent but for their overhang, far less than a line.
        const wxRect ink(x - extent.y, clip.y, extent.x + 2 * extent.y, clip.height);
        if (!ink.Intersects(area))
            continue;
        wxDCClipper clipper(dc, clip);
        dc.DrawText(shown.shown, x, y);
    }
}

} // namespace varnoth
