// support/ui/display_areas.h: the work areas of the displays connected now, for bringing a saved
// window rectangle back onto one of them.
#pragma once

#include "support/visible_rect.h"

#include <vector>

namespace varnoth {

/// Each display's client area (without panels and docks), in screen pixels.
std::vector<Rect32> DisplayAreas();

} // namespace varnoth
