// Tests of the picture readers: they read what libpng, libjpeg, giflib, our own encoders and
// hand-made .bmp files hold, refuse damaged files with their message, and never read outside
// the file.
#include "support/bmp_reader.h"
#include "support/bmp_writer.h"
#include "support/gif_encoder.h"
#include "support/gif_reader.h"
#include "support/image_files.h"
#include "support/image_raster.h"
#include "support/jpeg_file.h"
#include "support/png_image.h"
#include "support/ui_services_recorder.h"
#include "tests/support/image_test_pictures.h"
#include "tests/support/picture_samples.h"
#include "tests/support/scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::Bytes;
using testing::PatternColour;
using testing::PatternPicture;

// Counts the pixels that differ between two pictures, or gives -1 when the sizes differ, so that a
// check against 0 fails on size as well.
int DifferentPixels(const SMemoryDC& a, const SMemoryDC& b) {
    if (a.width() != b.width() || a.height() != b.height())
        return -1;
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            different += a.PixelAt(x, y) != b.PixelAt(x, y);
    return different;
}

// Encodes a picture into memory with our GIF encoder, calling Initialise, WriteImage and Terminate
// in that order. The 20 given to WriteImage comes back as the frame delay. A failing Initialise is
// recorded without stopping the test, and the caller gets whatever bytes were written.
Bytes OurGif(const SMemoryDC& image, bool interlaced = true) {
    MemorySink sink;
    SGIFFile gif(false, image.width(), image.height(), "Varnoth", "1");
    gif.SetInterlaced(interlaced);
    EXPECT_TRUE(gif.Initialise(sink, image.View()));
    gif.WriteImage(20);
    gif.Terminate();
    return testing::ToBytes(sink.bytes);
}

// ---- BMP ----

TEST(SBGDib, ReadsWhatOurWriterWrote) {
    // A round trip through WriteBmp: the reader must give back every pixel and raise no message
    // box.
    const SMemoryDC image = PatternPicture(5, 3);
    MemorySink sink;
    WriteBmp(image, sink);
    UiServicesRecorder ui;
    SBGDib dib(ui, testing::ToBytes(sink.bytes), "board.bmp");
    ASSERT_NE(dib.memoryDC(), nullptr);
    EXPECT_EQ(DifferentPixels(*dib.memoryDC(), image), 0);
    EXPECT_EQ(dib.colourCount(), 0) << "24 bits with colours-used 0: no table";
    EXPECT_TRUE(ui.boxes.empty());
}

// The body is stored bottom-up unless the height is negative, with rows padded to 4 bytes. For 3 x
// 2 at 8 bits, the first stored row {0, 1, 0} is the bottom, so the top row {1, 1, 0} reads blue,
// blue, red. At 1 bit, 0xA0 0x80 are the bits 1010 0000 1, most significant first. At 4 bits, 0x10
// 0x10 give the indices 1, 0, 1, high nibble first.
TEST(SBGDib, ReadsEachDepthAndRowOrder) {
    const Colour red = MakeColour(255, 0, 0), blue = MakeColour(0, 0, 255);
    struct Case {
        const char* name;
        Bytes file;
        int colours;
        std::vector<Colour> firstRow; // top row, left to right
    };
    // At 16 bits the little-endian words 0x7C00 and 0x001F fill the five red bits and the five
    // blue bits. At 24 and 32 bits the bytes run blue, green, red, so {0, 0, 255} is red and {255,
    // 0, 0, 0} is blue. Index 7 lies past a 2-entry table and reads 0.
    const Case cases[] = {
        {"8 bits, colours-used 0 gives 256 entries",
         testing::BmpByHand(3, 2, 8, 0, {red, blue}, 256, {0, 1, 0, 0, 1, 1, 0, 0}),
         256,
         {blue, blue, red}},
        {"8 bits, an index past the table reads black",
         testing::BmpByHand(2, 1, 8, 2, {red, blue}, 2, {1, 7, 0, 0}),
         2,
         {blue, 0}},
        {"1 bit",
         testing::BmpByHand(9, 1, 1, 0, {red, blue}, 2, {0xA0, 0x80, 0, 0}),
         2,
         {blue, red, blue, red, red, red, red, red, blue}},
        {"4 bits",
         testing::BmpByHand(3, 1, 4, 0, {red, blue}, 16, {0x10, 0x10, 0, 0}),
         16,
         {blue, red, blue}},
        {"16 bits 5-5-5",
         testing::BmpByHand(2, 1, 16, 0, {}, 0, {0x00, 0x7C, 0x1F, 0x00}),
         0,
         {red, blue}},
        {"32 bits", testing::BmpByHand(1, 1, 32, 0, {}, 0, {255, 0, 0, 0}), 0, {blue}},
        {"24 bits stored top-down (negative height)",
         testing::BmpByHand(1, -2, 24, 0, {}, 0, {0, 0, 255, 0, 255, 0, 0, 0}),
         0,
         {red}},
    };
    // Each case gets its own recorder. Only the top row is sampled, which checks the row order as
    // well as the depth.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiServicesRecorder ui;
        SBGDib dib(ui, c.file, "x.bmp");
        ASSERT_NE(dib.memoryDC(), nullptr);
        EXPECT_EQ(dib.colourCount(), c.colours);
        for (std::size_t x = 0; x < c.firstRow.size(); ++x)
            EXPECT_EQ(dib.memoryDC()->PixelAt(static_cast<int>(x), 0), c.firstRow[x]) << x;
    }
}

