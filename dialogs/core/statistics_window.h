// dialogs/core/statistics_window.h: the collection window's behaviour that needs no window: the
// placement it opens at and saves as it closes, the height of its list font, and what each key
// does in each view.
#pragma once

#include "support/dialog_units.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace varnoth {

/// A view's saved placement as the settings keep it: the window's screen rectangle (left, top,
/// right, bottom), whether it was ever stored, and the widths of the columns the view saves.
struct StatisticsPlacement {
    std::array<std::int32_t, 4> rect{};
    bool valid = false;
    std::array<std::int32_t, 12> widths{};
};

/// The rectangle a window opens at: the saved one when it is valid and larger than a quarter of
/// the screen (screenWidth x screenHeight) both ways, moved (and shrunk when larger) into
/// display, the visible display area; nothing when the window keeps its own place.
std::optional<DialogRect> StatisticsOpeningRect(const StatisticsPlacement& saved, int screenWidth,
                                                int screenHeight, const DialogRect& display);

/// What closing a window of mode stores: its rectangle window unless the window is not in its
/// normal state (notNormal: maximised, minimised or full screen, as the window manager told it)
/// or not larger than a quarter of the screen both ways (the earlier rectangle is then kept), the
/// valid flag, and the current widths of the columns the mode saves (missing ones as 0).
void SaveStatisticsLayout(StatisticsPlacement& saved, int mode, const DialogRect& window,
                          bool notNormal, int screenWidth, int screenHeight,
                          const std::vector<int>& columnWidths);

/// The pixel height of the list font: dialog font size x base unit height x 17 / 160, in
/// integer arithmetic (13 for 8 points on a 16-pixel base unit).
int StatisticsFontHeight(int dialogFontSize, int baseUnitHeight);

/// The keys that mean something to a collection window.
enum class StatisticsKey {
    Other,
    F1,
    F6,
    F7,
    F8,
    F9,
    W,
    Return,
    Delete,
    Insert,
    Escape,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown
};

/// One key pressed, with the modifiers that change its meaning.
struct StatisticsKeyPress {
    StatisticsKey key = StatisticsKey::Other;
    bool ctrl = false;
    bool alt = false;
};

/// What a key asks of a window: a list command by its menu item id, moving the selected games
/// by moveBy places, or closing the window. All empty: the key goes to the list's own handling.
struct StatisticsKeyAction {
    int command = 0;
    int moveBy = 0;
    bool close = false;
    friend bool operator==(const StatisticsKeyAction&, const StatisticsKeyAction&) = default;
};

/// The action of press in a window of mode (top-level: opened by the main window) whose list
/// has rows rows, selected of them selected, and shows perPage rows at once. Ctrl+W fetches
/// classifications, F1 shows the help and F9 edits the one selected game (games view); Delete
/// erases the selected rows' games (every view); Insert imports after the one selected game and
/// Alt with the arrows, Home, End and the page keys move the selected games (games view of a
/// top-level window); Return chooses the one selected game, or opens the games of the selected
/// records; F6, F7 and F8 close the games, openings and players views, and Escape (without Ctrl
/// or Alt) closes any view, as Cancel does.
StatisticsKeyAction StatisticsKeyCommand(int mode, bool topLevel, std::size_t rows,
                                         std::size_t selected, int perPage,
                                         const StatisticsKeyPress& press);

} // namespace varnoth
