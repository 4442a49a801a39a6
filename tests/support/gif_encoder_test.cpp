// Tests of the GIF encoder: its files decoded by giflib give back every pixel, and the palette,
// extensions and layout are the ones the program writes.
#include "support/gif_encoder.h"
#include "support/image_raster.h"
#include "support/md5_hex.h"
#include "tests/support/giflib_decode.h"
#include "tests/support/image_test_pictures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace varnoth {
namespace {

using testing::DecodeWithGiflib;

// The tests rely on this call order: construct, set interlacing, Initialise with the pixels,
// WriteImage with the delay, then Terminate. The delay of 20 reappears as the decoded delay.
std::string EncodeGif(const SMemoryDC& image, bool transparent = false, bool interlaced = true) {
    MemorySink sink;
    SGIFFile gif(transparent, image.width(), image.height(), "Varnoth", "16.3 Portable");
    gif.SetInterlaced(interlaced);
    EXPECT_TRUE(gif.Initialise(sink, image.View()));
    gif.WriteImage(20);
    gif.Terminate();
    return sink.bytes;
}

// Every pixel of the decoded picture, as colours.
void ExpectSamePixels(const SMemoryDC& image, const testing::GiflibPicture& decoded) {
    // A size mismatch stops the check before rgb is indexed. Pixels are compared row by row at y ×
    // width + x, and the wrong ones are counted rather than each reported.
    ASSERT_TRUE(decoded.ok);
    ASSERT_EQ(decoded.width, image.width());
    ASSERT_EQ(decoded.height, image.height());
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            wrong +=
                decoded.rgb[static_cast<std::size_t>(y) * image.width() + x] != image.PixelAt(x, y);
    EXPECT_EQ(wrong, 0);
}

// A picture with count colours, colour i on (count - i) * 3 pixels, so that their frequencies
// are all different and colour 0 is the most frequent.
Colour ColourOf(int i) {
    // The casts to uint8 wrap; for example, i = 7 gives red 259, stored as 3.
    return MakeColour(static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i),
                      static_cast<std::uint8_t>(255 - i / 2));
}

SMemoryDC ColourfulPicture(int count, int width) {
    std::vector<Colour> order;
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < (count - i) * 3; ++k)
            order.push_back(ColourOf(i));
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    // The height rounds up. For 254 colours there are 3 × 254 × 255 / 2 = 97155 pixels, and at
    // width 97 that is 1001.6, so 1002 rows.
    const int height = static_cast<int>((order.size() + width - 1) / width);
    SMemoryDC image(width, height);
    // The whole picture is filled first. The 39 pixels left unset in the last row of that
    // 254-colour case therefore add to colour 0, which only widens its lead.
    FillRect(image, {0, 0, width, height}, ColourOf(0)); // the rest of the last row
    for (std::size_t i = 0; i < order.size(); ++i)
        image.SetPixel(static_cast<int>(i % width), static_cast<int>(i / width), order[i]);
    return image;
}

