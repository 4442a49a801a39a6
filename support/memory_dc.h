// support/memory_dc.h: SMemoryDC, an off-screen 24-bit image into which boards and backgrounds
// are drawn before they are shown, saved or copied. Its owner deletes it through the virtual
// destructor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnoth {

class SMemoryDC {
  public:
    /// A width x height image, every pixel black. Sizes below zero count as zero.
    SMemoryDC(int width, int height)
        : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
          pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3) {}
    virtual ~SMemoryDC() = default;
    SMemoryDC(const SMemoryDC&) = delete;
    SMemoryDC& operator=(const SMemoryDC&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Rows from the top, three bytes (red, green, blue) per pixel, no padding.
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace varnoth