TEST(SBGDib, RefusesDamagedHeadersWithTheirMessage) {
    // A valid 2 x 2, 24-bit file, with each row of 6 bytes padded to 8 and 16 bytes of body; each
    // case below damages one byte of it.
    const Bytes good = testing::BmpByHand(2, 2, 24, 0, {}, 0, Bytes(16, 7));
    const auto changed = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    Bytes beyond = good; // colours-used puts the bits past the body
    // Offset 46 is colours-used, and 16 entries of 4 bytes need 64 bytes where the body has 16.
    beyond[46] = 0x10;
    struct Case {
        const char* name;
        Bytes file;
        std::string message;
    };
    // The damaged offsets are these. Byte 1 is the M of BM. Byte 4 is the third byte of the file
    // size, adding 65536. Bytes 14 and 15 are in the info header size, making it 12 or 296. Byte
    // 18 is the low byte of the width, making it 0, and byte 21 its top byte, making it enormous.
    // Byte 22 is the low byte of the height, making 9 rows. Byte 30 is the compression.
    const Case cases[] = {
        {"shorter than the file header", Bytes(good.begin(), good.begin() + 13),
         "ReadDibFile: 'x.bmp': incorrect size of BITMAPFILEHEADER structure"},
        {"no BM", changed(1, 'A'), "ReadDibFile: file 'x.bmp' is not recognised as a BM* file"},
        {"file size past the end", changed(4, 1),
         "ReadDibFile: 'x.bmp': incorrect number of bit bytes"},
        {"file size below the header", Bytes{'B', 'M', 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "ReadDibFile: 'x.bmp': incorrect number of bit bytes"},
        {"core header", changed(14, 12), "ReadDibFile: 'x.bmp': incorrect size of info header"},
        {"header larger than the body", changed(15, 1),
         "ReadDibFile: 'x.bmp': incorrect size of info header"},
        {"compressed", changed(30, 1), "ConvertToMemoryDC: No handle to bitmap"},
        {"zero width", changed(18, 0), "ConvertToMemoryDC: No handle to bitmap"},
        {"rows past the body", changed(22, 9), "ConvertToMemoryDC: No handle to bitmap"},
        {"colour table past the body", beyond, "ConvertToMemoryDC: No handle to bitmap"},
        {"too many pixels", changed(21, 0x7F),
         "ConvertToMemoryDC: Cannot create MemoryDC\nUnable to Create DDB"},
    };
    // Every damaged file leaves no picture and exactly one box with its message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiServicesRecorder ui;
        SBGDib dib(ui, c.file, "x.bmp");
        EXPECT_EQ(dib.memoryDC(), nullptr);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, c.message);
    }
}

// ---- GIF ----

