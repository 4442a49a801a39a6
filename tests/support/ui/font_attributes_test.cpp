// Window tests of font roles measured on a real device.
#include "support/ui/font_attributes.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace varnoth {
namespace {

TEST(SFont_Attributes, MeasuresTheFontItMade) {
    wxBitmap bitmap(64, 64);
    wxMemoryDC dc(bitmap);
    SFont_Attributes sans;
    ASSERT_TRUE(sans.SetFont(dc, "DejaVu Sans", -16, 700, false));
    EXPECT_EQ(sans.LogFont().FaceName(), "DejaVu Sans");
    EXPECT_EQ(sans.Font().GetFaceName(), "DejaVu Sans");
    EXPECT_EQ(sans.Font().GetNumericWeight(), 700);
    const FontMeasures proportional = sans.Measures();
    EXPECT_GT(proportional.averageWidth, 0);
    EXPECT_GE(proportional.lineHeight, 12);
    EXPECT_EQ(proportional.indentWidth, 3 * proportional.averageWidth / 2);

    SFont_Attributes mono;
    ASSERT_TRUE(mono.SetFont(dc, "DejaVu Sans Mono", -16, 400, true));
    EXPECT_TRUE(mono.Font().IsFixedWidth());
    EXPECT_EQ(mono.Measures().indentWidth, mono.Measures().averageWidth);

    ASSERT_TRUE(sans.Recreate(dc));
    EXPECT_EQ(sans.Measures().averageWidth, proportional.averageWidth);

    // A copy for a device of the same resolution keeps the size and takes the styles asked for.
    SFont_Attributes copy;
    copy.CopyScaled(dc, &mono, true, false, false, 1.0);
    EXPECT_EQ(copy.LogFont().lfHeight, -16);
    EXPECT_EQ(copy.LogFont().lfWeight, 700);
    EXPECT_EQ(copy.LogFont().lfItalic, 1);
    copy.CopyScaled(dc, nullptr, false, false, false, 1.0);
    EXPECT_EQ(copy.LogFont().lfWeight, 700);
}

} // namespace
} // namespace varnoth
