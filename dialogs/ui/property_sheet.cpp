// dialogs/ui/property_sheet.cpp: the preferences sheet in the dialog font.
#include "dialogs/ui/property_sheet.h"

#include "dialogs/core/dialog_font.h"
#include "dialogs/ui/modal_dialog.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/wx_ui_services.h"

#include <algorithm>
#include <wx/bookctrl.h>
#include <wx/sizer.h>

namespace varnoth {

namespace {

/// window and every window inside it in font. A control placed by hand (its parent has no sizer)
/// grows to hold its text in the new font.
void SetFontEverywhere(wxWindow* window, const wxFont& font) {
    window->SetFont(font);
    window->InvalidateBestSize();
    for (wxWindow* child : window->GetChildren()) {
        SetFontEverywhere(child, font);
        if (!window->GetSizer() && child->GetChildren().empty()) {
            const wxSize size = child->GetSize();
            const wxSize best = child->GetBestSize();
            child->SetSize(std::max(size.x, best.x), std::max(size.y, best.y));
        }
    }
}

} // namespace

CMyPropertySheet::CMyPropertySheet(wxWindow* parent, int fontSize, const std::string& caption)
    : fontSize_(ModalDialogFontSize(fontSize)) {
    Create(parent, wxID_ANY, ScreenText(caption));
    // Pages and controls made from now on inherit the dialog font, so that their sizes are
    // measured in it from the start.
    const wxFont font = DialogFont(fontSize_, ModalDialogFace());
    SetFont(font);
    GetBookCtrl()->SetFont(font);
    CreateButtons(wxOK | wxCANCEL);
}

void CMyPropertySheet::AddSheetPage(wxWindow* page, const std::string& title) {
    GetBookCtrl()->AddPage(page, ScreenText(title));
}

int CMyPropertySheet::DoModal() {
    SetFontEverywhere(this, DialogFont(fontSize_, ModalDialogFace()));
    LayoutDialog();
    return ShowModal() == wxID_OK ? IDOK : IDCANCEL;
}

} // namespace varnoth
