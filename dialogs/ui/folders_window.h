// dialogs/ui/folders_window.h: SDlgFolders, the modal collection window: the games of the
// collection or the statistics gathered over them in a report list, titled, laid out and keyed by
// view, with its placement and column widths kept per view.
#pragma once

#include "dialogs/core/statistics_view.h"
#include "dialogs/core/statistics_window.h"

#include <wx/dialog.h>

class wxButton;

namespace varnoth {

class SListCtrl;

/// The list's control id.
inline constexpr int kFoldersListId = 1330;
/// The games window's own commands, shown as a row of buttons above the list of a window that
/// the main window opened: Reorder and Help; Close is wxID_OK.
inline constexpr int kFoldersReorderId = 1646;
inline constexpr int kFoldersHelpId = 1574;

class SDlgFolders : public wxDialog {
  public:
    /// The window of view (whose rows it fills as it opens) over parent. placement is the saved
    /// layout of the view's mode: used when opening, updated when the window moves and closes.
    /// fontSize is the dialog font size of the settings.
    SDlgFolders(wxWindow* parent, StatisticsView& view, StatisticsPlacement& placement,
                int fontSize);
    ~SDlgFolders() override;

    /// Shows the window modally; IDOK (wxID_OK) or IDCANCEL (wxID_CANCEL) when it closes.
    int DoModal();
    /// Stores the layout, then ends the modal loop.
    void EndModal(int code) override;
    /// Asks the window to close once the events before it are handled; a window with another
    /// collection window open over it closes when that one has closed.
    void RequestClose();

    /// Stores the window's rectangle and column widths in the placement (see
    /// SaveStatisticsLayout).
    void SaveLayout();
    /// Places the list in the client area, below the command buttons when there are any.
    void LayoutList();
    /// Draws the rows again (their counts changed) and takes the caption of the view.
    void Repaint();

    /// The games window's Reorder command: the collection sorted as the reorder dialog says and
    /// the rows filled again.
    void Reorder();

    StatisticsView& View() { return view_; }
    SListCtrl& List() { return *list_; }
    /// The Reorder, Help and Close buttons, or null (statistics views and nested windows).
    wxButton* CommandButton(int id) const;
    /// A key pressed in the window (as its key hook receives it): true when the window acted on it.
    bool HandleKey(const StatisticsKeyPress& press, bool fromList);

  private:
    void AddCommandButtons();
    void AddColumns();
    void OnCharHook(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnButton(wxCommandEvent& event);

    StatisticsView& view_;
    StatisticsPlacement& placement_;
    SListCtrl* list_ = nullptr;
    // The least size the toolkit can lay the list out in (its scroll bars).
    wxSize leastList_;
    std::vector<wxButton*> buttons_;
    bool closeRequested_ = false;
};

} // namespace varnoth
