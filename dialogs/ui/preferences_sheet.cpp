// dialogs/ui/preferences_sheet.cpp: the three pages put in the sheet, checked at Accept and put
// back at Cancel.
#include "dialogs/ui/preferences_sheet.h"

#include "support/ui_services.h"

#include <wx/bookctrl.h>
#include <wx/button.h>

namespace varnoth {

PreferencesSheet::PreferencesSheet(wxWindow* parent, int fontSize, const PreferenceValues& start,
                                   const std::array<bool, 5>& installed, PreferenceHooks hooks,
                                   PreferenceChoosers choosers)
    : choosers_(choosers), sheet_(parent, fontSize) {
    // The pages are children of the book control, as AddSheetPage requires. They keep references
    // to choosers_, the sheet's own member, not to the constructor's parameter.
    wxWindow* book = sheet_.GetBookCtrl();
    board_ = new SDlgColour(book, start.board, installed, std::move(hooks.showOnBoard), choosers_);
    fonts_ = new SDlgFont(book, start.fonts, choosers_);
    others_ = new SDlgOthers(book, start.others, std::move(hooks.applyFontSize), choosers_);
    sheet_.AddSheetPage(board_, "Board Display");
    sheet_.AddSheetPage(fonts_, "Game Tree Fonts");
    sheet_.AddSheetPage(others_, " Other Options");
    // The OK button's click is taken here. The sheet then ends only through EndModal in OnAccept,
    // after the values pass their check.
    sheet_.Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAccept(); }, wxID_OK);
}

void PreferencesSheet::OnAccept() {
    int count = 0;
    // A non-empty result from Accept means the backup count cannot be used.
    if (others_->Form().Accept(count)) {
        // The page with the unusable value is shown, then the message, then its edit focused.
        sheet_.GetBookCtrl()->SetSelection(2);
        // The same check runs again to show the message and focus the edit, and the sheet stays
        // open.
        others_->CheckValues(count);
        return;
    }
    backupFiles_ = count;
    sheet_.EndModal(wxID_OK);
}

std::optional<PreferenceValues> PreferencesSheet::Run() {
    if (sheet_.DoModal() != IDOK) {
        // Only the board form is cancelled, which puts the board's colours and chess font back.
        board_->Form().Cancel();
        return std::nullopt;
    }
    PreferenceValues accepted;
    accepted.board = board_->Form().Values();
    accepted.fonts = fonts_->Form().Values();
    accepted.others = others_->Form().Values();
    accepted.backupFiles = backupFiles_;
    return accepted;
}

} // namespace varnoth
