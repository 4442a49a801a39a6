// Tests of the colour conversions and the graded background textures, with the random numbers
// given by the test so that every texture can be checked.
#include "support/background_texture.h"
#include "support/colour_space.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace varnoth {
namespace {

// Random numbers from a fixed seed, or always the middle value (no noise at all).
class FixedRandom final : public TextureRandom {
  public:
    // Next masks the engine's output to 15 bits, giving 0 to 32767. In quiet mode it returns 128
    // on every call, so two quiet generators always give the same numbers.
    explicit FixedRandom(unsigned seed, bool quiet = false) : engine_(seed), quiet_(quiet) {}
    int Next() override { return quiet_ ? 128 : static_cast<int>(engine_() & 0x7FFF); }

  private:
    std::mt19937 engine_;
    bool quiet_;
};

// Hue, saturation and lightness are fractions from 0 to 1, and each case is converted to HSL and
// back. For dark teal the largest channel is 0.4 and the smallest 0.1, so l is 0.25, s is 0.3 /
// 0.5 = 0.6, and h is (2 + (0.3 − 0.1) / 0.3) / 6 ≈ 0.444.
TEST(ColourSpace, KnownConversions) {
    struct Case {
        const char* name;
        float r, g, b, h, s, l;
    };
    const Case cases[] = {
        {"black", 0, 0, 0, 0, 0, 0},
        {"white", 1, 1, 1, 0, 0, 1},
        {"red", 1, 0, 0, 0, 1, 0.5f},
        {"green", 0, 1, 0, 1.0f / 3, 1, 0.5f},
        {"blue", 0, 0, 1, 2.0f / 3, 1, 0.5f},
        {"grey", 0.5f, 0.5f, 0.5f, 0, 0, 0.5f},
        {"dark teal", 0.1f, 0.4f, 0.3f, 0.4444444f, 0.6f, 0.25f},
        {"pale magenta", 0.9f, 0.6f, 0.8f, 0.8888889f, 0.6f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The outputs start at -1, so a conversion that leaves any of them unwritten fails the
        // test.
        float h = -1, s = -1, l = -1;
        RGBToHSL(c.r, c.g, c.b, h, s, l);
        EXPECT_NEAR(h, c.h, 1e-5);
        EXPECT_NEAR(s, c.s, 1e-5);
        EXPECT_NEAR(l, c.l, 1e-5);
        float r = -1, g = -1, b = -1;
        HSLToRGB(h, s, l, r, g, b);
        EXPECT_NEAR(r, c.r, 1e-5);
        EXPECT_NEAR(g, c.g, 1e-5);
        EXPECT_NEAR(b, c.b, 1e-5);
    }
    // A hue of 1 leaves the outputs alone.
    float r = 7, g = 7, b = 7;
    HSLToRGB(1, 1, 0.5f, r, g, b);
    // Only red is checked here.
    EXPECT_EQ(r, 7);
}

TEST(ColourSpace, LightenAndInvert) {
    // Inversion takes each of the low three bytes from 255 and drops the top byte, so 0x12 becomes
    // 0xED.
    EXPECT_EQ(InvertColour(0xFF123456), 0xEDCBA9u);
    // Lightening maps lightness l to 0.75 + l / 4, three quarters of the way to white. For black,
    // 0.75 × 255 gives 191 in each channel.
    EXPECT_EQ(LightenColour(0), MakeColour(191, 191, 191));                     // l 0 -> 0.75
    EXPECT_EQ(LightenColour(MakeColour(255, 0, 0)), MakeColour(255, 191, 191)); // 0.5 -> 0.875
}

// Returns the largest difference in any one channel between any pixel of the image and c.
int MaxDifference(const SMemoryDC& image, Colour c) {
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Colour p = image.PixelAt(x, y);
            most = std::max({most, std::abs(RedOf(p) - RedOf(c)), std::abs(GreenOf(p) - GreenOf(c)),
                             std::abs(BlueOf(p) - BlueOf(c))});
        }
    return most;
}

TEST(DrawBackgroundTexture, NoiseStaysWithinItsAmplitude) {
    SMemoryDC image(40, 30);
    FixedRandom random(1);
    const Colour base = MakeColour(0xDF, 0xD7, 0xB3);
    ASSERT_TRUE(DrawBackgroundTexture(image, base, 0xFFFFFF, false, 0, 75, 5, 40, 30, random));
    // Every channel must stay within 6 of the base. Some channel somewhere must also differ by
    // more than 3, which shows the random numbers reach the picture.
    EXPECT_LE(MaxDifference(image, base), 6);
    EXPECT_GT(MaxDifference(image, base), 3) << "there is noise";
}

TEST(DrawBackgroundTexture, RampsRunFromTheTopLeftToTheBottomRight) {
    const Colour base = MakeColour(40, 80, 160);
    const int w = 60, h = 40;
    struct Case {
        const char* name;
        int style;
        Colour topLeft, bottomRight;
        int tolerance;
    };
    // In style 3 the top-left corner is a quarter of the base and the bottom-right is 1.75 times
    // the base, clipped at 255. Red 40 gives 10 and 70; blue 160 gives 40 and 280, which is
    // clipped to 255.
    const Case cases[] = {
        {"4: base to the second colour", 4, base, 0xFFFFFF, 1},
        {"3: from dark to the base and on, twice as far", 3, MakeColour(10, 20, 40),
         MakeColour(70, 140, 255), 1},
        {"2: toward white, reached half-way", 2, base, 0xFFFFFF, 1},
        {"1: lightness from low to high", 1, 0, 0xFFFFFF, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SMemoryDC image(w, h);
        FixedRandom quiet(0, /*quiet=*/true);
        ASSERT_TRUE(
            DrawBackgroundTexture(image, base, 0xFFFFFF, false, c.style, 75, 5, w, h, quiet));
        // Only red and blue are compared, each within one step to allow for rounding.
        const Colour tl = image.PixelAt(0, 0), br = image.PixelAt(w - 1, h - 1);
        EXPECT_NEAR(RedOf(tl), RedOf(c.topLeft), c.tolerance);
        EXPECT_NEAR(BlueOf(tl), BlueOf(c.topLeft), c.tolerance);
        EXPECT_NEAR(RedOf(br), RedOf(c.bottomRight), c.tolerance);
        EXPECT_NEAR(BlueOf(br), BlueOf(c.bottomRight), c.tolerance);
    }
    // Style 2 is white well before the corner; style 4 is not.
    SMemoryDC two(w, h), four(w, h);
    FixedRandom quiet(0, true);
    DrawBackgroundTexture(two, base, 0xFFFFFF, false, 2, 75, 5, w, h, quiet);
    DrawBackgroundTexture(four, base, 0xFFFFFF, false, 4, 75, 5, w, h, quiet);
    // Pixel (40, 30) lies past half-way across and down the 60 by 40 image.
    EXPECT_EQ(two.PixelAt(40, 30), 0xFFFFFFu);
    EXPECT_NE(four.PixelAt(40, 30), 0xFFFFFFu);
    // The same random numbers give the same texture.
    SMemoryDC again(w, h), once(w, h);
    FixedRandom r1(9), r2(9);
    DrawBackgroundTexture(once, base, 0xFFFFFF, false, 5, 75, 5, w, h, r1);
    DrawBackgroundTexture(again, base, 0xFFFFFF, false, 5, 75, 5, w, h, r2);
    // Neither generator is quiet, so this checks that the texture depends on nothing but the
    // numbers drawn.
    EXPECT_EQ(once.pixels(), again.pixels());
}

TEST(DrawBackgroundTexture, StripBandsJoinWithoutSeams) {
    // Drawn through the strip or directly, a noiseless ramp is the same picture; with a height
    // that is a multiple of 100 the last band rewrites the final rows with the same content.
    const Colour base = MakeColour(200, 120, 60);
    // 300 is a multiple of 100 and 250 is not, which covers both ways the last band can end.
    for (int height : {300, 250}) {
        SCOPED_TRACE(height);
        for (int style : {1, 4, 6, 7}) {
            SCOPED_TRACE(style);
            SMemoryDC direct(120, height), banded(120, height);
            FixedRandom q1(0, true), q2(0, true);
            ASSERT_TRUE(DrawBackgroundTexture(direct, base, 0x336699, false, style, 40, 0, 120,
                                              height, q1));
            ASSERT_TRUE(
                DrawBackgroundTexture(banded, base, 0x336699, true, style, 40, 0, 120, height, q2));
            // Counts the pixels whose red differs by more than 2 between the two drawings, and
            // none may.
            int different = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < 120; ++x)
                    different +=
                        std::abs(RedOf(direct.PixelAt(x, y)) - RedOf(banded.PixelAt(x, y))) > 2;
            EXPECT_EQ(different, 0);
        }
    }
}

TEST(CreateGradientBitmap, RampsLeftToRightWithSmallJitter) {
    FixedRandom random(3);
    // The ramp runs from black to white over 256 columns, so column x should hold a red close to
    // x.
    const auto image = CreateGradientBitmap(0, 0xFFFFFF, 256, 4, random);
    ASSERT_NE(image, nullptr);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 256; x += 15)
            EXPECT_NEAR(RedOf(image->PixelAt(x, y)), x, 5) << x;
    // A zero width gives no bitmap.
    EXPECT_EQ(CreateGradientBitmap(0, 0xFFFFFF, 0, 4, random), nullptr);
}

} // namespace
} // namespace varnoth
