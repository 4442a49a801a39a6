// support/rect_trim.h: TrimOverlap, which shrinks one rectangle by a single side so that it no
// longer overlaps another.
#pragma once

#include <cstdint>

namespace varnoth {

/// A rectangle in pixels: left and top inside, right and bottom just outside.
struct Rect32 {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Rect32&, const Rect32&) = default;
};

/// Moves one side of rect onto the near edge of other, choosing among the sides that other
/// reaches into (right, bottom, left, top, in that order) the cut that leaves the largest area;
/// an equal area keeps the earlier cut. Nothing changes when either rectangle is all zeros or
/// when other reaches into no side.
void TrimOverlap(Rect32& rect, const Rect32& other);

} // namespace varnoth
