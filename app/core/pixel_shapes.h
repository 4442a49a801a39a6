// app/core/pixel_shapes.h: lines and filled polygons drawn straight into an off-screen picture,
// pixel for pixel as the board's arrows need them (no smoothing).
#pragma once

#include "support/memory_dc.h"

#include <span>

namespace varnoth {

/// A point of a picture in pixels.
struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

/// Draws the line from `from` to `to` as a pen of width 1 or 2 does, leaving out the last pixel
/// (so a run of lines joined end to start marks every pixel once). A width-2 line adds the
/// line one pixel below (mostly horizontal lines) or to the right (mostly vertical ones).
/// Pixels outside the picture are skipped.
void DrawPixelLine(SMemoryDC& image, PixelPoint from, PixelPoint to, int width, Colour colour);

/// Fills the polygon through points (closed back to the first) with fill, every pixel whose
/// centre lies inside it by the even-odd rule, then outlines it with a 1-pixel pen of
/// outline. Pixels outside the picture are skipped.
void DrawPixelPolygon(SMemoryDC& image, std::span<const PixelPoint> points, Colour fill,
                      Colour outline);

} // namespace varnoth
