// Round trips through the system clipboard of the display: text, a picture and rich text.
#include "support/ui/wx_clipboard.h"
#include "support/ui_services_recorder.h"
#include "tests/support/image_test_pictures.h"

#include <gtest/gtest.h>
#include <vector>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>

namespace varnoth {
namespace {

// The clipboard's content in format, read back as another program would.
std::string ReadCustom(const char* format) {
    wxClipboardLocker locker;
    wxCustomDataObject data{wxDataFormat(format)};
    if (!locker || !wxTheClipboard->IsSupported(data.GetFormat()) || !wxTheClipboard->GetData(data))
        return "<none>";
    // The bytes are copied with their size, so content holding zero bytes or lacking a terminator
    // comes back whole.
    return std::string(static_cast<const char*>(data.GetData()), data.GetSize());
}

std::string ReadText() {
    wxClipboardLocker locker;
    wxTextDataObject data;
    if (!locker || !wxTheClipboard->GetData(data))
        return "<none>";
    // Converting to UTF-8 lets the tests compare against byte literals.
    return data.GetText().utf8_string();
}

TEST(WxClipboard, TextIsOfferedAsUtf8) {
    WxClipboard clipboard;
    // Valid UTF-8, including the CR LF line break, must come back byte for byte.
    ASSERT_TRUE(clipboard.SetText("1. e4 e5\r\n{caf\xC3\xA9}"));
    EXPECT_EQ(ReadText(), "1. e4 e5\r\n{caf\xC3\xA9}");
    // Game text that is not UTF-8 is read as Windows-1252.
    ASSERT_TRUE(clipboard.SetText("{Bront\xEB} \x93x\x94"));
    // The expected string is the same text in UTF-8, so each input byte above 0x7F comes back as a
    // multi-byte sequence.
    EXPECT_EQ(ReadText(), "{Bront\xC3\xAB} \xE2\x80\x9Cx\xE2\x80\x9D");
}

TEST(WxClipboard, BitmapKeepsEveryPixel) {
    // 3 x 2 pixels, stride 12 with padding, blue-green-red.
    std::vector<std::uint8_t> bytes(24, 0x77);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Pixel (x, y) starts at y * 12 + x * 3; for example, (2, 1) is at 12 + 6 = 18, using
            // bytes 18 to 20.
            std::uint8_t* p = &bytes[static_cast<std::size_t>(y * 12 + x * 3)];
            p[0] = static_cast<std::uint8_t>(10 + x);      // blue
            p[1] = static_cast<std::uint8_t>(50 + y);      // green
            // Each channel varies differently with x and y, so swapped channels or transposed
            // pixels fail; (2, 1) has red 203.
            p[2] = static_cast<std::uint8_t>(200 + x + y); // red
        }
    WxClipboard clipboard;
    ASSERT_TRUE(clipboard.SetBitmap({3, 2, 12, bytes}));
    // Ten bytes cannot hold a 3 x 2 picture with stride 12, so this call is refused, and the
    // checks below show the clipboard still holds the first picture.
    EXPECT_FALSE(clipboard.SetBitmap({3, 2, 12, {bytes.data(), 10}}));

    wxClipboardLocker locker;
    ASSERT_FALSE(!locker);
    wxBitmapDataObject data;
    ASSERT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    // Converted to an image so that each pixel's channels can be read.
    const wxImage image = data.GetBitmap().ConvertToImage();
    ASSERT_EQ(image.GetWidth(), 3);
    ASSERT_EQ(image.GetHeight(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Failures name the pixel they concern.
            SCOPED_TRACE(::testing::Message() << x << "," << y);
            EXPECT_EQ(image.GetRed(x, y), 200 + x + y);
            EXPECT_EQ(image.GetGreen(x, y), 50 + y);
            EXPECT_EQ(image.GetBlue(x, y), 10 + x);
        }
}

TEST(WxClipboard, AnOffScreenPictureReadsBackWhole) {
    const SMemoryDC picture = testing::PatternPicture(7, 4);
    WxClipboard clipboard;
    UiServicesRecorder ui;
    // ToClipboard reports success with exactly one message box through ui.
    ASSERT_TRUE(ToClipboard(ui, clipboard, picture));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Copied to clipboard");

    wxClipboardLocker locker;
    ASSERT_FALSE(!locker);
    wxBitmapDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    const wxImage image = data.GetBitmap().ConvertToImage();
    ASSERT_EQ(image.GetWidth(), 7);
    ASSERT_EQ(image.GetHeight(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x) {
            const Colour c = testing::PatternColour(x, y);
            // Each pixel read back must give the colour the pattern chose for it.
            EXPECT_EQ(MakeColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)), c)
                << x << "," << y;
        }
}

TEST(WxClipboard, RichTextIsOfferedUnderBothNamesBesidePlainText) {
    WxClipboard clipboard;
    const std::string rtf = "{\\rtf1\\ansi {\\b 1. e4} e5\\par}";
    ASSERT_TRUE(clipboard.SetRichText(rtf, "1. e4 e5"));
    // Each name is read on its own, as another program asking for only that format would.
    EXPECT_EQ(ReadCustom(kRichTextFormatName), rtf);
    EXPECT_EQ(ReadCustom(kRichTextMimeType), rtf);
    // Plain text is offered beside the rich text.
    EXPECT_EQ(ReadText(), "1. e4 e5");
}

} // namespace
} // namespace varnoth
