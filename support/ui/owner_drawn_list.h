// support/ui/owner_drawn_list.h: SListCtrl_09, the base of the program's report lists: a virtual
// list whose cell texts are asked of the subclass when drawn and whose rows it draws itself, with
// the highlight across the full width and a call when the focused row changes.
#pragma once

#include "support/list_rows.h"
#include "support/ui/cell_text_fit.h"

#include <string>
#include <vector>
#include <wx/listctrl.h>

namespace varnoth {

class SListCtrl_09 : public wxListCtrl {
  public:
    /// A report list with a header, in parent, holding no rows. showSelectionAlways: the selected
    /// row stays highlighted while another window has the focus.
    SListCtrl_09(wxWindow* parent, wxWindowID id, bool showSelectionAlways = false,
                 long extraStyle = 0);
    ~SListCtrl_09() override;

    /// Adds a record as a row at position; returns the row's index. The base inserts nothing
    /// and returns 0.
    virtual long InsertRecord(void* record, long position);
    /// Fills the list from the subclass's records. The base does nothing.
    virtual void FillList();
    /// The text of a cell. The base returns an empty text.
    virtual std::string GetCellText(long row, int column) const;
    /// Called when a newly focused row is drawn. The base does nothing.
    virtual void OnFocusRowChanged();

    /// Whether column 0's text takes its column's alignment, as the further columns' texts do.
    /// By default it stands on the left whatever its column says (the header alone follows it).
    void SetFirstColumnAligned(bool aligned) { firstColumnAligned_ = aligned; }

    /// Appends a column with its title, width in pixels and alignment.
    void AddColumn(const ListColumn& column);
    /// The columns with their current widths (the user may have dragged them).
    std::vector<ListColumn> Columns() const;
    /// Sets the number of rows and redraws; the selection and focus stay where they were when
    /// those rows still exist.
    void SetRowCount(long count);
    /// Erases the part of the rows' area below the rows shown (after rows were removed).
    void InvalidateEmptyArea();

    /// The top of the first row in the list's client coordinates, as last sized.
    int FirstRowTop() const { return firstRowTop_; }
    /// The row under a point of the list's client area, or -1.
    long RowAt(const wxPoint& point) const;
    /// The window that shows the rows (below the header); mouse events on rows arrive there.
    wxWindow* RowsWindow() const;
    /// The focused row last drawn; -2 before any.
    long LastFocusedRowDrawn() const { return focus_.LastFocused(); }
    /// Paints the rows in view onto dc, laid out as in the rows' window (whose painting calls it
    /// with whether the list has the keyboard focus).
    void PaintRows(wxDC& dc, bool listHasFocus);
    /// Paints what of the rows in view lies in area (the rows' window's coordinates) onto dc;
    /// what lies outside is left as it is. Every row in view still counts as drawn for the call
    /// when the focused row changes.
    void PaintRows(wxDC& dc, bool listHasFocus, const wxRect& area);

  protected:
    wxString OnGetItemText(long item, long column) const override;

  private:
    void OnRowsPaint(wxPaintEvent& event);
    void OnRowsPress(wxMouseEvent& event);
    void OnListSize(wxSizeEvent& event);
    void DrawRow(wxDC& dc, long row, const wxRect& bounds, int clientRight, bool listHasFocus,
                 const std::vector<ListColumn>& columns, const wxRect& area);
    wxRect RowBoundsInRows(long row) const;

    std::vector<ListColumn> columns_;
    ListFocusTracker focus_;
    CellTextFitter fitter_;
    bool showSelectionAlways_;
    bool firstColumnAligned_ = false;
    int firstRowTop_ = 0;
};

} // namespace varnoth
