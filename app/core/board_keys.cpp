// app/core/board_keys.cpp: the main window's own keys and their actions.
#include "app/core/board_keys.h"

#include "app/core/main_menu.h"

namespace varnoth {

// Keys are matched in order. Escape, Left, Right and Delete map to their actions whatever the
// modifiers. BackSpace with Ctrl or Alt maps to None. A digit needs Ctrl, and Alt is not checked
// for digits. Example: "7" with Ctrl+Shift gives StorePosition with *digit = 7, and with Ctrl
// alone gives RecallPosition. digit may be null.
BoardKeyAction BoardKeyActionOf(std::string_view key, int modifiers, int* digit) {
    const bool ctrl = (modifiers & kModCtrl) != 0;
    const bool shift = (modifiers & kModShift) != 0;
    const bool alt = (modifiers & kModAlt) != 0;
    if (key == "Escape")
        return BoardKeyAction::CancelClick;
    if (key == "Left")
        return BoardKeyAction::StepBack;
    if (key == "Right")
        return BoardKeyAction::StepForward;
    if (key == "Delete")
        return BoardKeyAction::DeleteMove;
    if (key == "BackSpace") {
        if (ctrl || alt)
            return BoardKeyAction::None;
        return shift ? BoardKeyAction::RotateBackward : BoardKeyAction::RotateForward;
    }
    if (key == "Menu")
        return BoardKeyAction::ShowKeyboardMenu;
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9' && ctrl) {
        if (digit != nullptr)
            *digit = key[0] - '0';
        return shift ? BoardKeyAction::StorePosition : BoardKeyAction::RecallPosition;
    }
    return BoardKeyAction::None;
}

} // namespace varnoth
