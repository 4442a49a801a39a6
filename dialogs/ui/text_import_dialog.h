// dialogs/ui/text_import_dialog.h: SDlgComment, the resizable dialog into which PGN games or a FEN
// string are pasted; in PGN mode the games are read when it is accepted.
#pragma once

#include "dialogs/core/text_import.h"
#include "dialogs/ui/modal_dialog.h"

#include <functional>
#include <optional>
#include <string>

namespace varnoth {

class SEdit2;

/// Where the dialog of one mode was last placed (screen pixels), kept by the main window.
struct ImportPlacement {
    /// The saved rectangle, if any.
    std::function<std::optional<DialogRect>()> load;
    /// Called with the window's rectangle after each move or size change.
    std::function<void(const DialogRect&)> store;
};

class SDlgComment : public ModalDialog {
  public:
    /// mode kImportPgn or kImportFen. app is where PGN games are read (its start board, its
    /// error list, its prompts); it may be null in FEN mode.
    SDlgComment(wxWindow* parent, int mode, int fontSize, ModelContext* app,
                ImportPlacement placement = {}, UiServices* messages = nullptr);

    /// The edit's text: may be set before DoModal; after IDOK the text as typed (FEN mode).
    std::string text;
    /// "Fix nested brackets" (PGN mode).
    int fixNestedBraces = 0;
    /// After IDOK in PGN mode: the games read, in text order; the caller takes them over.
    ImportedGames games;

    SEdit2* Edit() const { return edit_; }

  protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    /// Sets the least size the controls are laid out whole in, and keeps the window at it.
    void SetLeastSize();
    void LayOut();
    void StorePlacement();

    int mode_;
    ModelContext* app_;
    ImportPlacement placement_;
    SEdit2* edit_ = nullptr;
    bool bound_ = false;
};

} // namespace varnoth
