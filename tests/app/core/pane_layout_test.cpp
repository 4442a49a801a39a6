// tests/app/core/pane_layout_test.cpp: the division of the main window's client area, the bar
// clamps and the proportion of a released bar, as tables of worked cases.
#include "app/core/pane_layout.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

// The sixth of the height that separates the horizontal bars from each other and from the ends of
// their range in the clamp and setting cases below.
constexpr float kSixth = 1.0f / 6.0f;

// Each case gives a whole input (client rectangle, tool bar height, bar thickness, bar
// proportions, pre-move comment window shown, a size) and the whole expected layout, so any change
// in the arithmetic shows up as a named rectangle that moved.
TEST(PaneLayout, WorkedLayouts) {
    struct Case {
        const char* name;
        LayoutInput in;
        PaneLayout out;
    };
    // In the third case the board area is one pixel wider and taller than 300 x 500, and the
    // expected board rectangle is the even 300 x 500 one.
    const Case cases[] = {
        {"no bars, pre-move comment window shown",
         {{0, 0, 1000, 700}, 0, 11, {0.35f, 0.36f, 0.18f}, true, 42},
         {{643, 6, 654, 694},
          {654, 441, 994, 452},
          {654, 565, 994, 576},
          {3, 3, 651, 697},
          {654, 6, 996, 443},
          {0, 0, 654, 700},
          159,
          182,
          {654, 576, 994, 694},
          {654, 452, 994, 565}}},
        {"both tool bars (60 pixels), pre-move comment window hidden",
         {{0, 0, 1000, 700}, 60, 11, {0.35f, 0.36f, 0.18f}, false, 42},
         {{643, 66, 654, 694},
          {654, 463, 994, 474},
          {654, 576, 994, 587},
          {3, 63, 651, 697},
          {654, 66, 996, 578},
          {0, 60, 654, 700},
          159,
          212,
          {654, 587, 994, 694},
          {654, 474, 994, 576}}},
        {"board area 301 x 501 centres the board in 300 x 500",
         {{0, 0, 301, 501}, 0, 11, {0.0f, 0.5f, 0.25f}, true, 30},
         {{290, 6, 301, 495},
          {301, 245, 295, 256},
          {301, 368, 295, 379},
          {3, 3, 298, 498},
          {301, 6, 297, 247},
          {0, 0, 300, 500},
          30,
          130,
          {301, 379, 295, 495},
          {301, 256, 295, 368}}},
    };
    // Each field is compared on its own so that a failure names the rectangle, and SCOPED_TRACE
    // adds the case's name.
    for (const Case& c : cases) {
        const PaneLayout got = ComputePaneLayout(c.in);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(got.verticalBar, c.out.verticalBar);
        EXPECT_EQ(got.upperBar, c.out.upperBar);
        EXPECT_EQ(got.lowerBar, c.out.lowerBar);
        EXPECT_EQ(got.boardClip, c.out.boardClip);
        EXPECT_EQ(got.movePane, c.out.movePane);
        EXPECT_EQ(got.boardArea, c.out.boardArea);
        EXPECT_EQ(got.boardX, c.out.boardX);
        EXPECT_EQ(got.boardY, c.out.boardY);
        EXPECT_EQ(got.commentWindow, c.out.commentWindow);
        EXPECT_EQ(got.preCommentWindow, c.out.preCommentWindow);
    }
}

TEST(PaneLayout, VerticalBarStaysInsideTheClientArea) {
    LayoutInput in{{0, 0, 1000, 700}, 0, 11, {}, true, 42};
    // A proportion outside 0 to 1 is clamped, not wrapped: 1.5 puts the bar at the left edge, and
    // -0.5 puts it at 1000 - 11 = 989, flush with the right edge.
    in.bars.vertical = 1.5f;
    EXPECT_EQ(ComputePaneLayout(in).verticalBar.left, 0);
    in.bars.vertical = -0.5f;
    EXPECT_EQ(ComputePaneLayout(in).verticalBar.left, 989);
}

TEST(PaneLayout, BoardLargerThanItsAreaStartsOutsideIt) {
    const LayoutInput in{{0, 0, 400, 300}, 0, 11, {0.5f, 0.36f, 0.18f}, true, 42};
    const PaneLayout got = ComputePaneLayout(in);
    // The board is wider than the 206-pixel area, so centring it gives a negative offset on both
    // axes.
    EXPECT_EQ(got.boardArea.Width(), 206);
    EXPECT_EQ(got.boardX, -65);
    EXPECT_LT(got.boardY, 0);
}

