// support/log_rows.h: what the log window shows without a window: the texts of its four
// columns, their first widths, the stored placement record, and the places of its controls.
#pragma once

#include "support/dialog_units.h"
#include "support/message_log.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace varnoth {

/// The columns: "Messages" (left), "Number", "Timing" (right) and "Timestamp" (left).
inline constexpr std::array<const char*, 4> kLogColumns = {"Messages", "Number", "Timing",
                                                           "Timestamp"};

/// The text of a record in column 0..3: the text; "%d" of the number; "%.2f" of the elapsed
/// seconds; the local time as "%02d:%02d:%02d  %02d/%02d/%02d" (hour, minute, second, day,
/// month, year - 2000). Empty for another column.
std::string LogCellText(const SLogData& record, int column);

/// Column widths of a list listWidth pixels wide that has no stored widths: 15/32, 3/32, 3/32
/// and 9/32 of it.
std::array<int, 4> DefaultLogColumnWidths(int listWidth);

/// The window's stored placement: its rectangle (left, top, right, bottom) and the four column
/// widths, kept as a 52-byte record whose last 20 bytes are not read back.
struct LogWindowPlacement {
    std::array<std::int32_t, 4> rect{};
    std::array<std::int32_t, 4> widths{};
};
inline constexpr std::size_t kLogPlacementBytes = 52;
std::array<std::uint8_t, kLogPlacementBytes> PackLogPlacement(const LogWindowPlacement& placement);
/// Nothing unless bytes is exactly kLogPlacementBytes long.
std::optional<LogWindowPlacement> UnpackLogPlacement(std::span<const std::uint8_t> bytes);

/// Where the window's controls go in a client area of clientWidth x clientHeight with margin m:
/// Cancel keeps its size m from the right and bottom edges; "Erase Log", "Print", "Log" and
/// "Reverse" follow to its left in that order, each of Cancel's size and row, m apart; the list
/// spans from (m, m) to m inside the right edge and m above the buttons.
struct LogWindowLayout {
    DialogRect cancel, erase, print, log, reverse, list;
};
LogWindowLayout LayOutLogWindow(int clientWidth, int clientHeight, int buttonWidth,
                                int buttonHeight, int m);

} // namespace varnoth
