// support/ui/wx_ui_services.h: WxUiServices, the prompts of the layers below the windows shown
// as real dialogs.
#pragma once

#include "support/chooser_services.h"
#include "support/ui/info_box.h"
#include "support/ui_services.h"

#include <string_view>
#include <wx/string.h>

class wxWindow;

namespace varnoth {

/// The answer a message box of style gives for the toolkit's answer wxAnswer (wxID_YES, ...). A
/// question with only Yes and No that is closed without either (Escape, the close box) answers
/// No: callers treat every answer but No as Yes, and the safe answer must not remove anything.
int BoxAnswer(int wxAnswer, unsigned style);

/// Message boxes, and the folder, font and comment dialogs on the toolkit. The program's own
/// choosers (the promotion piece among them) are the dialogs' (dialogs/ui/dialog_ui_services.h):
/// here a promotion prompt is cancelled. Only the GUI thread calls it.
class WxUiServices final : public UiServices, public ChooserServices {
  public:
    /// parent is the window the boxes belong to; null for boxes without owner.
    explicit WxUiServices(wxWindow* parent = nullptr) : parent_(parent) {}
    void SetParent(wxWindow* parent) { parent_ = parent; }
    /// The point size of the dialogs' font (the program's modal dialog font size).
    void SetDialogFontSize(int pointSize) { dialogFontSize_ = pointSize; }

    int MessageBox(std::string_view text, std::string_view caption, unsigned style) override;
    bool ChoosePromotion(int& result) override;
    bool ChooseFolder(std::string& path) override;
    bool ChooseFont(SFontDetails& font, bool hideStyles) override;
    bool EditComment(std::string& text, bool multiLine, std::string_view placementKey) override;

    /// Where the folder chooser and the comment editor keep their placements.
    void SetPlacements(BoxPlacements placements) { placements_ = std::move(placements); }

  private:
    wxWindow* parent_;
    int dialogFontSize_ = 8;
    BoxPlacements placements_;
};

/// Text of the program (UTF-8 when it is valid, else Windows-1252, see Windows1252ToUtf8) as the
/// toolkit's string.
wxString ScreenText(std::string_view bytes);

/// text as a message box over window (null: none) shows it: with its long runs without blanks
/// (paths) broken by BreakLongRuns to half the width of the screen the box is on, measured in
/// the interface font, so that the box never grows wider than the screen.
wxString BoxText(const wxString& text, const wxWindow* window);

} // namespace varnoth
