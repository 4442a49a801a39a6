// support/png_image.h: PngImage, a PNG file loaded through libpng into 32-bit pixels (blue,
// green, red, alpha), rows from the top.
#pragma once

#include "support/memory_dc.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace varnoth {

class PngImage {
  public:
    virtual ~PngImage() = default;

    /// Loads the PNG file at path: palettes and low grey depths are widened to 8 bits, 16-bit
    /// samples cut to 8 and transparency chunks turned into alpha. RGB and grey pictures get a
    /// fourth byte of 0. False (and nothing loaded) for a file that cannot be read, that is no
    /// PNG, that is damaged or larger than 4,096 x 4,096 pixels.
    bool Load(const std::filesystem::path& path);
    /// The same over a file's bytes.
    bool Load(std::span<const std::uint8_t> bytes);

    bool loaded() const { return loaded_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// width x height x 4 bytes: blue, green, red, alpha (or 0).
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    /// The loaded picture as an off-screen picture (alpha dropped), or null when none is loaded.
    std::unique_ptr<SMemoryDC> ToMemoryDC() const;

  private:
    bool loaded_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace varnoth
