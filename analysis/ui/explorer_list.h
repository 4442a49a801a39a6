// analysis/ui/explorer_list.h: SListExplorerCtrl, the Explorer's continuation list: the rows of
// the shown position on the report list base, and the double-click that chooses a move.
#pragma once

#include "analysis/explorer_moves.h"
#include "support/ui/owner_drawn_list.h"

#include <functional>
#include <vector>

namespace varnoth {

class SListExplorerCtrl : public SListCtrl_09 {
  public:
    /// A list in parent; onChoose receives the first cell of a row double-clicked.
    SListExplorerCtrl(wxWindow* parent, wxWindowID id,
                      std::function<void(const std::string& move)> onChoose);

    /// Shows these rows in place of the ones before, none of them chosen or focused.
    void ShowRows(std::vector<ExplorerRow> rows);
    const std::vector<ExplorerRow>& Rows() const { return rows_; }
    std::string GetCellText(long row, int column) const override;
    /// Chooses the row under a point of the list's client area, as a double-click there does:
    /// true when a row was under it.
    bool ChooseRowAt(const wxPoint& point);

  private:
    void OnRowsDoubleClick(wxMouseEvent& event);

    std::vector<ExplorerRow> rows_;
    std::function<void(const std::string&)> onChoose_;
};

} // namespace varnoth
