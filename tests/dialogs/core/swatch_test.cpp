// tests/dialogs/core/swatch_test.cpp: what each colour sample paints, where, and the graded
// sample's framed texture.
#include "dialogs/core/swatch.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

// Next counts up from 1 and keeps the low 15 bits, so every run of the graded sample gets the same
// texture, which lets the pixel checks below give the same answer each time.
class CountingRandom final : public TextureRandom {
  public:
    int Next() override { return ++n_ & 0x7FFF; }

  private:
    int n_ = 0;
};

// The kind depends on both the control id and the graded value: 722 turns Graded only when graded
// is nonzero, while 720 stays Plain even with 3. 3260 is still Plain, and 3261 and 0 have no
// swatch.
TEST(Swatch, KindsByControlId) {
    struct Case {
        int id, graded;
        SwatchKind kind;
    };
    const Case cases[] = {
        {320, 0, SwatchKind::SideToMove}, {1916, 0, SwatchKind::Thumbnail},
        {722, 0, SwatchKind::Plain},      {722, 3, SwatchKind::Graded},
        {720, 3, SwatchKind::Plain},      {742, 0, SwatchKind::Plain},
        {994, 0, SwatchKind::Plain},      {3260, 0, SwatchKind::Plain},
        {3261, 0, SwatchKind::None},      {0, 0, SwatchKind::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SwatchKindOf(c.id, c.graded), c.kind) << c.id << " " << c.graded;
    }
}

TEST(Swatch, ShapesInTheClientArea) {
    const DialogRect client{0, 0, 60, 30};
    // In a 60 by 30 client the plain sample sits 5 in from the left, top and bottom, and 15 in
    // from the right.
    EXPECT_EQ(PlainSwatchRect(client), (DialogRect{5, 5, 45, 25}));

    // Side 1 paints the white square first. Side 2 swaps both the two rectangles and the colour
    // order, so each square keeps its place on screen.
    const SideSquares one = SideToMoveSquares(client, 1);
    EXPECT_TRUE(one.firstIsWhite);
    EXPECT_EQ(one.first, (DialogRect{18, 16, 52, 22}));
    EXPECT_EQ(one.second, (DialogRect{8, 8, 42, 14}));
    const SideSquares two = SideToMoveSquares(client, 2);
    EXPECT_FALSE(two.firstIsWhite);
    EXPECT_EQ(two.first, one.second);
    EXPECT_EQ(two.second, one.first);

    EXPECT_EQ(ToggledSide(1), 2);
    EXPECT_EQ(ToggledSide(2), 1);
    // An unset side (0) toggles to 1, so the first toggle always lands on a real side.
    EXPECT_EQ(ToggledSide(0), 1);
}

TEST(Swatch, GradedSampleIsTheTextureInABlackFrame) {
    CountingRandom random;
    const Colour background = MakeColour(0xDF, 0xD7, 0xB3);
    // An 80 by 40 client gives a 60 by 30 image. The corners and the edge midpoints checked next
    // are all 0, which is the black frame.
    auto image = GradedSwatch(DialogRect{0, 0, 80, 40}, background, 3, random);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 60);
    EXPECT_EQ(image->height(), 30);
    for (const auto& [x, y] : {std::pair{0, 0}, {59, 0}, {0, 29}, {59, 29}, {30, 0}, {0, 15}}) {
        EXPECT_EQ(image->PixelAt(x, y), 0u) << x << "," << y;
    }
    // Inside the frame the texture is painted: no black, and the grade runs across it.
    EXPECT_NE(image->PixelAt(1, 1), 0u);
    EXPECT_NE(image->PixelAt(58, 28), 0u);
    EXPECT_NE(image->PixelAt(1, 1), image->PixelAt(58, 28));

    // A client of 20 wide or 10 high gets no image at all rather than a clipped one.
    EXPECT_EQ(GradedSwatch(DialogRect{0, 0, 20, 40}, background, 3, random), nullptr);
    EXPECT_EQ(GradedSwatch(DialogRect{0, 0, 40, 10}, background, 3, random), nullptr);
}

} // namespace
} // namespace varnoth
