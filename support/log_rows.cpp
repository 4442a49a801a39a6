// support/log_rows.cpp: the log window's cell texts, column widths, placement record and layout.
#include "support/log_rows.h"

#include "support/str_format.h"

#include <cstring>

namespace varnoth {

std::string LogCellText(const SLogData& record, int column) {
    switch (column) {
    case 0:
        return record.text;
    case 1:
        return strformat("%d", record.number);
    case 2:
        return strformat("%.2f", static_cast<double>(record.elapsed));
    case 3: {
        std::tm local{};
        // When localtime_r cannot convert stamp, the cell stays empty.
        if (localtime_r(&record.stamp, &local) == nullptr)
            return {};
        // tm_mon counts from 0 and tm_year from 1900, hence the + 1 and the - 100.
        return strformat("%02d:%02d:%02d  %02d/%02d/%02d", local.tm_hour, local.tm_min,
                         local.tm_sec, local.tm_mday, local.tm_mon + 1, local.tm_year - 100);
    }
    default:
        return {};
    }
}

std::array<int, 4> DefaultLogColumnWidths(int listWidth) {
    // The shares add up to 30/32 and leave 2/32 spare; integer division rounds down, so a
    // 640-pixel list gives 300, 60, 60 and 180.
    return {15 * listWidth / 32, 3 * listWidth / 32, 3 * listWidth / 32, 9 * listWidth / 32};
}

std::array<std::uint8_t, kLogPlacementBytes> PackLogPlacement(const LogWindowPlacement& placement) {
    // Zero-initialised, so the 20 bytes after the rect (16 bytes) and the widths (16 bytes) are
    // written as zeros.
    std::array<std::uint8_t, kLogPlacementBytes> bytes{};
    std::memcpy(bytes.data(), placement.rect.data(), sizeof placement.rect);
    std::memcpy(bytes.data() + sizeof placement.rect, placement.widths.data(),
                sizeof placement.widths);
    return bytes;
}

std::optional<LogWindowPlacement> UnpackLogPlacement(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kLogPlacementBytes)
        return std::nullopt;
    LogWindowPlacement placement;
    // Only the first 32 bytes are read: the rect, then the widths, in the layout PackLogPlacement
    // writes.
    std::memcpy(placement.rect.data(), bytes.data(), sizeof placement.rect);
    std::memcpy(placement.widths.data(), bytes.data() + sizeof placement.rect,
                sizeof placement.widths);
    return placement;
}

LogWindowLayout LayOutLogWindow(int clientWidth, int clientHeight, int buttonWidth,
                                int buttonHeight, int m) {
    LogWindowLayout layout;
    const int top = clientHeight - m - buttonHeight;
    int right = clientWidth - m;
    // Places buttons from right to left, each buttonWidth + m further left: with clientWidth 500,
    // m 10 and buttonWidth 80, Cancel spans 410-490, Erase 320-400 and Print 230-310.
    for (DialogRect* button :
         {&layout.cancel, &layout.erase, &layout.print, &layout.log, &layout.reverse}) {
        *button = {right - buttonWidth, top, right, top + buttonHeight};
        right -= buttonWidth + m;
    }
    // The list's bottom sits m above the top of the button row.
    layout.list = {m, m, clientWidth - m, top - m};
    return layout;
}

} // namespace varnoth
