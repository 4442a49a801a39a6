// app/core/pixel_shapes.cpp: Bresenham lines and an even-odd scanline fill over SMemoryDC.
#include "app/core/pixel_shapes.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace varnoth {
namespace {

// The pixels of the line without its last one, each passed to plot.
template <typename Plot> void WalkLine(PixelPoint from, PixelPoint to, Plot plot) {
    const int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
    const int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    int x = from.x, y = from.y;
    while (x != to.x || y != to.y) {
        plot(x, y);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

} // namespace

void DrawPixelLine(SMemoryDC& image, PixelPoint from, PixelPoint to, int width, Colour colour) {
    const bool mostlyHorizontal = std::abs(to.x - from.x) >= std::abs(to.y - from.y);
    WalkLine(from, to, [&](int x, int y) {
        image.SetPixel(x, y, colour);
        if (width >= 2)
            image.SetPixel(mostlyHorizontal ? x : x + 1, mostlyHorizontal ? y + 1 : y, colour);
    });
}

void DrawPixelPolygon(SMemoryDC& image, std::span<const PixelPoint> points, Colour fill,
                      Colour outline) {
    if (points.empty())
        return;
    int top = points[0].y, bottom = points[0].y;
    for (const PixelPoint& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, image.height() - 1);
    std::vector<double> crossings;
    for (int y = top; y <= bottom; ++y) {
        // Where the edges cross the row's centre line; an edge holds its upper end, not its
        // lower one, so that a vertex between two edges counts once.
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const PixelPoint a = points[i], b = points[(i + 1) % points.size()];
            if ((a.y <= y) == (b.y <= y))
                continue;
            crossings.push_back(a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int left = std::max(0, static_cast<int>(crossings[i] + 0.5));
            const int right = std::min(image.width(), static_cast<int>(crossings[i + 1] + 0.5));
            for (int x = left; x < right; ++x)
                image.SetPixel(x, y, fill);
        }
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        DrawPixelLine(image, points[i], points[(i + 1) % points.size()], 1, outline);
}

} // namespace varnoth
