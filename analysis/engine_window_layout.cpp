// analysis/engine_window_layout.cpp: the analysis window's columns and control rectangles.
#include "analysis/engine_window_layout.h"

#include <algorithm>

namespace varnoth {

std::vector<ListColumn> EngineColumns(int listWidth, const EnginePlacement& placement) {
    static constexpr const char* titles[3] = {"", "Score", "Moves"};
    static constexpr int shares[3] = {3, 4, 17};
    std::vector<ListColumn> columns;
    for (int c = 0; c < 3; ++c) {
        // Without a saved placement the shares 3, 4 and 17 add to 24 of 32, so the columns take
        // three quarters of listWidth: a 320-pixel list gives 30, 40 and 170.
        const int width = placement.valid ? placement.columnWidths[c] : listWidth * shares[c] / 32;
        columns.push_back(
            {titles[c], std::max(0, width), c == 2 ? ListAlign::Left : ListAlign::Right});
    }
    return columns;
}

EngineWindowLayout LayOutEngineWindow(int width, int height, int margin, int buttonWidth,
                                      int buttonHeight, int lineHeight, bool withMoveLabel) {
    const auto rect = [](int x, int y, int w, int h) {
        return ListRect{x, y, std::max(0, w), std::max(0, h)};
    };
    EngineWindowLayout layout;
    // The button column keeps one margin from the right edge, but never starts left of the margin.
    // For example, width 400, margin 10 and buttonWidth 80 give 310.
    const int buttonLeft = std::max(margin, width - margin - buttonWidth);
    int y = margin;
    // Exit, stop and pause stack from the top, half a margin apart.
    for (ListRect* button : {&layout.exit, &layout.stop, &layout.pause}) {
        *button = rect(buttonLeft, y, buttonWidth, buttonHeight);
        y += buttonHeight + margin / 2;
    }
    // Another half margin separates the buttons from the time, nodes and hash labels, which stand
    // 2 pixels apart.
    y += margin / 2;
    for (ListRect* label : {&layout.time, &layout.nodes, &layout.hash}) {
        *label = rect(buttonLeft, y, buttonWidth, lineHeight);
        y += lineHeight + 2;
    }

    const int left = margin;
    // Leaves one margin between the left side and the button column.
    const int leftWidth = buttonLeft - margin - left;
    y = margin;
    layout.bestLabel = rect(left, y, leftWidth, lineHeight);
    y += lineHeight + 2;
    layout.bestLine = rect(left, y, leftWidth, lineHeight + 8);
    y += lineHeight + 8 + margin / 2;
    layout.current = rect(left, y, leftWidth, lineHeight);
    y += lineHeight + 2;
    if (withMoveLabel) {
        layout.moveLabel = rect(left, y, leftWidth, lineHeight);
        y += lineHeight + 2;
    }
    // The list takes whatever height remains above the bottom margin; rect turns a negative
    // remainder into 0.
    layout.list = rect(left, y, leftWidth, height - margin - y);
    return layout;
}

EngineWindowSize LeastEngineWindowSize(int margin, int buttonWidth, int buttonHeight,
                                       int lineHeight, bool withMoveLabel, int boxWidth,
                                       int listWidth, int listHeight) {
    // The left side is the width less three margins and the button column; only the list's
    // height follows the window's, the rest stands at fixed places.
    const int width = std::max(boxWidth, listWidth) + 3 * margin + buttonWidth;
    // Height 0 serves because no top position depends on the height; only the list's own height
    // would.
    const EngineWindowLayout layout =
        LayOutEngineWindow(width, 0, margin, buttonWidth, buttonHeight, lineHeight, withMoveLabel);
    // The window must reach below both the list and the last count label, whichever ends lower.
    const int bottom = std::max(layout.list.y + listHeight, layout.hash.y + layout.hash.height);
    return {width, bottom + margin};
}

} // namespace varnoth