TEST(SBGGIF, ReadsWhatOurEncoderWrote) {
    SMemoryDC flat(800, 800); // one colour: LZW strings of thousands of pixels
    FillRect(flat, {0, 0, 800, 800}, MakeColour(181, 136, 99));
    const SMemoryDC pictures[] = {PatternPicture(5, 9), PatternPicture(15, 13), flat};
    // Each picture is read back both interlaced and not, pixel for pixel, and a single image must
    // not count as animated.
    for (const SMemoryDC& image : pictures) {
        for (bool interlaced : {true, false}) {
            SCOPED_TRACE(::testing::Message() << image.width() << " x " << image.height()
                                              << (interlaced ? " interlaced" : ""));
            UiServicesRecorder ui;
            SBGGIF gif;
            int width = 0, height = 0;
            ASSERT_TRUE(gif.Load(ui, OurGif(image, interlaced), "x.gif", width, height));
            EXPECT_EQ(width, image.width());
            EXPECT_EQ(height, image.height());
            ASSERT_EQ(gif.images().size(), 1u);
            EXPECT_EQ(gif.images()[0].delay, 20);
            EXPECT_EQ(DifferentPixels(*gif.GetImageBitmap(0), image), 0);
            EXPECT_TRUE(ui.boxes.empty());
            EXPECT_FALSE(gif.IsAnimated());
        }
    }
}

TEST(SBGGIF, ComposesTheFramesOfAnAnimation) {
    const Colour red = MakeColour(255, 0, 0), green = MakeColour(0, 255, 0),
                 blue = MakeColour(0, 0, 255), white = 0xFFFFFF;
    const std::vector<Colour> palette = {white, red, green, blue};
    // All 16 pixels of frame one use index 1, which is red.
    testing::GifFrame first = testing::Frame(0, 0, 4, 4, std::vector<std::uint8_t>(16, 1));
    first.delay = 10;
    // The second frame paints 2 x 2 pixels at (1, 1), its index 3 transparent.
    testing::GifFrame second = testing::Frame(1, 1, 2, 2, {2, 3, 3, 2});
    // Index 3 is blue in the global table but transparent in this frame, so (2, 1) shows frame
    // one's red while index 2 puts green at (1, 1).
    second.transparentIndex = 3;
    // The third has its own palette and lies partly past the screen.
    testing::GifFrame third = testing::Frame(3, 3, 3, 3, std::vector<std::uint8_t>(9, 0));
    // Index 0 of the local palette is blue, so (3, 3), the one pixel of this frame on screen, is
    // blue. (2, 2) lies outside the frame and keeps frame two's green.
    third.localPalette = {blue, white};
    third.interlaced = true;
    // The last argument, true, adds the looping extension that makes the file count as an
    // animation.
    const Bytes file = testing::GifWithGiflib(4, 4, palette, {first, second, third}, true);

    UiServicesRecorder ui;
    SBGGIF gif;
    int width = 0, height = 0;
    ASSERT_TRUE(gif.Load(ui, file, "anim.gif", width, height));
    ASSERT_EQ(gif.images().size(), 3u);
    EXPECT_TRUE(gif.IsAnimated());
    EXPECT_EQ(gif.images()[0].delay, 10);
    const SMemoryDC& f2 = *gif.GetImageBitmap(1);
    EXPECT_EQ(f2.PixelAt(1, 1), green);
    EXPECT_EQ(f2.PixelAt(2, 1), red) << "transparent pixel shows the first frame";
    EXPECT_EQ(f2.PixelAt(0, 0), red) << "outside the image the canvas stays";
    const SMemoryDC& f3 = *gif.GetImageBitmap(2);
    EXPECT_EQ(f3.PixelAt(3, 3), blue);
    EXPECT_EQ(f3.PixelAt(2, 2), green);
    // Only frames 0 to 2 exist, so index 3 gives nullptr.
    EXPECT_EQ(gif.GetImageBitmap(3), nullptr);
    EXPECT_TRUE(ui.boxes.empty());

    // Flipping upside down moves frame three's blue from (3, 3) to (3, 0), and mirroring then
    // moves it to (0, 0).
    gif.FlipImagesVertically();
    EXPECT_EQ(gif.GetImageBitmap(2)->PixelAt(3, 0), blue);
    gif.FlipImagesHorizontally();
    EXPECT_EQ(gif.GetImageBitmap(2)->PixelAt(0, 0), blue);

    // Without the looping extension it is no animation.
    SBGGIF still;
    ASSERT_TRUE(still.Load(ui, testing::GifWithGiflib(4, 4, palette, {first, second}), "s.gif",
                           width, height));
    EXPECT_FALSE(still.IsAnimated());
}

