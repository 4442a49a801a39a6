// dialogs/ui/game_details_dialog.h: SDlgGameDetails, the sixteen header strings of one game, and
// SDlgSetEvents, the event, event date and place given to every game of the collection.
#pragma once

#include "dialogs/core/editing_forms.h"
#include "dialogs/ui/modal_dialog.h"

#include <string>

namespace varnoth {

class SDlgGameDetails : public ModalDialog {
  public:
    /// extraTags: the game's other PGN tags as text, one pair a line (may be null or empty: then
    /// no field shows them). They are shown read-only, since only the sixteen strings are taken
    /// back, each line made screen text by itself (LinesAsUtf8).
    SDlgGameDetails(wxWindow* parent, int fontSize, const std::string* extraTags,
                    UiServices* messages = nullptr);

    /// The sixteen strings: set before DoModal, read after IDOK.
    HeaderStrings strings;
    /// The extra tags as the dialog shows them.
    const std::string& ExtraTags() const { return extraTags_; }

  protected:
    void BuildControls() override;
    bool OnInitDialog() override;

  private:
    std::string extraTags_;
    bool keyBound_ = false;
};

class SDlgSetEvents : public ModalDialog {
  public:
    SDlgSetEvents(wxWindow* parent, int fontSize, UiServices* messages = nullptr);

    /// The sixteen strings, all empty at start; Event, EventDate and Site are edited.
    HeaderStrings strings;

  protected:
    void BuildControls() override;
};

} // namespace varnoth
