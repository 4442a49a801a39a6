// app/core/main_menu.cpp: the menu bar, the tool bars and the shortcut table of the main window,
// with the shortcuts read from the menu labels so that what a menu shows is what the key does.
#include "app/core/main_menu.h"

#include <algorithm>
#include <cctype>

namespace varnoth {

namespace {

// Each entry's label carries its shortcut after a tab, and BuildAccelerators reads those texts, so
// changing a label's key part changes the key bound to it. The one nested entry, under Actions, is
// a submenu with id 0.
std::vector<Menu> BuildMainMenu() {
    return {
        {"&File and Export",
         {{1146, "&Load File\tCtrl+O", {}},
          {1150, "&ReLoad\tCtrl+L", {}},
          {1154, "Save\tCtrl+S", {}},
          {1166, "Save &As\tCtrl+A", {}},
          {1156, "&Export the Current Game ( RTF File )\tCtrl+R", {}},
          {1678, "&Export the Current Game ( PGN )\tCtrl+X", {}},
          {kRecentFileFirst, "Recent File", {}},
          {1184, "E&xit\tAlt+F4", {}}}},
        {"&Collections",
         {{1664, "Start a new &Collection\tCtrl+E", {}},
          {1638, "Add a new Game\tCtrl+N", {}},
          {1670, "Paste Game from a &FEN string\tAlt+F", {}},
          {1672, "Paste Game(s) from PGN text\tAlt+P", {}},
          {1644, "&Delete Current Game\tCtrl+Delete", {}},
          {1646, "&Reorder Games in the Collection", {}},
          {1652, "&Import File(s)\tCtrl+Insert", {}},
          {1650, "&Display Games in Collection\tF6", {}},
          {1656, "Go to &First Game\tCtrl+Home", {}},
          {1658, "Go to &Last Game\tCtrl+End", {}},
          {1662, "Go to &Previous Game\tCtrl+Left", {}},
          {1660, "Go to &Next Game\tCtrl+Right", {}},
          {1666, "Go &Up Eight Games\tCtrl+PageUp", {}},
          {1668, "Go &Down Eight Games\tCtrl+PageDown", {}}}},
        {"&Actions",
         {{1642, "&Compose a Game Position\tCtrl+C", {}},
          {1480, "Add a &Diagram\tCtrl+D", {}},
          {1496, "&Pass", {}},
          {1498, "Make &Invalid Move", {}},
          {1698, "Launch &UCI Interface\tCtrl+U", {}},
          {1254, "&View Game File\tCtrl+V", {}},
          {1438, "Set &ECO Classification for Current Game\tCtrl+W", {}},
          {1440, "Set &ECO Classifications for all Games", {}},
          {1346, "Set &Event Information for all Games", {}},
          {1712, "Launch &Explorer Interface\tCtrl+Y", {}},
          {0,
           "Export Game &Position ...",
           {{1694, "Save Board Position as GIF &Image\tCtrl+F", {}},
            {1690, "Copy &BMP Image to Clipboard\tCtrl+G", {}},
            {1704, "Copy to Clipboard ( MS &Word Format )\tShift+Ctrl+U", {}},
            {1702, "Copy &ASCII to Clipboard\tShift+Ctrl+A", {}},
            {1774, "Copy &FEN String to Clipboard\tShift+Ctrl+F", {}}}},
          {1674, "Copy &PGN Text to Clipboard\tShift+Ctrl+P", {}},
          {1466, "Add a &Game Result\tShift+Ctrl+G", {}},
          {1464, "Rate the Game &Move\tShift+Ctrl+M", {}},
          {1446, "Rate the Positional &Advantage\tShift+Ctrl+V", {}},
          {1634, "Show &Openings Statistics\tF7", {}},
          {1632, "Show &Player Statistics\tF8", {}},
          {1636, "Show &Event Statistics\tCtrl+F9", {}},
          {1416, "&Game Information\tF9", {}},
          {1736, "Remove all &Comments in Current Game", {}},
          {1507, "Remove all &Comments from all Games", {}},
          {1724, "Delete Current Move\tDelete", {}},
          {1394, "&Delete Branch\tCtrl+Alt+D", {}},
          {1402, "Remove &Higher Branching\tCtrl+Alt+H", {}},
          {1403, "Remove &Lower Branching\tCtrl+Alt+L", {}},
          {1696, "&Truncate\tCtrl+Alt+T", {}},
          {1412, "&Remove Neighbouring Branches\tCtrl+Alt+X", {}}}},
        {"&Navigations",
         {{1194, "&Previous Position\tLeft,  F11", {}},
          {1197, "&Next Position\tRight,  F12", {}},
          {1200, "Go to &Start Position\tHome", {}},
          {1201, "Go to &End Position\tEnd", {}},
          {1626, "Go to &Previous Junction\tPageUp", {}},
          {1624, "Go to &Next Junction\tPageDown", {}},
          {1410, "Go to &Neighbouring Branch\tBackSpace", {}},
          {1757, "&Find Comment\tCtrl+Alt+C", {}},
          {1404, "Find &Next Comment\tCtrl+Alt+N", {}},
          {1406, "Find &Previous Comment\tCtrl+Alt+P", {}},
          {1430, "Go to Previous Pawn / &Capture Move\tCtrl+Alt+U", {}},
          {1428, "Go to Next Pawn / &Capture Move\tCtrl+Alt+V", {}},
          {1426, "Go to &Move Number\tCtrl+Alt+W", {}},
          {1735, "Cycle through Branch &Ends - Rev\tCtrl+Alt+E", {}},
          {1734, "Cycle through Branch &Ends - Fwd\tCtrl+Alt+F", {}}}},
        {"&Bookmarks",
         {{1764, "Set &Bookmark\tAlt+F2", {}},
          {1770, "Delete &all Bookmarks", {}},
          {1766, "&Display Bookmarks\tF2", {}},
          {1628, "Mark Current Position as &Primary\tAlt+F3", {}},
          {1630, "&Go to Primary Position\tF3", {}},
          {1220, "Remove all Stored ( Ctrl+n ) Positions", {}}}},
        {"&Options",
         {{1174, "&Tool bar", {}},
          {1176, "&Navigation bar", {}},
          {1824, "&Game Tree up one Line\tAlt+Up", {}},
          {1834, "&Game Tree down one Line\tAlt+Down", {}},
          {1844, "&Game Tree up one Page\tAlt+PageUp", {}},
          {1854, "&Game Tree down one Page\tAlt+PageDown", {}},
          {1864, "&Game Tree to Top\tAlt+Home", {}},
          {1874, "&Game Tree to Bottom\tAlt+End", {}},
          {1334, "Size &Up\tShift+Ctrl+Right", {}},
          {1344, "Size &Down\tShift+Ctrl+Left", {}},
          {1484, "&Reverse Board\tShift+Ctrl+R", {}},
          {1506, "&Stored Position\tShift+Ctrl+F6", {}},
          {1488, "Pre-Comment &Window\tShift+Ctrl+W", {}},
          {1500, "&Preview Window\tShift+Ctrl+F4", {}},
          {1294, "User &Preferences\tShift+Ctrl+O", {}},
          {1486, "Display A-H,1-8", {}},
          {1788, "Arrow &Previous Moves", {}},
          {1790, "Arrow &Next Moves", {}}}},
        {"&Help",
         {{1278, "Help Contents\tF1", {}},
          {1264, "Varnoth &Web Page", {}},
          {1266, "&Tamsery Game Server for Chess", {}},
          {1262, "&About", {}}}},
    };
}

// Depth-first: a submenu contributes its entries' ids in order but never its own id, so a submenu
// header's 0 is not among the command ids.
void CollectIds(const std::vector<MenuEntry>& entries, std::vector<int>& ids) {
    for (const MenuEntry& entry : entries) {
        if (entry.submenu.empty()) {
            ids.push_back(entry.id);
        } else {
            CollectIds(entry.submenu, ids);
        }
    }
}

const MenuEntry* FindEntry(const std::vector<MenuEntry>& entries, int id) {
    for (const MenuEntry& entry : entries) {
        // Only entries without a submenu can match, so looking up 0 never returns a submenu
        // header; the search descends into submenus and the first match in menu order wins.
        if (entry.submenu.empty() ? entry.id == id : false) {
            return &entry;
        }
        if (const MenuEntry* found = FindEntry(entry.submenu, id)) {
            return found;
        }
    }
    return nullptr;
}

/// The key names of one shortcut text: "Ctrl+Alt+D" gives modifiers Ctrl|Alt and key "D"; a
/// key name that is itself a modifier word gives nothing.
bool ParseShortcut(std::string_view text, int& modifiers, std::string& key) {
    // Each step peels off one leading word that ends in '+': for "Shift+Ctrl+V", Shift sets 2,
    // Ctrl sets 1, and the loop stops at "V" with modifiers 3. A '+' that ends the text is left to
    // the key, so "Ctrl++" gives key "+". Any other leading word rejects the whole shortcut.
    modifiers = 0;
    while (true) {
        const std::size_t plus = text.find('+');
        if (plus == std::string_view::npos || plus + 1 == text.size()) {
            break;
        }
        const std::string_view word = text.substr(0, plus);
        if (word == "Ctrl") {
            modifiers |= kModCtrl;
        } else if (word == "Shift") {
            modifiers |= kModShift;
        } else if (word == "Alt") {
            modifiers |= kModAlt;
        } else {
            return false;
        }
        text.remove_prefix(plus + 1);
    }
    key = std::string(text);
    // An empty key, as from an empty text, rejects the shortcut.
    return !key.empty();
}

// Only spaces are trimmed; tabs and other blanks stay.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

/// Keys that the board's own key handling takes, never the accelerator table.
bool IsBoardKey(int modifiers, std::string_view key) {
    // Only the bare keys are held back: Ctrl+Left or Shift+Delete still reach the table.
    return modifiers == 0 && (key == "Left" || key == "Right" || key == "Delete");
}

/// Keys that a text field uses for its own editing: the caret and deleting keys alone or with
/// Ctrl or Shift (moving and selecting by words, to the ends), and Ctrl with the letters of
/// select-all, copy, paste, cut, undo and redo. A comment typed beside the board keeps them.
bool IsTextEditingKey(int modifiers, std::string_view key) {
    // A shortcut with Alt is never a text-editing key, so Ctrl+Alt+D is not marked frameOnly.
    if ((modifiers & kModAlt) != 0) {
        return false;
    }
    // The caret and deleting keys count with any mix of Ctrl and Shift, as in Ctrl+Delete or
    // Shift+Ctrl+Right.
    for (const std::string_view caretKey : {"BackSpace", "Delete", "Insert", "Home", "End",
                                            "PageUp", "PageDown", "Left", "Right", "Up", "Down"}) {
        if (key == caretKey) {
            return true;
        }
    }
    // Letters count only with Ctrl alone: Shift+Ctrl+A gives modifiers 3, not kModCtrl, so it is
    // not marked.
    return modifiers == kModCtrl && key.size() == 1 &&
           std::string_view("ACVXYZ").find(key) != std::string_view::npos;
}

std::vector<Accelerator> BuildAccelerators() {
    std::vector<Accelerator> table;
    // Ids come in menu order, and each label may give several keys; a key the parse rejects or the
    // board owns is dropped, so "Left,  F11" yields only F11.
    for (const int id : MenuCommandIds()) {
        for (const std::string_view one : MenuLabelKeys(MenuLabel(id))) {
            Accelerator accelerator;
            accelerator.id = id;
            if (!ParseShortcut(one, accelerator.modifiers, accelerator.key) ||
                IsBoardKey(accelerator.modifiers, accelerator.key)) {
                continue;
            }
            // For example, Ctrl+Home (First Game) and Ctrl+C (Compose) are marked frameOnly, while
            // F6 and Alt+F are not.
            accelerator.frameOnly = IsTextEditingKey(accelerator.modifiers, accelerator.key);
            table.push_back(std::move(accelerator));
        }
    }
    return table;
}

bool SameKey(std::string_view a, std::string_view b) {
    // The four-iterator std::equal also requires equal lengths, so "f1" matches "F1" but "F" does
    // not match "F1".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

} // namespace

const std::vector<Menu>& MainMenu() {
    // The menus are built once, on first use; the labels are views of string literals, so the
    // views handed out stay valid for the program's life.
    static const std::vector<Menu> menus = BuildMainMenu();
    return menus;
}

std::string_view MenuLabel(int id) {
    for (const Menu& menu : MainMenu()) {
        // The first menu holding the id wins; the recent-file entry's label comes back for
        // kRecentFileFirst only, not for the ids after it.
        if (const MenuEntry* entry = FindEntry(menu.entries, id)) {
            return entry->label;
        }
    }
    // An empty view comes back for ids absent from every menu, such as a separator's 0 or a
    // recent-file id past the first.
    return {};
}

// Each call builds a fresh vector by walking MainMenu again.
std::vector<int> MenuCommandIds() {
    std::vector<int> ids;
    for (const Menu& menu : MainMenu()) {
        CollectIds(menu.entries, ids);
    }
    return ids;
}

std::vector<std::string_view> MenuLabelKeys(std::string_view label) {
    std::vector<std::string_view> names;
    // Without a tab the label names no keys, even when it contains a '+', as in "Remove all Stored
    // ( Ctrl+n ) Positions".
    const std::size_t tab = label.find('\t');
    if (tab == std::string_view::npos) {
        return names;
    }
    // A label may name several keys, separated by commas ("Left,  F11").
    std::string_view keys = label.substr(tab + 1);
    while (!keys.empty()) {
        const std::size_t comma = keys.find(',');
        // When no comma is left, substr with npos takes the rest and keys becomes empty, which
        // ends the loop; empty pieces, as from ",,", are skipped.
        const std::string_view one = Trim(keys.substr(0, comma));
        keys = comma == std::string_view::npos ? std::string_view{} : keys.substr(comma + 1);
        if (!one.empty()) {
            names.push_back(one);
        }
    }
    return names;
}

std::string_view MenuItemLabel(std::string_view label) {
    // For "Left,  F11" the key text names two keys and the label is cut at the tab; for "Ctrl+O"
    // it names one key and the whole label is kept.
    return MenuLabelKeys(label).size() > 1 ? label.substr(0, label.find('\t')) : label;
}

const std::vector<int>& ToolBarButtons() {
    // The ids are those of menu entries, so ButtonTip can take each tip from a label; the zeros
    // split the buttons into groups.
    static const std::vector<int> buttons = {
        1638, 1146, 1154, 1150, 1664, 1652, 1644, 0,    1156, 0,    1672, 1674, 1670, 1774,
        1694, 1690, 0,    1698, 1712, 1642, 1416, 1254, 0,    1650, 1634, 1632, 1636, 0,
        1466, 1464, 1446, 1628, 1764, 1438, 0,    1294, 1484, 0,    1278, 1264};
    return buttons;
}

const std::vector<int>& NavigationBarButtons() {
    static const std::vector<int> buttons = {1656, 1658, 1662, 1660, 0,    1200, 1201,
                                             1194, 1197, 0,    1630, 1766, 0,    1757};
    return buttons;
}

// Load File has its own tip; every other tip strips the '&' marks from the part before the tab, so
// "&Display Games in Collection\tF6" gives "Display Games in Collection". A separator's 0 has no
// label and gives an empty tip.
std::string ButtonTip(int id) {
    if (id == 1146) {
        return "Open Game File";
    }
    const std::string_view label = MenuLabel(id);
    std::string tip;
    for (const char c : label.substr(0, label.find('\t'))) {
        if (c != '&') {
            tip += c;
        }
    }
    return tip;
}

const std::vector<Accelerator>& AcceleratorTable() {
    // The table is built once from the menu labels, on the first call, and is not rebuilt
    // afterwards.
    static const std::vector<Accelerator> table = BuildAccelerators();
    return table;
}

const Accelerator* FindAccelerator(int modifiers, std::string_view key) {
    // A linear search returns the first entry in table order, which is menu order, whose modifiers
    // are exactly equal, so a search for Ctrl+V never finds Shift+Ctrl+V.
    for (const Accelerator& accelerator : AcceleratorTable()) {
        if (accelerator.modifiers == modifiers && SameKey(accelerator.key, key)) {
            return &accelerator;
        }
    }
    return nullptr;
}

} // namespace varnoth
