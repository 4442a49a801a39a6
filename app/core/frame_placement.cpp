// app/core/frame_placement.cpp: the main window's opening rectangle.
#include "app/core/frame_placement.h"

namespace varnoth {

namespace {
// Compared with the stored showCmd; a stored 1 or 2 opens the window restored.
constexpr std::uint32_t kShowMaximised = 3;
}

PaneRect DefaultFrameRect(int screenWidth, int screenHeight) {
    // Example: a 1920x1080 screen gives left 192, top 90, right 1728, bottom 900.
    return {screenWidth * 80 / 800, screenHeight * 50 / 600, screenWidth * 720 / 800,
            screenHeight * 500 / 600};
}

FramePlacement StartPlacement(const FrameSettings& settings, int screenWidth, int screenHeight) {
    const WindowPlacementRecord& p = settings.placement;
    FramePlacement placement;
    placement.rect = {p.left, p.top, p.right, p.bottom};
    // An invalid placement, or one narrower or shorter than the minimum, falls back to the default
    // rectangle.
    if (!settings.placementValid || placement.rect.Width() < kMinFrameWidth ||
        placement.rect.Height() < kMinFrameHeight) {
        placement.rect = DefaultFrameRect(screenWidth, screenHeight);
    }
    // This depends only on validity, not size, so a too-small stored rectangle still opens
    // maximised over the default one.
    placement.maximised = settings.placementValid && p.showCmd == kShowMaximised;
    return placement;
}

} // namespace varnoth
