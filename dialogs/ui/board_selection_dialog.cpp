// dialogs/ui/board_selection_dialog.cpp: the chooser's list and buttons laid out from the dialog
// margin, its rows by mode and the code of the accepted row.
#include "dialogs/ui/board_selection_dialog.h"

#include "dialogs/core/board_selection.h"
#include "support/chooser_layouts.h"
#include "support/dialog_controls.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/wx_ui_services.h"

#include <wx/listbox.h>

namespace varnoth {

namespace {

// Style shared by the list and both buttons: each is a visible child window that Tab can reach.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

} // namespace

SDlgBoardSelection::SDlgBoardSelection(wxWindow* parent, int mode, int fontSize,
                                       UiServices* messages)
    : ModalDialog(parent, std::string(kBoardSelectionCaption), fontSize, messages), mode_(mode) {}

// These rectangles are only the template's starting places in dialog units. OnInitDialog moves all
// three controls to the chooser layout whenever the list and both buttons exist.
void SDlgBoardSelection::BuildControls() {
    // The list starts without a parent. OnInitDialog and OnOK treat it as made only once
    // GetParent() is non-null.
    list_ = new wxListBox;
    AddControl(kCtlListBox, "", kChild | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0,
               DialogRect{7, 7, 140, 95}, static_cast<wxWindow*>(list_), kBoardSelectionListId);
    AddControl(kCtlButton, "Accept", kChild | BS_DEFPUSHBUTTON, 0, DialogRect{147, 7, 197, 21}, {},
               IDOK);
    AddControl(kCtlButton, "Cancel", kChild | BS_PUSHBUTTON, 0, DialogRect{147, 25, 197, 39}, {},
               IDCANCEL);
}

bool SDlgBoardSelection::OnInitDialog() {
    ModalDialog::OnInitDialog();
    wxWindow* accept = Control(IDOK);
    wxWindow* cancel = Control(IDCANCEL);
    const bool listMade = list_ && list_->GetParent();
    if (accept && cancel && listMade) {
        const wxSize client = GetClientSize();
        const wxSize button = accept->GetSize();
        // The accept button's current size is passed as the button size, and the dialog margin is
        // taken from DialogLayoutMargin().
        const ChooserLayout layout =
            LayOutChooser(client.x, client.y, button.x, button.y, DialogLayoutMargin());
        for (const auto& [window, rect] :
             {std::pair{accept, layout.accept}, {cancel, layout.cancel}, {list_, layout.list}}) {
            window->SetSize(rect.left, rect.top, rect.Width(), rect.Height());
        }
    }
    ColourControls();
    if (listMade) {
        // Clearing first keeps a repeated OnInitDialog from adding the rows twice. Rows keep the
        // order of SelectionRows, whose index OnOK passes to SelectionCode.
        list_->Clear();
        for (const SelectionRow& row : SelectionRows(mode_)) {
            list_->Append(ScreenText(row.text));
        }
        // An empty list, which an unknown mode gives, gets no selection. GetSelection() then
        // returns wxNOT_FOUND in OnOK.
        if (!list_->IsEmpty()) {
            list_->SetSelection(0);
        }
        list_->SetFocus();
        // listBound_ binds the double-click once, so a repeated init cannot make one double-click
        // run OnOK twice.
        if (!listBound_) {
            listBound_ = true;
            list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnOK(); });
        }
    }
    SetWindowTitle(std::string(SelectionTitle(mode_)));
    return true;
}

void SDlgBoardSelection::OnOK() {
    if (list_ && list_->GetParent()) {
        // SelectionCode receives the mode, the selected index and the current result. Without a
        // made list, result_ keeps its value.
        result_ = SelectionCode(mode_, list_->GetSelection(), result_);
    }
    ModalDialog::OnOK();
}

} // namespace varnoth
