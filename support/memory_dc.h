// support/memory_dc.h: SMemoryDC, the off-screen 24-bit picture into which boards, backgrounds
// and previews are drawn before they are shown, saved or copied. The operations on it live in
// the image_*.h files beside this one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace varnoth {

/// A colour as the settings and the drawing code keep it: red in bits 0-7, green in 8-15, blue
/// in 16-23, the high byte 0.
using Colour = std::uint32_t;

/// The colour with the given channels.
constexpr Colour MakeColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<Colour>(red) | static_cast<Colour>(green) << 8 |
           static_cast<Colour>(blue) << 16;
}
constexpr std::uint8_t RedOf(Colour c) {
    return static_cast<std::uint8_t>(c);
}
constexpr std::uint8_t GreenOf(Colour c) {
    return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t BlueOf(Colour c) {
    return static_cast<std::uint8_t>(c >> 16);
}

/// A read-only view of 24-bit pixels: rows from the top, three bytes a pixel in the order blue,
/// green, red, each row starting stride bytes after the one above. This is what the clipboard
/// and the window that paints a picture take.
struct ImageBytes {
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
    std::span<const std::uint8_t> bytes; // at least stride x height bytes
};

class SMemoryDC {
  public:
    /// Pixels the largest picture may hold; bigger sizes (and sizes below zero) give an empty
    /// picture, so that sizes taken from a file can never ask for gigabytes.
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

    /// A width x height picture, every pixel black.
    SMemoryDC(int width, int height);
    /// A copy of source: the same size and pixels.
    SMemoryDC(const SMemoryDC& source) = default;
    SMemoryDC& operator=(const SMemoryDC&) = delete;
    virtual ~SMemoryDC() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Bytes from the start of one row to the next: three a pixel, padded to a multiple of 4.
    std::size_t stride() const { return stride_; }

    /// All rows, top row first, stride() bytes each, pixels blue, green, red.
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// The first byte of row y (0 = top); y must lie inside the picture.
    std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * stride_; }
    const std::uint8_t* Row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * stride_;
    }

    /// The colour at (x, y); black outside the picture.
    Colour PixelAt(int x, int y) const;
    /// Sets the pixel at (x, y); nothing happens outside the picture.
    void SetPixel(int x, int y, Colour colour);

    /// The whole picture as a plain 24-bit buffer, for the clipboard and for painting.
    ImageBytes View() const { return {width_, height_, stride_, pixels_}; }

  private:
    int width_;
    int height_;
    std::size_t stride_;
    std::vector<std::uint8_t> pixels_;
};

/// The row stride of a 24-bit picture width pixels wide: (3 x width + 3) with the low two bits
/// cleared.
constexpr std::size_t RowStride24(int width) {
    return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
}

} // namespace varnoth
