// support/resample32.cpp: the two-pass filtered resampler of 32-bit pixels. For each
// destination column (then row) the contributing source columns and their weights are worked
// out once and applied to every row (column). The four bytes of a pixel are filtered side by
// side as the four single-precision lanes of one vector, and only the source rows that the
// destination rows need are filtered across, each once, into a small ring of rows.
#include "support/resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace varnoth {

namespace {

// Four lanes, one for each byte of a pixel (the compiler's vector extension: SIMD registers
// where the processor has them, plain arithmetic elsewhere).
typedef float Lanes __attribute__((vector_size(16)));
typedef std::int32_t IntLanes __attribute__((vector_size(16)));

// The bytes of count pixels as lanes.
void Unpack(const std::uint32_t* pixels, std::size_t count, Lanes* lanes) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels);
    auto* values = reinterpret_cast<float*>(lanes);
    for (std::size_t i = 0; i < 4 * count; ++i)
        values[i] = bytes[i];
}

// A value rounded to the nearest whole number and clamped to 0..255 (truncation is the floor of
// the clamped values, none below 0).
inline std::int32_t Rounded(float v) {
    v += 0.5f;
    v = v < 0 ? 0 : v;
    v = v > 255 ? 255 : v;
    return static_cast<std::int32_t>(v);
}

// Each lane rounded to the nearest whole number and clamped to 0..255, as Rounded does.
Lanes Round(Lanes v) {
    v += 0.5f;
    v = v < 0 ? Lanes{} : v;
    v = v > 255 ? Lanes{255, 255, 255, 255} : v;
    return __builtin_convertvector(__builtin_convertvector(v, IntLanes), Lanes);
}

// count pixels of lanes rounded, as pixels.
void Pack(const Lanes* sums, std::size_t count, std::uint32_t* pixels) {
    const auto* from = reinterpret_cast<const float*>(sums);
    auto* bytes = reinterpret_cast<std::uint8_t*>(pixels);
    for (std::size_t i = 0; i < 4 * count; ++i)
        bytes[i] = static_cast<std::uint8_t>(Rounded(from[i]));
}

// The contributors of every destination index along one direction: source indices and weights
// (divided by their sum), at most perIndex of each.
struct Contributors {
    int perIndex = 0;
    std::vector<int> count;
    std::vector<int> source;
    std::vector<float> weight;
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
    std::vector<double> weights(static_cast<std::size_t>(c.perIndex));
    for (int i = 0; i < destinationLength; ++i) {
        const double centre = i / scale;
        const int left = static_cast<int>(centre + 0.5 - halfWidth);
        const int right = static_cast<int>(left + 2 * halfWidth);
        const std::size_t base = static_cast<std::size_t>(i) * static_cast<std::size_t>(c.perIndex);
        int& count = c.count[static_cast<std::size_t>(i)];
        double sum = 0;
        for (int j = left; j <= right && count < c.perIndex; ++j) {
            if (j < 0 || j >= sourceLength)
                continue;
            const double w = kernel.function((centre - j) * argumentScale);
            if (w == 0)
                continue;
            c.source[base + static_cast<std::size_t>(count)] = j;
            weights[static_cast<std::size_t>(count)] = w;
            ++count;
            sum += w;
        }
        // No contributor (a narrow kernel enlarging several times), or weights that cancel out:
        // the nearest source pixel stands in, so that no weight sum of 0 is divided by.
        if (count == 0 || sum <= 0) {
            c.source[base] =
                std::clamp(static_cast<int>(std::floor(centre + 0.5)), 0, sourceLength - 1);
            weights[0] = 1;
            count = 1;
            sum = 1;
        }
        for (int k = 0; k < count; ++k)
            c.weight[base + static_cast<std::size_t>(k)] =
                static_cast<float>(weights[static_cast<std::size_t>(k)] / sum);
    }
    return c;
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
        const Contributors across = Contributions(sourceWidth, destinationWidth, kernel);
        const Contributors down = Contributions(sourceHeight, destinationHeight, kernel);
        // The rows filtered across are kept in a ring just deep enough for the source rows that
        // any one destination row takes, so that each is filtered once and stays in the cache.
        std::size_t depth = 1;
        for (int y = 0; y < destinationHeight; ++y) {
            const int* rows = down.source.data() +
                              static_cast<std::size_t>(y) * static_cast<std::size_t>(down.perIndex);
            const auto [low, high] =
                std::minmax_element(rows, rows + down.count[static_cast<std::size_t>(y)]);
            depth = std::max(depth, static_cast<std::size_t>(*high - *low + 1));
        }
        std::vector<Lanes> ring(depth * dw);
        std::vector<int> ringRow(depth, -1); // the source row each place of the ring holds
        std::vector<Lanes> unpacked(sw);
        const auto perIndex = static_cast<std::size_t>(across.perIndex);
        // Source row y filtered across and rounded to whole numbers, as the ring holds it.
        const auto filteredRow = [&](int y) {
            Lanes* out = ring.data() + static_cast<std::size_t>(y) % depth * dw;
            if (ringRow[static_cast<std::size_t>(y) % depth] == y)
                return out;
            ringRow[static_cast<std::size_t>(y) % depth] = y;
            const std::uint32_t* row = source.data() + sw * static_cast<std::size_t>(y);
            Unpack(row, sw, unpacked.data());
            const int* from = across.source.data();
            const float* weight = across.weight.data();
            for (std::size_t i = 0; i < dw; ++i, from += perIndex, weight += perIndex) {
                Lanes sums{};
                for (int k = 0; k < across.count[i]; ++k)
                    sums += unpacked[static_cast<std::size_t>(from[k])] * weight[k];
                out[i] = Round(sums);
            }
            return out;
        };
        // Down: each destination row from the filtered rows its contributors name.
        std::vector<Lanes> sums(dw);
        std::vector<const Lanes*> rows(static_cast<std::size_t>(down.perIndex));
        for (int y = 0; y < destinationHeight; ++y) {
            const std::size_t base =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(down.perIndex);
            const int count = down.count[static_cast<std::size_t>(y)];
            for (int k = 0; k < count; ++k)
                rows[static_cast<std::size_t>(k)] =
                    filteredRow(down.source[base + static_cast<std::size_t>(k)]);
            std::fill(sums.begin(), sums.end(), Lanes{});
            // Two rows at a time, so that the sums are read and written half as often.
            int k = 0;
            for (; k + 1 < count; k += 2) {
                const Lanes* row0 = rows[static_cast<std::size_t>(k)];
                const Lanes* row1 = rows[static_cast<std::size_t>(k) + 1];
                const float w0 = down.weight[base + static_cast<std::size_t>(k)];
                const float w1 = down.weight[base + static_cast<std::size_t>(k) + 1];
                Lanes* s = sums.data();
                for (std::size_t x = 0; x < dw; ++x)
                    s[x] += row0[x] * w0 + row1[x] * w1;
            }
            if (k < count) {
                const Lanes* row = rows[static_cast<std::size_t>(k)];
                const float w = down.weight[base + static_cast<std::size_t>(k)];
                Lanes* s = sums.data();
                for (std::size_t x = 0; x < dw; ++x)
                    s[x] += row[x] * w;
            }
            Pack(sums.data(), dw, destination.data() + dw * static_cast<std::size_t>(y));
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

} // namespace varnoth
