// dialogs/ui/property_sheet.h: CMyPropertySheet, the preferences sheet, shown with its tabs and
// every page in the user's dialog font.
#pragma once

#include <string>
#include <wx/propdlg.h>

namespace varnoth {

/// The caption of the preferences sheet.
inline constexpr const char* kPreferencesCaption = "Varnoth Preferences";

class CMyPropertySheet : public wxPropertySheetDialog {
  public:
    /// An empty sheet with Accept and Cancel buttons; fontSize is "DoModal_FontSize" now.
    CMyPropertySheet(wxWindow* parent, int fontSize,
                     const std::string& caption = kPreferencesCaption);

    /// Adds page (a window whose parent is GetBookCtrl()) under the tab title.
    void AddSheetPage(wxWindow* page, const std::string& title);

    /// Gives the sheet, its tabs and every page and control the dialog font, lays the sheet out
    /// and runs it modally: IDOK when accepted, IDCANCEL when cancelled or closed.
    int DoModal();

  private:
    int fontSize_;
};

} // namespace varnoth
