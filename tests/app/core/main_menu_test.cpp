// tests/app/core/main_menu_test.cpp: the menu bar, tool bars and shortcut table as data: ids
// unique, labels exact, every button a menu command, and the keys the labels name.
#include "app/core/main_menu.h"

#include <gtest/gtest.h>
#include <set>

namespace varnoth {
namespace {

// Checks the seven menu titles in bar order, with their ampersands as stored, so the index
// MainMenu()[2] used below is the Actions menu.
TEST(MainMenu, MenusInOrderWithUniqueIds) {
    std::vector<std::string_view> titles;
    for (const Menu& menu : MainMenu()) {
        titles.push_back(menu.title);
    }
    EXPECT_EQ(titles,
              (std::vector<std::string_view>{"&File and Export", "&Collections", "&Actions",
                                             "&Navigations", "&Bookmarks", "&Options", "&Help"}));
    const std::vector<int> ids = MenuCommandIds();
    // A set drops repeats, so its size equals the vector's only when no command id appears twice
    // across the menus.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
    // Only the two ends of the id order are pinned: the first is Load File (1146) and the last is
    // 1262.
    EXPECT_EQ(ids.front(), 1146);
    EXPECT_EQ(ids.back(), 1262);
}

// Each label is compared whole, including the tab and the key text after it; that trailing text is
// what MenuLabelKeys and FindAccelerator are later checked against.
TEST(MainMenu, LabelsAsTheProgramShowsThem) {
    const struct {
        int id;
        const char* label;
    } cases[] = {
        {1146, "&Load File\tCtrl+O"},
        {1156, "&Export the Current Game ( RTF File )\tCtrl+R"},
        {1184, "E&xit\tAlt+F4"},
        {1668, "Go &Down Eight Games\tCtrl+PageDown"},
        {1704, "Copy to Clipboard ( MS &Word Format )\tShift+Ctrl+U"},
        {1194, "&Previous Position\tLeft,  F11"},
        {1220, "Remove all Stored ( Ctrl+n ) Positions"},
        {1486, "Display A-H,1-8"},
        {1266, "&Tamsery Game Server for Chess"},
        {kRecentFileFirst, "Recent File"},
    };
    // Streaming the id into the failure message names the row that failed.
    for (const auto& c : cases) {
        EXPECT_EQ(MenuLabel(c.id), c.label) << c.id;
    }
    EXPECT_TRUE(MenuLabel(1760).empty()); // a context-menu command has no menu entry
}

TEST(MainMenu, ExportPositionIsASubmenuOfActions) {
    const Menu& actions = MainMenu()[2];
    // find_if stops at the first entry with a non-empty submenu, so this relies on Export Game
    // Position being the first submenu under Actions.
    const auto sub = std::find_if(actions.entries.begin(), actions.entries.end(),
                                  [](const MenuEntry& e) { return !e.submenu.empty(); });
    ASSERT_NE(sub, actions.entries.end());
    EXPECT_EQ(sub->label, "Export Game &Position ...");
    std::vector<int> ids;
    for (const MenuEntry& e : sub->submenu) {
        ids.push_back(e.id);
    }
    // The order matters: the submenu's entries are compared as a sequence, not as a set.
    EXPECT_EQ(ids, (std::vector<int>{1694, 1690, 1704, 1702, 1774}));
}

TEST(MainMenu, ToolBarsNameMenuCommandsWithTips) {
    // The button counts include entries of 0, which the loop below skips, so those need neither a
    // menu label nor a tip.
    EXPECT_EQ(ToolBarButtons().size(), 40u);
    EXPECT_EQ(NavigationBarButtons().size(), 14u);
    for (const auto* bar : {&ToolBarButtons(), &NavigationBarButtons()}) {
        for (const int id : *bar) {
            if (id != 0) {
                EXPECT_FALSE(MenuLabel(id).empty()) << id;
                EXPECT_FALSE(ButtonTip(id).empty()) << id;
            }
        }
    }
    // A tip is separate text from the menu label; Load File's tip differs from its label "&Load
    // File".
    EXPECT_EQ(ButtonTip(1146), "Open Game File");
    EXPECT_EQ(ButtonTip(1694), "Save Board Position as GIF Image");
}

// Each accelerator comes from the key text after a label's tab; for example "\tShift+Ctrl+U" on
// 1704 gives the modifier mask kModShift | kModCtrl with key "U".
TEST(MainMenu, ShortcutsFromTheLabels) {
    const struct {
        int modifiers;
        const char* key;
        int id;
    } cases[] = {
        {kModCtrl, "O", 1146},
        {kModCtrl, "o", 1146}, // letters in either case
        {kModShift | kModCtrl, "U", 1704},
        {kModCtrl | kModAlt, "D", 1394},
        {kModCtrl, "PageUp", 1666},
        {kModAlt, "PageDown", 1854},
        {kModCtrl, "Insert", 1652},
        {kModCtrl, "Delete", 1644},
        {kModShift | kModCtrl, "F6", 1506},
        {0, "F11", 1194},
        {0, "F12", 1197},
        {0, "BackSpace", 1410},
        {0, "Home", 1200},
        {kModAlt, "F4", 1184},
        {kModCtrl, "F9", 1636},
        {0, "F9", 1416},
    };
    // Ctrl+F9 and plain F9 find different commands, so the modifier mask is part of the lookup
    // key, not just the key name.
    for (const auto& c : cases) {
        const Accelerator* found = FindAccelerator(c.modifiers, c.key);
        ASSERT_NE(found, nullptr) << c.key;
        EXPECT_EQ(found->id, c.id) << c.key;
    }
}

// A key text naming several keys is kept out of the entry's label, which the toolkit reads as
// the entry's shortcut and cannot read when it names two.
TEST(MainMenu, KeyTextsOfSeveralKeysStayOutOfTheEntryLabel) {
    // Keys are read only after the tab, split at commas and trimmed of blanks, with empty pieces
    // dropped: "A\t F2 ,F3, " gives F2 and F3. A label with no tab, like the Ctrl+n one, yields no
    // keys, and "A\t" keeps its tab because no key is named.
    const struct {
        const char* label;
        std::vector<std::string_view> keys;
        const char* itemLabel;
    } cases[] = {
        {"&Load File\tCtrl+O", {"Ctrl+O"}, "&Load File\tCtrl+O"},
        {"Copy ( MS &Word Format )\tShift+Ctrl+U",
         {"Shift+Ctrl+U"},
         "Copy ( MS &Word Format )\tShift+Ctrl+U"},
        {"&Previous Position\tLeft,  F11", {"Left", "F11"}, "&Previous Position"},
        {"&Next Position\tRight,  F12", {"Right", "F12"}, "&Next Position"},
        {"A\t F2 ,F3, ", {"F2", "F3"}, "A"},
        {"Remove all Stored ( Ctrl+n ) Positions", {}, "Remove all Stored ( Ctrl+n ) Positions"},
        {"A\t", {}, "A\t"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuLabelKeys(c.label), c.keys) << c.label;
        EXPECT_EQ(MenuItemLabel(c.label), c.itemLabel) << c.label;
    }
    // The menu bar's own two-key labels.
    EXPECT_EQ(MenuItemLabel(MenuLabel(1194)), "&Previous Position");
    EXPECT_EQ(MenuItemLabel(MenuLabel(1197)), "&Next Position");
}

TEST(MainMenu, BoardKeysAndTextFieldKeysAreKeptApart) {
    // Left, Right and Delete belong to the board's key handling.
    EXPECT_EQ(FindAccelerator(0, "Left"), nullptr);
    // A two-key label such as "Left,  F11" still gives F11 an accelerator, but Left does not get
    // one.
    EXPECT_EQ(FindAccelerator(0, "Right"), nullptr);
    EXPECT_EQ(FindAccelerator(0, "Delete"), nullptr);
    // The keys a text field edits with run their commands only from the main window itself:
    // typed into a comment beside the board they delete, move the caret, copy and paste.
    const struct {
        int modifiers;
        const char* key;
        int id;
        // frameOnly marks a shortcut that runs only when the main window itself has the key, so a
        // text field keeps Ctrl+A while Shift+Ctrl+A stays global.
        bool frameOnly;
    } cases[] = {
        {kModCtrl, "A", 1166, true},
        {kModCtrl, "X", 1678, true},
        {kModCtrl, "C", 1642, true},
        {kModCtrl, "V", 1254, true},
        {0, "BackSpace", 1410, true},
        {0, "Home", 1200, true},
        {0, "PageUp", 1626, true},
        {kModCtrl, "Left", 1662, true},
        {kModCtrl, "Home", 1656, true},
        {kModCtrl, "Delete", 1644, true},
        {kModCtrl, "Insert", 1652, true},
        {kModShift | kModCtrl, "Right", 1334, true},
        {kModShift | kModCtrl, "A", 1702, false},
        {kModCtrl, "S", 1154, false},
        {kModAlt, "Home", 1864, false},
        {kModCtrl | kModAlt, "D", 1394, false},
        {0, "F2", 1766, false},
    };
    for (const auto& c : cases) {
        const Accelerator* found = FindAccelerator(c.modifiers, c.key);
        ASSERT_NE(found, nullptr) << c.key;
        EXPECT_EQ(found->id, c.id) << c.key;
        EXPECT_EQ(found->frameOnly, c.frameOnly) << c.key;
    }
    // Modifiers must match exactly.
    EXPECT_EQ(FindAccelerator(kModCtrl | kModAlt, "O"), nullptr);
}

TEST(MainMenu, EveryShortcutIsUnique) {
    // The set compares key names exactly, so "O" and "o" would count as different here; folding
    // case is done only by FindAccelerator.
    std::set<std::pair<int, std::string>> seen;
    for (const Accelerator& a : AcceleratorTable()) {
        // insert returns false in second when the same modifiers and key were already seen.
        EXPECT_TRUE(seen.insert({a.modifiers, a.key}).second) << a.key;
    }
}

} // namespace
} // namespace varnoth
