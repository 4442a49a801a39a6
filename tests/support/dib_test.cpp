// Tests of pictures read from files and drawn scaled, tiled and mirror-tiled, against the rules
// that place every pixel, and of the bitmap resize against the two resamplers it chooses from.
#include "support/bmp_writer.h"
#include "support/dib.h"
#include "support/jpeg_file.h"
#include "support/resample.h"
#include "support/ui_services_recorder.h"
#include "tests/support/image_test_pictures.h"
#include "tests/support/scratch_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::PatternColour;
using testing::PatternPicture;

// A colour the drawing code is not expected to write, so any pixel still holding it was left
// alone.
constexpr Colour kUntouched = MakeColour(1, 2, 3);

SMemoryDC Filled(int width, int height, Colour colour) {
    SMemoryDC image(width, height);
    FillRect(image, {0, 0, width, height}, colour);
    return image;
}

// The assertions stop at the first differing pixel and report its coordinates.
void ExpectSamePixels(const SMemoryDC& actual, const SMemoryDC& expected) {
    ASSERT_EQ(actual.width(), expected.width());
    ASSERT_EQ(actual.height(), expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            ASSERT_EQ(actual.PixelAt(x, y), expected.PixelAt(x, y)) << x << "," << y;
}

TEST(CDib, ReadsAPictureFileByItsFirstBytesAndDrawsIt) {
    testing::ScratchFolder folder;
    UiServicesRecorder ui;
    const SMemoryDC pattern = PatternPicture(5, 3);
    ASSERT_TRUE(SaveAsBMP(ui, pattern, folder / "p.bmp", /*quiet=*/true));
    ASSERT_TRUE(SaveAsJPEG(ui, pattern, folder / "p.jpg", /*colour=*/true, 95));
    // Both files start with the BMP signature. The first is too short to hold a header, and the
    // second is text after it.
    std::ofstream(folder / "short.bmp", std::ios::binary) << "BM\x01";
    std::ofstream(folder / "junk.bmp", std::ios::binary) << "BM not a bitmap at all";

    CDib dib;
    EXPECT_EQ(dib.GetSize(), std::pair(0, 0));
    SMemoryDC target = Filled(8, 8, kUntouched);
    // Before any read the size is 0 x 0, and Draw refuses and changes nothing.
    EXPECT_FALSE(dib.Draw(target, {0, 0, 5, 3}, {0, 0, 5, 3}));

    // A successful read returns the file's byte count.
    EXPECT_EQ(dib.Read(ui, folder / "p.bmp"),
              static_cast<std::int64_t>(std::filesystem::file_size(folder / "p.bmp")));
    EXPECT_EQ(dib.GetSize(), std::pair(5, 3));
    // Rectangles are x, y, width and height. The 3 x 2 target area at (2, 3) takes the 3 x 2
    // source area at (1, 1) with no scaling, so target pixel (x, y) shows pattern pixel (x - 2 +
    // 1, y - 3 + 1).
    ASSERT_TRUE(dib.Draw(target, {2, 3, 3, 2}, {1, 1, 3, 2}));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 3 && y < 5;
            EXPECT_EQ(target.PixelAt(x, y), inside ? PatternColour(x - 1, y - 2) : kUntouched)
                << x << "," << y;
        }

    // JPEG is lossy, so only the size read back is checked, not the pixels.
    EXPECT_EQ(dib.Read(ui, folder / "p.jpg"),
              static_cast<std::int64_t>(std::filesystem::file_size(folder / "p.jpg")));
    EXPECT_EQ(dib.GetSize(), std::pair(5, 3));

    // A file that cannot hold a picture leaves none, the one read before included.
    for (const char* name : {"short.bmp", "junk.bmp", "missing.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(dib.Read(ui, folder / name), 0);
        EXPECT_EQ(dib.GetSize(), std::pair(0, 0));
        EXPECT_EQ(dib.Image(), nullptr);
    }
}

TEST(CDib, DrawingAtAnotherSizeAveragesWhatEachPixelCovers) {
    testing::ScratchFolder folder;
    UiServicesRecorder ui;
    const SMemoryDC pattern = PatternPicture(6, 6);
    ASSERT_TRUE(SaveAsBMP(ui, pattern, folder / "p.bmp", true));
    CDib dib;
    ASSERT_GT(dib.Read(ui, folder / "p.bmp"), 0);

    SMemoryDC target = Filled(5, 5, kUntouched);
    // Drawing the 4 x 4 source block at (2, 2) into a 2 x 2 area halves it. The expected pixels
    // come from area-resampling that block, copied into its own picture, down to 2 x 2.
    ASSERT_TRUE(dib.Draw(target, {1, 1, 2, 2}, {2, 2, 4, 4}));
    SMemoryDC block(4, 4);
    CopyRect(block, {0, 0, 4, 4}, pattern, 2, 2);
    const auto expected = AreaResample(block, 2, 2);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
            EXPECT_EQ(target.PixelAt(x, y), inside ? expected->PixelAt(x - 1, y - 1) : kUntouched)
                << x << "," << y;
        }
}

