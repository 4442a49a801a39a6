// dialogs/core/placement_clamp.cpp: saved rectangles kept inside the visible display.
#include "dialogs/core/placement_clamp.h"

#include <algorithm>

namespace varnoth {

// The rectangle is shrunk before it is moved. This keeps display.right - width at or above
// display.left, as std::clamp needs. Display 0..1920 and saved left 2000, width 800: left =
// clamp(2000, 0, 1120) = 1120.
DialogRect ClampToDisplay(const DialogRect& saved, const DialogRect& display) {
    if (saved.IsEmpty() || display.IsEmpty()) {
        return saved;
    }
    const int width = std::min(saved.Width(), display.Width());
    const int height = std::min(saved.Height(), display.Height());
    const int left = std::clamp(saved.left, display.left, display.right - width);
    const int top = std::clamp(saved.top, display.top, display.bottom - height);
    return {left, top, left + width, top + height};
}

} // namespace varnoth
