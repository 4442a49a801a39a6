// support/visible_rect.cpp: bringing a saved window rectangle onto the displays there are now.
#include "support/visible_rect.h"

#include <algorithm>
#include <cstdint>

namespace varnoth {

namespace {

std::int64_t OverlapArea(const Rect32& a, const Rect32& b) {
    // Differences are taken in 64 bits so far-apart int32 edges cannot overflow. Rectangles that
    // only touch or miss give 0.
    const std::int64_t w = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const std::int64_t h = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

} // namespace

Rect32 KeepOnDisplays(const Rect32& rect, const std::vector<Rect32>& displays) {
    if (displays.empty() || rect.right <= rect.left || rect.bottom <= rect.top)
        return rect;
    // The scan starts on the first display at area 0 and moves only on a strictly larger overlap.
    // With no overlap it stays on the first display, and on a tie it keeps the earlier display.
    const Rect32* best = &displays.front();
    std::int64_t bestArea = 0;
    for (const Rect32& display : displays) {
        const std::int64_t area = OverlapArea(rect, display);
        if (area > bestArea) {
            best = &display;
            bestArea = area;
        }
    }
    const Rect32& d = *best;
    // The size is capped at the display's so the clamp ranges below are never inverted. A
    // 3000-wide rect on display 0..1920 becomes 1920 wide.
    const std::int64_t width = std::min<std::int64_t>(std::int64_t{rect.right} - rect.left,
                                                      std::int64_t{d.right} - d.left);
    const std::int64_t height = std::min<std::int64_t>(std::int64_t{rect.bottom} - rect.top,
                                                       std::int64_t{d.bottom} - d.top);
    // A rect that already fits keeps its place. Left 1800 with width 400 on display 0..1920 clamps
    // to 1520.
    const std::int64_t left = std::clamp<std::int64_t>(rect.left, d.left, d.right - width);
    const std::int64_t top = std::clamp<std::int64_t>(rect.top, d.top, d.bottom - height);
    return Rect32{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                  static_cast<std::int32_t>(left + width), static_cast<std::int32_t>(top + height)};
}

bool IsPlausibleWindowRect(const Rect32& rect) {
    // Each of the four edges is checked on its own, so a single far edge rejects the rect.
    for (const std::int32_t edge : {rect.left, rect.top, rect.right, rect.bottom}) {
        if (edge < -kFarthestWindowEdge || edge > kFarthestWindowEdge)
            return false;
    }
    return true;
}

} // namespace varnoth
