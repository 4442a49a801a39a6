// Tests of the background colour record.
#include "support/bg_colour.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

// Watched derives from SMemoryDC and sets the caller's flag in its destructor, so the test can see
// that the graded background is destroyed when the record goes out of scope.
TEST(SBGColour, StartsWithTheDefaultsAndReleasesItsGradedBackground) {
    struct Watched : SMemoryDC {
        explicit Watched(bool& gone) : SMemoryDC(4, 2), gone_(gone) {}
        ~Watched() override { gone_ = true; }
        bool& gone_;
    };
    bool gone = false;
    {
        SBGColour colours;
        EXPECT_EQ(colours.backgroundColour, 0xB3D7DFu);
        EXPECT_EQ(colours.gradedOption, 3);
        EXPECT_EQ(colours.gradedBackground, nullptr);
        colours.gradedBackground = std::make_unique<Watched>(gone);
        // The pixel store holds three bytes for each of the 4 x 2 pixels, which is 24 in all.
        EXPECT_EQ(colours.gradedBackground->pixels().size(), 4u * 2u * 3u);
    }
    EXPECT_TRUE(gone);
}

} // namespace
} // namespace varnoth
