// support/ui/comment_dialog.h: SDynComment, a one-line or multi-line text editor in which Tab
// types a tab, built in memory.
#pragma once

#include "support/edited_text.h"
#include "support/ui/dyn_dialog.h"
#include "support/ui/info_box.h"

#include <string>

class wxTextCtrl;

namespace varnoth {

/// Id of the editor's edit (the buttons are IDOK "OK" and IDCANCEL "Cancel").
inline constexpr int kCommentEditId = 9040;

class SDynComment : public CDynDialogEx {
  public:
    /// A multi-line editor keeps its placement under placementKey in placements; a one-line
    /// editor keeps none. fontSize is the point size of the program's modal dialogs.
    SDynComment(wxWindow* parent, bool multiLine, std::string placementKey, int fontSize,
                BoxPlacements placements = {}, UiServices* messages = nullptr);

    /// Runs the editor over Text(): IDOK with the edited text in Text(), IDCANCEL with it as
    /// it was. A text left as the edit showed it stays as it was, byte for byte.
    int DoModal() override;
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    wxTextCtrl* Edit() const { return edit_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

  private:
    void LayOut();
    void StorePlacement();

    bool multiLine_;
    std::string placementKey_;
    BoxPlacements placements_;
    std::string text_;
    EditedText box_;
    wxTextCtrl* edit_ = nullptr;
    bool built_ = false;
    bool sized_ = false;
};

} // namespace varnoth
