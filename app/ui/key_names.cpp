// app/ui/key_names.cpp: toolkit key codes to the shortcut table's key names.
#include "app/ui/key_names.h"

#include "app/core/main_menu.h"

#include <wx/defs.h>

namespace varnoth {

// Letters map to upper case, so 'a' and 'A' both give "A". Keypad keys share the names of their
// main-block keys, so both Home keys give "Home". Any other code gives an empty name.
std::string ShortcutKeyName(const wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
        return std::string(1, static_cast<char>(code));
    }
    if (code >= 'a' && code <= 'z') {
        // Example: 'q' becomes 'q' - 'a' + 'A', which is 'Q'.
        return std::string(1, static_cast<char>(code - 'a' + 'A'));
    }
    // The toolkit numbers F1 to F24 consecutively, so the offset gives the number. Example: WXK_F1
    // + 10 gives "F11".
    if (code >= WXK_F1 && code <= WXK_F24) {
        std::string name = "F";
        name.append(std::to_string(code - WXK_F1 + 1));
        return name;
    }
    switch (code) {
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        return "PageUp";
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        return "PageDown";
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        return "Home";
    case WXK_END:
    case WXK_NUMPAD_END:
        return "End";
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT:
        return "Insert";
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
        return "Delete";
    case WXK_BACK:
        return "BackSpace";
    case WXK_UP:
    case WXK_NUMPAD_UP:
        return "Up";
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        return "Down";
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        return "Left";
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        return "Right";
    default:
        return {};
    }
}

// RawControlDown reads the physical Control key. Ctrl+Shift+X gives kModCtrl | kModShift.
int ShortcutModifiers(const wxKeyEvent& event) {
    int modifiers = 0;
    if (event.RawControlDown()) {
        modifiers |= kModCtrl;
    }
    if (event.ShiftDown()) {
        modifiers |= kModShift;
    }
    if (event.AltDown()) {
        modifiers |= kModAlt;
    }
    return modifiers;
}

} // namespace varnoth
