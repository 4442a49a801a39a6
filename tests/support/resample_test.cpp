// Tests of the resamplers: the kernels' table, the filtered resampler's copies, enlargements,
// flat pictures and agreement with a plain double-precision filter, and the area reduction's
// averages.
#include "support/image_raster.h"
#include "support/resample.h"
#include "tests/support/image_test_pictures.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace varnoth {
namespace {

TEST(GetResampleKernel, TableOfKernels) {
    struct Case {
        int index;
        double support;
        double at0, at05, at1;
    };
    const double lanczos3At05 =
        std::sin(M_PI * 0.5) / (M_PI * 0.5) * std::sin(M_PI / 6) / (M_PI / 6);
    const Case cases[] = {
        {0, 1.5, 0.75, 0.5, 0.125},
        {1, 0.5, 1, 1, 0},
        {2, 2, 1, 0.5625, 0},
        {3, 1, 1, 0.5, 0},
        {4, 3, 1, 0.5833333333, 0},
        {5, 2, 2.0 / 3, 0.4791666667, 1.0 / 6},
        {6, 1, 1, 0.5, 0},
        {7, 3, 1, lanczos3At05, 0},
        {9, 2, 16.0 / 18, 0.5347222222, 1.0 / 18},
        {10, 1.5, 1, 0.5, 0},
        {11, 1.5, 0.75, 0.5, 0.125},
        {12, 1, 1, 0.5, 0},
        {13, 1.5, 0.75, 0.5, 0.125},
        {-1, 1, 1, 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const ResampleKernel k = GetResampleKernel(c.index);
        EXPECT_EQ(k.support, c.support);
        EXPECT_NEAR(k.function(0), c.at0, 1e-9);
        EXPECT_NEAR(k.function(0.5), c.at05, 1e-9);
        EXPECT_NEAR(k.function(-0.5), c.at05, 1e-9);
        EXPECT_NEAR(k.function(1), c.at1, 1e-9);
        EXPECT_EQ(k.function(c.support + 0.01), 0);
    }
    EXPECT_EQ(GetResampleKernel(8).support, 8);
    EXPECT_EQ(GetResampleKernel(8).function(8.5), 0);
}

std::vector<std::uint32_t> Words(int count, std::uint32_t seed) {
    std::vector<std::uint32_t> w;
    for (int i = 0; i < count; ++i)
        w.push_back(seed * static_cast<std::uint32_t>(i + 1) * 2654435761u);
    return w;
}

TEST(Resample32, SameSizeIsAnExactCopyAndBadArgumentsAreRefused) {
    const auto source = Words(12, 7);
    std::vector<std::uint32_t> out(12);
    ASSERT_TRUE(Resample32(source, 4, 3, out, 4, 3, GetResampleKernel(7)));
    EXPECT_EQ(out, source);
    EXPECT_FALSE(Resample32(source, 4, 4, out, 4, 3, GetResampleKernel(7))) << "source too small";
    EXPECT_FALSE(Resample32(source, 4, 3, out, 5, 3, GetResampleKernel(7))) << "target too small";
    EXPECT_FALSE(Resample32(source, 0, 3, out, 4, 3, GetResampleKernel(7)));
}

TEST(Resample32, EnlargingWithTheBoxCopiesEachPixel) {
    // 3 -> 9 across with the box: the last columns have no source pixel within half a pixel
    // of their centre and take the nearest one.
    const std::vector<std::uint32_t> source = {0x10, 0x20, 0x30};
    std::vector<std::uint32_t> out(9);
    ASSERT_TRUE(Resample32(source, 3, 1, out, 9, 1, GetResampleKernel(1)));
    EXPECT_EQ(out,
              (std::vector<std::uint32_t>{0x10, 0x10, 0x20, 0x20, 0x20, 0x30, 0x30, 0x30, 0x30}));
}

TEST(Resample32, FlatPicturesStayFlatWithEveryKernel) {
    const std::uint32_t flat = 0x32649664; // 100, 150, 100, 50 in its four bytes
    const struct {
        int sw, sh, dw, dh;
    } sizes[] = {{4, 4, 7, 7}, {10, 10, 4, 4}, {3, 5, 9, 2}, {16, 3, 5, 11}};
    for (int kernel = 0; kernel < 13; ++kernel) {
        for (const auto& s : sizes) {
            SCOPED_TRACE(::testing::Message() << "kernel " << kernel << " " << s.sw << "x" << s.sh
                                              << " -> " << s.dw << "x" << s.dh);
            const std::vector<std::uint32_t> source(static_cast<std::size_t>(s.sw * s.sh), flat);
            std::vector<std::uint32_t> out(static_cast<std::size_t>(s.dw * s.dh));
            ASSERT_TRUE(Resample32(source, s.sw, s.sh, out, s.dw, s.dh, GetResampleKernel(kernel)));
            for (std::uint32_t p : out)
                ASSERT_EQ(p, flat);
        }
    }
}

TEST(Resample32, OvershootIsClampedToTheByteRange) {
    // A sharp edge through Catmull-Rom overshoots on both sides.
    std::vector<std::uint32_t> source = {0, 0, 0, 255, 255, 255};
    std::vector<std::uint32_t> out(15);
    ASSERT_TRUE(Resample32(source, 6, 1, out, 15, 1, GetResampleKernel(2)));
    for (std::uint32_t p : out)
        EXPECT_LE(p, 255u);
    EXPECT_EQ(out.front(), 0u);
    EXPECT_EQ(out.back(), 255u);
}

// The resampler worked out the plain way, in double precision: each destination pixel across,
// then down, from every source pixel its kernel reaches, rounded to the nearest byte after each
// pass. The resampler filters in single precision, so a value within a hair of a half may round
// the other way.
std::vector<std::uint32_t> PlainResample(const std::vector<std::uint32_t>& source, int sw, int sh,
                                         int dw, int dh, const ResampleKernel& kernel) {
    // Weights of the source indices for destination index i of a length n -> m scale.
    const auto weights = [&kernel](int i, int n, int m) {
        const double scale = static_cast<double>(m) / n;
        const double half = scale > 1 ? kernel.support : kernel.support / scale;
        const double centre = i / scale;
        const int cap = static_cast<int>(2 * half + 1);
        const int left = static_cast<int>(centre + 0.5 - half);
        std::vector<std::pair<int, double>> w;
        double sum = 0;
        for (int j = left;
             j <= static_cast<int>(left + 2 * half) && static_cast<int>(w.size()) < cap; ++j) {
            if (j < 0 || j >= n)
                continue;
            const double v = kernel.function((centre - j) * std::min(scale, 1.0));
            if (v == 0)
                continue;
            w.emplace_back(j, v);
            sum += v;
        }
        if (w.empty() || sum <= 0)
            return std::vector<std::pair<int, double>>{
                {std::clamp(static_cast<int>(std::floor(centre + 0.5)), 0, n - 1), 1.0}};
        for (auto& [j, v] : w)
            v /= sum;
        return w;
    };
    const auto filter = [](const std::vector<std::uint32_t>& in, int stride, int count, int length,
                           int step, int newLength, auto weightsOf) {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(count) * newLength);
        for (int i = 0; i < newLength; ++i) {
            const auto w = weightsOf(i, length, newLength);
            for (int line = 0; line < count; ++line) {
                std::uint32_t pixel = 0;
                for (int byte = 0; byte < 4; ++byte) {
                    double sum = 0;
                    for (const auto& [j, v] : w)
                        sum +=
                            (in[static_cast<std::size_t>(line) * stride + j * step] >> (8 * byte) &
                             0xFF) *
                            v;
                    pixel |=
                        static_cast<std::uint32_t>(std::clamp(std::floor(sum + 0.5), 0.0, 255.0))
                        << (8 * byte);
                }
                out[static_cast<std::size_t>(line) * newLength + i] = pixel;
            }
        }
        return out;
    };
    // Across: rows of sw pixels; then down: the temporary picture's columns, transposed back.
    const auto across = filter(source, sw, sh, sw, 1, dw, weights);
    const auto downT = filter(across, 1, dw, sh, dw, dh, weights);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(dw) * dh);
    for (int x = 0; x < dw; ++x)
        for (int y = 0; y < dh; ++y)
            out[static_cast<std::size_t>(y) * dw + x] = downT[static_cast<std::size_t>(x) * dh + y];
    return out;
}

