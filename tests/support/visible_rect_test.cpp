// Tests of bringing saved window rectangles back onto the displays.
#include "support/visible_rect.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(KeepOnDisplays, MovesAndShrinksOntoTheDisplayOverlappedMost) {
    const std::vector<Rect32> two = {{0, 0, 1280, 1024}, {1280, 0, 3200, 1080}};
    struct Case {
        Rect32 saved;
        Rect32 placed;
    };
    const Case cases[] = {
        {{100, 100, 500, 400}, {100, 100, 500, 400}},            // on screen: unchanged
        {{3000, 500, 3400, 800}, {2800, 500, 3200, 800}},        // past the right edge
        {{5000, 5000, 5400, 5300}, {880, 724, 1280, 1024}},      // on a display gone: the first
        {{-300, -50, 100, 250}, {0, 0, 400, 300}},               // left of and above everything
        {{1200, 10, 1600, 310}, {1280, 10, 1680, 310}},          // mostly on the second display
        {{-10, -10, 2000, 1500}, {0, 0, 1280, 1024}},            // larger than its display
        {{2147483000, 0, 2147483600, 100}, {680, 0, 1280, 100}}, // far out: no overflow
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeepOnDisplays(c.saved, two), c.placed)
            << c.saved.left << "," << c.saved.top << "," << c.saved.right << "," << c.saved.bottom;
    }
    // Without displays, or for an empty rectangle, nothing changes.
    EXPECT_EQ(KeepOnDisplays({5000, 0, 5100, 100}, {}), (Rect32{5000, 0, 5100, 100}));
    EXPECT_EQ(KeepOnDisplays({5000, 0, 5000, 100}, two), (Rect32{5000, 0, 5000, 100}));
}

TEST(IsPlausibleWindowRect, TakesOnlyRectanglesThatCanBePlacedWithoutOverflow) {
    constexpr std::int32_t far = kFarthestWindowEdge;
    struct Case {
        Rect32 rect;
        bool plausible;
    };
    const Case cases[] = {
        {{100, 100, 500, 400}, true},
        {{-32000, -32000, -31840, -31970}, true}, // where a minimised window is kept
        {{50000, 50000, 50600, 50400}, true},     // off every display: moved back onto one
        {{0, 0, 0, 0}, true},                     // empty: each window decides
        {{-far, -far, far, far}, true},
        {{-far - 1, 0, 100, 100}, false},
        {{0, 0, far + 1, 100}, false},
        {{0, INT32_MIN, 100, INT32_MAX}, false}, // its height would not fit in an int
        {{INT32_MAX - 10, 0, INT32_MAX, 100}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlausibleWindowRect(c.rect), c.plausible)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    }
}

} // namespace
} // namespace varnoth