// Each case starts from stored proportions and one dragged bar; the upper bar stays at or below
// 5/6 and at least a sixth above the lower one, and the lower bar stays at or above 1/6 and at
// least a sixth below the upper one.
TEST(BarClamps, DraggedBarsAreHeldApartAndInside) {
    struct Case {
        const char* name;
        BarProportions before;
        DraggedBar bar;
        bool showPreComment;
        float upper;
        float lower;
    };
    // In "upper with the lower too high" the two limits conflict (0.7 + 1/6 exceeds 5/6), and the
    // expected result shows that the 5/6 ceiling wins.
    const Case cases[] = {
        {"upper dragged past 5/6",
         {0.35f, 0.9f, 0.18f},
         DraggedBar::Upper,
         true,
         5 * kSixth,
         0.18f},
        {"upper dragged onto the lower",
         {0.35f, 0.2f, 0.18f},
         DraggedBar::Upper,
         true,
         0.18f + kSixth,
         0.18f},
        {"upper with the lower too high",
         {0.35f, 0.5f, 0.7f},
         DraggedBar::Upper,
         true,
         5 * kSixth,
         0.7f},
        {"upper within limits", {0.35f, 0.5f, 0.18f}, DraggedBar::Upper, true, 0.5f, 0.18f},
        {"lower dragged above the upper",
         {0.35f, 0.36f, 0.9f},
         DraggedBar::Lower,
         true,
         0.36f,
         0.36f - kSixth},
        {"lower dragged to the bottom",
         {0.35f, 0.36f, 0.05f},
         DraggedBar::Lower,
         true,
         0.36f,
         kSixth},
        {"lower within limits", {0.35f, 0.36f, 0.18f}, DraggedBar::Lower, true, 0.36f, 0.18f},
        {"lower under a low upper bar",
         {0.35f, 0.25f, 0.05f},
         DraggedBar::Lower,
         true,
         0.25f,
         0.25f - kSixth},
        {"vertical dragged changes nothing",
         {0.35f, 0.9f, 0.9f},
         DraggedBar::Vertical,
         true,
         0.9f,
         0.9f},
        {"hidden window: lower held to 5/6",
         {0.35f, 0.36f, 0.9f},
         DraggedBar::Lower,
         false,
         0.36f,
         5 * kSixth},
        {"hidden window: lower held to 1/6 on any drag",
         {0.35f, 0.36f, 0.05f},
         DraggedBar::Vertical,
         false,
         0.36f,
         kSixth},
    };
    for (const Case& c : cases) {
        BarProportions bars = c.before;
        ClampBarProportions(bars, c.bar, c.showPreComment);
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(bars.upper, c.upper);
        EXPECT_FLOAT_EQ(bars.lower, c.lower);
        // No clamp touches the vertical proportion.
        EXPECT_FLOAT_EQ(bars.vertical, c.before.vertical);
    }
}

TEST(BarRelease, ProportionFromTheReleasePoint) {
    const PaneRect client{0, 0, 1000, 700};
    struct Case {
        const char* name;
        DraggedBar bar;
        int position;
        int barsHeight;
        float proportion;
    };
    // Vertical proportions are (989 - position) / 989 with the position held to 0..989, so 300
    // gives 689/989. Horizontal ones are not clamped: with 60 pixels of bars the range is 700 - 60
    // - 11 = 629, and -50 gives (689 + 50) / 629, above 1.
    const Case cases[] = {
        {"vertical beyond the right edge is flush with it", DraggedBar::Vertical, 2000, 0, 0.0f},
        {"vertical beyond the left edge", DraggedBar::Vertical, -40, 0, 989.0f / 989.0f},
        {"vertical in the middle", DraggedBar::Vertical, 300, 0, 689.0f / 989.0f},
        {"vertical released where 0.35 put it", DraggedBar::Vertical, 643, 0, 346.0f / 989.0f},
        {"horizontal above the bars' area", DraggedBar::Lower, -50, 60, 739.0f / 629.0f},
        {"horizontal at the bottom", DraggedBar::Upper, 689, 60, 0.0f},
    };
    for (const Case& c : cases) {
        // The last two arguments are the thicknesses passed to the call, both 11 here, to match
        // the 989 and 629 ranges above.
        const auto got = ReleasedBarProportion(c.bar, c.position, client, c.barsHeight, 11, 11);
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(got.has_value());
        EXPECT_FLOAT_EQ(*got, c.proportion);
    }
    // The unmoved bar's proportion, in whole pixels, differs slightly from the stored one.
    EXPECT_NE(*ReleasedBarProportion(DraggedBar::Vertical, 643, client, 0, 11, 11), 0.35f);
    // A window too small to divide gives no proportion, never a division by zero.
    EXPECT_FALSE(ReleasedBarProportion(DraggedBar::Vertical, 0, {0, 0, 5, 5}, 0, 11, 11));
    // 60 pixels of bars plus an 11-pixel bar leave no room in a 60-pixel-high window, so no
    // proportion is returned.
    EXPECT_FALSE(ReleasedBarProportion(DraggedBar::Lower, 0, {0, 0, 500, 60}, 60, 11, 11));
}

