// dialogs/ui/text_import_dialog.cpp: the import dialog's edit filling the window above its
// buttons, its placement kept per mode (and brought back onto the screen), and Accept reading the
// PGN games.
#include "dialogs/ui/text_import_dialog.h"

#include "dialogs/core/placement_clamp.h"
#include "support/dialog_controls.h"
#include "support/dialog_units.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/first_show_placement.h"
#include "support/ui/frame_position.h"
#include "support/ui/least_size_around.h"
#include "support/ui/tab_edit.h"
#include "support/ui/window_rect.h"
#include "support/ui/wx_ui_services.h"

#include <algorithm>
#include <vector>
#include <wx/display.h>

namespace varnoth {

SDlgComment::SDlgComment(wxWindow* parent, int mode, int fontSize, ModelContext* app,
                         ImportPlacement placement, UiServices* messages)
    : ModalDialog(parent, std::string(ImportCaption(mode)), fontSize, messages), mode_(mode),
      app_(app), placement_(std::move(placement)) {
    AddStyle(WS_THICKFRAME | WS_MAXIMIZEBOX);
}

void SDlgComment::BuildControls() {
    if (mode_ == kImportPgn) {
        AddCheck(kImportFixBracesId, "Fix nested brackets ( '{{}}' ) during import",
                 DialogRect{7, 190, 240, 202}, &fixNestedBraces);
    }
    AddAcceptCancel(360, 188);
}

bool SDlgComment::OnInitDialog() {
    ModalDialog::OnInitDialog();
    if (!edit_) {
        edit_ = new SEdit2(this, kImportTextId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxHSCROLL);
        edit_->SetFont(GetFont());
    }
    // One tab stop every 16 template units (four average characters).
    SetTabStopEvery(*edit_, MapDialogRect(DialogRect{0, 0, 16, 0}, BaseUnits()).Width());
    edit_->ChangeValue(ScreenText(text));
    ColourControls();
    edit_->SetForegroundColour(wxColour(0, 0, kDialogTextBlue));
    SetLeastSize();
    // The template gives the window's inside; a rectangle it was left at, its outer size.
    KeptSize kept = KeptSize::Inside;
    if (placement_.load) {
        if (const std::optional<DialogRect> saved = placement_.load()) {
            const wxRect area = wxDisplay(this).GetClientArea();
            const DialogRect shown = ClampToDisplay(
                *saved, DialogRect{area.x, area.y, area.GetRight() + 1, area.GetBottom() + 1});
            if (!shown.IsEmpty()) {
                SetWindowRect(*this, shown.left, shown.top, shown.Width(), shown.Height());
                kept = KeptSize::Outer;
            }
        }
    }
    // At its place or at a place and size of its own, the window opens at that size whatever frame
    // the window manager puts around it, and keeps where the user leaves it.
    KeepPlacementWhenShown(*this, kept);
    LayOut();
    if (!bound_) {
        bound_ = true;
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            LayOut();
            StorePlacement();
        });
        Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
            event.Skip();
            StorePlacement();
        });
    }
    edit_->SetFocus();
    CallAfter([this] {
        if (edit_) {
            edit_->SetInsertionPoint(0);
            edit_->ShowPosition(0);
        }
    });
    return true;
}

void SDlgComment::SetLeastSize() {
    // The smallest window holds the edit above a row of the check box and the buttons whole, as
    // LayOut places them.
    std::vector<wxSize> row;
    for (const int id : {kImportFixBracesId, int{IDOK}, int{IDCANCEL}}) {
        if (const wxWindow* control = Control(static_cast<std::uint32_t>(id)))
            row.push_back(id == kImportFixBracesId ? control->GetBestSize() : control->GetSize());
    }
    SetLeastSizeAround(*this, *edit_, DialogLayoutMargin(), row);
}

void SDlgComment::LayOut() {
    if (!edit_) {
        return;
    }
    PlaceButtonsBottomRight();
    const int m = DialogLayoutMargin();
    const wxSize client = GetClientSize();
    wxWindow* accept = Control(IDOK);
    const int buttonsTop = accept ? accept->GetPosition().y : client.y - m;
    edit_->SetSize(m, m, std::max(client.x - 2 * m, 1), std::max(buttonsTop - 2 * m, 1));
    if (wxWindow* check = Control(kImportFixBracesId); check && accept) {
        const int height = check->GetBestSize().y;
        check->SetSize(m, buttonsTop + (accept->GetSize().y - height) / 2,
                       std::max(accept->GetPosition().x - 2 * m, 1), height);
    }
}

void SDlgComment::StorePlacement() {
    if (!placement_.store || !IsShown() || !InNormalState(*this)) {
        return;
    }
    const wxRect rect = GetScreenRect();
    placement_.store(DialogRect{rect.x, rect.y, rect.GetRight() + 1, rect.GetBottom() + 1});
}

void SDlgComment::OnOK() {
    if (!TransferDataFromWindow()) {
        return;
    }
    text = edit_ ? edit_->GetValue().utf8_string() : text;
    if (mode_ == kImportPgn && app_ && !AcceptPgnImport(*app_, text, fixNestedBraces != 0, games)) {
        return;
    }
    ModalDialog::OnOK();
}

} // namespace varnoth
