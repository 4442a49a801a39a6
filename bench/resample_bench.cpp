// Resampling a 1024 x 1024 picture, reduced to 640 x 640 and enlarged to 1536 x 1536, against
// the toolkit's wxImage::Scale in the same run, in paired rounds: our triangle kernel against
// its bilinear quality, and our Catmull-Rom cubic and 3-lobed Lanczos against its bicubic
// quality (the toolkit has no Lanczos; bicubic is its long kernel). Reducing, our kernels widen
// with the reduction (they take every source pixel under them), so they weigh more source
// pixels than the toolkit's fixed 2 x 2 and 4 x 4 neighbourhoods.
#include "bench/paired_rounds.h"
#include "support/resample.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>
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

void Compare(benchmark::State& state, const char* name, int kernel, wxImageResizeQuality quality) {
    const Source& source = TheSource();
    const int side = static_cast<int>(state.range(0));
    // Both sides make a new picture each time, as the toolkit's scaling does; a reduction is
    // quick, so a round runs it several times.
    const int runs = side < kSide ? 4 : 1;
    bool ok = true;
    const bench::RoundTimes t = bench::PairedRounds(
        state, runs,
        [&] {
            const wxImage scaled = source.image.Scale(side, side, quality);
            benchmark::DoNotOptimize(scaled.GetData());
        },
        [&] {
            std::vector<std::uint32_t> out(static_cast<std::size_t>(side) * side);
            ok = ok &&
                 Resample32(source.words, kSide, kSide, out, side, side, GetResampleKernel(kernel));
            benchmark::DoNotOptimize(out.data());
        });
    if (!ok) {
        bench::Fail(state, "Resample32 failed");
        return;
    }
    bench::ReportRounds(state, std::string(name) + (side < kSide ? " down" : " up"), "ratio_to_wx",
                        t);
}

void TriangleAgainstWxBilinear(benchmark::State& state) {
    Compare(state, "triangle/wx bilinear", 12, wxIMAGE_QUALITY_BILINEAR);
}
BENCHMARK(TriangleAgainstWxBilinear)
    ->Arg(640)
    ->Arg(1536)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kRounds)
    ->UseManualTime();

void CatmullRomAgainstWxBicubic(benchmark::State& state) {
    Compare(state, "Catmull-Rom/wx bicubic", 2, wxIMAGE_QUALITY_BICUBIC);
}
BENCHMARK(CatmullRomAgainstWxBicubic)
    ->Arg(640)
    ->Arg(1536)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kRounds)
    ->UseManualTime();

void Lanczos3AgainstWxBicubic(benchmark::State& state) {
    Compare(state, "Lanczos 3/wx bicubic", 7, wxIMAGE_QUALITY_BICUBIC);
}
BENCHMARK(Lanczos3AgainstWxBicubic)
    ->Arg(640)
    ->Arg(1536)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kRounds)
    ->UseManualTime();

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    return varnoth::bench::PairedBenchMain(argc, argv);
}
