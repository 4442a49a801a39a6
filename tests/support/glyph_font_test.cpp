// Tests of glyph drawing through FreeType: a chess glyph of the system's DejaVu Sans at several
// cell heights, and two pictures drawn on two threads at once.
#include "support/glyph_font.h"
#include "support/image_raster.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace varnoth {
namespace {

const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBlackKnight = "\u265E";

struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, pixels = 0;
};

Ink InkOf(const SMemoryDC& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.PixelAt(x, y) != 0xFFFFFF) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.pixels;
            }
    return ink;
}

SMemoryDC WhitePicture(int width, int height) {
    SMemoryDC image(width, height);
    FillRect(image, {0, 0, width, height}, 0xFFFFFF);
    return image;
}

TEST(GlyphFont, ChessGlyphFillsItsCellAtEveryHeight) {
    ASSERT_TRUE(std::filesystem::exists(kDejaVu)) << "fonts-dejavu-core is not installed";
    int previousHeight = 0;
    for (int cell : {12, 24, 37, 48, 72}) {
        SCOPED_TRACE(cell);
        const auto font = GlyphFont::Open(kDejaVu, cell);
        ASSERT_NE(font, nullptr);
        EXPECT_NEAR(font->ascent() + font->descent(), cell, 1) << "the cell is the height asked";
        ASSERT_TRUE(font->HasGlyph(0x265E));
        // Drawn in the middle of a picture three cells high, the glyph stays inside its cell.
        SMemoryDC image = WhitePicture(3 * cell, 3 * cell);
        const int width = font->DrawText(image, cell, cell, kBlackKnight, 0);
        EXPECT_EQ(width, font->TextWidth(kBlackKnight));
        EXPECT_GT(width, cell / 2);
        const Ink ink = InkOf(image);
        ASSERT_GT(ink.pixels, 0);
        EXPECT_GE(ink.top, cell);
        EXPECT_LT(ink.bottom, 2 * cell);
        EXPECT_GE(ink.left, cell);
        EXPECT_LE(ink.right, cell + width);
        const int height = ink.bottom - ink.top + 1;
        EXPECT_GT(height, cell / 2) << "a piece glyph takes most of the cell";
        EXPECT_GT(height, previousHeight);
        previousHeight = height;
        // The body of the knight is solid: some pixels are the exact colour drawn.
        int solid = 0;
        for (int y = ink.top; y <= ink.bottom; ++y)
            for (int x = ink.left; x <= ink.right; ++x)
                solid += image.PixelAt(x, y) == 0;
        EXPECT_GT(solid, 0);
    }
}

TEST(GlyphFont, TextIsBlendedInItsColourAndCutAtTheEdges) {
    const auto font = GlyphFont::Open(kDejaVu, 20);
    ASSERT_NE(font, nullptr);
    SMemoryDC image = WhitePicture(30, 20);
    const Colour red = MakeColour(255, 0, 0);
    font->DrawText(image, -5, -6, "Wg\xFF\u2654", red); // an invalid byte is skipped
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const Colour c = image.PixelAt(x, y);
            ASSERT_EQ(RedOf(c), 255) << "only blends of white and red";
            ASSERT_EQ(GreenOf(c), BlueOf(c));
        }
    EXPECT_GT(InkOf(image).pixels, 0);
    EXPECT_EQ(GlyphFont::Open("/nonexistent.ttf", 20), nullptr);
    EXPECT_EQ(GlyphFont::Open(kDejaVu, 0), nullptr);
}

TEST(GlyphFont, TwoPicturesDrawnOnTwoThreadsAtOnce) {
    // Each thread has its own font and picture; the results equal the same drawing done alone.
    const auto draw = [](int cell) {
        auto font = GlyphFont::Open(kDejaVu, cell);
        SMemoryDC image = WhitePicture(8 * cell, cell);
        for (int round = 0; round < 20; ++round)
            font->DrawText(image, 0, 0, "\u2654\u2655\u2656\u2657\u2658\u2659",
                           MakeColour(0, 0, 0));
        return image;
    };
    const SMemoryDC alone32 = draw(32), alone40 = draw(40);
    std::unique_ptr<SMemoryDC> ra, rb;
    std::thread first([&] { ra = std::make_unique<SMemoryDC>(draw(32)); });
    std::thread second([&] { rb = std::make_unique<SMemoryDC>(draw(40)); });
    first.join();
    second.join();
    EXPECT_EQ(ra->pixels(), alone32.pixels());
    EXPECT_EQ(rb->pixels(), alone40.pixels());
}

} // namespace
} // namespace varnoth
