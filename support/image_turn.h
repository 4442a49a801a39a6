// support/image_turn.h: a rectangle of a picture turned into a new picture (copy, half turn,
// quarter turns), and the automatic crop of a picture's white border.
#pragma once

#include "support/memory_dc.h"

#include <memory>
#include <utility>

namespace varnoth {

/// A new picture holding the width x height rectangle of source at (x, y) turned by kind: 0 as
/// it is, 2 by a half turn (both width x height); 1 a quarter turn clockwise, 3 a quarter turn
/// counter-clockwise (both height x width). Pixels of the rectangle outside source are black.
/// Null for any other kind or an empty rectangle.
std::unique_ptr<SMemoryDC> RotateImage(int kind, const SMemoryDC& source, int x, int y, int width,
                                       int height);

/// Finds the smallest rectangle holding every pixel that is not white, widens it by margin on
/// each side within the picture, moves it to the top-left corner, fills the uncovered right and
/// bottom parts with white and returns the rectangle's size. (0, 0), with the picture left as
/// it was, when the rectangle is the whole picture or the picture is all white.
std::pair<int, int> AutoCropImage(SMemoryDC& image, int margin);

} // namespace varnoth