TEST(SGIFFile, GiflibDecodesEveryPixel) {
    struct Case {
        const char* name;
        SMemoryDC image;
        bool interlaced;
    };
    SMemoryDC flat(800, 800); // one colour: long strings and the widest codes
    FillRect(flat, {0, 0, 800, 800}, MakeColour(181, 136, 99));
    SMemoryDC noise(300, 211); // many table clears
    std::mt19937 rng(1);
    // Red keeps the top three bits and blue three middle bits, with green fixed, so there are 8 ×
    // 8 = 64 colours.
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.SetPixel(x, y,
                           MakeColour(static_cast<std::uint8_t>(rng() & 0xE0), 3,
                                      static_cast<std::uint8_t>(rng() & 0x70)));
    Case cases[] = {
        {"pattern 5 wide (1 byte of padding a row)", testing::PatternPicture(5, 9), true},
        {"pattern, rows in order", testing::PatternPicture(7, 13), false},
        {"one pixel", testing::PatternPicture(1, 1), true},
        {"flat 800 x 800", flat, true},
        {"noise of 64 colours", noise, true},
        {"254 colours", ColourfulPicture(254, 97), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The decoder must report the same interlacing that was asked for, and give back every
        // pixel exactly.
        const auto decoded = DecodeWithGiflib(EncodeGif(c.image, false, c.interlaced));
        EXPECT_EQ(decoded.interlaced, c.interlaced);
        ExpectSamePixels(c.image, decoded);
    }
}

// A board of two square colours with a disc in each square whose rim blends into the square over
// a few pixels, as anti-aliased pieces do: long runs, and hundreds of rare colours at the rims.
SMemoryDC SoftBoard(int size) {
    SMemoryDC image(size, size);
    // For size 554, each square is 69 pixels wide, so the board covers 552 pixels. The last two
    // rows and columns get index 8 and carry the pattern on.
    const int square = size / 8;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int f = x / square, r = y / square;
            const Colour ground =
                (f + r) % 2 ? MakeColour(181, 136, 99) : MakeColour(240, 217, 181);
            const Colour piece = r < 4 ? MakeColour(20, 20, 20) : MakeColour(250, 250, 250);
            const int dx = x % square - square / 2, dy = y % square - square / 2;
            // (f + 3r) % 3 chooses one of three radii, 2/8, 3/8 or 4/8 of the square; at 69 pixels
            // these are 17, 25 and 34.
            const int radius = square * (2 + (f + 3 * r) % 3) / 8;
            // 0 inside the disc, 255 outside, graded over the rim.
            const int outside = std::clamp((dx * dx + dy * dy - radius * radius) / 4, 0, 255);
            const auto blend = [outside](int p, int g) {
                // The mix is linear and truncated by integer division, so an outside value of 0
                // gives the piece exactly and 255 gives the ground exactly.
                return static_cast<std::uint8_t>((p * (255 - outside) + g * outside) / 255);
            };
            image.SetPixel(x, y,
                           MakeColour(blend(RedOf(piece), RedOf(ground)),
                                      blend(GreenOf(piece), GreenOf(ground)),
                                      blend(BlueOf(piece), BlueOf(ground))));
        }
    return image;
}

