// support/dialog_controls.cpp: the table of control kinds and the rules of their data links.
#include "support/dialog_controls.h"

#include <array>

namespace varnoth {

namespace {

// Entry i is type kCtlButton + i, so this order must follow the numbering 128..143.
constexpr std::array<std::string_view, 16> kClassNames = {
    "BUTTON",          "EDIT",          "STATIC",          "LISTBOX",
    "SCROLLBAR",       "COMBOBOX",      "msctls_updown32", "msctls_progress32",
    "msctls_hotkey32", "SysListView32", "SysTreeView32",   "SysTabControl32",
    "SysAnimate32",    "RICHEDIT",      "SysIPAddress32",  "ComboBoxEx32"};

} // namespace

std::string_view ControlClassName(std::uint32_t type) {
    // The range is checked before the subtraction, because for types below 128 the unsigned
    // subtraction would wrap.
    if (type < kCtlButton || type > kCtlComboBoxEx) {
        return {};
    }
    return kClassNames[type - kCtlButton];
}

std::uint32_t ControlTypeOfClass(std::string_view className) {
    for (std::size_t i = 0; i < kClassNames.size(); ++i) {
        // The match is on the start of the name and the first entry that matches wins; for example
        // "RICHEDIT50W" gives 141.
        if (className.starts_with(kClassNames[i])) {
            return kCtlButton + static_cast<std::uint32_t>(i);
        }
    }
    // 0 is not a type number; ExchangeOf maps it to ExchangeKind::None.
    return 0;
}

bool IsAutoRadioStyle(std::uint32_t style) {
    // All bits of 9 must be present, so for example 0x10009 (with WS_TABSTOP) counts as a radio
    // button.
    return (style & BS_AUTORADIOBUTTON) == BS_AUTORADIOBUTTON;
}

bool IsAutoCheckStyle(std::uint32_t style) {
    // The radio test comes first, so a style whose type bits hold both patterns counts as a radio
    // button only.
    return !IsAutoRadioStyle(style) && (style & BS_AUTOCHECKBOX) == BS_AUTOCHECKBOX;
}

DataLinkKind DataLinkOf(std::uint32_t type, std::uint32_t style) {
    switch (type) {
    case kCtlButton:
        // Push buttons, group boxes and the other non-auto buttons become window objects.
        return IsAutoRadioStyle(style) || IsAutoCheckStyle(style) ? DataLinkKind::Variable
                                                                  : DataLinkKind::WindowObject;
    case kCtlEdit:
    case kCtlStatic:
    case kCtlScrollBar:
        return DataLinkKind::Variable;
    default:
        return DataLinkKind::WindowObject;
    }
}

ExchangeKind ExchangeOf(std::uint32_t type, std::uint32_t style) {
    switch (type) {
    case 0:
        return ExchangeKind::None;
    case kCtlButton:
        if (IsAutoRadioStyle(style)) {
            return ExchangeKind::RadioIndex;
        }
        return IsAutoCheckStyle(style) ? ExchangeKind::CheckState : ExchangeKind::Subclass;
    case kCtlEdit:
    case kCtlStatic:
        return ExchangeKind::Text;
    case kCtlScrollBar:
        return ExchangeKind::ScrollPosition;
    default:
        // Any type above 143 has no exchange.
        return type <= kCtlComboBoxEx ? ExchangeKind::Subclass : ExchangeKind::None;
    }
}

} // namespace varnoth
