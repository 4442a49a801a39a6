// support/ui/dyn_item_validator.cpp: radio groups, check boxes, scroll bars and text controls
// exchanged with their variables, and the digits-only rule of number edits.
#include "support/ui/dyn_item_validator.h"

#include "support/dialog_exchange.h"
#include "support/ui/wx_ui_services.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace varnoth {

namespace {

// Converts the control's text to UTF-8 bytes, the encoding the string variables hold, so it can be
// compared with them and stored in them.
std::string ToUtf8(const wxString& text) {
    return text.utf8_string();
}

} // namespace

DynItemValidator::DynItemValidator(ExchangeKind kind, std::uint32_t style, DynDataLink data,
                                   std::vector<wxWindow*> group)
    : kind_(kind), style_(style), data_(data), group_(std::move(group)) {
    // Only a text exchange whose style has ES_NUMBER gets the keystroke filter; every other kind
    // lets typed keys through untouched.
    if (kind_ == ExchangeKind::Text && (style_ & ES_NUMBER)) {
        Bind(wxEVT_CHAR, &DynItemValidator::OnChar, this);
    }
}

// Delegating to the main constructor repeats the Bind for the new object, so a clone filters keys
// as the original does; box_ is then copied so the clone still knows the text as it was filled.
DynItemValidator::DynItemValidator(const DynItemValidator& other)
    : DynItemValidator(other.kind_, other.style_, other.data_, other.group_) {
    box_ = other.box_;
}

void DynItemValidator::OnChar(wxKeyEvent& event) {
    const int key = event.GetUnicodeKey();
    // Control keys (editing, navigation, clipboard shortcuts) pass; printable ones only as digits.
    if (key == WXK_NONE || key < WXK_SPACE || key == WXK_DELETE || event.HasAnyModifiers() ||
        (key >= '0' && key <= '9')) {
        event.Skip();
        return;
    }
    wxBell();
}

bool DynItemValidator::Validate(wxWindow*) {
    if (kind_ != ExchangeKind::Text) {
        return true;
    }
    // A text exchange on a window that is not an edit, such as a label, always passes.
    auto* edit = dynamic_cast<wxTextCtrl*>(GetWindow());
    if (!edit || EditAccepts(style_, ToUtf8(edit->GetValue()))) {
        return true;
    }
    // Focusing the edit and selecting all of its text lets the user retype the refused text at
    // once.
    wxBell();
    edit->SetFocus();
    edit->SelectAll();
    return false;
}

bool DynItemValidator::TransferToWindow() {
    // The link is read on each call; if the variant holds another alternative, both pointers are
    // null and the matching cases do nothing.
    int* const number = std::holds_alternative<int*>(data_) ? std::get<int*>(data_) : nullptr;
    std::string* const text =
        std::holds_alternative<std::string*>(data_) ? std::get<std::string*>(data_) : nullptr;
    switch (kind_) {
    case ExchangeKind::RadioIndex:
        if (number) {
            // RadioChecked decides for each button position i whether it stands for the stored
            // value; windows that are not radio buttons are skipped.
            for (std::size_t i = 0; i < group_.size(); ++i) {
                if (auto* radio = dynamic_cast<wxRadioButton*>(group_[i])) {
                    radio->SetValue(RadioChecked(*number, i));
                }
            }
        }
        break;
    case ExchangeKind::CheckState:
        if (auto* box = dynamic_cast<wxCheckBox*>(GetWindow()); box && number) {
            box->Set3StateValue(
                static_cast<wxCheckBoxState>(CheckStateFor(*number, box->Is3State())));
        }
        break;
    case ExchangeKind::ScrollPosition:
        if (auto* bar = dynamic_cast<wxScrollBar*>(GetWindow()); bar && number) {
            // The highest thumb position is the range less the thumb size, floored at 0: a range
            // of 100 with a thumb of 10 allows 0 to 90.
            bar->SetThumbPosition(
                ScrollPositionFor(*number, 0, std::max(bar->GetRange() - bar->GetThumbSize(), 0)));
        }
        break;
    case ExchangeKind::Text:
        if (!text) {
            break;
        }
        if (auto* edit = dynamic_cast<wxTextCtrl*>(GetWindow())) {
            // EditText shapes the stored text for the style, and ScreenText converts it for
            // display; ChangeValue sets it without sending a text-changed event.
            edit->ChangeValue(ScreenText(EditText(style_, *text)));
            // What the edit made of the text, which may differ from it, is what an untouched
            // edit gives back the text for.
            box_.Filled(*text, ToUtf8(edit->GetValue()));
        } else if (auto* label = dynamic_cast<wxStaticText*>(GetWindow())) {
            label->SetLabel(ScreenText(*text));
        }
        break;
    default:
        break;
    }
    return true;
}

bool DynItemValidator::TransferFromWindow() {
    int* const number = std::holds_alternative<int*>(data_) ? std::get<int*>(data_) : nullptr;
    std::string* const text =
        std::holds_alternative<std::string*>(data_) ? std::get<std::string*>(data_) : nullptr;
    switch (kind_) {
    case ExchangeKind::RadioIndex:
        if (number) {
            // A missing window or one that is not a radio button counts as unchecked, so the
            // vector keeps one entry per group position for RadioValue.
            std::vector<bool> checked;
            for (wxWindow* window : group_) {
                auto* radio = dynamic_cast<wxRadioButton*>(window);
                checked.push_back(radio && radio->GetValue());
            }
            *number = RadioValue(checked);
        }
        break;
    case ExchangeKind::CheckState:
        if (auto* box = dynamic_cast<wxCheckBox*>(GetWindow()); box && number) {
            *number = static_cast<int>(box->Get3StateValue());
        }
        break;
    case ExchangeKind::ScrollPosition:
        if (auto* bar = dynamic_cast<wxScrollBar*>(GetWindow()); bar && number) {
            *number = bar->GetThumbPosition();
        }
        break;
    case ExchangeKind::Text:
        if (!text) {
            break;
        }
        if (auto* edit = dynamic_cast<wxTextCtrl*>(GetWindow())) {
            const std::string now = ToUtf8(edit->GetValue());
            *text = box_.Edited(now) ? EditText(style_, now) : box_.Stored();
        } else if (auto* label = dynamic_cast<wxStaticText*>(GetWindow())) {
            *text = ToUtf8(label->GetLabel());
        }
        break;
    default:
        break;
    }
    return true;
}

} // namespace varnoth