TEST(SBGGIF, WithoutAGlobalTableThePaletteIsAGreyRamp) {
    // Our file of a two-colour picture with its 4-entry global table taken out: indices 0 and
    // 1 then mean grey levels 0 and 1.
    SMemoryDC image(3, 1);
    FillRect(image, {0, 0, 3, 1}, MakeColour(200, 0, 0));
    image.SetPixel(2, 0, MakeColour(0, 0, 200));
    Bytes file = OurGif(image);
    // Byte 10 is the screen's packed field. 0xF1 sets the global-table flag with size bits 1,
    // giving a table of 2^(1+1) = 4 entries, 12 bytes. 0x71 clears the flag, and the next line
    // removes the 12 table bytes that follow the 13-byte header.
    ASSERT_EQ(file[10], 0xF1);
    file[10] = 0x71;
    file.erase(file.begin() + 13, file.begin() + 13 + 12);
    SBGGIF gif;
    UiServicesRecorder ui;
    int width = 0, height = 0;
    ASSERT_TRUE(gif.Load(ui, file, "g.gif", width, height));
    ASSERT_EQ(gif.images().size(), 1u);
    EXPECT_EQ(gif.GetImageBitmap(0)->PixelAt(0, 0), MakeColour(0, 0, 0));
    EXPECT_EQ(gif.GetImageBitmap(0)->PixelAt(2, 0), MakeColour(1, 1, 1));
    Colour transparent = 0;
    EXPECT_FALSE(gif.GetTransparentColour(transparent));
}

