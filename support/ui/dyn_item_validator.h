// support/ui/dyn_item_validator.h: DynItemValidator, which exchanges a control of a dialog built
// in memory with its variable and refuses text the control does not take.
#pragma once

#include "support/dialog_controls.h"
#include "support/edited_text.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>
#include <wx/validate.h>

namespace varnoth {

/// What a control's data link points to: nothing, an int (radio group index, check state,
/// scroll position), a string (text, UTF-8), or an uncreated window that becomes the control.
using DynDataLink = std::variant<std::monostate, int*, std::string*, wxWindow*>;

/// The validator of one control with a variable. Radio group index: the control is the group's
/// first button and group lists the windows of the group's buttons in order. Text: an edit with
/// ES_NUMBER takes digits only, both as typed and when the dialog is accepted; an edit gives its
/// text back only when it was edited since it was filled, and otherwise the variable's bytes as
/// they were given to it.
class DynItemValidator final : public wxValidator {
  public:
    DynItemValidator(ExchangeKind kind, std::uint32_t style, DynDataLink data,
                     std::vector<wxWindow*> group = {});
    DynItemValidator(const DynItemValidator& other);
    wxObject* Clone() const override { return new DynItemValidator(*this); }

    /// False, with the control focused and its text selected, when the control holds text it
    /// does not take; the caller keeps the dialog open.
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

  private:
    void OnChar(wxKeyEvent& event);

    ExchangeKind kind_;
    std::uint32_t style_;
    DynDataLink data_;
    std::vector<wxWindow*> group_;
    EditedText box_; // an edit's text as given and as held
};

} // namespace varnoth
