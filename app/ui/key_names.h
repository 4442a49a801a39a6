// app/ui/key_names.h: a key press as the shortcut table names it.
#pragma once

#include <string>
#include <wx/event.h>

namespace varnoth {

/// The shortcut table's name of the key of event ("A", "F11", "PageUp", ...); empty for a key
/// the table never names.
std::string ShortcutKeyName(const wxKeyEvent& event);

/// The kModCtrl, kModShift and kModAlt bits of event's modifiers.
int ShortcutModifiers(const wxKeyEvent& event);

} // namespace varnoth
