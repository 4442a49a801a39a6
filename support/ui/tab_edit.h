// support/ui/tab_edit.h: SEdit2, the multi-line edit of comment texts, in which the Tab key types
// a tab character instead of moving the focus to the next control, and the tab stops of edits.
#pragma once

#include <wx/textctrl.h>

namespace varnoth {

class SEdit2 : public wxTextCtrl {
  public:
    /// A multi-line edit; style is added to the multi-line and tab-keeping styles.
    SEdit2(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
           long style = 0);

    /// Tab (with or without Shift or Ctrl) puts one tab character at the caret: a selected range
    /// is not replaced but deselected, and the caret is scrolled into view. The focus stays.
    void OnKeyDown(wxKeyEvent& event);
};

/// Gives edit a tab stop every pixels (a positive distance), for the text it holds and for text
/// set or typed later. The toolkit takes the distance in millimetres, converted here at the
/// display's nominal resolution: where the X server reports another screen size the stops
/// stretch with it.
void SetTabStopEvery(wxTextCtrl& edit, int pixels);

} // namespace varnoth
