// analysis/engine_window_layout.h: the engine analysis window's arithmetic without a window: its
// saved placement, the best-lines columns and where each control stands.
#pragma once

#include "support/list_rows.h"
#include "support/rect_trim.h"

#include <array>
#include <vector>

namespace varnoth {

/// Where the user last left the analysis window and its three column widths. valid is set once a
/// placement was saved; until then the window takes its default size and widths.
struct EnginePlacement {
    bool valid = false;
    Rect32 rect;
    std::array<int, 3> columnWidths{};
};

/// The best-lines columns: an untitled depth column and "Score" right-aligned, "Moves"
/// left-aligned; widths from a valid placement, else 3, 4 and 17 32nds of listWidth (the score
/// column holds "Mate -12").
std::vector<ListColumn> EngineColumns(int listWidth, const EnginePlacement& placement);

/// Where the controls stand in a client area.
struct EngineWindowLayout {
    ListRect exit, stop, pause;   ///< the button column at the right edge
    ListRect nodes, time, hash;   ///< the count labels below the buttons
    ListRect bestLabel, bestLine; ///< "Best Move" and the best line's box
    ListRect current;             ///< "Current Analysis"
    ListRect moveLabel;           ///< the analysed move, above the list (following only)
    ListRect list;                ///< the best lines, down to the bottom margin
};

/// The layout of a client area width x height: buttons of buttonWidth x buttonHeight one margin
/// in from the right edge, labels lineHeight high; the left side holds the best-move label, the
/// box (two pixels below it), the current-analysis label, the move label when withMoveLabel,
/// and the list filling the rest. No rectangle has a negative size.
EngineWindowLayout LayOutEngineWindow(int width, int height, int margin, int buttonWidth,
                                      int buttonHeight, int lineHeight, bool withMoveLabel);

/// A client area's size.
struct EngineWindowSize {
    int width = 0;
    int height = 0;
};

/// The least client area whose layout (LayOutEngineWindow with the same margin, button size,
/// line height and move label) gives the best line's box at least boxWidth, the list at least
/// listWidth x listHeight, and holds the count labels below the buttons.
EngineWindowSize LeastEngineWindowSize(int margin, int buttonWidth, int buttonHeight,
                                       int lineHeight, bool withMoveLabel, int boxWidth,
                                       int listWidth, int listHeight);

} // namespace varnoth