// Thickness is checked only at three screen widths. Stored settings are in thousandths and are
// clamped on reading: vertical to 0..1, upper to at most 5/6, lower to at least 1/6.
TEST(BarSettings, ThicknessAndStoredProportions) {
    EXPECT_EQ(BarThickness(1920), 11);
    EXPECT_EQ(BarThickness(1280), 7);
    EXPECT_EQ(BarThickness(1024), 6);
    EXPECT_FLOAT_EQ(ProportionFromSetting(350, DraggedBar::Vertical), 0.35f);
    EXPECT_FLOAT_EQ(ProportionFromSetting(5000, DraggedBar::Vertical), 1.0f);
    EXPECT_FLOAT_EQ(ProportionFromSetting(-20, DraggedBar::Vertical), 0.0f);
    EXPECT_FLOAT_EQ(ProportionFromSetting(5000, DraggedBar::Upper), 5 * kSixth);
    EXPECT_FLOAT_EQ(ProportionFromSetting(0, DraggedBar::Lower), kSixth);
    EXPECT_FLOAT_EQ(ProportionFromSetting(360, DraggedBar::Upper), 0.36f);
}

// The least canvas height gives both comment windows their room with the horizontal bars as close
// as their limits let them, and one pixel less does not.
TEST(PaneLayout, LeastCanvasHeightHoldsBothCommentWindows) {
    // Each pair is a bar thickness and the least height that both comment windows need.
    const struct { int thickness, room; } cases[] = {{7, 52}, {6, 1}, {1, 30}, {12, 100}};
    for (const auto& c : cases) {
        const int height = LeastCanvasHeight(c.thickness, c.room);
        // All other fields take their defaults, and only the height varies between the two calls.
        const auto layoutAt = [&](int h) {
            LayoutInput input;
            input.client = {0, 0, 800, h};
            input.thickness = c.thickness;
            // The lower bar sits at its least proportion and the upper bar that same amount above
            // it, the tightest spacing the clamps allow.
            input.bars.lower = kMinBarProportion;
            input.bars.upper = kMinBarProportion + kMinBarProportion;
            return ComputePaneLayout(input);
        };
        const PaneLayout least = layoutAt(height);
        EXPECT_GE(least.commentWindow.Height(), c.room) << c.thickness << " " << c.room;
        EXPECT_GE(least.preCommentWindow.Height(), c.room) << c.thickness << " " << c.room;
        // One pixel less must leave at least one of the two windows short, which shows that the
        // height found is the least.
        const PaneLayout below = layoutAt(height - 1);
        EXPECT_TRUE(below.commentWindow.Height() < c.room ||
                    below.preCommentWindow.Height() < c.room)
            << c.thickness << " " << c.room;
    }
    // With the bars at their defaults the windows are larger still.
    LayoutInput input;
    // The bars are not set here, so they take their default proportions; at the least height for
    // thickness 7 and room 52 this must still give each window at least 52 pixels.
    input.client = {0, 0, 800, LeastCanvasHeight(7, 52)};
    input.thickness = 7;
    const PaneLayout defaults = ComputePaneLayout(input);
    EXPECT_GE(defaults.commentWindow.Height(), 52);
    EXPECT_GE(defaults.preCommentWindow.Height(), 52);
}

} // namespace
} // namespace varnoth
