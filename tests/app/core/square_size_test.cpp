// tests/app/core/square_size_test.cpp: the square-size steps at and around their limits, and
// from an odd stored size.
#include "app/core/square_size.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(SquareSize, StepsStayEvenAndWithinTheirLimits) {
    struct Case {
        int size;
        std::optional<int> up;
        std::optional<int> down;
    };
    const Case cases[] = {
        {66, 68, 64},           {68, std::nullopt, 66}, {70, std::nullopt, 68}, {24, 26, 22},
        {22, 24, std::nullopt}, {20, 22, std::nullopt}, {25, 26, 22}, // an odd stored size
        {67, 68, 64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SquareSizeUp(c.size), c.up) << c.size;
        EXPECT_EQ(SquareSizeDown(c.size), c.down) << c.size;
    }
}

} // namespace
} // namespace varnoth
