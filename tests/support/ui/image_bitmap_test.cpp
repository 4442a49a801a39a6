// Window test of handing an off-screen picture to the toolkit: the bitmap a window paints holds
// the picture's pixels, row padding and channel order taken care of.
#include "support/image_raster.h"
#include "support/ui/image_bitmap.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

namespace varnoth {
namespace {

TEST(ImageBitmap, PaintedBitmapHoldsThePicturesPixels) {
    // 5 pixels wide: one byte of padding a row.
    SMemoryDC picture(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.SetPixel(x, y,
                             MakeColour(static_cast<std::uint8_t>(40 * x),
                                        static_cast<std::uint8_t>(80 * y), 200));
    const wxBitmap bitmap = ToWxBitmap(picture.View());
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetWidth(), 5);
    EXPECT_EQ(bitmap.GetHeight(), 3);

    // Drawn into another bitmap through a device context, as a window paints it.
    wxBitmap target(5, 3, 24);
    {
        wxMemoryDC dc(target);
        dc.DrawBitmap(bitmap, 0, 0);
    }
    const wxImage painted = target.ConvertToImage();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            SCOPED_TRACE(::testing::Message() << x << "," << y);
            EXPECT_EQ(painted.GetRed(x, y), 40 * x);
            EXPECT_EQ(painted.GetGreen(x, y), 80 * y);
            EXPECT_EQ(painted.GetBlue(x, y), 200);
        }
    EXPECT_FALSE(ToWxBitmap(SMemoryDC(0, 0).View()).IsOk());
}

} // namespace
} // namespace varnoth
