// dialogs/ui/statistics_list_ctrl.h: SListCtrl, the report list of the collection window: the
// rows of its StatisticsList drawn on the owner-drawn list base, the selection handed to the
// list's commands, and the double-click and right-button menu that start them.
#pragma once

#include "dialogs/core/statistics_list.h"
#include "dialogs/core/statistics_window.h"
#include "support/ui/owner_drawn_list.h"

#include <functional>
#include <memory>
#include <string>

class wxMenu;

namespace varnoth {

class SListCtrl : public SListCtrl_09 {
  public:
    /// The list of rows in parent, showing rows's rows; rows outlives it.
    SListCtrl(wxWindow* parent, wxWindowID id, StatisticsList& rows);

    /// A cell's text as the screen shows it (game text decoded as UTF-8, else Windows-1252).
    std::string GetCellText(long row, int column) const override;

    /// The rows' model with the selection and focus of the control copied into it.
    StatisticsList& PullSelection();
    /// Shows the model's rows with their selection and focus, the focused row in view.
    void ShowRows();
    /// Runs the list command of menu item id on the selection as it is now, then shows the rows
    /// as the command left them. False when the list has no such command.
    bool Run(int id);
    /// The selected games moved by places (negative: up), then the rows shown again.
    void MoveSelection(int places);
    /// Whether the keyboard focus is in the list.
    bool HasKeyboardFocus() const;

    /// Right button pressed at point (the list's client coordinates): an unselected row under
    /// it becomes the only selected row, and the row gets the focus.
    void RightButtonDown(const wxPoint& point);
    /// Right button released at point: over the row it was pressed on, with a row selected, that
    /// row becomes the command row and the context menu of the selection is returned (null:
    /// no menu). Its items send the list's commands to this list.
    std::unique_ptr<wxMenu> RightButtonUp(const wxPoint& point);
    /// Double-click at point: the game under it chosen (games view) or the games of the selected
    /// records opened. False when no row was under it.
    bool DoubleClick(const wxPoint& point);

    /// Called after a command that may have changed the window's caption.
    void SetOnRowsChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

  private:
    wxPoint ListPoint(const wxMouseEvent& event) const;
    void OnRowsRightDown(wxMouseEvent& event);
    void OnRowsRightUp(wxMouseEvent& event);
    void OnRowsDoubleClick(wxMouseEvent& event);
    void OnMenu(wxCommandEvent& event);
    void Changed();

    StatisticsList& rows_;
    long shownRows_ = 0;
    std::function<void()> onChanged_;
};

} // namespace varnoth
