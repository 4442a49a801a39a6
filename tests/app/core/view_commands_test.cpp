// tests/app/core/view_commands_test.cpp: the view switches through the command table: each
// switch's setting and check mark, what it asks the window to do, the pre-move comment window's
// bars held to their limits, the board reversed per game with a half-made move forgotten, and
// the previews opened, closed and turned.
#include "app/core/app_settings.h"
#include "app/core/command_table.h"
#include "app/core/pane_layout.h"
#include "app/core/view_commands.h"
#include "tests/app/core/collection_fixture.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

constexpr const char* kTwoGames = "[Event \"One\"]\r\n\r\n1. e4 e5 *\r\n\r\n"
                                  "[Event \"Two\"]\r\n\r\n1. d4 d5 *\r\n\r\n";

class RecordingHost final : public ViewHost {
  public:
    void RepaintAll() override { calls += "all "; }
    void RedrawBoard() override { calls += "board "; }
    void LayOutAgain() override { calls += "layout "; }
    bool BarShown(ViewBar bar) const override { return shown[static_cast<int>(bar)]; }
    void ShowBar(ViewBar bar, bool show) override { shown[static_cast<int>(bar)] = show; }
    bool PreviewOpen() const override { return preview; }
    void OpenPreview() override {
        preview = true;
        calls += "open ";
    }
    void ClosePreview() override {
        preview = false;
        calls += "close ";
    }
    void ShowStoredPosition() override { calls += "stored "; }
    void PreviewOrientationChanged() override { calls += "turn "; }
    void ForgetPickedSquare() override { calls += "forget "; }

    std::string calls;
    bool shown[2] = {true, true};
    bool preview = false;
};

class ViewTest : public ::testing::Test, protected testing::ShownCollection {
  protected:
    void SetUp() override {
        Load(kTwoGames);
        commands.Register(table);
    }

    AppSettings settings;
    BarProportions bars;
    RecordingHost host;
    ViewCommands commands{shown, settings, bars, host};
    CommandTable table;
};

TEST_F(ViewTest, EachSwitchTogglesItsStateShowsItsCheckMarkAndRedraws) {
    struct Case {
        int id;
        std::function<bool()> state;
        const char* calls; // what one toggle asks of the window
    };
    const Case cases[] = {
        {kCmdToggleCoordinates, [&] { return settings.coordinatesOption != 0; }, "all "},
        {kCmdTogglePreCommentWindow, [&] { return settings.showPreCommentWindow; }, "layout "},
        {kCmdToggleArrowLast, [&] { return settings.arrowLast; }, "board "},
        {kCmdToggleArrowNext, [&] { return settings.arrowNext; }, "board "},
        {kCmdToggleToolbar, [&] { return host.shown[0]; }, "layout "},
        {kCmdToggleNavigationBar, [&] { return host.shown[1]; }, "layout "},
        {kCmdPreviewWindow, [&] { return host.preview; }, "open "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const bool before = c.state();
        EXPECT_EQ(table.IsChecked(c.id), before);
        host.calls.clear();
        ASSERT_TRUE(table.Dispatch(c.id));
        EXPECT_EQ(c.state(), !before);
        EXPECT_EQ(table.IsChecked(c.id), !before);
        EXPECT_EQ(host.calls, c.calls);
        ASSERT_TRUE(table.Dispatch(c.id));
        EXPECT_EQ(c.state(), before);
    }
    EXPECT_EQ(host.calls, "open close "); // the last case: the preview opened and closed
    EXPECT_EQ(table.IsChecked(kCmdReverseBoard), std::nullopt);
    EXPECT_EQ(table.IsChecked(kCmdStoredPositionWindow), std::nullopt);
}

TEST_F(ViewTest, ThePreCommentWindowShownAgainHoldsTheBarsToTheirLimits) {
    settings.showPreCommentWindow = false;
    bars.upper = 0.5f;
    bars.lower = 0.45f; // too close to the upper bar once both are shown
    display.firstLine = 7;
    ASSERT_TRUE(table.Dispatch(kCmdTogglePreCommentWindow));
    EXPECT_TRUE(settings.showPreCommentWindow);
    EXPECT_NEAR(bars.lower, bars.upper - 1.0f / 6, 1e-6f); // 1/6 below the upper bar
    EXPECT_EQ(display.firstLine, 0); // the move list follows the current move again
    const BarProportions kept = bars;
    ASSERT_TRUE(table.Dispatch(kCmdTogglePreCommentWindow));
    EXPECT_FALSE(settings.showPreCommentWindow);
    EXPECT_EQ(bars.upper, kept.upper);
    EXPECT_EQ(bars.lower, kept.lower);
}

TEST_F(ViewTest, ReversingTurnsOnlyTheCurrentGameAndForgetsAHalfMadeMove) {
    ASSERT_TRUE(table.Dispatch(kCmdReverseBoard));
    EXPECT_EQ(Game().flipped, 1);
    EXPECT_EQ(host.calls, "forget board turn ");

    shown.SelectGame(1, false);
    EXPECT_EQ(Game().flipped, 0);
    shown.SelectGame(0, false);
    EXPECT_EQ(Game().flipped, 1);
    ASSERT_TRUE(table.Dispatch(kCmdReverseBoard));
    EXPECT_EQ(Game().flipped, 0);
}

TEST_F(ViewTest, TheStoredPositionCommandAlwaysShowsTheWindow) {
    ASSERT_TRUE(table.Dispatch(kCmdStoredPositionWindow));
    ASSERT_TRUE(table.Dispatch(kCmdStoredPositionWindow));
    EXPECT_EQ(host.calls, "stored stored ");
}

} // namespace
} // namespace varnoth
