// Tests of TrimOverlap.
#include "support/rect_trim.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(TrimOverlap, MovesTheSideThatLeavesMost) {
    struct Case {
        const char* name;
        Rect32 rect, other, expected;
    };
    // In the corner case, cutting the right edge to 80 leaves 80 × 100 = 8000, while cutting the
    // bottom to 60 leaves 100 × 60 = 6000, so the right cut wins. On a tie the right cut is kept.
    // In the last case, 60 000 × 100 000 = 6 × 10^9 exceeds 2^32, so the areas must be compared in
    // a wider type.
    const Case cases[] = {
        {"other covers the right third", {0, 0, 90, 60}, {60, -10, 120, 70}, {0, 0, 60, 60}},
        {"other covers the bottom strip", {0, 0, 90, 60}, {-5, 50, 95, 80}, {0, 0, 90, 50}},
        {"other covers the left side", {0, 0, 90, 60}, {-10, 0, 20, 60}, {20, 0, 90, 60}},
        {"other covers the top strip", {0, 0, 90, 60}, {0, -10, 90, 10}, {0, 10, 90, 60}},
        {"a corner: the larger remainder wins",
         {0, 0, 100, 100},
         {80, 60, 150, 150},
         {0, 0, 80, 100}},
        {"equal remainders keep the earlier cut",
         {0, 0, 100, 100},
         {50, 50, 150, 150},
         {0, 0, 50, 100}},
        {"no overlap", {0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 10, 10}},
        {"other inside touches no side strictly", {0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}},
        {"an all-zero other", {5, 5, 10, 10}, {0, 0, 0, 0}, {5, 5, 10, 10}},
        {"an all-zero rect", {0, 0, 0, 0}, {-5, -5, 5, 5}, {0, 0, 0, 0}},
        {"extents whose area passes 32 bits",
         {0, 0, 100'000, 100'000},
         {60'000, 0, 200'000, 100'000},
         {0, 0, 60'000, 100'000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // TrimOverlap changes its first argument in place, so each case works on a copy and its
        // input stays intact for the trace.
        Rect32 rect = c.rect;
        TrimOverlap(rect, c.other);
        EXPECT_EQ(rect, c.expected);
    }
}

} // namespace
} // namespace varnoth
