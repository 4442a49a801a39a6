// support/resample32.cpp: the two-pass filtered resampler of 32-bit pixels. For each
// destination column (then row) the contributing source columns and their weights are worked
// out once and applied to every row (column).
#include "support/resample.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace varnoth {

namespace {

// The contributors of every destination index along one direction: source indices and weights,
// at most perIndex of each.
struct Contributors {
    int perIndex = 0;
    std::vector<int> count;
    std::vector<int> source;
    std::vector<double> weight;
    std::vector<double> weightSum;
};

Contributors Contributions(int sourceLength, int destinationLength, const ResampleKernel& kernel) {
    const double scale = static_cast<double>(destinationLength) / sourceLength;
    // Enlarging: the kernel keeps its width; reducing: it widens by the reduction.
    const double halfWidth = scale > 1 ? kernel.support : kernel.support / scale;
    const double argumentScale = scale > 1 ? 1 : scale;
    Contributors c;
    c.perIndex = static_cast<int>(2 * halfWidth + 1);
    const auto n = static_cast<std::size_t>(destinationLength);
    c.count.assign(n, 0);
    c.source.assign(n * static_cast<std::size_t>(c.perIndex), 0);
    c.weight.assign(n * static_cast<std::size_t>(c.perIndex), 0);
    c.weightSum.assign(n, 0);
    for (int i = 0; i < destinationLength; ++i) {
        const double centre = i / scale;
        const int left = static_cast<int>(centre + 0.5 - halfWidth);
        const int right = static_cast<int>(left + 2 * halfWidth);
        const std::size_t base = static_cast<std::size_t>(i) * static_cast<std::size_t>(c.perIndex);
        int& count = c.count[static_cast<std::size_t>(i)];
        double& sum = c.weightSum[static_cast<std::size_t>(i)];
        for (int j = left; j <= right && count < c.perIndex; ++j) {
            if (j < 0 || j >= sourceLength)
                continue;
            const double w = kernel.function((centre - j) * argumentScale);
            if (w == 0)
                continue;
            c.source[base + static_cast<std::size_t>(count)] = j;
            c.weight[base + static_cast<std::size_t>(count)] = w;
            ++count;
            sum += w;
        }
        // No contributor (a narrow kernel enlarging several times), or weights that cancel out:
        // the nearest source pixel stands in, so that no weight sum of 0 is divided by.
        if (count == 0 || sum <= 0) {
            c.source[base] =
                std::clamp(static_cast<int>(std::floor(centre + 0.5)), 0, sourceLength - 1);
            c.weight[base] = 1;
            count = 1;
            sum = 1;
        }
    }
    return c;
}

std::uint32_t Pack(const double* sums, double weightSum) {
    std::uint32_t pixel = 0;
    for (int k = 0; k < 4; ++k) {
        const double v = std::floor(sums[k] / weightSum + 0.5);
        pixel |= static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0)) << (8 * k);
    }
    return pixel;
}

} // namespace

bool Resample32(std::span<const std::uint32_t> source, int sourceWidth, int sourceHeight,
                std::span<std::uint32_t> destination, int destinationWidth, int destinationHeight,
                const ResampleKernel& kernel) {
    if (sourceWidth <= 0 || sourceHeight <= 0 || destinationWidth <= 0 || destinationHeight <= 0 ||
        kernel.function == nullptr ||
        source.size() / static_cast<std::size_t>(sourceWidth) <
            static_cast<std::size_t>(sourceHeight) ||
        destination.size() / static_cast<std::size_t>(destinationWidth) <
            static_cast<std::size_t>(destinationHeight))
        return false;
    const auto sw = static_cast<std::size_t>(sourceWidth);
    const auto dw = static_cast<std::size_t>(destinationWidth);
    if (sourceWidth == destinationWidth && sourceHeight == destinationHeight) {
        std::copy_n(source.begin(), sw * static_cast<std::size_t>(sourceHeight),
                    destination.begin());
        return true;
    }
    try {
        // Across: every source row into a temporary picture of source height x destination width.
        const Contributors across = Contributions(sourceWidth, destinationWidth, kernel);
        std::vector<std::uint32_t> temporary(dw * static_cast<std::size_t>(sourceHeight));
        for (int y = 0; y < sourceHeight; ++y) {
            const std::uint32_t* row = source.data() + sw * static_cast<std::size_t>(y);
            std::uint32_t* out = temporary.data() + dw * static_cast<std::size_t>(y);
            for (std::size_t i = 0; i < dw; ++i) {
                double sums[4] = {0, 0, 0, 0};
                const std::size_t base = i * static_cast<std::size_t>(across.perIndex);
                for (int k = 0; k < across.count[i]; ++k) {
                    const std::uint32_t p = row[across.source[base + static_cast<std::size_t>(k)]];
                    const double w = across.weight[base + static_cast<std::size_t>(k)];
                    sums[0] += (p & 0xFF) * w;
                    sums[1] += (p >> 8 & 0xFF) * w;
                    sums[2] += (p >> 16 & 0xFF) * w;
                    sums[3] += (p >> 24) * w;
                }
                out[i] = Pack(sums, across.weightSum[i]);
            }
        }
        // Down: the rows of the temporary picture into the destination, a whole row at a time.
        const Contributors down = Contributions(sourceHeight, destinationHeight, kernel);
        std::vector<double> sums(dw * 4);
        for (int y = 0; y < destinationHeight; ++y) {
            std::fill(sums.begin(), sums.end(), 0.0);
            const std::size_t base =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(down.perIndex);
            for (int k = 0; k < down.count[static_cast<std::size_t>(y)]; ++k) {
                const std::uint32_t* row =
                    temporary.data() +
                    dw * static_cast<std::size_t>(down.source[base + static_cast<std::size_t>(k)]);
                const double w = down.weight[base + static_cast<std::size_t>(k)];
                double* s = sums.data();
                for (std::size_t x = 0; x < dw; ++x, s += 4) {
                    const std::uint32_t p = row[x];
                    s[0] += (p & 0xFF) * w;
                    s[1] += (p >> 8 & 0xFF) * w;
                    s[2] += (p >> 16 & 0xFF) * w;
                    s[3] += (p >> 24) * w;
                }
            }
            std::uint32_t* out = destination.data() + dw * static_cast<std::size_t>(y);
            const double weightSum = down.weightSum[static_cast<std::size_t>(y)];
            for (std::size_t x = 0; x < dw; ++x)
                out[x] = Pack(sums.data() + 4 * x, weightSum);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

} // namespace varnoth
