// tests/app/core/frame_placement_test.cpp: where the main window opens: the stored placement, or
// the default share of the screen.
#include "app/core/frame_placement.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(FramePlacement, WithoutAStoredPlacementTheWindowTakesItsShareOfTheScreen) {
    struct Case {
        int width, height;
        PaneRect expected;
    };
    const Case cases[] = {
        {1920, 1080, {192, 90, 1728, 900}}, // 10% and 8.33% in, 80% wide and 75% high
        {1280, 1024, {128, 85, 1152, 853}},
        {1366, 768, {136, 64, 1229, 640}}, // each edge truncated on its own
        {799, 599, {79, 49, 719, 499}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(DefaultFrameRect(c.width, c.height), c.expected);
        const FramePlacement placement = StartPlacement(FrameSettings(), c.width, c.height);
        EXPECT_EQ(placement.rect, c.expected);
        EXPECT_FALSE(placement.maximised);
    }
}

TEST(FramePlacement, AStoredPlacementIsTakenWithItsState) {
    struct Case {
        const char* name;
        std::uint32_t showCmd;
        PaneRect stored;
        PaneRect expected;
        bool maximised;
    };
    const PaneRect fallback{192, 90, 1728, 900};
    const Case cases[] = {
        {"normal", 1, {10, 20, 810, 620}, {10, 20, 810, 620}, false},
        {"minimised opens restored", 2, {10, 20, 810, 620}, {10, 20, 810, 620}, false},
        {"maximised", 3, {10, 20, 810, 620}, {10, 20, 810, 620}, true},
        {"smallest used", 1, {0, 0, 200, 150}, {0, 0, 200, 150}, false},
        {"too narrow", 1, {0, 0, 199, 600}, fallback, false},
        {"too low", 1, {0, 0, 800, 149}, fallback, false},
        {"inside out", 1, {800, 600, 0, 0}, fallback, false},
        // Maximised before any normal rectangle was known: maximised over the default one.
        {"maximised without a rectangle", 3, {0, 0, 0, 0}, fallback, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameSettings settings;
        settings.placementValid = true;
        settings.placement.showCmd = c.showCmd;
        settings.placement.left = c.stored.left;
        settings.placement.top = c.stored.top;
        settings.placement.right = c.stored.right;
        settings.placement.bottom = c.stored.bottom;
        const FramePlacement placement = StartPlacement(settings, 1920, 1080);
        EXPECT_EQ(placement.rect, c.expected);
        EXPECT_EQ(placement.maximised, c.maximised);
    }

    // A placement read as missing is not used, whatever its fields hold.
    FrameSettings missing;
    missing.placement.showCmd = 3;
    missing.placement.right = 900;
    missing.placement.bottom = 700;
    const FramePlacement placement = StartPlacement(missing, 1920, 1080);
    EXPECT_EQ(placement.rect, fallback);
    EXPECT_FALSE(placement.maximised);
}

} // namespace
} // namespace varnoth
