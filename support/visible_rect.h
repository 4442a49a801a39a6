// support/visible_rect.h: KeepOnDisplays, which brings a saved window rectangle back onto the
// displays there are now, so that a window placed on a screen since removed can still be seen,
// and the check that a rectangle read back from the settings can be placed at all.
#pragma once

#include "support/rect_trim.h"

#include <cstdint>
#include <vector>

namespace varnoth {

/// rect moved, and shrunk where it is larger, so that it lies wholly on one display: the display
/// it overlaps most, or the first (the primary) when it overlaps none. displays are the work areas
/// of the displays; without any, or for an empty rectangle, rect is returned unchanged.
Rect32 KeepOnDisplays(const Rect32& rect, const std::vector<Rect32>& displays);

/// How far from the origin, in pixels, a saved window edge may lie. Displays are far smaller; the
/// bound keeps every width, height, and corner plus window size of a saved rectangle within an
/// int.
inline constexpr std::int32_t kFarthestWindowEdge = 1 << 20;

/// Whether a rectangle read back from the settings can place a window: each of its coordinates
/// within kFarthestWindowEdge of the origin. Callers treat any other as never saved.
bool IsPlausibleWindowRect(const Rect32& rect);

} // namespace varnoth
