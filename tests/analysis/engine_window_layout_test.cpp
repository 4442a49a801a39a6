// tests/analysis/engine_window_layout_test.cpp: the analysis window's least client area, checked
// against the layout it gives.
#include "analysis/engine_window_layout.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

// At its least size the layout gives the best line's box and the list their least sizes and
// holds the count labels; a pixel less across narrows the box or the list, a pixel less down
// shortens the list or cuts the labels.
TEST(EngineWindowLayout, LeastSizeHoldsEveryControl) {
    const struct {
        const char* what;
        int margin, buttonWidth, buttonHeight, lineHeight;
        bool withMoveLabel;
        int box, listWidth, listHeight;
    } cases[] = {
        {"the list sets the height", 10, 80, 34, 17, true, 46, 46, 200},
        {"the button column sets the height", 10, 80, 34, 17, false, 97, 46, 46},
        {"the box sets the width", 7, 100, 30, 15, true, 150, 46, 46},
        {"the list sets the width", 7, 100, 30, 15, false, 46, 180, 46},
    };
    for (const auto& c : cases) {
        const EngineWindowSize least =
            LeastEngineWindowSize(c.margin, c.buttonWidth, c.buttonHeight, c.lineHeight,
                                  c.withMoveLabel, c.box, c.listWidth, c.listHeight);
        const auto layoutAt = [&](int width, int height) {
            return LayOutEngineWindow(width, height, c.margin, c.buttonWidth, c.buttonHeight,
                                      c.lineHeight, c.withMoveLabel);
        };
        const auto fits = [&](const EngineWindowLayout& layout, int height) {
            return layout.bestLine.width >= c.box && layout.list.width >= c.listWidth &&
                   layout.list.height >= c.listHeight &&
                   layout.hash.y + layout.hash.height + c.margin <= height &&
                   layout.exit.x + layout.exit.width + c.margin <= least.width;
        };
        EXPECT_TRUE(fits(layoutAt(least.width, least.height), least.height)) << c.what;
        EXPECT_FALSE(fits(layoutAt(least.width - 1, least.height), least.height)) << c.what;
        EXPECT_FALSE(fits(layoutAt(least.width, least.height - 1), least.height - 1)) << c.what;
    }
}

} // namespace
} // namespace varnoth
