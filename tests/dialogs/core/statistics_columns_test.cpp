// Tests of the collection window's layout without a window: default and saved column widths,
// headings, the saved rectangle's size rule, the list's place and the closing keys.
#include "dialogs/core/statistics_columns.h"
#include "dialogs/core/statistics_view.h"

#include <gtest/gtest.h>

namespace varnoth::testing {
namespace {

TEST(StatisticsColumns, DefaultWidthsAreThirtySecondsOfTheListTruncated) {
    const struct {
        int mode;
        std::vector<int> widths; // for a list 500 pixels wide
    } cases[] = {
        {kViewGames, {31, 46, 46, 31, 31, 31, 46, 46, 46, 31, 46, 46, 46}},
        {kViewOpenings, {31, 46, 125, 46, 46, 46}},
        {kViewEvents, {31, 125, 125, 125, 62}},
        {kViewPlayers, {31, 125, 46, 46, 46, 46, 46}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatisticsColumnWidths(c.mode, 500, nullptr), c.widths) << c.mode;
}

TEST(StatisticsColumns, SavedWidthsCoverTheSavedColumnsAndTheScoreHeadingFollowsTheLayout) {
    std::array<std::int32_t, 12> saved{};
    for (int i = 0; i < 12; ++i)
        saved[i] = 100 + i;
    // The games view's thirteenth column is not saved: it keeps its default width.
    const std::vector<int> games = StatisticsColumnWidths(kViewGames, 320, &saved);
    ASSERT_EQ(games.size(), 13u);
    EXPECT_EQ(games[11], 111);
    EXPECT_EQ(games[12], 30);
    EXPECT_EQ(StatisticsColumnWidths(kViewEvents, 320, &saved),
              (std::vector<int>{100, 101, 102, 103, 104}));
    EXPECT_EQ(StatisticsColumns(kViewOpenings, true)[4].heading, "White Score");
    EXPECT_EQ(StatisticsColumns(kViewOpenings, false)[4].heading, "Score");
    for (const int mode : {kViewGames, kViewOpenings, kViewEvents, kViewPlayers})
        EXPECT_LE(SavedWidthCount(mode), static_cast<int>(StatisticsColumns(mode, true).size()));
}

TEST(StatisticsColumns, KeysRectanglesAndClosingKeysByView) {
    EXPECT_STREQ(StatisticsLayoutKey(kViewGames), "Folders Dimensions");
    EXPECT_STREQ(StatisticsLayoutKey(kViewOpenings), "Results Dimensions");
    EXPECT_STREQ(StatisticsLayoutKey(kViewEvents), "Events Dimensions");
    EXPECT_STREQ(StatisticsLayoutKey(kViewPlayers), "Players List Dimensions");
    // More than a quarter of the screen both ways.
    EXPECT_TRUE(UsableWindowSize(321, 257, 1280, 1024));
    EXPECT_FALSE(UsableWindowSize(320, 600, 1280, 1024));
    EXPECT_FALSE(UsableWindowSize(600, 256, 1280, 1024));
    EXPECT_EQ(StatisticsListRect(400, 300, 7), (std::array<int, 4>{3, 3, 397, 297}));
    EXPECT_EQ(StatisticsClosingKey(kViewGames), 6);
    EXPECT_EQ(StatisticsClosingKey(kViewOpenings), 7);
    EXPECT_EQ(StatisticsClosingKey(kViewEvents), 0);
    EXPECT_EQ(StatisticsClosingKey(kViewPlayers), 8);
}

// The least client area holds the row of command buttons and leaves the list, placed as the
// window places it, at least its least size; a pixel less in either direction does not.
TEST(StatisticsColumns, LeastClientSizeHoldsTheButtonsAndTheList) {
    using Buttons = std::vector<std::array<int, 2>>;
    const struct {
        const char* what;
        Buttons buttons;
        int margin, listWidth, listHeight;
        std::array<int, 2> expected;
    } cases[] = {
        // 5 + (85 + 5) x 3 = 275 across; 5 + 34 = 39 down to the list, then 46 + 2 x 5.
        {"three buttons wider than the list",
         {{85, 34}, {85, 34}, {85, 34}},
         10,
         46,
         46,
         {275, 95}},
        {"a list wider than the buttons", {{40, 30}, {60, 34}}, 10, 300, 46, {310, 95}},
        {"no buttons (a statistics view)", {}, 10, 46, 46, {56, 56}},
        {"an odd margin", {{20, 20}}, 7, 10, 10, {26, 39}},
    };
    for (const auto& c : cases) {
        const std::array<int, 2> least =
            LeastStatisticsClientSize(c.buttons, c.margin, c.listWidth, c.listHeight);
        EXPECT_EQ(least, c.expected) << c.what;
        int top = 0;
        for (const auto& button : c.buttons)
            top = std::max(top, c.margin / 2 + button[1]);
        const std::array<int, 4> list = StatisticsListRect(least[0], least[1] - top, c.margin);
        EXPECT_GE(list[2] - list[0], c.listWidth) << c.what;
        EXPECT_EQ(list[3] - list[1], c.listHeight) << c.what;
    }
}

} // namespace
} // namespace varnoth::testing