TEST(SBGGIF, DamagedFilesStopWithTheirMessage) {
    const SMemoryDC image = PatternPicture(4, 4);
    const Bytes good = OurGif(image, false);
    // Offsets in our file: screen 6-12, palette 13-60 (16 entries), control 61-68, image
    // descriptor 69-78, code size 79, first data block length at 80.
    ASSERT_EQ(good[69], 0x2C);
    // The first data block must hold more than 4 bytes so that a file cut at 84 ends inside it:
    // the block starts at 81, so only 3 of its bytes remain.
    ASSERT_GT(good[80], 4);
    const auto changed = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    struct Case {
        const char* name;
        Bytes file;
        bool loads;
        std::size_t images;
        std::string message;
    };
    // A bad signature, a cut screen descriptor or a zero-wide screen makes Load fail. Damage
    // inside the image data lets Load succeed, but with no image and a box instead.
    const Case cases[] = {
        {"no GIF", changed(0, 'g'), false, 0, "'x.gif'\n\nIs not a GIF file"},
        {"screen descriptor cut off", Bytes(good.begin(), good.begin() + 10), false, 0,
         "'x.gif'\n\nRead error"},
        {"zero width screen", changed(6, 0), false, 0, "'x.gif'\n\nRead error"},
        {"code size above 8", changed(79, 9), true, 0, "'x.gif'\n\nCorrupt GIF file ( OutCount )"},
        {"data cut off", Bytes(good.begin(), good.begin() + 84), true, 0, "'x.gif'\n\nRead error"},
        {"a data block longer than the file", changed(80, 0xFF), true, 0, "'x.gif'\n\nRead error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiServicesRecorder ui;
        SBGGIF gif;
        int width = 0, height = 0;
        EXPECT_EQ(gif.Load(ui, c.file, "x.gif", width, height), c.loads);
        EXPECT_EQ(gif.images().size(), c.images);
        // No case here has an empty message. The guard lets a case check only the return value and
        // the image count.
        if (c.message.empty())
            continue;
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_EQ(ui.boxes[0].text, c.message);
    }
}

TEST(SBGGIF, CodesBeyondTheTableAreRefused) {
    // Screen 2 x 1, 2-entry palette, image 2 x 1, code size 2: clear (4), then code 7, which
    // no string has yet.
    const Bytes file = {'G', 'I', 'F',  '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0, 0,    0, 255,
                        255, 255, 0x2C, 0,   0,   0,   0, 2, 0, 1, 0,    0, 2, 1, 0x3C, 0, 0x3B};
    UiServicesRecorder ui;
    SBGGIF gif;
    int width = 0, height = 0;
    // The header is sound, so Load returns true. The image is dropped, and its box is captioned
    // DoImage_2.
    EXPECT_TRUE(gif.Load(ui, file, "x.gif", width, height));
    EXPECT_TRUE(gif.images().empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "'x.gif'\n\nCorrupt GIF file ( OutCount )");
    EXPECT_EQ(ui.boxes[0].caption, "DoImage_2");
}

TEST(SBGGIF, EveryTruncationEndsCleanly) {
    const Colour palette[] = {0, 0xFFFFFF};
    testing::GifFrame frame = testing::Frame(0, 0, 3, 3, {0, 1, 0, 1, 0, 1, 0, 1, 0});
    frame.transparentIndex = 1;
    // Our interlaced still image, and a giflib animation with a transparent index and the looping
    // extension, so the cuts fall both in image data and in extension blocks.
    const Bytes files[] = {
        OurGif(PatternPicture(7, 6)),
        testing::GifWithGiflib(3, 3, {palette[0], palette[1]}, {frame, frame}, true)};
    // Tries every prefix of each file, from empty to one byte short. Nothing is asserted, so the
    // test checks only that each Load returns.
    for (const Bytes& file : files) {
        for (std::size_t size = 0; size < file.size(); ++size) {
            SCOPED_TRACE(size);
            UiServicesRecorder ui;
            SBGGIF gif;
            int width = 0, height = 0;
            gif.Load(ui, std::span(file).first(size), "x.gif", width, height);
        }
    }
}

// ---- PNG ----

TEST(PngImage, ReadsWhatLibpngWrote) {
    const std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 128, 0, 255, 0, 255};
    const std::vector<std::uint8_t> grey = {0, 99, 255};
    struct Case {
        const char* name;
        Bytes file;
        int width, height;
        std::vector<std::uint8_t> pixels; // blue, green, red, fourth
    };
    // Pixels come back as 4 bytes each in blue, green, red order. The fourth byte is the alpha
    // when the file has one and 0 otherwise, so (10, 20, 30) becomes 30, 20, 10, 0. The 16-bit
    // file holds the same samples and must give the same bytes.
    const Case cases[] = {
        {"RGB",
         testing::PngWithLibpng(2, 2, PNG_FORMAT_RGB, rgb),
         2,
         2,
         {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 30, 20, 10, 0}},
        {"RGB, 16-bit samples",
         testing::PngWithLibpng(2, 2, PNG_FORMAT_RGB, rgb, true),
         2,
         2,
         {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 30, 20, 10, 0}},
        {"RGB with alpha",
         testing::PngWithLibpng(2, 1, PNG_FORMAT_RGBA, rgba),
         2,
         1,
         {0, 0, 255, 128, 0, 255, 0, 255}},
        {"grey",
         testing::PngWithLibpng(3, 1, PNG_FORMAT_GRAY, grey),
         3,
         1,
         {0, 0, 0, 0, 99, 99, 99, 0, 255, 255, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngImage png;
        ASSERT_TRUE(png.Load(c.file));
        EXPECT_TRUE(png.loaded());
        EXPECT_EQ(png.width(), c.width);
        EXPECT_EQ(png.height(), c.height);
        EXPECT_EQ(png.pixels(), c.pixels);
        // ToMemoryDC's top-left pixel is rebuilt from the first pixel's red, green and blue bytes.
        EXPECT_EQ(png.ToMemoryDC()->PixelAt(0, 0),
                  MakeColour(c.pixels[2], c.pixels[1], c.pixels[0]));
    }
}

TEST(PngImage, RefusesWhatIsNoWholePng) {
    Bytes good = testing::PngWithLibpng(2, 2, PNG_FORMAT_GRAY, {1, 2, 3, 4});
    Bytes signature = good;
    // Byte 1 lies inside the PNG signature.
    signature[1] = 'Q';
    PngImage png;
    EXPECT_FALSE(png.Load(signature));
    EXPECT_FALSE(png.loaded());
    // Every strict prefix, the empty one too, is refused, so a file is read only when it is whole.
    for (std::size_t size = 0; size < good.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(png.Load(std::span(good).first(size)));
    }
}

// ---- JPEG ----

TEST(JpegFile, ReadsWhatLibjpegWrote) {
    // Flat 16 x 16 blocks (the colour is sampled at half resolution) come back within a step
    // or two of their colour.
    SMemoryDC image(32, 16);
    // The two blocks meet at column 16. Pixel 0 is sampled in the first block and pixel 24 in the
    // second, each within 3 per channel.
    FillRect(image, {0, 0, 16, 16}, MakeColour(200, 30, 60));
    FillRect(image, {16, 0, 16, 16}, MakeColour(20, 220, 90));
    testing::ScratchFolder folder;
    UiServicesRecorder ui;
    ASSERT_TRUE(SaveAsJPEG(ui, image, folder / "x.jpg", /*colour=*/true, 95));
    int width = 0, height = 0;
    ASSERT_TRUE(JpegFile::ReadSize(folder / "x.jpg", width, height));
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 16);
    const auto rgb = JpegFile::ReadRGB(ui, folder / "x.jpg", width, height);
    ASSERT_TRUE(rgb);
    // ReadRGB gives 3 bytes a pixel, red first, with no row padding: 32 x 16 x 3 bytes.
    ASSERT_EQ(rgb->size(), 32u * 16u * 3u);
    const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
    EXPECT_TRUE(near((*rgb)[0], 200) && near((*rgb)[1], 30) && near((*rgb)[2], 60));
    EXPECT_TRUE(near((*rgb)[24 * 3], 20) && near((*rgb)[24 * 3 + 1], 220));

    // A grey picture comes back with three equal bytes a pixel.
    ASSERT_TRUE(SaveAsJPEG(ui, image, folder / "grey.jpg", /*colour=*/false, 95));
    const auto grey = JpegFile::ReadRGB(ui, folder / "grey.jpg", width, height);
    ASSERT_TRUE(grey);
    EXPECT_EQ((*grey)[0], (*grey)[1]);
    EXPECT_EQ((*grey)[1], (*grey)[2]);
    // Grey comes from the weights 0.299, 0.587 and 0.114: 200 x 0.299 + 30 x 0.587 + 60 x 0.114 =
    // 84.25, cut to 84.
    EXPECT_TRUE(near((*grey)[0], static_cast<int>(200 * 0.299 + 30 * 0.587 + 60 * 0.114)));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST(JpegFile, FailuresShowTheirMessages) {
    testing::ScratchFolder folder;
    UiServicesRecorder ui;
    int width = 0, height = 0;
    // A missing file gives one box naming the path.
    EXPECT_FALSE(JpegFile::ReadRGB(ui, folder / "none.jpg", width, height));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "JPEG :\nCan't open " + (folder / "none.jpg").string() + "\n");

    ui.boxes.clear();
    const Bytes notJpeg = {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'};
    // Bytes that are no JPEG give two boxes: the library's fatal error first, then the setjmp
    // message naming the file.
    EXPECT_FALSE(JpegFile::ReadRGB(ui, notJpeg, "bad.jpg", width, height));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].caption, "JPEG Fatal Error");
    EXPECT_EQ(ui.boxes[1].text, "JPEG :\nsetjmp error.\n\nbad.jpg\n");

    ui.boxes.clear();
    // The missing folder makes writing fail, and the second of the two boxes says Write Error.
    EXPECT_FALSE(SaveAsJPEG(ui, PatternPicture(2, 2), folder / "no" / "x.jpg", true, 90));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, "Write Error");
}

