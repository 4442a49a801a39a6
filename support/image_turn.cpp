// support/image_turn.cpp: turning rectangles of pictures and cropping white borders.
#include "support/image_turn.h"

#include "support/image_raster.h"

#include <algorithm>
#include <cstring>

namespace varnoth {

// Kind 0 copies, 1 turns a quarter clockwise, 2 turns half, and 3 turns a quarter anticlockwise;
// quarter turns swap width and height. Each source pixel is read with PixelAt and placed with
// SetPixel.
std::unique_ptr<SMemoryDC> RotateImage(int kind, const SMemoryDC& source, int x, int y, int width,
                                       int height) {
    if (kind < 0 || kind > 3 || width <= 0 || height <= 0)
        return nullptr;
    const bool quarter = kind == 1 || kind == 3;
    auto turned = std::make_unique<SMemoryDC>(quarter ? height : width, quarter ? width : height);
    // A new picture that comes out with no width gives null.
    if (turned->width() == 0)
        return nullptr;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const Colour c = source.PixelAt(x + i, y + j);
            switch (kind) {
            case 0:
                turned->SetPixel(i, j, c);
                break;
            case 1: // (i, j) lands on (height - 1 - j, i)
                turned->SetPixel(height - 1 - j, i, c);
                break;
            case 2:
                // Half turn: (i, j) lands on (width - 1 - i, height - 1 - j).
                turned->SetPixel(width - 1 - i, height - 1 - j, c);
                break;
            default: // (i, j) lands on (j, width - 1 - i)
                turned->SetPixel(j, width - 1 - i, c);
                break;
            }
        }
    }
    return turned;
}

namespace {

constexpr Colour kWhite = 0xFFFFFF;

bool RowIsWhite(const SMemoryDC& image, int y) {
    for (int x = 0; x < image.width(); ++x)
        if (image.PixelAt(x, y) != kWhite)
            return false;
    return true;
}

bool ColumnIsWhite(const SMemoryDC& image, int x, int top, int bottom) {
    for (int y = top; y <= bottom; ++y)
        if (image.PixelAt(x, y) != kWhite)
            return false;
    return true;
}

} // namespace

// Finds the box around the non-white pixels: rows are scanned from the top and bottom, then
// columns only between those rows.
std::pair<int, int> AutoCropImage(SMemoryDC& image, int margin) {
    int top = 0;
    while (top < image.height() && RowIsWhite(image, top))
        ++top;
    if (top == image.height())
        return {0, 0}; // all white: nothing to keep, nothing moved
    int bottom = image.height() - 1;
    // These scans need no bounds check: row top holds a non-white pixel, so the bottom scan stops
    // at top at the latest, and each column scan reaches a non-white column.
    while (RowIsWhite(image, bottom))
        --bottom;
    int left = 0;
    while (ColumnIsWhite(image, left, top, bottom))
        ++left;
    int right = image.width() - 1;
    while (ColumnIsWhite(image, right, top, bottom))
        --right;
    // Widens the box by margin pixels on each side, clamped to the picture; a margin of 0 or less
    // keeps it. Example: a 100 x 80 picture with content in rows 10-29 and columns 20-59, with
    // margin 2, keeps 44 x 24 from (18, 8).
    for (int i = 0; i < margin; ++i) {
        left = std::max(left - 1, 0);
        top = std::max(top - 1, 0);
        right = std::min(right + 1, image.width() - 1);
        bottom = std::min(bottom + 1, image.height() - 1);
    }
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    if (width == image.width() && height == image.height())
        return {0, 0};
    // The kept box moves to the top-left corner; its source is never above the target, so CopyRect
    // copies top-down. The rest is painted white, the picture keeps its size, and the returned
    // size tells the caller how much to keep.
    CopyRect(image, {0, 0, width, height}, image, left, top);
    FillRect(image, {width, 0, image.width() - width, image.height()}, kWhite);
    FillRect(image, {0, height, width, image.height() - height}, kWhite);
    return {width, height};
}

} // namespace varnoth
