// support/visible_rect.h: KeepOnDisplays, which brings a saved window rectangle back onto the
// displays there are now, so that a window placed on a screen since removed can still be seen.
#pragma once

#include "support/rect_trim.h"

#include <vector>

namespace varnoth {

/// rect moved, and shrunk where it is larger, so that it lies wholly on one display: the display
/// it overlaps most, or the first (the primary) when it overlaps none. displays are the work areas
/// of the displays; without any, or for an empty rectangle, rect is returned unchanged.
Rect32 KeepOnDisplays(const Rect32& rect, const std::vector<Rect32>& displays);

} // namespace varnoth
