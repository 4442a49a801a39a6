// support/ui/tab_edit.cpp: SEdit2.
#include "support/ui/tab_edit.h"

namespace varnoth {

SEdit2::SEdit2(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
               const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style | wxTE_MULTILINE | wxTE_PROCESS_TAB) {
    Bind(wxEVT_KEY_DOWN, &SEdit2::OnKeyDown, this);
}

void SEdit2::OnKeyDown(wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_TAB) {
        event.Skip();
        return;
    }
    // The modifiers are not looked at: Shift+Tab and Ctrl+Tab type a tab as well.
    const long caret = GetInsertionPoint();
    SetSelection(caret, caret);
    WriteText("\t");
    ShowPosition(GetInsertionPoint());
}

} // namespace varnoth
