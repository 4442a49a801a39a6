// app/core/window_placement.h: a modeless window's placement (its rectangle and column widths)
// read from its record in the settings and written back to it, for every kind of placement.
#pragma once

#include "app/core/app_settings.h"

#include <cstddef>

namespace varnoth {

/// The placement from its settings record: valid, the rectangle and the first column widths.
/// Placement has valid, rect (left, top, right, bottom) and an array columnWidths.
template <typename Placement> Placement PlacementFrom(const WindowDimensions& saved) {
    Placement placement;
    static_assert(placement.columnWidths.size() <= WindowDimensions{}.columnWidths.size());
    placement.valid = saved.valid != 0;
    placement.rect = {saved.left, saved.top, saved.right, saved.bottom};
    for (std::size_t c = 0; c < placement.columnWidths.size(); ++c)
        placement.columnWidths[c] = saved.columnWidths[c];
    return placement;
}

/// Writes a valid placement into its settings record; an invalid one leaves the record as it is.
template <typename Placement>
void StorePlacementIn(const Placement& placement, WindowDimensions& saved) {
    if (!placement.valid)
        return;
    saved.valid = 1;
    saved.left = placement.rect.left;
    saved.top = placement.rect.top;
    saved.right = placement.rect.right;
    saved.bottom = placement.rect.bottom;
    for (std::size_t c = 0; c < placement.columnWidths.size(); ++c)
        saved.columnWidths[c] = placement.columnWidths[c];
}

} // namespace varnoth
