// app/core/frame_background.cpp: PaintFrameBackground.
#include "app/core/frame_background.h"

#include "support/image_raster.h"

#include <algorithm>

namespace varnoth {

void PaintFrameBackground(SMemoryDC& buffer, int width, int height, Colour colour, int gradedOption,
                          TextureRandom& random) {
    width = std::min(width, buffer.width());
    height = std::min(height, buffer.height());
    if (width <= 0 || height <= 0)
        return;
    if (gradedOption == 0) {
        FillRect(buffer, {0, 0, width, height}, colour);
        return;
    }
    // The strip's bands are 100 rows high, so a lower area is painted in one piece.
    if (!DrawBackgroundTexture(buffer, colour, 0xFFFFFF, height >= 100, gradedOption, 75, 5, width,
                               height, random))
        FillRect(buffer, {0, 0, width, height}, colour);
}

} // namespace varnoth
