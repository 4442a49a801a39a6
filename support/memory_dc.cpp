// support/memory_dc.cpp: SMemoryDC's storage and single-pixel access.
#include "support/memory_dc.h"

namespace varnoth {

namespace {

// Multiplies in 64 bits so the product cannot overflow int: 8192 x 8192 = 2^26 fits, while 8193 x
// 8192 does not.
bool SizeFits(int width, int height) {
    return width > 0 && height > 0 &&
           std::int64_t{width} * std::int64_t{height} <= SMemoryDC::kMaxPixels;
}

} // namespace

// A refused size makes width_ and height_ 0, hence stride 0 and no pixels; each initialiser uses
// members declared before it, and the vector's zeroed bytes make every pixel black.
SMemoryDC::SMemoryDC(int width, int height)
    : width_(SizeFits(width, height) ? width : 0), height_(SizeFits(width, height) ? height : 0),
      stride_(RowStride24(width_)), pixels_(stride_ * static_cast<std::size_t>(height_)) {}

Colour SMemoryDC::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 3;
    // Bytes are stored blue, green, red, so p[2] is red.
    return MakeColour(p[2], p[1], p[0]);
}

void SMemoryDC::SetPixel(int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 3;
    p[0] = BlueOf(colour);
    p[1] = GreenOf(colour);
    p[2] = RedOf(colour);
}

} // namespace varnoth
