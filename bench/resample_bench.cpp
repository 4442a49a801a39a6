// Resampling a 1024 x 1024 picture, reduced to 640 x 640 and enlarged to 1536 x 1536, against
// the toolkit's wxImage::Rescale in the same run: our triangle kernel against its bilinear
// quality, and our Catmull-Rom cubic and 3-lobed Lanczos against its bicubic quality (the
// toolkit has no Lanczos; bicubic is its long kernel).
#include "support/resample.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>
#include <wx/image.h>

namespace varnoth {
namespace {

constexpr int kSide = 1024;

// A picture with smooth areas, edges and noise, as 32-bit pixels and as the toolkit's RGB.
struct Source {
    std::vector<std::uint32_t> words;
    wxImage image;
    Source() : words(kSide * kSide), image(kSide, kSide, false) {
        std::mt19937 rng(5);
        unsigned char* rgb = image.GetData();
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const auto r =
                    static_cast<std::uint8_t>((x / 64 + y / 64) % 2 ? x / 4 : 255 - y / 4);
                const auto g = static_cast<std::uint8_t>((x ^ y) & 0xFF);
                const auto b = static_cast<std::uint8_t>(rng() & 0x3F);
                const std::size_t i = static_cast<std::size_t>(y) * kSide + x;
                words[i] =
                    b | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(r) << 16;
                rgb[3 * i] = r;
                rgb[3 * i + 1] = g;
                rgb[3 * i + 2] = b;
            }
    }
};

const Source& TheSource() {
    static const Source source;
    return source;
}

// Processor time of this thread, so that other work on a busy machine does not count.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void Compare(benchmark::State& state, int kernel, wxImageResizeQuality quality) {
    const Source& source = TheSource();
    const int side = static_cast<int>(state.range(0));
    std::vector<std::uint32_t> out(static_cast<std::size_t>(side) * side);
    double ours = 0, peer = 0;
    for (auto _ : state) {
        double start = ThreadSeconds();
        const wxImage scaled = source.image.Scale(side, side, quality);
        peer += ThreadSeconds() - start;
        benchmark::DoNotOptimize(scaled.GetData());
        start = ThreadSeconds();
        if (!Resample32(source.words, kSide, kSide, out, side, side, GetResampleKernel(kernel))) {
            state.SkipWithError("Resample32 failed");
            return;
        }
        ours += ThreadSeconds() - start;
        benchmark::DoNotOptimize(out.data());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ratio_to_peer"] = ours / peer;
    state.counters["ms_ours"] = ours / runs * 1e3;
    state.counters["ms_wx"] = peer / runs * 1e3;
}

void TriangleAgainstWxBilinear(benchmark::State& state) {
    Compare(state, 12, wxIMAGE_QUALITY_BILINEAR);
}
BENCHMARK(TriangleAgainstWxBilinear)->Arg(640)->Arg(1536)->Unit(benchmark::kMillisecond);

void CatmullRomAgainstWxBicubic(benchmark::State& state) {
    Compare(state, 2, wxIMAGE_QUALITY_BICUBIC);
}
BENCHMARK(CatmullRomAgainstWxBicubic)->Arg(640)->Arg(1536)->Unit(benchmark::kMillisecond);

void Lanczos3AgainstWxBicubic(benchmark::State& state) {
    Compare(state, 7, wxIMAGE_QUALITY_BICUBIC);
}
BENCHMARK(Lanczos3AgainstWxBicubic)->Arg(640)->Arg(1536)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnoth

BENCHMARK_MAIN();
