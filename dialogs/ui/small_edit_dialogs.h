// dialogs/ui/small_edit_dialogs.h: the dialogs that edit one or two values for a command: go to a
// move number, rename a player, and change an event's name, place and date.
#pragma once

#include "dialogs/core/editing_forms.h"
#include "dialogs/core/statistics_rows.h"
#include "dialogs/ui/modal_dialog.h"

#include <cstdint>
#include <string>

namespace varnoth {

class SDlgMoveTo : public ModalDialog {
  public:
    SDlgMoveTo(wxWindow* parent, int fontSize, UiServices* messages = nullptr);

    /// After IDOK: the move number typed, 0..kMaxMoveNumber.
    std::uint32_t MoveNumber() const { return form_.moveNumber; }

  protected:
    void BuildControls() override;
    void OnOK() override;

  private:
    MoveToForm form_;
};

class SDlgEditPlayerName : public ModalDialog {
  public:
    /// Both the name and the new name start as name.
    SDlgEditPlayerName(wxWindow* parent, int fontSize, const std::string& name,
                       UiServices* messages = nullptr);

    std::string name;
    std::string newName;

  protected:
    void BuildControls() override;
    /// The new name takes the focus.
    bool OnInitDialog() override;
};

class SDlgEditEventDetails : public ModalDialog {
  public:
    /// The new values start as the record's own.
    SDlgEditEventDetails(wxWindow* parent, int fontSize, const SEvent& event,
                         UiServices* messages = nullptr);

    /// The record as given (its event, place and date are shown beside the new ones).
    SEvent event;
    std::string newEvent;
    std::string newSite;
    std::string newEventDate;

  protected:
    /// The event, place and date as they stand are read-only.
    void BuildControls() override;
    /// The new event takes the focus.
    bool OnInitDialog() override;
};

} // namespace varnoth