TEST(SGIFFile, WritesTheSameBytesAsItAlwaysHas) {
    // The encoder's output is fixed by its palette order and LZW; these digests were taken from
    // the straightforward encoder, so that a faster one must write exactly the same files.
    struct Case {
        const char* name;
        SMemoryDC image;
        bool transparent, interlaced, gif87a;
        const char* md5;
    };
    SMemoryDC noise(300, 211);
    std::mt19937 rng(3);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.SetPixel(x, y,
                           MakeColour(static_cast<std::uint8_t>(rng() & 0xC0), 9,
                                      static_cast<std::uint8_t>(rng() & 0x70)));
    SMemoryDC allColours(64, 64); // 4,096 colours, nearly all mapped to a neighbour
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            allColours.SetPixel(x, y, static_cast<Colour>(rng() & 0xFFFFFF));
    SMemoryDC lines(800, 600); // long strings, widest codes
    FillRect(lines, {0, 0, 800, 600}, MakeColour(90, 58, 34));
    // Starting at row 0, every 37th row gets a stripe 1, 2 or 3 rows high, following 1 + i % 3.
    // Its red is i cast to uint8, so it wraps from 256 on.
    for (int i = 0; i < 600; i += 37)
        FillRect(lines, {0, i, 800, 1 + i % 3}, MakeColour(static_cast<std::uint8_t>(i), 0, 0));
    const Case cases[] = {
        {"soft board 554", SoftBoard(554), false, true, false, "0528988606741d86ae504610eec33e0d"},
        {"soft board 200, rows in order", SoftBoard(200), true, false, false,
         "111e14f20c424565474e241ad30d0490"},
        {"noise of 32 colours", noise, false, true, false, "61ac813b0627bfd3df5d51924178725f"},
        {"300 colours by frequency", ColourfulPicture(300, 128), false, true, false,
         "91cb69298236cc0fde703e5588fe3abf"},
        {"4,096 colours", allColours, false, false, false, "05806a5941cd648a39ec3c4cce97ea56"},
        {"lines, GIF87a", lines, true, true, true, "c2595ad9d83d91bc0858d6468d3d85c7"},
        {"pattern 5 x 9", testing::PatternPicture(5, 9), false, true, false,
         "8411db0eeeb7c4ca36bb112699fa6433"},
        {"one pixel", testing::PatternPicture(1, 1), false, true, false,
         "19a9c12ecd0deec811490f4825b0d9bf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySink sink;
        SGIFFile gif(c.transparent, c.image.width(), c.image.height(), "Varnoth", "1");
        gif.SetInterlaced(c.interlaced);
        gif.SetGif87a(c.gif87a);
        ASSERT_TRUE(gif.Initialise(sink, c.image.View()));
        // Every case uses delay 5. Besides the digest, giflib must still accept the file, and on a
        // mismatch the size is printed with the failure.
        gif.WriteImage(5);
        gif.Terminate();
        EXPECT_EQ(MD5Hex(sink.bytes.data(), sink.bytes.size()), c.md5) << sink.bytes.size();
        EXPECT_TRUE(DecodeWithGiflib(sink.bytes).ok);
    }
}

// Twelve pixels hold two colours, 7 of one and 5 of the other. The palette is padded to 4 entries
// with white, and the more frequent colour comes first, so the top-left pixel, drawn in the rarer
// colour, gets index 1.
TEST(SGIFFile, TwoColoursGetAFourEntryPaletteMostFrequentFirst) {
    SMemoryDC image(6, 2);
    FillRect(image, {0, 0, 6, 2}, MakeColour(10, 20, 30));
    FillRect(image, {0, 0, 5, 1}, MakeColour(200, 100, 50)); // 5 of 12 pixels
    const std::string gif = EncodeGif(image);
    EXPECT_EQ(gif.substr(0, 6), "GIF89a");
    EXPECT_EQ(static_cast<std::uint8_t>(gif[10]), 0xF1) << "global table, 8 bits, 4 entries";
    const auto decoded = DecodeWithGiflib(gif);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.palette, (std::vector<Colour>{MakeColour(10, 20, 30),
                                                    MakeColour(200, 100, 50), 0xFFFFFF, 0xFFFFFF}));
    EXPECT_EQ(decoded.indices[0], 1);
    // Delay 20 comes from EncodeGif. Without transparency the decoder reports index -1, and the
    // comment text is built from the two strings given to the constructor.
    EXPECT_EQ(decoded.delay, 20);
    EXPECT_EQ(decoded.transparentIndex, -1);
    EXPECT_EQ(decoded.comment,
              "Image created using version 16.3 Portable of the Varnoth application");
    EXPECT_EQ(gif.back(), ';');
}

