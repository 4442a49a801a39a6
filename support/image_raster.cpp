// support/image_raster.cpp: fill, copy, stretch, invert, channel swap and the flipped and
// mirrored exchanges, as pixel loops over the 24-bit rows.
#include "support/image_raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace varnoth {

namespace {

// area cut to the picture; a width or height of 0 or less when nothing is left.
ImageRect Clip(const SMemoryDC& image, ImageRect area) {
    // The right and bottom edges are computed in long long, so x + width near INT_MAX cannot
    // overflow. Example: a 100-wide picture with x = -10 and width 30 gives left 0, right 20 and
    // width 20.
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = static_cast<int>(
        std::min<long long>(static_cast<long long>(area.x) + area.width, image.width()));
    const int bottom = static_cast<int>(
        std::min<long long>(static_cast<long long>(area.y) + area.height, image.height()));
    return {left, top, right - left, bottom - top};
}

// Compares width <= image.width() - x rather than x + width <= image.width(), so no sum can
// overflow.
bool Inside(const SMemoryDC& image, int x, int y, int width, int height) {
    return x >= 0 && y >= 0 && width >= 0 && height >= 0 && width <= image.width() - x &&
           height <= image.height() - y;
}

// The pixels of a rectangle as packed rows.
std::vector<std::uint8_t> Take(const SMemoryDC& image, int x, int y, int width, int height) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> block(rowBytes * static_cast<std::size_t>(height));
    for (int r = 0; r < height; ++r)
        std::memcpy(block.data() + rowBytes * static_cast<std::size_t>(r),
                    image.Row(y + r) + static_cast<std::size_t>(x) * 3, rowBytes);
    return block;
}

// Writes block (packed rows of the rectangle's size) into the rectangle, turned upside down
// or mirrored.
void Put(SMemoryDC& image, int x, int y, int width, int height,
         const std::vector<std::uint8_t>& block, bool mirror) {
    // Without mirroring, row r takes block row height - 1 - r (upside down). With mirroring, row r
    // keeps its row, and pixel c takes block pixel width - 1 - c.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (int r = 0; r < height; ++r) {
        std::uint8_t* to = image.Row(y + r) + static_cast<std::size_t>(x) * 3;
        if (!mirror) {
            std::memcpy(to, block.data() + rowBytes * static_cast<std::size_t>(height - 1 - r),
                        rowBytes);
            continue;
        }
        const std::uint8_t* from = block.data() + rowBytes * static_cast<std::size_t>(r);
        for (int c = 0; c < width; ++c)
            std::memcpy(to + static_cast<std::size_t>(c) * 3,
                        from + static_cast<std::size_t>(width - 1 - c) * 3, 3);
    }
}

bool SwapTurned(SMemoryDC& a, int ax, int ay, int width, int height, SMemoryDC& b, int bx, int by,
                bool mirror) {
    if (!Inside(a, ax, ay, width, height) || !Inside(b, bx, by, width, height))
        return false;
    // A zero-sized rectangle passes the bounds check and changes nothing.
    if (width == 0 || height == 0)
        return true;
    // Both rectangles are read out before either is written, so a and b may be one picture with
    // overlapping rectangles.
    const auto fromA = Take(a, ax, ay, width, height);
    const auto fromB = Take(b, bx, by, width, height);
    Put(a, ax, ay, width, height, fromB, mirror);
    Put(b, bx, by, width, height, fromA, mirror);
    return true;
}

} // namespace

void FillRect(SMemoryDC& image, ImageRect area, Colour colour) {
    const ImageRect r = Clip(image, area);
    if (r.width <= 0 || r.height <= 0)
        return;
    // Pixels are stored blue, green, red.
    const std::uint8_t bgr[3] = {BlueOf(colour), GreenOf(colour), RedOf(colour)};
    for (int y = r.y; y < r.y + r.height; ++y) {
        std::uint8_t* p = image.Row(y) + static_cast<std::size_t>(r.x) * 3;
        for (int x = 0; x < r.width; ++x, p += 3)
            std::memcpy(p, bgr, 3);
    }
}