TEST(JpegFile, EveryTruncationEndsCleanly) {
    const SMemoryDC image = PatternPicture(9, 9);
    std::vector<std::uint8_t> rgb(9 * 9 * 3, 77);
    // A flat grey 9 x 9 picture encoded at quality 50. Every seventh prefix of it is read with
    // nothing asserted, so only each ReadRGB returning is checked.
    const auto file = JpegFile::EncodeRGB(rgb, 9, 9, true, 50);
    ASSERT_TRUE(file);
    const Bytes bytes = testing::ToBytes(*file);
    for (std::size_t size = 0; size < bytes.size(); size += 7) {
        SCOPED_TRACE(size);
        UiServicesRecorder ui;
        int width = 0, height = 0;
        JpegFile::ReadRGB(ui, std::span(bytes).first(size), "x.jpg", width, height);
    }
}

TEST(JpegFile, BufferConversions) {
    std::size_t stride = 0;
    const std::vector<std::uint8_t> packed = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                              11, 12, 13, 14, 15, 21, 22, 23, 24, 25,
                                              26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
    // 5 pixels of 3 bytes make 15 bytes, padded to a stride of 16, so byte 16 opens the second row
    // with 21.
    const auto padded = JpegFile::PadRows(packed, 5, 2, stride);
    ASSERT_TRUE(padded);
    EXPECT_EQ(stride, 16u);
    EXPECT_EQ((*padded)[16], 21);
    EXPECT_EQ(JpegFile::UnpadRows(*padded, 5, stride, 2), packed);
    // Three rows of 15 bytes need 45, and packed holds 30.
    EXPECT_FALSE(JpegFile::PadRows(packed, 5, 3, stride)) << "buffer too small";

    std::vector<std::uint8_t> rows = {1, 1, 2, 2, 3, 3};
    // Three 2-byte rows come back in reverse order.
    ASSERT_TRUE(JpegFile::FlipRows(rows, 2, 3));
    EXPECT_EQ(rows, (std::vector<std::uint8_t>{3, 3, 2, 2, 1, 1}));
    std::vector<std::uint8_t> pixel = {100, 50, 10};
    ASSERT_TRUE(JpegFile::SwapRedBlue(pixel, 1, 1));
    EXPECT_EQ(pixel, (std::vector<std::uint8_t>{10, 50, 100}));
    ASSERT_TRUE(JpegFile::ToGrey(pixel, 1, 1));
    // 10 x 0.299 + 50 x 0.587 + 100 x 0.114 = 43.74, cut to 43 for all three bytes.
    const auto g = static_cast<std::uint8_t>(10 * 0.299 + 50 * 0.587 + 100 * 0.114);
    EXPECT_EQ(pixel, (std::vector<std::uint8_t>{g, g, g}));
    // Two pixels would need 6 bytes, but the buffer has 3.
    EXPECT_FALSE(JpegFile::ToGrey(pixel, 2, 1));
}

