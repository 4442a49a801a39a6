// support/area_resample.cpp: the area-weighted reduction and the picture resizes built on the
// resamplers.
#include "support/image_raster.h"
#include "support/resample.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace varnoth {

namespace {

// Where each source column (or row) goes: the destination index it starts in and its weight
// there; the rest of its weight (1 - weight) goes to the next index. Positions run in integer
// units: each source index adds newLength, and a destination boundary lies where the counter
// passes (strictly) the old length, so the last source index never spills past the end.
struct Spread {
    // For each source index, the destination index whose cell receives its first share; the next
    // cell receives the rest.
    std::vector<int> index;
    std::vector<float> weight;
};

// Trace for oldLength 5 and newLength 2: the counter runs 2, 4, 6 (overshoot 1, so weight 0.5,
// then the counter drops to 1 and at becomes 1), 3, 5. Index 4 stays at 1 with weight 1 because 5
// does not pass 5.
Spread SpreadOf(int oldLength, int newLength) {
    Spread s;
    s.index.resize(static_cast<std::size_t>(oldLength));
    s.weight.resize(static_cast<std::size_t>(oldLength));
    long counter = 0;
    int at = 0;
    for (int i = 0; i < oldLength; ++i) {
        counter += newLength;
        s.index[static_cast<std::size_t>(i)] = at;
        // The strict test puts a source index that ends exactly on a boundary entirely in the
        // current cell. The next index then starts the new cell with weight 1.
        if (counter > oldLength) {
            const long overshoot = counter - oldLength;
            s.weight[static_cast<std::size_t>(i)] =
                1.0f - static_cast<float>(overshoot) / static_cast<float>(newLength);
            counter -= oldLength;
            ++at;
        } else {
            s.weight[static_cast<std::size_t>(i)] = 1.0f;
        }
    }
    return s;
}

} // namespace

std::unique_ptr<SMemoryDC> AreaResample(const SMemoryDC& source, int newWidth, int newHeight) {
    const int oldWidth = source.width(), oldHeight = source.height();
    // Only shrinking or equal sizes are handled. A null result is how ResampleBitmap knows to
    // enlarge instead.
    if (newWidth < 1 || newHeight < 1 || newWidth > oldWidth || newHeight > oldHeight ||
        oldWidth > 0xFFFF || oldHeight > 0xFFFF)
        return nullptr;
    auto result = std::make_unique<SMemoryDC>(newWidth, newHeight);
    const Spread across = SpreadOf(oldWidth, newWidth);
    const Spread down = SpreadOf(oldHeight, newHeight);
    // One extra column is needed because every source column also adds its remainder to column +
    // 1. For the last destination column that remainder is 0, but it is still written.
    const auto rowFloats = static_cast<std::size_t>(newWidth + 1) * 3;
    // current collects the destination row being filled. next collects the vertical remainder
    // meant for the row below.
    std::vector<float> current(rowFloats), next(rowFloats);
    // The ratio of areas turns weighted sums into averages. Reducing 4x4 to 2x2 gives 0.25,
    // applied to the sum of four source pixels.
    const float factor = static_cast<float>(static_cast<double>(newWidth) * newHeight /
                                            (static_cast<double>(oldWidth) * oldHeight));
    int row = 0;
    // Writes current into destination row `row`, rounding to nearest and capping at 255.
    const auto flush = [&] {
        std::uint8_t* out = result->Row(row);
        for (std::size_t i = 0; i < static_cast<std::size_t>(newWidth) * 3; ++i)
            out[i] = static_cast<std::uint8_t>(
                std::min(static_cast<int>(current[i] * factor + 0.5f), 255));
    };
    for (int y = 0; y < oldHeight; ++y) {
        const float wy = down.weight[static_cast<std::size_t>(y)];
        const std::uint8_t* in = source.Row(y);
        for (int x = 0; x < oldWidth; ++x, in += 3) {
            const auto column = static_cast<std::size_t>(across.index[static_cast<std::size_t>(x)]);
            const float wx = across.weight[static_cast<std::size_t>(x)];
            for (int k = 0; k < 3; ++k) {
                const float v = in[k];
                current[3 * column + k] += v * wx * wy;
                current[3 * (column + 1) + k] += v * (1 - wx) * wy;
                next[3 * column + k] += v * wx * (1 - wy);
                next[3 * (column + 1) + k] += v * (1 - wx) * (1 - wy);
            }
        }
        // Once the next source row starts below this destination row, the row is complete.
        if (y + 1 < oldHeight && down.index[static_cast<std::size_t>(y + 1)] != row) {
            flush();
            std::swap(current, next);
            std::fill(next.begin(), next.end(), 0.0f);
            ++row;
        }
    }
    // The loop only flushes when a later source row starts a new destination row, so the final row
    // is written here.
    if (row < newHeight)
        flush();
    return result;
}

