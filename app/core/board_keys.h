// app/core/board_keys.h: what the main window's own keys do (those no shortcut of the menus
// takes): cancelling a picked square, stepping through the moves, deleting the last move,
// turning a junction's lines round, storing and recalling positions under digits, and the
// keyboard menu.
#pragma once

#include <string_view>

namespace varnoth {

enum class BoardKeyAction {
    None,
    CancelClick,      ///< Escape: the picked square is dropped
    StepBack,         ///< Left: one move back
    StepForward,      ///< Right: one move forward
    DeleteMove,       ///< Delete: the current move is deleted
    RotateForward,    ///< BackSpace: the next line of the junction above comes forward
    RotateBackward,   ///< Shift+BackSpace: the other way round
    StorePosition,    ///< Shift+Ctrl+digit: the current node stored under the digit
    RecallPosition,   ///< Ctrl+digit: the node stored under the digit made main line and shown
    ShowKeyboardMenu, ///< the menu key
};

/// The action of key (a shortcut-table name such as "Left", "BackSpace" or "7", or "Escape" or
/// "Menu") pressed with modifiers (kModCtrl, kModShift, kModAlt of app/core/main_menu.h). For the
/// digit actions *digit receives the digit 0..9.
BoardKeyAction BoardKeyActionOf(std::string_view key, int modifiers, int* digit);

} // namespace varnoth
