// analysis/explorer_layout.h: the Explorer window's arithmetic without a window: its saved
// placement, the list's columns and their widths, the list's place in the window and the
// height of its font.
#pragma once

#include "support/list_rows.h"
#include "support/rect_trim.h"

#include <array>
#include <vector>

namespace varnoth {

/// Where the user last left the Explorer window and its six column widths. valid is set once a
/// placement was saved; until then the window takes its default size and widths.
struct ExplorerPlacement {
    bool valid = false;
    Rect32 rect;
    std::array<int, 6> columnWidths{};
};

/// The list's columns: "Move", "Games", "White%", "Draw%", "Black%" right-aligned and "Opening"
/// left-aligned; widths from a valid placement, else 8, 8, 5, 5, 5 and 10 42nds of listWidth.
std::vector<ListColumn> ExplorerColumns(int listWidth, const ExplorerPlacement& placement);

/// The list's rectangle in a client area of width x height: the client less margin on each side
/// (left, top, width, height; never negative).
ListRect ExplorerListRect(int width, int height, int margin);

/// The pixel height of the list's font: pointSize x the dialog base unit height x 17 / 160.
int ExplorerFontHeight(int pointSize, int baseUnitHeight);

} // namespace varnoth
