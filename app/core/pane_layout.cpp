// app/core/pane_layout.cpp: the layout arithmetic of the main window, in whole pixels as the
// window uses them.
#include "app/core/pane_layout.h"

#include <algorithm>

namespace varnoth {

namespace {

/// The top edge of a horizontal bar with proportion p.
int HorizontalBarTop(const PaneRect& client, int barsTop, int thickness, float p) {
    // p is the bar's share of the free height below it, measured from the client bottom. Example:
    // bottom 600, barsTop 40, thickness 6, p 0.18: free 554, 554·0.18 = 99.72 truncates to 99, so
    // the top is 600 − 6 − 99 = 495.
    return client.bottom - thickness -
           static_cast<int>(static_cast<float>(client.bottom - barsTop - thickness) * p);
}

} // namespace

PaneLayout ComputePaneLayout(const LayoutInput& in) {
    PaneLayout out;
    const PaneRect& c = in.client;
    const int t = in.thickness;
    const int barsTop = c.top + in.barsHeight;

    // The vertical bar is placed from the right in the same way. Example: client 0..1000, t 6,
    // proportion 0.35: 994·0.35 truncates to 347, so x = 1000 − 6 − 347 = 647, then held inside
    // the client.
    int x =
        c.right - t - static_cast<int>(static_cast<float>(c.right - c.left - t) * in.bars.vertical);
    x = std::max(c.left, std::min(x, c.right - t));
    out.verticalBar = {x, barsTop + 6, x + t, c.bottom - 6};

    const int lowerY = HorizontalBarTop(c, barsTop, t, in.bars.lower);
    out.lowerBar = {x + t, lowerY, c.right - 6, lowerY + t};
    const int upperY = HorizontalBarTop(c, barsTop, t, in.bars.upper);
    out.upperBar = {x + t, upperY, c.right - 6, upperY + t};

    out.boardClip = {c.left + 3, barsTop + 3, out.verticalBar.right - 3, c.bottom - 3};

    // The pane's bottom reaches 2 pixels into the upper bar when the pre-move comment window
    // shows, else into the lower bar.
    out.movePane = {out.verticalBar.right, 6 + in.barsHeight, c.right - 4,
                    (in.showPreComment ? out.upperBar.top : out.lowerBar.top) + 2};

    // Width and height are both made even, so the board, whose 8·square is even, centres on whole
    // pixels. Example: width 647 becomes 646; with square 70, boardX = left + (646 − 560)/2 = left
    // + 43.
    PaneRect area{c.left, barsTop, out.verticalBar.right, c.bottom};
    if (area.Width() % 2 != 0) {
        area.right -= 1;
    }
    if ((area.top % 2 != 0) != (area.bottom % 2 != 0)) {
        area.bottom -= 1;
    }
    out.boardArea = area;
    out.boardX = area.left + (area.Width() - 8 * in.square) / 2;
    out.boardY = area.top + (area.Height() - 8 * in.square) / 2;

    out.commentWindow = {out.verticalBar.right, out.lowerBar.bottom, c.right - 6,
                         c.bottom - c.top - 6};
    out.preCommentWindow = {out.verticalBar.right, out.upperBar.bottom, c.right - 6,
                            out.lowerBar.top};
    return out;
}

// The client is 1 pixel wide with no tool bars; the loop goes up from height 0 and returns the
// first height at which both windows have room.
int LeastCanvasHeight(int thickness, int room) {
    LayoutInput input;
    input.thickness = thickness;
    input.bars.lower = kMinBarProportion;
    input.bars.upper = kMinBarProportion + kMinBarProportion;
    // The windows grow with the height, a pixel now and then: the first height that holds both.
    for (int height = 0;; ++height) {
        input.client = {0, 0, 1, height};
        const PaneLayout layout = ComputePaneLayout(input);
        if (layout.commentWindow.Height() >= room && layout.preCommentWindow.Height() >= room)
            return height;
    }
}

void ClampBarProportions(BarProportions& bars, DraggedBar bar, bool showPreComment) {
    if (!showPreComment) {
        bars.lower = std::clamp(bars.lower, kMinBarProportion, kMaxBarProportion);
        return;
    }
    // Upper: pinned to 5/6 when it, or lower + 1/6, reaches 5/6; otherwise raised to at least
    // lower + 1/6. Example: lower 0.18 and upper 0.30 give upper ≈ 0.3467.
    if (bar == DraggedBar::Upper) {
        const float least = bars.lower + kMinBarProportion;
        if (bars.upper >= kMaxBarProportion || least >= kMaxBarProportion) {
            bars.upper = kMaxBarProportion;
        } else {
            bars.upper = std::max(bars.upper, least);
        }
    } else if (bar == DraggedBar::Lower) {
        // Lower: min(max(lower, 1/6), upper − 1/6), so the gap to the upper bar takes precedence
        // over the 1/6 floor. Example: upper 0.36 and lower 0.25 give ≈ 0.1933.
        const float most = bars.upper - kMinBarProportion;
        const float q = std::max(bars.lower, kMinBarProportion);
        bars.lower = q >= most ? most : q;
    }
}

std::optional<float> ReleasedBarProportion(DraggedBar bar, int position, const PaneRect& client,
                                           int barsHeight, int extent, int thickness) {
    // This mirrors the layout: the space beyond the bar divided by the free extent. Example:
    // vertical bar, client 0..1000, extent 6, position 647: 347/994 ≈ 0.349.
    int remaining = 0;
    int available = 0;
    if (bar == DraggedBar::Vertical) {
        const int x = std::max(client.left, std::min(position, client.right - extent));
        remaining = client.right - extent - x;
        available = client.right - client.left - thickness;
    } else {
        remaining = client.bottom - extent - position;
        available = client.bottom - (client.top + barsHeight) - thickness;
    }
    if (available <= 0) {
        return std::nullopt;
    }
    return static_cast<float>(remaining) / static_cast<float>(available);
}

int BarThickness(int screenWidth) {
    // Example: 1920 gives 11520/1024 = 11; a screen narrower than 171 pixels gives 0.
    return screenWidth * 6 / 1024;
}

float ProportionFromSetting(int thousandths, DraggedBar bar) {
    // Example: 350 gives 0.35; for a horizontal bar, 100 gives 0.1, which is raised to 1/6.
    const float p = static_cast<float>(thousandths) / 1000.0f;
    if (bar == DraggedBar::Vertical) {
        return std::clamp(p, 0.0f, 1.0f);
    }
    return std::clamp(p, kMinBarProportion, kMaxBarProportion);
}

} // namespace varnoth