// ---- Choosing the reader ----

TEST(ReadImageFile, ChoosesTheReaderByTheFirstBytes) {
    testing::ScratchFolder folder;
    const SMemoryDC image = PatternPicture(4, 3);
    // The ofstream is a temporary that closes at the end of the statement, so the bytes are on
    // disk before the path is returned and read.
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    };
    MemorySink bmp;
    WriteBmp(image, bmp);
    const Bytes gif = OurGif(image);
    // The pattern as packed red, green, blue rows, so the PNG and the JPEG hold the same picture
    // as the BMP and the GIF.
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            for (std::uint8_t v : {RedOf(PatternColour(x, y)), GreenOf(PatternColour(x, y)),
                                   BlueOf(PatternColour(x, y))})
                rgb.push_back(v);
    const Bytes png = testing::PngWithLibpng(4, 3, PNG_FORMAT_RGB, rgb);
    UiServicesRecorder ui;
    for (const auto& path :
         {write("a.bmp", bmp.bytes), write("a.gif", std::string(gif.begin(), gif.end())),
          write("a.png", std::string(png.begin(), png.end()))}) {
        SCOPED_TRACE(path.string());
        const auto read = ReadImageFile(ui, path);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(DifferentPixels(*read, image), 0);
    }
    // JPEG is lossy, so only the size is checked.
    const auto jpeg = ReadImageFile(ui, write("a.jpg", *JpegFile::EncodeRGB(rgb, 4, 3, true, 90)));
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->width(), 4);
    EXPECT_TRUE(ui.boxes.empty());
    // A file holding only the three bytes GIF gives nullptr.
    EXPECT_EQ(ReadImageFile(ui, write("short", "GIF")), nullptr);
    // LoadImageFile is given the format, kImageJpeg32, rather than reading it from the first
    // bytes.
    EXPECT_EQ(LoadImageFile(ui, kImageJpeg32, folder / "a.jpg")->height(), 3);
}

} // namespace
} // namespace varnoth