TEST(Resample32, AgreesWithThePlainFilterForEveryKernelAndShape) {
    // Random pixels, so that a wrong row, column or weight shows at once; shapes that reduce in
    // one direction and enlarge in the other, single rows and columns, and a steep reduction.
    const struct {
        int sw, sh, dw, dh;
    } shapes[] = {{37, 29, 16, 61}, {40, 6, 97, 3}, {1, 13, 5, 4}, {23, 1, 7, 1}, {90, 70, 4, 9}};
    for (int kernel = 0; kernel < 13; ++kernel)
        for (const auto& s : shapes) {
            SCOPED_TRACE(::testing::Message() << "kernel " << kernel << " " << s.sw << "x" << s.sh
                                              << " -> " << s.dw << "x" << s.dh);
            const auto source = Words(s.sw * s.sh, 11 + kernel);
            std::vector<std::uint32_t> out(static_cast<std::size_t>(s.dw * s.dh));
            ASSERT_TRUE(Resample32(source, s.sw, s.sh, out, s.dw, s.dh, GetResampleKernel(kernel)));
            const auto plain =
                PlainResample(source, s.sw, s.sh, s.dw, s.dh, GetResampleKernel(kernel));
            int worst = 0;
            for (std::size_t i = 0; i < out.size(); ++i)
                for (int byte = 0; byte < 4; ++byte)
                    worst =
                        std::max(worst, std::abs(static_cast<int>(out[i] >> (8 * byte) & 0xFF) -
                                                 static_cast<int>(plain[i] >> (8 * byte) & 0xFF)));
            EXPECT_LE(worst, 2);
        }
}

