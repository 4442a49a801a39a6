// dialogs/core/statistics_columns.h: the collection window's layout without a window: the columns
// of each view in 32nds of the list's width, the settings key and saved widths of each view, the
// list's place in the client area, when a saved rectangle is used, and the key that closes a view.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace varnoth {

/// One column of a view: heading, right-aligned or not, and default width in 32nds of the list.
struct StatisticsColumn {
    std::string heading;
    bool right = false;
    int width32 = 0;
};

/// The columns of mode, the row number first. The openings' score column is headed "White Score"
/// when the saved layout is used and "Score" with the default widths.
std::vector<StatisticsColumn> StatisticsColumns(int mode, bool savedLayout);

/// The settings key under which mode keeps its window's rectangle and column widths.
const char* StatisticsLayoutKey(int mode);

/// How many column widths mode saves: 12 games, 6 openings, 5 events, 7 players.
int SavedWidthCount(int mode);

/// The column widths in pixels for a list listWidth pixels wide: the saved widths (saved not
/// null) for the columns that are saved, else each column's 32nds of listWidth, truncated.
std::vector<int> StatisticsColumnWidths(int mode, int listWidth,
                                        const std::array<std::int32_t, 12>* saved);

/// Whether a saved rectangle of width x height is large enough to be used (and to be saved):
/// more than a quarter of the screen's width and of its height.
bool UsableWindowSize(int width, int height, int screenWidth, int screenHeight);

/// The list's rectangle (left, top, right, bottom) in a client area of clientWidth x clientHeight
/// with the dialog margin: half the margin on every side.
std::array<int, 4> StatisticsListRect(int clientWidth, int clientHeight, int margin);

/// The least client area (width, height) of a collection window whose command buttons (each's
/// width and height, none for a window without them) stand in a row along the top, half a margin
/// apart and from the edges, over a list of at least listWidth x listHeight placed as
/// StatisticsListRect places it in the rest.
std::array<int, 2> LeastStatisticsClientSize(const std::vector<std::array<int, 2>>& buttons,
                                             int margin, int listWidth, int listHeight);

/// The function key (1 to 12) that closes a view of mode, 0 for none: F6 games, F7 openings,
/// F8 players.
int StatisticsClosingKey(int mode);

} // namespace varnoth