bool ResampleBitmap(const SMemoryDC& source, std::unique_ptr<SMemoryDC>& destination, int newWidth,
                    int newHeight) {
    // A destination is only replaced on success; every failure leaves it as it was.
    if (newWidth < 1 || newHeight < 1 || source.width() == 0 ||
        static_cast<std::int64_t>(newWidth) * newHeight > SMemoryDC::kMaxPixels)
        return false;
    // Area reduction is tried first. Any growing dimension makes it return null, and the picture
    // is then enlarged with kEnlargingFilter.
    if (auto reduced = AreaResample(source, newWidth, newHeight)) {
        destination = std::move(reduced);
        return true;
    }
    auto enlarged = std::make_unique<SMemoryDC>(newWidth, newHeight);
    // A new picture that reports zero width counts as a failure, as does a failed resample.
    if (enlarged->width() == 0 || !ResampleImage(source, *enlarged, kEnlargingFilter))
        return false;
    destination = std::move(enlarged);
    return true;
}

bool ResampleImage(const SMemoryDC& source, SMemoryDC& destination, int filter) {
    const int sw = source.width(), sh = source.height();
    const int dw = destination.width(), dh = destination.height();
    // An empty source or an empty destination makes the call fail without touching the
    // destination.
    if (sw == 0 || dw == 0)
        return false;
    try {
        // Both pictures as 32-bit pixels (blue, green, red, 0) for the resampler.
        std::vector<std::uint32_t> in(static_cast<std::size_t>(sw) * sh);
        for (int y = 0; y < sh; ++y) {
            const std::uint8_t* p = source.Row(y);
            for (int x = 0; x < sw; ++x, p += 3)
                in[static_cast<std::size_t>(y) * sw + x] = p[0] |
                                                           static_cast<std::uint32_t>(p[1]) << 8 |
                                                           static_cast<std::uint32_t>(p[2]) << 16;
        }
        std::vector<std::uint32_t> out(static_cast<std::size_t>(dw) * dh);
        // The resampler fills out at the destination's own size, read from destination.width() and
        // height().
        if (!Resample32(in, sw, sh, out, dw, dh, GetResampleKernel(filter)))
            return false;
        for (int y = 0; y < dh; ++y) {
            std::uint8_t* p = destination.Row(y);
            for (int x = 0; x < dw; ++x, p += 3) {
                const std::uint32_t v = out[static_cast<std::size_t>(y) * dw + x];
                // The top byte of each 32-bit result is dropped; only the three colour bytes are
                // stored back, in the order they were read.
                p[0] = static_cast<std::uint8_t>(v);
                p[1] = static_cast<std::uint8_t>(v >> 8);
                p[2] = static_cast<std::uint8_t>(v >> 16);
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void StretchImage(const SMemoryDC& source, SMemoryDC& destination) {
    const int dw = destination.width(), dh = destination.height();
    // A reduction is copied in whole. When the size grows in any dimension, StretchRect maps the
    // full source rectangle onto the full destination instead.
    if (auto reduced = AreaResample(source, dw, dh)) {
        CopyRect(destination, {0, 0, dw, dh}, *reduced, 0, 0);
        return;
    }
    StretchRect(destination, {0, 0, dw, dh}, source, {0, 0, source.width(), source.height()});
}

} // namespace varnoth
