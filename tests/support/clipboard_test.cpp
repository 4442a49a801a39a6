// Tests of the clipboard hand-over below the windows: pictures cut from a larger picture, whole
// off-screen pictures with their message, and text with its exact length.
#include "support/clipboard.h"
#include "support/clipboard_recorder.h"
#include "support/ui_services_recorder.h"
#include "tests/support/image_test_pictures.h"

#include <gtest/gtest.h>
#include <vector>

namespace varnoth {
namespace {

TEST(ClipboardImage, IsWholeOnlyWhenEveryRowIsThere) {
    const std::vector<std::uint8_t> bytes(4 * 2 + 6); // two rows of stride 8, the last unpadded
    struct Case {
        int width, height;
        std::size_t stride, size;
        bool whole;
    };
    // A picture is whole when its width and height are positive, its stride covers three bytes a
    // pixel, and its size holds every row but the last at full stride plus the last row's pixels.
    // So 2 x 2 at stride 8 needs 8 + 6 = 14 bytes: 13 falls short, and stride 5 is under 2 x 3 =
    // 6.
    const Case cases[] = {
        {2, 2, 8, 14, true},  {2, 2, 8, 13, false},  {2, 2, 5, 14, false}, {0, 2, 8, 14, false},
        {2, 0, 8, 14, false}, {2, -1, 8, 14, false}, {3, 1, 9, 9, true},   {3, 1, 9, 8, false},
    };
    const std::vector<std::uint8_t> storage(64);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.width << "x" << c.height << " stride " << c.stride << " size " << c.size);
        // The span covers only the first size bytes of the 64-byte storage, so the declared size
        // alone decides the result.
        const ClipboardImage image{c.width, c.height, c.stride, {storage.data(), c.size}};
        EXPECT_EQ(image.IsWhole(), c.whole);
    }
}

TEST(CopyBitmapToClipboard, CopiesTheRectangleCutToThePicture) {
    // 3 x 2 pixels, stride 12; pixel (x, y) holds bytes 10y+x, 100+10y+x, 200+10y+x.
    std::vector<std::uint8_t> bytes(24, 0xEE);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 3; ++c)
                bytes[static_cast<std::size_t>(y * 12 + x * 3 + c)] =
                    static_cast<std::uint8_t>(100 * c + 10 * y + x);
    const ClipboardImage picture{3, 2, 12, bytes};
    ClipboardRecorder clipboard;
    // The rectangle is given as x, y, width and height and is cut to the picture. Here 1..6 across
    // becomes 1..3, which is width 2, and 1..6 down becomes 1..2, which is height 1. The padding
    // bytes (0xEE) of the stride-12 rows never appear.
    ASSERT_TRUE(CopyBitmapToClipboard(clipboard, picture, 1, 1, 5, 5));
    EXPECT_EQ(clipboard.width, 2);
    EXPECT_EQ(clipboard.height, 1);
    // The copied pixels come out packed, with no padding between rows.
    EXPECT_EQ(clipboard.pixels, (std::vector<std::uint8_t>{11, 111, 211, 12, 112, 212}));

    // x = -1 with width 2 is cut to column 0 alone, which is width 1 over both rows. The recorder
    // is reused, and each call replaces what it held.
    ASSERT_TRUE(CopyBitmapToClipboard(clipboard, picture, -1, 0, 2, 2));
    EXPECT_EQ(clipboard.width, 1);
    EXPECT_EQ(clipboard.pixels, (std::vector<std::uint8_t>{0, 100, 200, 10, 110, 210}));

    ClipboardRecorder untouched;
    // A rectangle starting at the picture's right edge, or with zero width, copies nothing and
    // leaves the clipboard untouched.
    EXPECT_FALSE(CopyBitmapToClipboard(untouched, picture, 3, 0, 2, 2));
    EXPECT_FALSE(CopyBitmapToClipboard(untouched, picture, 0, 0, 0, 2));
    EXPECT_EQ(untouched.kind, ClipboardRecorder::Kind::None);
}

TEST(CopyTextToClipboard, TakesExactlyTheGivenBytes) {
    ClipboardRecorder clipboard;
    const char text[] = "1. e4\0 e5";
    // A length of 8 takes the embedded NUL and stops before the final '5'. The text is not cut at
    // the NUL.
    ASSERT_TRUE(CopyTextToClipboard(clipboard, text, 8));
    EXPECT_EQ(clipboard.text, std::string("1. e4\0 e", 8));
}

// A clipboard that another program holds.
class BusyClipboard final : public Clipboard {
  public:
    // Each setter reports failure, so every hand-over to this clipboard fails.
    bool SetText(std::string_view) override { return false; }
    bool SetBitmap(const ClipboardImage&) override { return false; }
    bool SetRichText(std::string_view, std::string_view) override { return false; }
};

TEST(ToClipboard, PlacesTheWholePictureAndSaysSoOnlyWhenItWasPlaced) {
    const SMemoryDC picture = testing::PatternPicture(5, 3);
    UiServicesRecorder ui;
    ClipboardRecorder clipboard;
    ASSERT_TRUE(ToClipboard(ui, clipboard, picture));
    ASSERT_EQ(clipboard.kind, ClipboardRecorder::Kind::Bitmap);
    EXPECT_EQ(clipboard.width, 5);
    EXPECT_EQ(clipboard.height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const std::uint8_t* p = &clipboard.pixels[static_cast<std::size_t>((y * 5 + x) * 3)];
            // Each copied pixel is three bytes, and they are read in reverse order to rebuild the
            // pattern colour.
            EXPECT_EQ(MakeColour(p[2], p[1], p[0]), testing::PatternColour(x, y));
        }
    // A successful copy shows exactly one message box.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Copied to clipboard");
    EXPECT_EQ(ui.boxes[0].caption, "SMemoryDC::ToClipboard()");

    BusyClipboard busy;
    EXPECT_FALSE(ToClipboard(ui, busy, picture));
    ClipboardRecorder untouched;
    EXPECT_FALSE(ToClipboard(ui, untouched, SMemoryDC(0, 0)));
    EXPECT_EQ(untouched.kind, ClipboardRecorder::Kind::None);
    // The busy clipboard and the empty picture each add one failure box, for three in all. The
    // empty picture never reaches the clipboard.
    ASSERT_EQ(ui.boxes.size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(ui.boxes[i].text, "Unable to copy the picture to the clipboard");
        EXPECT_EQ(ui.boxes[i].caption, "SMemoryDC::ToClipboard()");
    }
}

} // namespace
} // namespace varnoth
