// dialogs/ui/modal_dialog.cpp: the modal dialogs' font, message boxes and control helpers.
#include "dialogs/ui/modal_dialog.h"

#include "dialogs/core/dialog_font.h"
#include "dialogs/ui/dialog_ui_services.h"
#include "support/dialog_controls.h"
#include "support/ui/dialog_font_units.h"

#include <algorithm>
#include <wx/settings.h>
#include <wx/textctrl.h>

namespace varnoth {

std::string ModalDialogFace() {
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName().utf8_string();
}

// The size the caller passes goes through ModalDialogFontSize, and the result serves both the
// dialog font and any message services the dialog makes for itself.
ModalDialog::ModalDialog(wxWindow* parent, std::string caption, int fontSize, UiServices* messages)
    : CDynDialogEx(parent, messages), fontSize_(ModalDialogFontSize(fontSize)),
      messages_(messages) {
    SetDialogFont(fontSize_, ModalDialogFace());
    SetWindowTitle(caption);
    SetCentre(true);
}

ModalDialog::~ModalDialog() = default;

int ModalDialog::DoModal() {
    // built_ makes a second DoModal on the same object reuse the controls rather than add them
    // again.
    if (!built_) {
        built_ = true;
        BuildControls();
    }
    return CDynDialogEx::DoModal();
}

UiServices& ModalDialog::Messages() {
    // With no services from the caller, a DialogUiServices owned by this dialog is made on first
    // use and kept. The size is captured by value, so the callback never reads through this.
    if (!messages_) {
        const int size = fontSize_;
        ownMessages_ = std::make_unique<DialogUiServices>(this, [size] { return size; });
        messages_ = ownMessages_.get();
    }
    return *messages_;
}

int ModalDialog::Report(std::string_view text, std::string_view caption, unsigned style) {
    return Messages().MessageBox(text, caption, style);
}

void ModalDialog::ReportFieldError(const FieldError& error, std::string_view caption) {
    Report(error.message, caption, MB_OK | MB_ICONEXCLAMATION);
    // When no control has the error's id, only the message is shown.
    if (wxWindow* control = Control(static_cast<std::uint32_t>(error.control))) {
        control->SetFocus();
        // Only text edits get their whole contents selected, so the next keystroke replaces the
        // rejected value.
        if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
            edit->SelectAll();
        }
    }
}

namespace {

constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;

/// Check boxes and radio buttons are at least 12 dialog units high: less leaves their mark no
/// room at the smallest dialog font.
DialogRect MarkHeight(DialogRect rect) {
    // For example, a rectangle with top 16 and bottom 27 becomes 16..28.
    rect.bottom = std::max(rect.bottom, rect.top + 12);
    return rect;
}

} // namespace

void ModalDialog::AddLabel(const std::string& text, DialogRect rect, int id) {
    AddControl(kCtlStatic, text, kChild, 0, rect, {}, static_cast<std::uint32_t>(id));
}

void ModalDialog::AddEdit(int id, DialogRect rect, std::string* text, std::uint32_t style) {
    AddControl(kCtlEdit, "", kChild | WS_TABSTOP | WS_BORDER | style, 0, rect, text,
               static_cast<std::uint32_t>(id));
}

void ModalDialog::AddCheck(int id, const std::string& caption, DialogRect rect, int* flag) {
    AddControl(kCtlButton, caption, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, MarkHeight(rect),
               flag, static_cast<std::uint32_t>(id));
}

void ModalDialog::AddRadio(int id, const std::string& caption, DialogRect rect, int* groupValue) {
    // Only the button that carries the group's variable starts a group and takes a tab stop; the
    // buttons added after it with null join its group and are not linked to any variable.
    const std::uint32_t group = groupValue ? WS_GROUP | WS_TABSTOP : 0;
    AddControl(kCtlButton, caption, kChild | group | BS_AUTORADIOBUTTON, 0, MarkHeight(rect),
               groupValue ? DynDataLink(groupValue) : DynDataLink(),
               static_cast<std::uint32_t>(id));
}

void ModalDialog::AddGroupBox(int id, const std::string& caption, DialogRect rect) {
    AddControl(kCtlButton, caption, kChild | BS_GROUPBOX, 0, rect, {},
               static_cast<std::uint32_t>(id));
}

void ModalDialog::AddPushButton(int id, const std::string& caption, DialogRect rect) {
    AddControl(kCtlButton, caption, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, rect, {},
               static_cast<std::uint32_t>(id));
}

void ModalDialog::AddAcceptCancel(int right, int top) {
    // For example, right 230 and top 80 give Accept 126..176 and Cancel 180..230, both 14 units
    // high with 4 units between them.
    AddControl(kCtlButton, "Accept", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0,
               DialogRect{right - 104, top, right - 54, top + 14}, {}, IDOK);
    AddControl(kCtlButton, "Cancel", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0,
               DialogRect{right - 50, top, right, top + 14}, {}, IDCANCEL);
}

void ModalDialog::PlaceButtonsBottomRight() {
    wxWindow* accept = Control(IDOK);
    wxWindow* cancel = Control(IDCANCEL);
    if (!accept || !cancel) {
        return;
    }
    // Unlike the dialog-unit rectangles, this works in pixels on the controls already made. For
    // example, a 400x300 client, margin 8 and two 75x25 buttons put Cancel at (317, 267) and
    // Accept at (234, 267).
    const int m = DialogLayoutMargin();
    const wxSize client = GetClientSize();
    const wxSize size = cancel->GetSize();
    cancel->Move(client.x - m - size.x, client.y - m - size.y);
    accept->Move(client.x - 2 * m - size.x - accept->GetSize().x,
                 client.y - m - accept->GetSize().y);
}

void ModalDialog::ColourControls() {
    // Items without a window are skipped.
    for (const auto& item : DialogItems()) {
        if (item->Window()) {
            item->Window()->SetForegroundColour(wxColour(0, 0, kDialogTextBlue));
        }
    }
}

void ModalDialog::EnableControl(int id, bool enable) {
    // An id with no control does nothing.
    if (wxWindow* control = Control(static_cast<std::uint32_t>(id))) {
        control->Enable(enable);
    }
}

} // namespace varnoth
