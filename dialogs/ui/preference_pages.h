// dialogs/ui/preference_pages.h: the three pages of the preferences sheet: SDlgColour ("Board
// Display"), SDlgFont ("Game Tree Fonts") and SDlgOthers (" Other Options"), each a thin window
// over its form in dialogs/core.
#pragma once

#include "dialogs/core/board_display_form.h"
#include "dialogs/core/other_options_form.h"
#include "dialogs/core/tree_fonts_form.h"

#include <array>
#include <cstdint>
#include <wx/panel.h>

class wxCheckBox;
class wxChoice;
class wxSizer;
class wxTextCtrl;

namespace varnoth {

class ChooserServices;
class FilePrompt;
class UiServices;

/// The choosers the pages open. The references must outlive the pages.
struct PreferenceChoosers {
    UiServices& ui;                        ///< colour choosers and message boxes
    ChooserServices& fonts;                ///< the font chooser
    FilePrompt& programs;                  ///< the program chooser of the "&Select" buttons
    std::array<std::uint32_t, 16>& custom; ///< "User Colours", kept as the choosers leave them
    bool classicFileOpen = false;          ///< "Do ClassicFileOpen" when the sheet opened
    int pixelsPerInch = 0;                 ///< for font sizes; 0: the screen's
};

/// Gives window and every control inside it the pages' text colour (red 0, green 0, blue 48).
void ColourPageText(wxWindow* window);
/// given, or the screen's vertical resolution when given is 0 or less.
int ScreenPixelsPerInch(int given);
/// Paints window and everything inside it again (the samples follow a new value).
void RefreshAll(wxWindow* window);

class SDlgColour : public wxPanel {
  public:
    SDlgColour(wxWindow* parent, const BoardDisplayValues& start,
               const std::array<bool, 5>& installed, BoardDisplayForm::ShowOnBoard show,
               PreferenceChoosers& choosers);

    BoardDisplayForm& Form() { return form_; }
    /// A colour button pressed: the chooser, and on a new colour the samples painted again.
    void ChooseColour(BoardColour which);
    /// A font button pressed (kTextFontButtonId or kCoordinatesFontButtonId).
    void ChooseFont(int control);

  private:
    BoardDisplayForm form_;
    PreferenceChoosers& choosers_;
};

class SDlgFont : public wxPanel {
  public:
    SDlgFont(wxWindow* parent, const TreeFontsValues& start, PreferenceChoosers& choosers);

    TreeFontsForm& Form() { return form_; }
    void ChooseColour(TreeColour which);
    /// A font button pressed (kMoveListFontButtonId or kCommentFontButtonId).
    void ChooseFont(int control);

  private:
    wxSizer* ColourRow(wxWindow* parent, int button, const char* caption, TreeColour which,
                       int sample);
    void AddStyleBoxes(wxWindow* parent, wxSizer* row, MoveFont which, int boldId, int italicId);

    TreeFontsForm form_;
    PreferenceChoosers& choosers_;
};

class SDlgOthers : public wxPanel {
  public:
    SDlgOthers(wxWindow* parent, const OtherOptionsValues& start,
               OtherOptionsForm::ApplyFontSize apply, PreferenceChoosers& choosers);

    OtherOptionsForm& Form() { return form_; }
    /// A "&Select" button pressed: the program chooser under title, and a chosen path put into
    /// the edit.
    void SelectProgram(int edit, const char* title);
    /// The page's values checked at Accept: the backup count in its range, or the range message
    /// shown and the count's edit focused (false).
    bool CheckValues(int& backupFiles);

  private:
    wxTextCtrl* AddEdit(wxSizer* sizer, const char* label, int id, std::string& value);

    OtherOptionsForm form_;
    PreferenceChoosers& choosers_;
};

} // namespace varnoth
