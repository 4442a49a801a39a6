// Tests of the picture operations: each operation applied to a pattern picture whose pixels all
// differ, and the pixels sampled where they must have gone.
#include "support/bmp_writer.h"
#include "support/image_raster.h"
#include "support/image_turn.h"
#include "support/ui_services_recorder.h"
#include "tests/support/image_test_pictures.h"
#include "tests/support/scratch_folder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace varnoth {
namespace {

using testing::PatternColour;
using testing::PatternPicture;

// One check of a case: the pixel at (x, y) of the result must hold colour.
struct Sample {
    int x, y;
    Colour colour;
};

// The colour SwapRedBlue must leave: red and blue exchanged and green kept, so MakeColour(10, 20,
// 30) becomes MakeColour(30, 20, 10).
Colour Swapped(Colour c) {
    return MakeColour(BlueOf(c), GreenOf(c), RedOf(c));
}

constexpr Colour kRed = MakeColour(255, 0, 0);
// In the crop tests white is the background and red the ink, as the uncovered parts filled white
// show.
constexpr Colour kWhite = 0xFFFFFF;

// One operation run on a fresh 6 x 4 pattern. The result's width and height are asserted before
// any sample is read, so a wrong size stops the case instead of sampling outside the picture.
struct OperationCase {
    const char* name;
    std::function<SMemoryDC(SMemoryDC&)> operation; // on a 6 x 4 pattern; returns the result
    int width, height;                              // of the result
    std::vector<Sample> samples;
};

// Returns a copy of the picture that an in-place operation changed, so in-place operations and
// those building a new picture share one std::function signature.
SMemoryDC Same(SMemoryDC& image) {
    return image;
}

TEST(ImageOperations, MovePixelsWhereTheyBelong) {
    // The four corner colours of the 6 x 4 pattern, used to follow the flips, mirrors and turns.
    const Colour p00 = PatternColour(0, 0), p50 = PatternColour(5, 0), p03 = PatternColour(0, 3),
                 p53 = PatternColour(5, 3);
    // The turns map source (x, y) as follows. A quarter clockwise goes to (3 - y, x), so (0, 3)
    // lands at (0, 0) and (5, 0) at (3, 5). A half goes to (5 - x, 3 - y), and a quarter
    // counter-clockwise to (y, 5 - x). Turn 0 only cuts the rectangle out. The rectangle at (5, 3)
    // keeps the one pixel inside the picture, while the pixels outside it read 0.
    const OperationCase cases[] = {
        {"fill clipped at the edges",
         [](SMemoryDC& im) {
             // Rectangles are {x, y, width, height}. This one runs from (4, 2) far past the corner
             // and is clipped to the 2 x 2 pixels from (4, 2) to (5, 3), leaving (3, 3) alone.
             FillRect(im, {4, 2, 10, 10}, kRed);
             // Starting at (-3, -3) with size 4, it reaches only column 0 and row 0 of the
             // picture, so only (0, 0) turns red and (1, 0) keeps its pattern.
             FillRect(im, {-3, -3, 4, 4}, kRed);
             return Same(im);
         },
         6,
         4,
         {{4, 2, kRed},
          {5, 3, kRed},
          {3, 3, PatternColour(3, 3)},
          {0, 0, kRed},
          {1, 0, PatternColour(1, 0)}}},
        {"invert a rectangle",
         [](SMemoryDC& im) {
             // Inverting XORs each of the 2 x 2 pixels from (1, 1) with white; (3, 1), just past
             // the rectangle, must stay.
             InvertRect(im, {1, 1, 2, 2});
             return Same(im);
         },
         6,
         4,
         {{1, 1, PatternColour(1, 1) ^ 0xFFFFFF},
          {2, 2, PatternColour(2, 2) ^ 0xFFFFFF},
          {3, 1, PatternColour(3, 1)}}},
        {"copy onto itself one to the right",
         [](SMemoryDC& im) {
             // Source and destination overlap, with the destination one column to the right. (5,
             // 3) holding the original (4, 3) shows that every pixel was read before it was
             // overwritten, not smeared from column 0.
             CopyRect(im, {1, 0, 5, 4}, im, 0, 0);
             return Same(im);
         },
         6,
         4,
         {{0, 0, p00}, {1, 0, p00}, {5, 3, PatternColour(4, 3)}, {3, 2, PatternColour(2, 2)}}},
        {"copy onto itself one row down",
         [](SMemoryDC& im) {
             // The same overlap downwards: (0, 3) must hold the original row 2, not row 0 copied
             // again.
             CopyRect(im, {0, 1, 6, 3}, im, 0, 0);
             return Same(im);
         },
         6,
         4,
         {{0, 1, p00}, {0, 3, PatternColour(0, 2)}, {5, 2, PatternColour(5, 1)}}},
        {"copy from another picture, clipped at its end",
         [](SMemoryDC& im) {
             SMemoryDC other(2, 2);
             FillRect(other, {0, 0, 2, 2}, kRed);
             // The destination starts at column -1, so column 0 receives the source's column 1.
             // Column 1 would need the source's column 2, which lies past the 2 x 2 picture, so it
             // keeps its pattern. Rows past row 3 are cut as well, and (0, 2) above the rectangle
             // stays.
             CopyRect(im, {-1, 3, 6, 6}, other, 0, 0);
             return Same(im);
         },
         6,
         4,
         {{0, 3, kRed}, {1, 3, PatternColour(1, 3)}, {0, 2, PatternColour(0, 2)}}},
        {"flip upside down",
         [](SMemoryDC& im) {
             // Row y goes to row 3 - y, so (2, 1) takes the original (2, 2).
             FlipVertically(im);
             return Same(im);
         },
         6,
         4,
         {{0, 0, p03}, {5, 3, p50}, {2, 1, PatternColour(2, 2)}}},
        {"mirror left to right",
         [](SMemoryDC& im) {
             // Column x goes to column 5 - x, so (2, 1) takes the original (3, 1).
             MirrorHorizontally(im);
             return Same(im);
         },
         6,
         4,
         {{0, 0, p50}, {5, 3, p03}, {2, 1, PatternColour(3, 1)}}},
        {"swap red and blue",
         [](SMemoryDC& im) {
             SwapRedBlue(im);
             return Same(im);
         },
         6,
         4,
         {{0, 0, Swapped(p00)}, {5, 3, Swapped(p53)}}},
        {"stretch to twice the size",
         [](SMemoryDC& im) {
             SMemoryDC big(12, 8);
             // Each source pixel becomes a 2 x 2 block, so (4, 3) lies in the block of source (2,
             // 1).
             StretchRect(big, {0, 0, 12, 8}, im, {0, 0, 6, 4});
             return big;
         },
         12,
         8,
         {{0, 0, p00}, {1, 1, p00}, {11, 7, p53}, {4, 3, PatternColour(2, 1)}}},
        {"shrink to half the size",
         [](SMemoryDC& im) {
             SMemoryDC small(3, 2);
             // Each destination pixel stands for a 2 x 2 block of the source and here takes its
             // lower-right pixel: (0, 0) gets (1, 1), and (2, 1) gets (5, 3).
             StretchRect(small, {0, 0, 3, 2}, im, {0, 0, 6, 4});
             return small;
         },
         3,
         2,
         {{0, 0, PatternColour(1, 1)}, {2, 1, PatternColour(5, 3)}}},
        {"turn as it is",
         [](SMemoryDC& im) { return *RotateImage(0, im, 1, 1, 3, 2); },
         3,
         2,
         {{0, 0, PatternColour(1, 1)}, {2, 1, PatternColour(3, 2)}}},
        {"turn a quarter clockwise",
         [](SMemoryDC& im) { return *RotateImage(1, im, 0, 0, 6, 4); },
         4,
         6,
         {{3, 0, p00}, {0, 0, p03}, {0, 5, p53}, {3, 5, p50}, {1, 2, PatternColour(2, 2)}}},
        {"turn by half",
         [](SMemoryDC& im) { return *RotateImage(2, im, 0, 0, 6, 4); },
         6,
         4,
         {{5, 3, p00}, {0, 0, p53}, {4, 1, PatternColour(1, 2)}}},
        {"turn a quarter counter-clockwise",
         [](SMemoryDC& im) { return *RotateImage(3, im, 0, 0, 6, 4); },
         4,
         6,
         {{0, 5, p00}, {0, 0, p50}, {3, 0, p53}, {3, 5, p03}}},
        {"turn a rectangle reaching past the picture",
         [](SMemoryDC& im) { return *RotateImage(0, im, 5, 3, 2, 2); },
         2,
         2,
         {{0, 0, p53}, {1, 0, 0}, {1, 1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh pattern for each case, since most operations change the picture in place.
        SMemoryDC image = PatternPicture(6, 4);
        const SMemoryDC result = c.operation(image);
        ASSERT_EQ(result.width(), c.width);
        ASSERT_EQ(result.height(), c.height);
        for (const Sample& s : c.samples) {
            SCOPED_TRACE(::testing::Message() << "at " << s.x << "," << s.y);
            EXPECT_EQ(result.PixelAt(s.x, s.y), s.colour);
        }
    }
}

// Width and height swap in a quarter turn, and the top-left pixel goes to the top-right at (19,
// 0). A turn of 4 and a zero-wide rectangle both give nullptr.
TEST(ImageOperations, QuarterTurnOfA30By20Picture) {
    const SMemoryDC source = PatternPicture(30, 20);
    const auto turned = RotateImage(1, source, 0, 0, 30, 20);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->width(), 20);
    EXPECT_EQ(turned->height(), 30);
    EXPECT_EQ(turned->PixelAt(19, 0), source.PixelAt(0, 0));
    EXPECT_EQ(RotateImage(4, source, 0, 0, 30, 20), nullptr);
    EXPECT_EQ(RotateImage(1, source, 0, 0, 0, 20), nullptr);
}

// Rectangles are x, y, width, height. A's 3-wide rectangle from column 2 would need column 4, and
// b's starts at column -1, so both swaps are refused and a is left as it was. The accepted swap
// trades a's top-left 2 x 2 with b's bottom-right 2 x 2, flipped. So a's (0, 0) lands on the lower
// row at b's (2, 3), and a receives b's pixels, which read 0.
TEST(ImageOperations, SwappedRectanglesMustLieInsideTheirPictures) {
    SMemoryDC a = PatternPicture(4, 4), b(4, 4);
    EXPECT_FALSE(SwapFlippedRects(a, 2, 0, 3, 2, b, 0, 0));
    EXPECT_FALSE(SwapMirroredRects(a, 0, 0, 2, 2, b, -1, 0));
    EXPECT_EQ(a.PixelAt(2, 0), PatternColour(2, 0));
    ASSERT_TRUE(SwapFlippedRects(a, 0, 0, 2, 2, b, 2, 2));
    EXPECT_EQ(b.PixelAt(2, 3), PatternColour(0, 0));
    EXPECT_EQ(a.PixelAt(0, 0), 0u);
}

TEST(ImageOperations, RowsArePaddedAndThePaddingIsLeftAlone) {
    SMemoryDC image = PatternPicture(5, 3);
    // Each row holds 5 pixels of 3 bytes, 15 bytes rounded up to 16, and three rows make 48 bytes.
    EXPECT_EQ(image.stride(), 16u);
    EXPECT_EQ(image.View().stride, 16u);
    EXPECT_EQ(image.View().bytes.size(), 48u);
    for (int y = 0; y < 3; ++y)
        image.Row(y)[15] = 0xAB;
    // Byte 15 of each row is padding marked 0xAB. The snapshot lets the loop count which bytes
    // SwapRedBlue changed.
    const std::vector<std::uint8_t> before = image.pixels();
    SwapRedBlue(image);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(image.Row(y)[15], 0xAB);
        // Counts the bytes of the row that differ from the snapshot. Getting 10 of 16 needs the
        // red and blue of each pattern pixel to differ, and needs the padding byte to stay.
        int changed = 0;
        for (int i = 0; i < 16; ++i)
            changed += image.Row(y)[i] != before[static_cast<std::size_t>(y) * 16 + i];
        EXPECT_EQ(changed, 10) << "the green byte of each of 5 pixels stays"; // 5 reds, 5 blues
    }
}

TEST(ImageOperations, SizesOutsideTheLimitGiveAnEmptyPicture) {
    // A negative width, a zero height and 16384 x 8192 pixels are each refused, leaving a 0 x 0
    // picture with no pixel bytes.
    for (const auto& [w, h] : {std::pair{-1, 5}, {5, 0}, {1 << 14, 1 << 13}}) {
        SMemoryDC image(w, h);
        EXPECT_EQ(image.width(), 0);
        EXPECT_EQ(image.height(), 0);
        EXPECT_TRUE(image.pixels().empty());
    }
}

TEST(AutoCropImage, MovesTheInkToTheCornerWithItsMargin) {
    SMemoryDC image(10, 8);
    FillRect(image, {0, 0, 10, 8}, kWhite);
    // Red ink 2 wide and 3 high at (4, 3) with margin 1 gives a 4 x 5 crop (2 + 2 by 3 + 2), and
    // the ink moves to (1, 1) through (2, 3).
    FillRect(image, {4, 3, 2, 3}, kRed);
    EXPECT_EQ(AutoCropImage(image, 1), std::make_pair(4, 5));
    EXPECT_EQ(image.PixelAt(0, 0), kWhite);
    EXPECT_EQ(image.PixelAt(1, 1), kRed);
    EXPECT_EQ(image.PixelAt(2, 3), kRed);
    EXPECT_EQ(image.PixelAt(3, 3), kWhite);
    EXPECT_EQ(image.PixelAt(4, 3), kWhite) << "uncovered right part filled white";
    EXPECT_EQ(image.PixelAt(1, 5), kWhite) << "uncovered bottom part filled white";

    // A margin reaching the edges stops there; the whole picture gives (0, 0).
    SMemoryDC edge(6, 6);
    FillRect(edge, {0, 0, 6, 6}, kWhite);
    FillRect(edge, {1, 1, 4, 4}, kRed);
    // With margin 3 the crop clamps to the whole 6 x 6 picture, which is reported as (0, 0), and
    // the ink at (1, 1) is not moved.
    EXPECT_EQ(AutoCropImage(edge, 3), std::make_pair(0, 0));
    EXPECT_EQ(edge.PixelAt(1, 1), kRed);
}

TEST(AutoCropImage, AllWhitePictureIsLeftAlone) {
    SMemoryDC image(5, 4);
    FillRect(image, {0, 0, 5, 4}, kWhite);
    // With no ink at all the result is (0, 0) and no pixel changes.
    EXPECT_EQ(AutoCropImage(image, 2), std::make_pair(0, 0));
    EXPECT_EQ(image.PixelAt(4, 3), kWhite);
}

// Reads a little-endian 32-bit field. The top byte is widened to 32 bits before the shift by 24,
// so it is not shifted into the sign bit of int.
std::uint32_t U32At(const std::string& s, std::size_t at) {
    return static_cast<std::uint8_t>(s[at]) | static_cast<std::uint8_t>(s[at + 1]) << 8 |
           static_cast<std::uint8_t>(s[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 3])) << 24;
}

TEST(SaveAsBMP, WritesTheHeadersAndPaddedRowsBottomUp) {
    const SMemoryDC image = PatternPicture(5, 2);
    MemorySink sink;
    WriteBmp(image, sink);
    const std::string& bmp = sink.bytes;
    // 5 pixels of 3 bytes make 15 bytes, padded to 16 per row. Two rows are 32 bytes, which follow
    // the 14-byte file header and the 40-byte info header: 86 bytes in all.
    ASSERT_EQ(bmp.size(), 54u + 32u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // Offsets of the standard headers: 2 is the file size, 10 the start of the bits, 14 the info
    // header size, 18 the width, 22 the height and 34 the size of the bits.
    EXPECT_EQ(U32At(bmp, 2), 86u);
    EXPECT_EQ(U32At(bmp, 10), 54u);
    EXPECT_EQ(U32At(bmp, 14), 40u);
    EXPECT_EQ(U32At(bmp, 18), 5u);
    EXPECT_EQ(U32At(bmp, 22), 2u);
    EXPECT_EQ(U32At(bmp, 34), 32u);
    // The first stored row is the picture's bottom row, blue first.
    EXPECT_EQ(static_cast<std::uint8_t>(bmp[54]), BlueOf(PatternColour(0, 1)));
    // Byte 54 + 16 starts the second stored row, which is the picture's top row; byte 2 of a pixel
    // is its red.
    EXPECT_EQ(static_cast<std::uint8_t>(bmp[54 + 16 + 2]), RedOf(PatternColour(0, 0)));

    testing::ScratchFolder folder;
    UiServicesRecorder ui;
    const auto path = folder / "board.bmp";
    // Not quiet, so success shows one box with the path and the byte count, and the file must
    // equal the 86 bytes written to memory.
    ASSERT_TRUE(SaveAsBMP(ui, image, path, /*quiet=*/false));
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bmp);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "SaveAsBMP()");
    EXPECT_EQ(ui.boxes[0].text, "'" + path.string() + "'\r\n\r\nFile created.  Bytes = 86");

    ui.boxes.clear();
    const auto nowhere = folder / "missing" / "board.bmp";
    // Quiet still reports a failure. The missing folder means the file can't be opened, and one
    // box says so.
    EXPECT_FALSE(SaveAsBMP(ui, image, nowhere, /*quiet=*/true));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "'" + nowhere.string() + "'\r\n\r\nUnable to open file for writing");
}

} // namespace
} // namespace varnoth
