// dialogs/core/statistics_window.cpp: the collection window's placement, list font and keys.
#include "dialogs/core/statistics_window.h"

#include "dialogs/core/placement_clamp.h"
#include "dialogs/core/statistics_columns.h"
#include "dialogs/core/statistics_list.h"
#include "dialogs/core/statistics_view.h"

namespace varnoth {

std::optional<DialogRect> StatisticsOpeningRect(const StatisticsPlacement& saved, int screenWidth,
                                                int screenHeight, const DialogRect& display) {
    // The stored left, top, right and bottom become the rectangle whose size is tested. A
    // placement that was never stored fails the valid check first, and the window keeps its own
    // place.
    const DialogRect rect{saved.rect[0], saved.rect[1], saved.rect[2], saved.rect[3]};
    if (!saved.valid || !UsableWindowSize(rect.Width(), rect.Height(), screenWidth, screenHeight))
        return std::nullopt;
    // A rectangle stored on a display that is no longer there is brought back into view.
    return ClampToDisplay(rect, display);
}

void SaveStatisticsLayout(StatisticsPlacement& saved, int mode, const DialogRect& window,
                          bool notNormal, int screenWidth, int screenHeight,
                          const std::vector<int>& columnWidths) {
    // A maximised, minimised or small window leaves the stored rectangle as it was, but the widths
    // below are still written and valid is set either way.
    if (!notNormal && UsableWindowSize(window.Width(), window.Height(), screenWidth, screenHeight))
        saved.rect = {window.left, window.top, window.right, window.bottom};
    saved.valid = true;
    // Only the columns this mode saves are written, and slots past the end of columnWidths get 0:
    // five saved columns with three widths store w0, w1, w2, 0, 0.
    const int count = SavedWidthCount(mode);
    for (int c = 0; c < count; ++c)
        saved.widths[static_cast<std::size_t>(c)] =
            static_cast<std::size_t>(c) < columnWidths.size() ? columnWidths[c] : 0;
}

int StatisticsFontHeight(int dialogFontSize, int baseUnitHeight) {
    return dialogFontSize * baseUnitHeight * 17 / 160;
}

StatisticsKeyAction StatisticsKeyCommand(int mode, bool topLevel, std::size_t rows,
                                         std::size_t selected, int perPage,
                                         const StatisticsKeyPress& press) {
    const bool games = mode == kViewGames;
    const int all = static_cast<int>(rows);
    // Alt moves are tested before the plain keys. Alt+Up in a games window opened from the main
    // window moves games; anywhere else it falls through to the switch below and yields an empty
    // action.
    if (games && topLevel && press.alt) {
        switch (press.key) {
        case StatisticsKey::Up:
            return {.moveBy = -1};
        case StatisticsKey::Down:
            return {.moveBy = 1};
        case StatisticsKey::Home:
            // Moving by the row count reaches either end from any row: with 50 rows, Home asks for
            // -50.
            return {.moveBy = -all};
        case StatisticsKey::End:
            return {.moveBy = all};
        case StatisticsKey::PageUp:
            return {.moveBy = -perPage};
        case StatisticsKey::PageDown:
            return {.moveBy = perPage};
        default:
            break;
        }
    }
    switch (press.key) {
    case StatisticsKey::W:
        return games && press.ctrl ? StatisticsKeyAction{.command = kCmFetchEco}
                                   : StatisticsKeyAction{};
    case StatisticsKey::F1:
        return games ? StatisticsKeyAction{.command = kCmListHelp} : StatisticsKeyAction{};
    case StatisticsKey::F9:
        return games && selected == 1 ? StatisticsKeyAction{.command = kCmEditGameDetails}
                                      : StatisticsKeyAction{};
    case StatisticsKey::Delete:
        // Delete is not filtered by view or by selection count.
        return {.command = kCmErase};
    case StatisticsKey::Insert:
        return games && topLevel && selected == 1 ? StatisticsKeyAction{.command = kCmImport}
                                                  : StatisticsKeyAction{};
    case StatisticsKey::Return:
        // In the record views Return opens whatever is selected, even nothing. In the games view
        // it needs exactly one selected row.
        return !games || selected == 1 ? StatisticsKeyAction{.command = kCmOpenRows}
                                       : StatisticsKeyAction{};
    case StatisticsKey::Escape:
        // Ctrl+Escape and Alt+Escape give an empty action, which leaves the key to the list.
        return press.ctrl || press.alt ? StatisticsKeyAction{} : StatisticsKeyAction{.close = true};
    case StatisticsKey::F6:
    case StatisticsKey::F7:
    case StatisticsKey::F8: {
        // The pressed key becomes its number and is compared with the one key that closes this
        // mode, so F7 closes only where StatisticsClosingKey(mode) is 7.
        const int number = press.key == StatisticsKey::F6   ? 6
                           : press.key == StatisticsKey::F7 ? 7
                                                            : 8;
        return StatisticsClosingKey(mode) == number ? StatisticsKeyAction{.close = true}
                                                    : StatisticsKeyAction{};
    }
    default:
        return {};
    }
}

} // namespace varnoth
