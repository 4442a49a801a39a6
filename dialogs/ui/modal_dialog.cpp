// dialogs/ui/modal_dialog.cpp: the modal dialogs' font, message boxes and control helpers.
#include "dialogs/ui/modal_dialog.h"

#include "dialogs/core/dialog_font.h"
#include "support/ui/wx_ui_services.h"

#include <wx/settings.h>
#include <wx/textctrl.h>

namespace varnoth {

std::string ModalDialogFace() {
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName().utf8_string();
}

ModalDialog::ModalDialog(wxWindow* parent, std::string caption, int fontSize, UiServices* messages)
    : CDynDialogEx(parent, messages), fontSize_(ModalDialogFontSize(fontSize)),
      messages_(messages) {
    SetDialogFont(fontSize_, ModalDialogFace());
    SetWindowTitle(caption);
    SetCentre(true);
}

ModalDialog::~ModalDialog() = default;

int ModalDialog::DoModal() {
    if (!built_) {
        built_ = true;
        BuildControls();
    }
    return CDynDialogEx::DoModal();
}

UiServices& ModalDialog::Messages() {
    if (!messages_) {
        ownMessages_ = std::make_unique<WxUiServices>(this);
        messages_ = ownMessages_.get();
    }
    return *messages_;
}

int ModalDialog::Report(std::string_view text, std::string_view caption, unsigned style) {
    return Messages().MessageBox(text, caption, style);
}

void ModalDialog::ReportFieldError(const FieldError& error, std::string_view caption) {
    Report(error.message, caption, MB_OK | MB_ICONEXCLAMATION);
    if (wxWindow* control = Control(static_cast<std::uint32_t>(error.control))) {
        control->SetFocus();
        if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
            edit->SelectAll();
        }
    }
}

void ModalDialog::ColourControls() {
    for (const auto& item : DialogItems()) {
        if (item->Window()) {
            item->Window()->SetForegroundColour(wxColour(0, 0, kDialogTextBlue));
        }
    }
}

void ModalDialog::EnableControl(int id, bool enable) {
    if (wxWindow* control = Control(static_cast<std::uint32_t>(id))) {
        control->Enable(enable);
    }
}

} // namespace varnoth
