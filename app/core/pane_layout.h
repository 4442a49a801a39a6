// app/core/pane_layout.h: how the main window's client area is divided between the board, the
// three splitter bars, the move-list pane and the two comment windows, and how a dragged bar's
// position becomes its new proportion.
#pragma once

#include <optional>

namespace varnoth {

/// A rectangle by its edges; right and bottom lie just outside it.
struct PaneRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PaneRect&) const = default;
};

/// The proportions' limits for the horizontal bars.
inline constexpr float kMinBarProportion = static_cast<float>(1.0 / 6.0);
inline constexpr float kMaxBarProportion = static_cast<float>(5.0 / 6.0);

/// The three bars' proportions: for the vertical bar the share of the free width right of it,
/// for a horizontal bar the share of the free height below it.
struct BarProportions {
    float vertical = 0.35f;
    float upper = 0.36f;
    float lower = 0.18f;
};

/// What the layout is computed from.
struct LayoutInput {
    PaneRect client;            ///< the client area
    int barsHeight = 0;         ///< heights of the visible tool bar and navigation bar together
    int thickness = 0;          ///< the splitter bars' thickness
    BarProportions bars;        ///< the three proportions
    bool showPreComment = true; ///< whether the pre-move comment window (and upper bar) shows
    int square = 0;             ///< the board's square size in pixels
};

/// The computed division of the client area.
struct PaneLayout {
    PaneRect verticalBar;
    PaneRect upperBar;
    PaneRect lowerBar;
    PaneRect boardClip; ///< the board's clip rectangle
    PaneRect movePane;  ///< the move-list pane
    PaneRect boardArea; ///< the area the board is centred in
    int boardX = 0;     ///< top-left corner of the drawn board
    int boardY = 0;
    PaneRect commentWindow; ///< the comment window, in client coordinates
    PaneRect preCommentWindow;
};

/// The whole layout: bars first, then the clip rectangle, the pane and board, and the comment
/// windows, from the same input.
PaneLayout ComputePaneLayout(const LayoutInput& input);

/// The least canvas height at which the comment window and the pre-move comment window are each
/// at least room pixels high while the horizontal bars stand as close together as their limits
/// let them: the lower bar at 1/6, the upper one 1/6 above it. thickness is the bars' thickness.
int LeastCanvasHeight(int thickness, int room);

/// The bar that a user let go.
enum class DraggedBar { Vertical, Upper, Lower };

/// Holds the proportions in their limits after bar was dragged. With the pre-move comment window
/// shown, the upper bar stays at least 1/6 above the lower one and at most at 5/6, and the lower
/// bar at least 1/6 below the upper one and at least at 1/6; without it, the lower bar is held
/// within 1/6 .. 5/6. The vertical bar's proportion is not changed.
void ClampBarProportions(BarProportions& bars, DraggedBar bar, bool showPreComment);

/// The proportion of a bar released with its left edge (vertical bar) or top edge (horizontal
/// bar) at position, in client coordinates. extent is the bar's width (vertical) or height
/// (horizontal). The vertical bar is held inside the client area; a horizontal one is not held
/// (its proportion may leave 0 .. 1 until it is clamped). No proportion (nullopt) when the
/// client area leaves no room to divide.
std::optional<float> ReleasedBarProportion(DraggedBar bar, int position, const PaneRect& client,
                                           int barsHeight, int extent, int thickness);

/// The splitter bars' thickness for a screen of that width: 6 pixels per 1024, truncated.
int BarThickness(int screenWidth);

/// A stored proportion in thousandths, held to what the layout can use: the vertical bar within
/// 0 .. 1, the horizontal bars within 1/6 .. 5/6.
float ProportionFromSetting(int thousandths, DraggedBar bar);

} // namespace varnoth