TEST(SGIFFile, ColoursFromPlace254OnTakeTheirNearestFrequentNeighbour) {
    const SMemoryDC image = ColourfulPicture(300, 128);
    const auto decoded = DecodeWithGiflib(EncodeGif(image));
    ASSERT_TRUE(decoded.ok);
    // The palette has 256 entries, yet the pixels use only the first 254, so entries 254 and 255
    // appear but are never drawn.
    ASSERT_EQ(decoded.paletteSize, 256);
    // The palette lists the colours by frequency (colour i of the picture is the i-th most
    // frequent); each colour from place 254 on is drawn as the nearest of places 0..253, the
    // more frequent winning ties.
    const auto distance = [](Colour a, Colour b) {
        const int dr = RedOf(a) - RedOf(b), dg = GreenOf(a) - GreenOf(b),
                  db = BlueOf(a) - BlueOf(b);
        return dr * dr + dg * dg + db * db;
    };
    std::map<Colour, Colour> drawnAs;
    for (int place = 0; place < 300; ++place) {
        const Colour c = ColourOf(place);
        if (place < 256) {
            EXPECT_EQ(decoded.palette[static_cast<std::size_t>(place)], c);
        }
        Colour nearest = c;
        if (place >= 254) {
            nearest = decoded.palette[0];
            // The scan uses a strict comparison, so on a tie the earlier, more frequent entry is
            // kept.
            for (int j = 1; j < 254; ++j)
                if (distance(c, decoded.palette[static_cast<std::size_t>(j)]) <
                    distance(c, nearest))
                    nearest = decoded.palette[static_cast<std::size_t>(j)];
        }
        drawnAs[c] = nearest;
    }
    int wrong = 0;
    for (std::size_t p = 0; p < decoded.indices.size(); ++p) {
        EXPECT_LT(decoded.indices[p], 254);
        const Colour original = image.PixelAt(static_cast<int>(p % 128), static_cast<int>(p / 128));
        wrong += decoded.rgb[p] != drawnAs.at(original);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(SGIFFile, TransparencyMarksTheMostFrequentColour) {
    SMemoryDC image = testing::PatternPicture(4, 4);
    // The top three rows, 12 of the 16 pixels, share one colour. That colour becomes entry 0, and
    // it must also be the transparent index.
    FillRect(image, {0, 0, 4, 3}, MakeColour(1, 2, 3));
    const auto decoded = DecodeWithGiflib(EncodeGif(image, /*transparent=*/true));
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.transparentIndex, 0);
    EXPECT_EQ(decoded.palette[0], MakeColour(1, 2, 3));
}

TEST(SGIFFile, Gif87aHasNoExtensions) {
    const SMemoryDC image = testing::PatternPicture(3, 3);
    MemorySink sink;
    SGIFFile gif(false, 3, 3, "Varnoth", "1");
    gif.SetGif87a(true);
    ASSERT_TRUE(gif.Initialise(sink, image.View()));
    gif.WriteImage(20);
    gif.Terminate();
    EXPECT_EQ(sink.bytes.substr(0, 6), "GIF87a");
    // Extension blocks begin with byte 0x21. The search covers the whole file, so the header,
    // palette and image data must not contain that byte either.
    EXPECT_EQ(sink.bytes.find('\x21'), std::string::npos);
    ExpectSamePixels(image, DecodeWithGiflib(sink.bytes));
}

TEST(SGIFFile, RefusesPixelsOfAnotherSize) {
    const SMemoryDC image = testing::PatternPicture(3, 3);
    MemorySink sink;
    // A header width that differs from the pixels' width is refused.
    SGIFFile wrongSize(false, 4, 3, "Varnoth", "1");
    EXPECT_FALSE(wrongSize.Initialise(sink, image.View()));
    // 70000 does not fit the format's 16-bit width field, so it is refused even when the view
    // matches. Neither refusal writes any bytes.
    SGIFFile tooWide(false, 70000, 1, "Varnoth", "1");
    EXPECT_FALSE(tooWide.Initialise(sink, {70000, 1, 210000, image.pixels()}));
    EXPECT_TRUE(sink.bytes.empty());
}

TEST(SGIFFile, ALongCommentGoesOnInFurtherSubBlocks) {
    const SMemoryDC image = testing::PatternPicture(2, 2);
    MemorySink sink;
    // A 300-character name makes the comment longer than one sub-block of at most 255 bytes.
    // giflib must join the pieces back into the full text.
    SGIFFile gif(false, 2, 2, std::string(300, 'x'), "1");
    ASSERT_TRUE(gif.Initialise(sink, image.View()));
    gif.WriteImage(0);
    gif.Terminate();
    const auto decoded = DecodeWithGiflib(sink.bytes);
    EXPECT_EQ(decoded.comment,
              "Image created using version 1 of the " + std::string(300, 'x') + " application");
}

} // namespace
} // namespace varnoth
