// support/ui/comment_dialog.cpp: the comment editor's edit (Tab types a tab), its layout and, for
// the multi-line form, its kept placement.
#include "support/ui/comment_dialog.h"

#include "support/chooser_layouts.h"
#include "support/dialog_controls.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/tab_edit.h"
#include "support/ui/window_rect.h"
#include "support/ui/wx_ui_services.h"

#include <wx/display.h>
#include <wx/textctrl.h>

namespace varnoth {

namespace {

// Style of the two buttons: visible child controls that Tab reaches.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// DialogRect holds four edges, while wxRect wants a corner and a size.
wxRect ToRect(const DialogRect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

} // namespace

SDynComment::SDynComment(wxWindow* parent, bool multiLine, std::string placementKey, int fontSize,
                         BoxPlacements placements, UiServices* messages)
    : CDynDialogEx(parent, messages), multiLine_(multiLine), placementKey_(std::move(placementKey)),
      placements_(std::move(placements)) {
    // The dialog font is set before any template control is added, because it fixes the base units
    // used to map template rectangles to pixels.
    SetDialogFont(fontSize, Template().fontFace);
    AddStyle(WS_THICKFRAME);
    SetWindowTitle(" Comment");
}

int SDynComment::DoModal() {
    // built_ keeps a second DoModal on the same object from adding the template controls again.
    if (!built_) {
        built_ = true;
        // The edit's place in the template; the edit itself is made in OnInitDialog.
        AddTemplateControl("STATIC", "", WS_CHILD, 0, DialogRect{0, 0, 150, multiLine_ ? 100 : 12});
        AddTemplateControl("BUTTON", "OK", kChild | BS_DEFPUSHBUTTON, 0, DialogRect{0, 0, 50, 14},
                           {}, IDOK);
        AddTemplateControl("BUTTON", "Cancel", kChild, 0, DialogRect{0, 0, 50, 14}, {}, IDCANCEL);
    }
    return CDynDialogEx::DoModal();
}

bool SDynComment::OnInitDialog() {
    CDynDialogEx::OnInitDialog();
    // The edit and the size handler are made only once, even if OnInitDialog runs again.
    if (edit_ == nullptr) {
        // The same template size as the placeholder, turned into pixels through the dialog font's
        // base units.
        const DialogRect place =
            MapDialogRect(DialogRect{0, 0, 150, multiLine_ ? 100 : 12}, BaseUnits());
        if (multiLine_) {
            edit_ = new SEdit2(this, kCommentEditId, "", wxDefaultPosition,
                               wxSize(place.Width(), place.Height()),
                               wxTE_PROCESS_ENTER | wxTE_NOHIDESEL | wxVSCROLL);
        } else {
            // One line: Enter ends the dialog as OK, Tab types a tab as in the multi-line form.
            edit_ = new wxTextCtrl(this, kCommentEditId, "", wxDefaultPosition,
                                   wxSize(place.Width(), place.Height()),
                                   wxTE_PROCESS_TAB | wxTE_NOHIDESEL);
            // The selection is collapsed to the caret before the tab is written, so selected text
            // is kept. Not calling Skip stops Tab from moving the focus.
            edit_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
                if (event.GetKeyCode() != WXK_TAB) {
                    event.Skip();
                    return;
                }
                const long caret = edit_->GetInsertionPoint();
                edit_->SetSelection(caret, caret);
                edit_->WriteText("\t");
            });
        }
        edit_->SetFont(GetFont());
        // Every resize lays the controls out again; Skip keeps the default size handling.
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            LayOut();
        });
    }
    // One tab stop every 16 template units (four average characters).
    SetTabStopEvery(*edit_, MapDialogRect(DialogRect{0, 0, 16, 0}, BaseUnits()).Width());
    // The edit shows the screen form of text_, and box_ records both forms so that OnOK can tell
    // whether the user changed anything.
    edit_->ChangeValue(ScreenText(text_));
    box_.Filled(text_, edit_->GetValue().utf8_string());
    edit_->SetInsertionPoint(0);
    edit_->SetSelection(0, 0);
    // A stored placement is left, top, right and bottom; width and height are derived from those
    // edges.
    if (multiLine_ && placements_.load) {
        if (const auto rect = placements_.load(placementKey_)) {
            const wxRect stored((*rect)[0], (*rect)[1], (*rect)[2] - (*rect)[0],
                                (*rect)[3] - (*rect)[1]);
            // A stored rectangle is used only when it is at least 100 by 60 and the point 20 by 10
            // inside its top-left corner lies on some display, so the dialog never opens where no
            // screen shows it.
            if (stored.width >= 100 && stored.height >= 60 &&
                wxDisplay::GetFromPoint(stored.GetPosition() + wxPoint(20, 10)) != wxNOT_FOUND) {
                SetWindowRect(*this, stored.x, stored.y, stored.width, stored.height);
            }
        }
    }
    // Clearing sized_ lets the one-line form fit its height again each time the dialog is shown.
    sized_ = false;
    LayOut();
    edit_->SetFocus();
    return true;
}

void SDynComment::LayOut() {
    wxWindow* ok = Control(IDOK);
    wxWindow* cancel = Control(IDCANCEL);
    // Size events can arrive before the edit or the buttons exist; nothing is laid out then.
    if (edit_ == nullptr || ok == nullptr || cancel == nullptr) {
        return;
    }
    const wxSize client = GetClientSize();
    const wxSize button = cancel->GetSize();
    // Both buttons take the Cancel button's size; the edit's present height sets the one-line
    // layout.
    const CommentLayout layout =
        LayOutComment(client.x, client.y, button.x, button.y, edit_->GetSize().y, multiLine_,
                      DialogLayoutMargin());
    ok->SetSize(ToRect(layout.ok));
    cancel->SetSize(ToRect(layout.cancel));
    edit_->SetSize(ToRect(layout.edit));
    // One line: the window's height is fitted once, so that the edit's top comes half a
    // margin below the top.
    if (!multiLine_ && !sized_ && layout.growClient != 0) {
        sized_ = true;
        SetClientSize(client.x, client.y + layout.growClient);
    }
}

// The outer rectangle is saved as edges, the form that OnInitDialog reads back, and only for the
// multi-line form.
void SDynComment::StorePlacement() {
    if (multiLine_ && placements_.save) {
        const wxRect r = GetRect();
        placements_.save(placementKey_, BoxRectangle{r.x, r.y, r.x + r.width, r.y + r.height});
    }
}

void SDynComment::OnOK() {
    if (edit_ != nullptr) {
        // text_ is replaced only when box_ reports an edit, so untouched text keeps its stored
        // bytes even where the screen form differs.
        if (std::string now = edit_->GetValue().utf8_string(); box_.Edited(now)) {
            text_ = std::move(now);
        }
    }
    StorePlacement();
    CDynDialogEx::OnOK();
}

void SDynComment::OnCancel() {
    // The placement is kept on Cancel as well as on OK.
    StorePlacement();
    CDynDialogEx::OnCancel();
}

} // namespace varnoth