void CopyRect(SMemoryDC& target, ImageRect area, const SMemoryDC& source, int sourceX,
              int sourceY) {
    // Cut the area so that both the target and the source rectangles lie inside.
    ImageRect r = Clip(target, area);
    // The source corner moves by as much as clipping moved the target corner; a negative source
    // corner then pushes the target corner the other way. Example: area.x = -5 and sourceX = 0
    // give r.x 0 and sx 5.
    long long sx = static_cast<long long>(sourceX) + (r.x - area.x);
    long long sy = static_cast<long long>(sourceY) + (r.y - area.y);
    if (sx < 0) {
        r.x -= static_cast<int>(sx);
        r.width += static_cast<int>(sx);
        sx = 0;
    }
    if (sy < 0) {
        r.y -= static_cast<int>(sy);
        r.height += static_cast<int>(sy);
        sy = 0;
    }
    // The width and height are cut so that the source rectangle ends inside the source.
    r.width = static_cast<int>(std::min<long long>(r.width, source.width() - sx));
    r.height = static_cast<int>(std::min<long long>(r.height, source.height() - sy));
    if (r.width <= 0 || r.height <= 0)
        return;
    const std::size_t rowBytes = static_cast<std::size_t>(r.width) * 3;
    // Rows are copied with memmove, top-down or bottom-up as an overlap within one picture needs.
    const bool upward = &target == &source && sy < r.y;
    for (int i = 0; i < r.height; ++i) {
        // When the source lies above the target in the same picture, rows are copied bottom-up so
        // that no source row is overwritten before it is read. Otherwise top-down is enough, and
        // memmove handles overlap within a row.
        const int row = upward ? r.height - 1 - i : i;
        std::memmove(target.Row(r.y + row) + static_cast<std::size_t>(r.x) * 3,
                     source.Row(static_cast<int>(sy) + row) + static_cast<std::size_t>(sx) * 3,
                     rowBytes);
    }
}

void StretchRect(SMemoryDC& target, ImageRect to, const SMemoryDC& source, ImageRect from) {
    if (to.width <= 0 || to.height <= 0 || from.width <= 0 || from.height <= 0)
        return;
    // The source is read through a copy when it is the target itself.
    const SMemoryDC copy = &target == &source ? SMemoryDC(source) : SMemoryDC(0, 0);
    const SMemoryDC& in = &target == &source ? copy : source;
    // Only the target rectangle is clipped; source pixels outside the source are skipped one by
    // one, leaving those target pixels unchanged.
    const ImageRect r = Clip(target, to);
    for (int y = r.y; y < r.y + r.height; ++y) {
        // Samples at pixel centres: target offset d maps to (2d + 1) * from.height / (2 *
        // to.height). Stretching 2 rows onto 4 gives source offsets 0, 0, 1, 1; shrinking 4 rows
        // onto 2 gives 1 and 3.
        const long long sy = from.y + ((2LL * (y - to.y) + 1) * from.height) / (2LL * to.height);
        if (sy < 0 || sy >= in.height())
            continue;
        std::uint8_t* out = target.Row(y);
        for (int x = r.x; x < r.x + r.width; ++x) {
            const long long sx = from.x + ((2LL * (x - to.x) + 1) * from.width) / (2LL * to.width);
            if (sx < 0 || sx >= in.width())
                continue;
            std::memcpy(out + static_cast<std::size_t>(x) * 3,
                        in.Row(static_cast<int>(sy)) + static_cast<std::size_t>(sx) * 3, 3);
        }
    }
}

void InvertRect(SMemoryDC& image, ImageRect area) {
    const ImageRect r = Clip(image, area);
    if (r.width <= 0 || r.height <= 0)
        return;
    for (int y = r.y; y < r.y + r.height; ++y) {
        std::uint8_t* p = image.Row(y) + static_cast<std::size_t>(r.x) * 3;
        // XOR with 0xFF turns each byte v into 255 - v, across width * 3 bytes of each row.
        for (int i = 0; i < r.width * 3; ++i)
            p[i] = static_cast<std::uint8_t>(p[i] ^ 0xFF);
    }
}

void SwapRedBlue(SMemoryDC& image) {
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t* p = image.Row(y);
        // Only width pixels per row are touched.
        for (int x = 0; x < image.width(); ++x, p += 3)
            std::swap(p[0], p[2]);
    }
}

bool SwapFlippedRects(SMemoryDC& a, int ax, int ay, int width, int height, SMemoryDC& b, int bx,
                      int by) {
    return SwapTurned(a, ax, ay, width, height, b, bx, by, /*mirror=*/false);
}

bool SwapMirroredRects(SMemoryDC& a, int ax, int ay, int width, int height, SMemoryDC& b, int bx,
                       int by) {
    return SwapTurned(a, ax, ay, width, height, b, bx, by, /*mirror=*/true);
}

void FlipVertically(SMemoryDC& image) {
    // The middle row of an odd height stays where it is.
    const int half = image.height() / 2;
    // Row 0 lands on the last row, and so on. For height 5, rows 0-1 are exchanged with rows 3-4
    // and row 2 stays. The result is ignored because both halves always lie inside the picture.
    SwapFlippedRects(image, 0, 0, image.width(), half, image, 0, image.height() - half);
}

void MirrorHorizontally(SMemoryDC& image) {
    const int half = image.width() / 2;
    // Columns 0 to half - 1 are exchanged with the last half columns, each mirrored, so column 0
    // lands on the last column; the middle column of an odd width stays.
    SwapMirroredRects(image, 0, 0, half, image.height(), image, image.width() - half, 0);
}

} // namespace varnoth