TEST(AreaResample, AveragesTheAreaEachPixelCovers) {
    SMemoryDC source(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.SetPixel(x, y,
                            MakeColour(static_cast<std::uint8_t>(10 * x + y),
                                       static_cast<std::uint8_t>(40 * y), 7));
    const auto half = AreaResample(source, 2, 2);
    ASSERT_NE(half, nullptr);
    // Top-left block: reds 0, 10, 1, 11 -> 5.5 -> 6; greens 0, 0, 40, 40 -> 20.
    EXPECT_EQ(half->PixelAt(0, 0), MakeColour(6, 20, 7));
    // Bottom-right: reds 22, 32, 23, 33 -> 27.5 -> 28; greens 80, 80, 120, 120 -> 100.
    EXPECT_EQ(half->PixelAt(1, 1), MakeColour(28, 100, 7));
}

TEST(AreaResample, UnevenReductionsKeepTheAverageAndStayInside) {
    // 5 -> 2 and 7 -> 3: boundaries through the middle of source pixels, the last source
    // column ending exactly on the picture's edge.
    SMemoryDC flat(7, 5);
    FillRect(flat, {0, 0, 7, 5}, MakeColour(100, 150, 200));
    const auto reduced = AreaResample(flat, 3, 2);
    ASSERT_NE(reduced, nullptr);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(reduced->PixelAt(x, y), MakeColour(100, 150, 200));
    // Half of a two-column picture: the split column.
    SMemoryDC bars(3, 1);
    bars.SetPixel(0, 0, MakeColour(0, 0, 0));
    bars.SetPixel(1, 0, MakeColour(90, 90, 90));
    bars.SetPixel(2, 0, MakeColour(30, 30, 30));
    const auto two = AreaResample(bars, 2, 1);
    ASSERT_NE(two, nullptr);
    // Column 0: pixel 0 and half of pixel 1 over 1.5 pixels = 45 / 1.5 = 30.
    EXPECT_EQ(two->PixelAt(0, 0), MakeColour(30, 30, 30));
    EXPECT_EQ(two->PixelAt(1, 0), MakeColour(50, 50, 50));
}

TEST(AreaResample, RefusesEnlargingAndEmptySizes) {
    const SMemoryDC source = testing::PatternPicture(4, 4);
    EXPECT_EQ(AreaResample(source, 5, 4), nullptr);
    EXPECT_EQ(AreaResample(source, 4, 0), nullptr);
    EXPECT_NE(AreaResample(source, 4, 4), nullptr);
}

TEST(ResampleImage, ScalesPadded24BitPictures) {
    // A 5-wide picture (one padding byte a row) doubled with the box kernel: each pixel twice.
    const SMemoryDC source = testing::PatternPicture(5, 3);
    SMemoryDC target(10, 6);
    ASSERT_TRUE(ResampleImage(source, target, 1));
    EXPECT_EQ(target.PixelAt(0, 0), testing::PatternColour(0, 0));
    EXPECT_EQ(target.PixelAt(9, 5), testing::PatternColour(4, 2));
    EXPECT_EQ(target.PixelAt(4, 2), testing::PatternColour(2, 1));
    SMemoryDC empty(0, 0);
    EXPECT_FALSE(ResampleImage(source, empty, 1));

    // Stretching reduces by area and enlarges by taking the pixel under each centre.
    const SMemoryDC big = testing::PatternPicture(4, 4);
    SMemoryDC small(2, 2);
    StretchImage(big, small);
    EXPECT_EQ(small.PixelAt(1, 0), AreaResample(big, 2, 2)->PixelAt(1, 0));
    SMemoryDC larger(8, 8);
    StretchImage(big, larger);
    EXPECT_EQ(larger.PixelAt(7, 6), testing::PatternColour(3, 3));
}

} // namespace
} // namespace varnoth
