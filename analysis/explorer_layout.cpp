// analysis/explorer_layout.cpp: the Explorer window's columns, list rectangle and font height.
#include "analysis/explorer_layout.h"

#include <algorithm>

namespace varnoth {

std::vector<ListColumn> ExplorerColumns(int listWidth, const ExplorerPlacement& placement) {
    static constexpr const char* titles[6] = {"Move",  "Games",  "White%",
                                              "Draw%", "Black%", "Opening"};
    static constexpr int shares[6] = {8, 8, 5, 5, 5, 10};
    std::vector<ListColumn> columns;
    for (int c = 0; c < 6; ++c) {
        // Without a saved placement the widths are shares of 42, and the shares add up to 41, so
        // some width is left over: listWidth 420 gives 80, 80, 50, 50, 50 and 100, leaving 10
        // pixels.
        const int width = placement.valid ? placement.columnWidths[c] : listWidth * shares[c] / 42;
        columns.push_back(
            {titles[c], std::max(0, width), c == 5 ? ListAlign::Left : ListAlign::Right});
    }
    return columns;
}

ListRect ExplorerListRect(int width, int height, int margin) {
    // Each size is clamped at zero: width 100, height 50 and margin 30 give width 40 and height 0.
    return ListRect{margin, margin, std::max(0, width - 2 * margin),
                    std::max(0, height - 2 * margin)};
}

int ExplorerFontHeight(int pointSize, int baseUnitHeight) {
    // Integer arithmetic truncates: point size 10 and base unit height 16 give 10 x 16 x 17 / 160
    // = 17.
    return pointSize * baseUnitHeight * 17 / 160;
}

} // namespace varnoth
