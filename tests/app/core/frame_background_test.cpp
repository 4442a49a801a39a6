// tests/app/core/frame_background_test.cpp: the main window's background: one colour when the
// graded option is 0, the chosen texture otherwise, every pixel of the area painted and none
// outside it, also for areas lower than the texture's 100-row strips.
#include "app/core/frame_background.h"

#include <gtest/gtest.h>
#include <set>

namespace varnoth {
namespace {

class FixedRandom final : public TextureRandom {
  public:
    int Next() override { return 128; }
};

constexpr Colour kSentinel = 0x123456;
constexpr Colour kBackground = 0xB3D7DF;

TEST(FrameBackground, PaintsTheWholeAreaInTheChosenStyleAndNothingBeyond) {
    struct Case {
        int graded;
        int width;
        int height;
    };
    const Case cases[] = {
        {0, 300, 250}, {1, 300, 250}, {2, 300, 250},
        {3, 300, 250}, {3, 300, 40}, // lower than one strip
        {3, 120, 100},               // exactly one strip
        {2, 500, 330},               // wider than the buffer: cut to it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "graded " << c.graded << ", " << c.width << " x " << c.height);
        SMemoryDC buffer(400, 350);
        for (int y = 0; y < buffer.height(); ++y)
            for (int x = 0; x < buffer.width(); ++x)
                buffer.SetPixel(x, y, kSentinel);
        FixedRandom random;
        PaintFrameBackground(buffer, c.width, c.height, kBackground, c.graded, random);

        const int width = std::min(c.width, buffer.width());
        const int height = std::min(c.height, buffer.height());
        std::set<Colour> inside;
        int outsideChanged = 0;
        for (int y = 0; y < buffer.height(); ++y) {
            for (int x = 0; x < buffer.width(); ++x) {
                const Colour pixel = buffer.PixelAt(x, y);
                if (x < width && y < height)
                    inside.insert(pixel);
                else
                    outsideChanged += pixel != kSentinel ? 1 : 0;
            }
        }
        EXPECT_EQ(outsideChanged, 0);
        EXPECT_EQ(inside.count(kSentinel), 0u) << "a pixel of the area was left unpainted";
        if (c.graded == 0) {
            EXPECT_EQ(inside, std::set<Colour>{kBackground});
        } else {
            // A grade runs from the background colour toward white across the area.
            EXPECT_GT(inside.size(), 10u);
        }
    }
}

} // namespace
} // namespace varnoth
