// support/ui/tab_edit.cpp: SEdit2, and tab stops given in pixels to the toolkit's edits.
#include "support/ui/tab_edit.h"

#include <algorithm>
#include <cmath>
#include <wx/gdicmn.h>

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

void SetTabStopEvery(wxTextCtrl& edit, int pixels) {
    if (pixels <= 0) {
        return;
    }
    // The toolkit takes tab stops in tenths of a millimetre and turns them into pixels by the
    // screen's width in pixels and millimetres: the same ratio brings the pixels back. A single
    // stop repeats at its own distance.
    const wxSize screen = wxGetDisplaySize();
    const wxSize millimetres = wxGetDisplaySizeMM();
    const double tenthsPerPixel = screen.x > 0 && millimetres.x > 0
                                      ? 10.0 * millimetres.x / screen.x
                                      : 254.0 / 96.0; // 96 pixels an inch
    wxArrayInt tabs;
    tabs.Add(std::max(1, static_cast<int>(std::lround(pixels * tenthsPerPixel))));
    wxTextAttr attr;
    attr.SetTabs(tabs);
    edit.SetDefaultStyle(attr);
    edit.SetStyle(0, edit.GetLastPosition(), attr);
}

} // namespace varnoth