// The source pixel that target pixel (x, y) shows, by the rules of scaled, tiled and mirrored
// drawing: tiles of percent x size / 100 from (0, top), each pixel taking the source pixel its
// centre falls on, odd columns mirrored and odd rows turned over when mirrored.
struct TileRule {
    // percent scales the tiles, and top, width and height place the band in the target.
    // sourceWidth and sourceHeight give the part of the source to tile.
    int percent, top, width, height;
    bool mirrored;
    int sourceWidth, sourceHeight;

    bool InBand(int x, int y) const { return x >= 0 && x < width && y >= top && y < top + height; }
    Colour At(int x, int y) const {
        // Tile sizes use integer division, so a 3-pixel source at 150% gives tiles of 4.
        const int tileWidth = sourceWidth * percent / 100;
        const int tileHeight = sourceHeight * percent / 100;
        const int column = x / tileWidth, row = (y - top) / tileHeight;
        // The centre of tile pixel i maps to (2i + 1) * sourceWidth / (2 * tileWidth). For a
        // 3-wide source at 200% the tile is 6 wide, and i = 0, 3, 5 give 3/12 = 0, 21/12 = 1 and
        // 33/12 = 2.
        int u = (2 * (x % tileWidth) + 1) * sourceWidth / (2 * tileWidth);
        int v = (2 * ((y - top) % tileHeight) + 1) * sourceHeight / (2 * tileHeight);
        // In mirrored tiling, every second tile flips, so u = 0 becomes sourceWidth - 1.
        if (mirrored && column % 2 == 1)
            u = sourceWidth - 1 - u;
        if (mirrored && row % 2 == 1)
            v = sourceHeight - 1 - v;
        return PatternColour(u, v);
    }
};

TEST(TileScaled, FillsTheBandWithTilesPlacedByTheRules) {
    // Several bands are not whole multiples of the tile. For example, 8 across with tiles of 3
    // leaves a last tile of 2, so clipping at the band's edge is checked.
    const TileRule cases[] = {
        {100, 1, 8, 5, false, 3, 2}, {100, 1, 8, 5, true, 3, 2},   {200, 0, 11, 9, false, 3, 2},
        {200, 2, 13, 7, true, 3, 2}, {50, 1, 9, 6, false, 4, 4},   {50, 0, 10, 10, true, 4, 4},
        {150, 3, 14, 8, true, 3, 3}, {100, 0, 20, 12, true, 5, 4},
    };
    for (const TileRule& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.percent << "% top " << c.top << " " << c.width << "x"
                                          << c.height << (c.mirrored ? " mirrored" : ""));
        // The source carries a frame of other pixels that no tile may show.
        SMemoryDC source = Filled(c.sourceWidth + 2, c.sourceHeight + 1, MakeColour(9, 9, 9));
        const SMemoryDC pattern = PatternPicture(c.sourceWidth, c.sourceHeight);
        CopyRect(source, {0, 0, c.sourceWidth, c.sourceHeight}, pattern, 0, 0);
        // The target extends beyond the band by top rows above, 3 columns to the right and 2 rows
        // below, so any pixel drawn outside the band is caught.
        SMemoryDC target = Filled(c.width + 3, c.top + c.height + 2, kUntouched);
        (c.mirrored ? TileMirrored : TileScaled)(target, c.percent, c.top, c.width, c.height,
                                                 source, c.sourceWidth, c.sourceHeight);
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                ASSERT_EQ(target.PixelAt(x, y), c.InBand(x, y) ? c.At(x, y) : kUntouched)
                    << x << "," << y;
    }
}

