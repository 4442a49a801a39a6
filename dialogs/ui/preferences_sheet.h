// dialogs/ui/preferences_sheet.h: PreferencesSheet, the preferences sheet with its three pages:
// run modally, it gives the values accepted, or nothing when cancelled (the board then showing
// its colours and chess font as before the sheet opened).
#pragma once

#include "dialogs/ui/preference_pages.h"
#include "dialogs/ui/property_sheet.h"

#include <optional>

namespace varnoth {

/// What the three pages edit.
struct PreferenceValues {
    BoardDisplayValues board;
    TreeFontsValues fonts;
    OtherOptionsValues others;
    /// After Accept: the backup count typed on the last page, in its range.
    int backupFiles = 0;
};

/// What a page changes while the sheet is open.
struct PreferenceHooks {
    BoardDisplayForm::ShowOnBoard showOnBoard;     ///< board colours and chess font
    OtherOptionsForm::ApplyFontSize applyFontSize; ///< the dialog font size
};

class PreferencesSheet {
  public:
    /// The sheet over start in parent, shown at fontSize; installed tells which chess fonts
    /// (by number) the board page lists.
    PreferencesSheet(wxWindow* parent, int fontSize, const PreferenceValues& start,
                     const std::array<bool, 5>& installed, PreferenceHooks hooks,
                     PreferenceChoosers choosers);

    /// Runs the sheet. Accept checks the pages (a backup count outside its range is reported and
    /// the sheet stays open on that page); Cancel and the close box put the board back.
    std::optional<PreferenceValues> Run();

    CMyPropertySheet& Sheet() { return sheet_; }
    SDlgColour& BoardPage() { return *board_; }
    SDlgFont& FontsPage() { return *fonts_; }
    SDlgOthers& OthersPage() { return *others_; }

  private:
    /// The Accept button: ends the sheet when every page's values can be used.
    void OnAccept();

    PreferenceChoosers choosers_;
    CMyPropertySheet sheet_;
    SDlgColour* board_ = nullptr;
    SDlgFont* fonts_ = nullptr;
    SDlgOthers* others_ = nullptr;
    int backupFiles_ = 0;
};

} // namespace varnoth
