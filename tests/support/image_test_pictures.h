// tests/support/image_test_pictures.h: small pictures that the image tests share: a pattern in
// which every pixel has its own colour, so that a test can see where each pixel went.
#pragma once

#include "support/memory_dc.h"

namespace varnoth::testing {

/// The colour of pixel (x, y) of the pattern.
inline Colour PatternColour(int x, int y) {
    return MakeColour(static_cast<std::uint8_t>(10 + 20 * x), static_cast<std::uint8_t>(5 + 30 * y),
                      static_cast<std::uint8_t>(200 - 7 * x - 3 * y));
}

/// A width x height picture of the pattern.
inline SMemoryDC PatternPicture(int width, int height) {
    SMemoryDC image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, PatternColour(x, y));
    return image;
}

} // namespace varnoth::testing
