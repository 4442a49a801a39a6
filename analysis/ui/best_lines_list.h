// analysis/ui/best_lines_list.h: SListBestMovesCtrl, the engine window's list of best lines on
// the report list base, and the double-click that picks a line.
#pragma once

#include "analysis/best_lines.h"
#include "support/ui/owner_drawn_list.h"

#include <functional>

namespace varnoth {

class SListBestMovesCtrl : public SListCtrl_09 {
  public:
    /// A list in parent showing the rows of lines (which must outlive it); onPick receives the
    /// row double-clicked.
    SListBestMovesCtrl(wxWindow* parent, wxWindowID id, const SBestLines& lines,
                       std::function<void(long row)> onPick);

    /// Shows the rows the lines hold now.
    void Refresh_();
    std::string GetCellText(long row, int column) const override;
    /// Picks the row under a point of the list's client area, as a double-click there does:
    /// true when a row was under it.
    bool PickRowAt(const wxPoint& point);

  private:
    void OnRowsDoubleClick(wxMouseEvent& event);

    const SBestLines& lines_;
    std::function<void(long)> onPick_;
    long shown_ = 0;
};

} // namespace varnoth
