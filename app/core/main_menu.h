// app/core/main_menu.h: the main window's menu bar, its two tool bars and its keyboard shortcuts
// as plain data, from which the window builds its menus, buttons and accelerators.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

/// One entry of a menu: a command (id and label, the label's "\t" part naming its shortcut) or,
/// when submenu is not empty, a submenu titled by label (id 0).
struct MenuEntry {
    int id = 0;
    std::string_view label;
    std::vector<MenuEntry> submenu;
};

/// One menu of the menu bar.
struct Menu {
    std::string_view title;
    std::vector<MenuEntry> entries;
};

/// The menu bar, left to right, each menu's entries in order.
const std::vector<Menu>& MainMenu();

/// The label of command id as the menu bar shows it; empty when no menu entry has that id.
std::string_view MenuLabel(int id);

/// Every command id of the menu bar, in menu order (submenus included).
std::vector<int> MenuCommandIds();

/// The keys that label's key text (the part after its "\t") names, in order, each without the
/// blanks around it: "Left,  F11" names "Left" and "F11", "Shift+Ctrl+V" names itself; a label
/// without a key text names none.
std::vector<std::string_view> MenuLabelKeys(std::string_view label);

/// label as a menu entry of the window is made from it: whole when its key text names one key,
/// which the toolkit then takes as the entry's shortcut; without its key text when that names
/// several, which the toolkit cannot read as one shortcut: the window shows them itself.
std::string_view MenuItemLabel(std::string_view label);

/// The first id of the recent-file entries, and one past the last.
inline constexpr int kRecentFileFirst = 57616;
inline constexpr int kRecentFileEnd = 57631;

/// The buttons of the tool bar and of the navigation bar, in order; 0 is a separator.
const std::vector<int>& ToolBarButtons();
const std::vector<int>& NavigationBarButtons();

/// The tip of a tool-bar button: the menu label without its shortcut and '&' marks, unless the
/// button has a tip of its own.
std::string ButtonTip(int id);

/// Modifier bits of a shortcut.
inline constexpr int kModCtrl = 1;
inline constexpr int kModShift = 2;
inline constexpr int kModAlt = 4;

/// One shortcut: the modifiers, the key's name ("O", "F11", "PageUp", "Insert", ...) and the
/// command it runs. frameOnly marks a shortcut that must never be taken from a text field,
/// whose editing key it is there (BackSpace, Home, Ctrl+Left, Ctrl+C, Ctrl+V, Ctrl+A, ...).
struct Accelerator {
    int modifiers = 0;
    std::string key;
    int id = 0;
    bool frameOnly = false;
};

/// The main window's shortcuts: those that the menu labels show, with both keys of "Left,  F11"
/// style labels' function keys; Left, Right and Delete are left to the board's key handling.
const std::vector<Accelerator>& AcceleratorTable();

/// The command bound to the key with exactly these modifiers, or 0. Letter keys match in
/// either case.
const Accelerator* FindAccelerator(int modifiers, std::string_view key);

} // namespace varnoth
