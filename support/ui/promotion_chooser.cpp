// support/ui/promotion_chooser.cpp: the promotion chooser's controls, their layout from the
// dialog margin, its rows and the code of the accepted row.
#include "support/ui/promotion_chooser.h"

#include "support/dialog_controls.h"
#include "support/promotion_choice.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/wx_ui_services.h"

#include <wx/button.h>
#include <wx/listbox.h>

namespace varnoth {

namespace {

/// The dialog text colour.
const wxColour kDialogText(0, 0, 48);

// Every control is a visible child that the Tab key can reach.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

} // namespace

PromotionChooser::PromotionChooser(wxWindow* parent, int fontSize, UiServices* messages)
    : CDynDialogEx(parent, messages) {
    // The font size comes from the caller and its face from the dialog template.
    SetDialogFont(fontSize, Template().fontFace);
    SetWindowTitle(" Promotion To");
    SetCentre(true);
}

int PromotionChooser::DoModal() {
    // The controls are added only on the first run, so running the chooser again does not add a
    // second set.
    if (!built_) {
        built_ = true;
        // The list box is created without a window of its own. OnInitDialog and OnOK treat it as
        // made only once it has a parent.
        list_ = new wxListBox;
        AddControl(kCtlListBox, "", kChild | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0,
                   DialogRect{7, 7, 80, 62}, static_cast<wxWindow*>(list_), kChooserListId);
        AddControl(kCtlButton, "Accept", kChild | BS_DEFPUSHBUTTON, 0, DialogRect{87, 7, 137, 21},
                   {}, IDOK);
        AddControl(kCtlButton, "Cancel", kChild | BS_PUSHBUTTON, 0, DialogRect{87, 25, 137, 39}, {},
                   IDCANCEL);
    }
    return CDynDialogEx::DoModal();
}

bool PromotionChooser::OnInitDialog() {
    CDynDialogEx::OnInitDialog();
    wxWindow* accept = Control(IDOK);
    wxWindow* cancel = Control(IDCANCEL);
    const bool listMade = list_ && list_->GetParent();
    if (accept && cancel && listMade) {
        const wxSize client = GetClientSize();
        const wxSize button = accept->GetSize();
        // The positions from the dialog units are replaced by ones computed from the client size,
        // the Accept button's size and the dialog margin.
        const ChooserLayout layout =
            LayOutChooser(client.x, client.y, button.x, button.y, DialogLayoutMargin());
        for (const auto& [window, rect] :
             {std::pair{accept, layout.accept}, {cancel, layout.cancel}, {list_, layout.list}}) {
            window->SetSize(rect.left, rect.top, rect.Width(), rect.Height());
            window->SetForegroundColour(kDialogText);
        }
    }
    if (listMade) {
        list_->Clear();
        for (const ChoiceRow& row : kPromotionRows) {
            list_->Append(ScreenText(row.text));
        }
        // With row 0 selected, Accept or Enter without a click gives the first row's code.
        list_->SetSelection(0);
        list_->SetFocus();
        // Each run calls OnInitDialog again. The flag keeps the double click from being bound
        // twice, which would call OnOK twice.
        if (!listBound_) {
            listBound_ = true;
            list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnOK(); });
        }
    }
    // This title replaces the one set in the constructor.
    SetWindowTitle(std::string(kPromotionTitle));
    return true;
}

void PromotionChooser::OnOK() {
    if (list_ && list_->GetParent()) {
        // GetSelection gives -1 when no row is selected. The result held so far is passed along
        // with it.
        result_ = PromotionCodeOfRow(list_->GetSelection(), result_);
    }
    CDynDialogEx::OnOK();
}

} // namespace varnoth