TEST(TileScaled, TilesSmallerThanAPixelOrAnEmptySourceDrawNothing) {
    const SMemoryDC source = PatternPicture(3, 3);
    SMemoryDC target = Filled(6, 6, kUntouched);
    // 10% of 3 is 0 by integer division, a tile smaller than a pixel. Zero percent, a source of
    // width 0 and a negative percent likewise draw nothing.
    TileScaled(target, 10, 0, 6, 6, source, 3, 3);
    TileMirrored(target, 0, 0, 6, 6, source, 3, 3);
    TileScaled(target, 100, 0, 6, 6, source, 0, 3);
    DrawScaled(target, -50, 0, 0, 6, 6, source, 3, 3);
    ExpectSamePixels(target, Filled(6, 6, kUntouched));
}

TEST(DrawScaled, CopiesAtFullSizeAndScalesOtherwiseWithinItsArea) {
    struct Case {
        int percent, x, y, width, height;
    };
    const Case cases[] = {{100, 1, 2, 4, 3}, {100, 2, 1, 2, 2}, {200, 0, 1, 9, 9},
                          {200, 1, 0, 5, 3}, {50, 2, 2, 6, 6},  {300, 1, 1, 7, 4}};
    const SMemoryDC source = PatternPicture(4, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.percent << "% at " << c.x << "," << c.y);
        SMemoryDC target = Filled(10, 10, kUntouched);
        DrawScaled(target, c.percent, c.x, c.y, c.width, c.height, source, 4, 3);
        // The drawn size is the source scaled by percent with integer division, then cut to the
        // area. At 300%, 12 x 9 is cut to 7 x 4.
        const int w = 4 * c.percent / 100, h = 3 * c.percent / 100;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const int i = x - c.x, j = y - c.y;
                const bool drawn =
                    i >= 0 && j >= 0 && i < w && j < h && i < c.width && j < c.height;
                // Each drawn pixel takes the source pixel its centre falls on, by the same rule as
                // the tiles but without repetition.
                const Colour expected =
                    drawn ? PatternColour((2 * i + 1) * 4 / (2 * w), (2 * j + 1) * 3 / (2 * h))
                          : kUntouched;
                ASSERT_EQ(target.PixelAt(x, y), expected) << x << "," << y;
            }
    }
}

TEST(ResampleBitmap, ReducesByAreaAndEnlargesWithTheSharpFilter) {
    const SMemoryDC source = PatternPicture(8, 6);
    std::unique_ptr<SMemoryDC> half;
    // 8 x 6 to 4 x 3 is a reduction, so the result must match area resampling exactly.
    ASSERT_TRUE(ResampleBitmap(source, half, 4, 3));
    ExpectSamePixels(*half, *AreaResample(source, 4, 3));

    std::unique_ptr<SMemoryDC> twice;
    ASSERT_TRUE(ResampleBitmap(source, twice, 16, 12));
    SMemoryDC expected(16, 12);
    // 16 x 12 is an enlargement, so the result must match ResampleImage with kEnlargingFilter.
    ASSERT_TRUE(ResampleImage(source, expected, kEnlargingFilter));
    ExpectSamePixels(*twice, expected);

    // Wider and lower is an enlargement too.
    std::unique_ptr<SMemoryDC> wide;
    ASSERT_TRUE(ResampleBitmap(source, wide, 12, 3));
    SMemoryDC wideExpected(12, 3);
    ASSERT_TRUE(ResampleImage(source, wideExpected, kEnlargingFilter));
    ExpectSamePixels(*wide, wideExpected);

    // Sizes no picture can take leave the destination as it was.
    for (const auto& [w, h] : {std::pair(0, 3), std::pair(4, -1), std::pair(1 << 14, 1 << 14)}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        EXPECT_FALSE(ResampleBitmap(source, half, w, h));
        // half still holds the 4 x 3 result from the first resize.
        EXPECT_EQ(half->width(), 4);
    }
    // An empty source is refused as well.
    EXPECT_FALSE(ResampleBitmap(SMemoryDC(0, 0), half, 2, 2));
}

} // namespace
} // namespace varnoth
