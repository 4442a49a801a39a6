// Tests of the collection window's placement, list font and keys, without a window.
#include "dialogs/core/statistics_list.h"
#include "dialogs/core/statistics_view.h"
#include "dialogs/core/statistics_window.h"

#include <gtest/gtest.h>

namespace varnoth::testing {
namespace {

constexpr DialogRect kScreen{0, 0, 1280, 1024};

StatisticsPlacement Saved(int left, int top, int right, int bottom) {
    StatisticsPlacement p;
    p.rect = {left, top, right, bottom};
    p.valid = true;
    return p;
}

TEST(StatisticsWindow, ASavedRectangleIsUsedWhenLargeEnoughAndBroughtOntoTheDisplay) {
    const struct {
        StatisticsPlacement saved;
        std::optional<DialogRect> opened;
    } cases[] = {
        {Saved(100, 50, 700, 550), DialogRect{100, 50, 700, 550}},
        // Placed on a second display to the right that has gone: moved back whole.
        {Saved(1500, 200, 2100, 700), DialogRect{680, 200, 1280, 700}},
        // Above and left of the screen, and larger than it: shrunk to the screen.
        {Saved(-3000, -40, 400, 1100), DialogRect{0, 0, 1280, 1024}},
        // A quarter of the screen or less either way, or never stored: the window's own place.
        {Saved(0, 0, 320, 600), std::nullopt},
        {Saved(0, 0, 600, 256), std::nullopt},
        {StatisticsPlacement{}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatisticsOpeningRect(c.saved, 1280, 1024, kScreen), c.opened)
            << c.saved.rect[0] << "," << c.saved.rect[1];
}

TEST(StatisticsWindow, ClosingKeepsTheEarlierRectangleWhenMaximisedOrSmallButSavesTheWidths) {
    StatisticsPlacement saved = Saved(10, 20, 810, 620);
    saved.widths.fill(-1);
    // Maximised: the rectangle stays, the six widths of the openings view are taken.
    SaveStatisticsLayout(saved, kViewOpenings, DialogRect{0, 0, 1280, 1024}, true, 1280, 1024,
                         {20, 30, 80, 30, 30, 30});
    EXPECT_EQ(saved.rect, (std::array<std::int32_t, 4>{10, 20, 810, 620}));
    EXPECT_EQ(saved.widths[5], 30);
    EXPECT_EQ(saved.widths[6], -1); // not a column the view saves
    // Too small: the rectangle stays as well.
    SaveStatisticsLayout(saved, kViewOpenings, DialogRect{0, 0, 300, 900}, false, 1280, 1024,
                         {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(saved.rect, (std::array<std::int32_t, 4>{10, 20, 810, 620}));
    EXPECT_EQ(saved.widths[0], 1);

    // A new placement is stored; the games view saves twelve of its thirteen columns.
    StatisticsPlacement games;
    SaveStatisticsLayout(games, kViewGames, DialogRect{5, 6, 905, 706}, false, 1280, 1024,
                         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    EXPECT_TRUE(games.valid);
    EXPECT_EQ(games.rect, (std::array<std::int32_t, 4>{5, 6, 905, 706}));
    EXPECT_EQ(games.widths[11], 12);
    // Fewer widths than the view saves (a list that lost columns) leave the rest 0.
    StatisticsPlacement events = Saved(0, 0, 1, 1);
    events.widths.fill(9);
    SaveStatisticsLayout(events, kViewEvents, DialogRect{0, 0, 10, 10}, false, 1280, 1024, {7, 8});
    EXPECT_EQ(events.widths[1], 8);
    EXPECT_EQ(events.widths[2], 0);
    EXPECT_EQ(events.widths[5], 9);
}

TEST(StatisticsWindow, TheListFontHeightFollowsTheDialogFontSize) {
    EXPECT_EQ(StatisticsFontHeight(8, 16), 13); // 13.6 truncated
    EXPECT_EQ(StatisticsFontHeight(12, 16), 20);
    EXPECT_EQ(StatisticsFontHeight(7, 13), 9);
}

TEST(StatisticsWindow, EachKeyActsOnlyInItsViewsAndWithItsSelection) {
    using K = StatisticsKey;
    const StatisticsKeyAction none{};
    const struct {
        int mode;
        bool top;
        std::size_t selected;
        StatisticsKeyPress press;
        StatisticsKeyAction action;
    } cases[] = {
        {kViewGames, true, 1, {K::W, true, false}, {.command = kCmFetchEco}},
        {kViewGames, true, 1, {K::W, false, false}, none},
        {kViewPlayers, true, 1, {K::W, true, false}, none},
        {kViewGames, false, 0, {K::F1}, {.command = kCmListHelp}}, // nested games windows too
        {kViewOpenings, true, 1, {K::F1}, none},
        {kViewGames, false, 1, {K::F9}, {.command = kCmEditGameDetails}},
        {kViewGames, true, 2, {K::F9}, none},
        {kViewEvents, true, 0, {K::Delete}, {.command = kCmErase}}, // says nothing is selected
        {kViewGames, true, 1, {K::Insert}, {.command = kCmImport}},
        {kViewGames, false, 1, {K::Insert}, none},
        {kViewGames, true, 2, {K::Insert}, none},
        {kViewGames, false, 1, {K::Return}, {.command = kCmOpenRows}},
        {kViewGames, true, 3, {K::Return}, none},
        {kViewPlayers, false, 3, {K::Return}, {.command = kCmOpenRows}},
        // The key that opened a view closes it; the events view has none.
        {kViewGames, false, 1, {K::F6}, {.close = true}},
        {kViewOpenings, true, 1, {K::F7}, {.close = true}},
        {kViewPlayers, true, 1, {K::F8}, {.close = true}},
        {kViewEvents, true, 1, {K::F7}, none},
        {kViewOpenings, true, 1, {K::F8}, none},
        // Escape is Cancel in every view, nested or not.
        {kViewEvents, true, 1, {K::Escape}, {.close = true}},
        {kViewGames, false, 0, {K::Escape}, {.close = true}},
        {kViewPlayers, true, 1, {K::Escape, true, false}, none},
        // Alt moves the selected games of a top-level games window.
        {kViewGames, true, 2, {K::Up, false, true}, {.moveBy = -1}},
        {kViewGames, true, 2, {K::Down, false, true}, {.moveBy = 1}},
        {kViewGames, true, 2, {K::Home, false, true}, {.moveBy = -40}},
        {kViewGames, true, 2, {K::End, false, true}, {.moveBy = 40}},
        {kViewGames, true, 2, {K::PageUp, false, true}, {.moveBy = -12}},
        {kViewGames, true, 2, {K::PageDown, false, true}, {.moveBy = 12}},
        {kViewGames, false, 2, {K::Home, false, true}, none},
        {kViewGames, true, 2, {K::Home}, none}, // without Alt: the list moves its focus
        {kViewEvents, true, 1, {K::Other}, none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatisticsKeyCommand(c.mode, c.top, 40, c.selected, 12, c.press), c.action)
            << "mode " << c.mode << " key " << static_cast<int>(c.press.key) << " top " << c.top
            << " selected " << c.selected;
}

} // namespace
} // namespace varnoth::testing
