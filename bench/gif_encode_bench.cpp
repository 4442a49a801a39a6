// GIF encoding of a 554 x 554 board picture (the size of an exported diagram) against giflib
// encoding the same pixels in the same run. Ours always does all of its work: colour counting,
// the palette, index lookup, interlacing and LZW. giflib is measured two ways: handed the palette
// indices ready made (worked out before its clock starts), so that it does only the interlaced
// LZW and the file layout; and from the 24-bit pixels, with its own colour reduction
// (GifQuantizeBuffer) before the same encoding.
#include "bench/board_picture.h"
#include "support/gif_encoder.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <gif_lib.h>
#include <map>
#include <string>
#include <vector>

namespace varnoth {
namespace {

struct Indexed {
    std::vector<GifColorType> palette;
    std::vector<GifPixelType> indices;
    int colours = 0;
};

Indexed IndexPixels(const SMemoryDC& image) {
    Indexed out;
    std::map<Colour, int> index;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Colour c = image.PixelAt(x, y);
            auto [at, added] = index.emplace(c, static_cast<int>(index.size()));
            if (added)
                out.palette.push_back({RedOf(c), GreenOf(c), BlueOf(c)});
            out.indices.push_back(static_cast<GifPixelType>(at->second & 0xFF));
        }
    out.colours = static_cast<int>(index.size());
    out.palette.resize(256);
    return out;
}

std::string GiflibEncode(const Indexed& in, int width, int height) {
    std::string out;
    const OutputFunc write = [](GifFileType* gif, const GifByteType* data, int n) {
        static_cast<std::string*>(gif->UserData)
            ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(n));
        return n;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&out, write, &error);
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(256, in.palette.data());
    EGifPutScreenDesc(gif, width, height, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, width, height, true, nullptr);
    static constexpr int kFirst[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kFirst[pass]; y < height; y += kStep[pass]) {
            std::copy_n(in.indices.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                        row.begin());
            EGifPutLine(gif, row.data(), width);
        }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

std::string OurEncode(const SMemoryDC& image) {
    MemorySink sink;
    SGIFFile gif(false, image.width(), image.height(), "Varnoth", "16.3 Portable");
    gif.Initialise(sink, image.View());
    gif.WriteImage(20);
    gif.Terminate();
    return std::move(sink.bytes);
}

// Processor time of this thread, so that other work on a busy machine does not count.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void BoardPicture554AgainstGiflib(benchmark::State& state) {
    const SMemoryDC board = bench::BoardPicture(554);
    const Indexed indexed = IndexPixels(board);
    double ours = 0, peer = 0;
    std::size_t ourBytes = 0, peerBytes = 0;
    for (auto _ : state) {
        double start = ThreadSeconds();
        const std::string theirs = GiflibEncode(indexed, board.width(), board.height());
        peer += ThreadSeconds() - start;
        start = ThreadSeconds();
        const std::string mine = OurEncode(board);
        ours += ThreadSeconds() - start;
        peerBytes = theirs.size();
        ourBytes = mine.size();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ratio_to_peer"] = ours / peer;
    state.counters["ms_ours"] = ours / runs * 1e3;
    state.counters["ms_giflib"] = peer / runs * 1e3;
    state.counters["bytes_ours"] = static_cast<double>(ourBytes);
    state.counters["bytes_giflib"] = static_cast<double>(peerBytes);
    state.counters["colours"] = indexed.colours;
}
BENCHMARK(BoardPicture554AgainstGiflib)->Unit(benchmark::kMillisecond);

void BoardPicture554AgainstGiflibFromRgb(benchmark::State& state) {
    const SMemoryDC board = bench::BoardPicture(554);
    const int width = board.width(), height = board.height();
    std::vector<GifByteType> red, green, blue;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Colour c = board.PixelAt(x, y);
            red.push_back(RedOf(c));
            green.push_back(GreenOf(c));
            blue.push_back(BlueOf(c));
        }
    double ours = 0, peer = 0;
    for (auto _ : state) {
        double start = ThreadSeconds();
        Indexed indexed;
        indexed.palette.resize(256);
        indexed.indices.resize(red.size());
        int size = 256;
        GifQuantizeBuffer(static_cast<unsigned>(width), static_cast<unsigned>(height), &size,
                          red.data(), green.data(), blue.data(), indexed.indices.data(),
                          indexed.palette.data());
        benchmark::DoNotOptimize(GiflibEncode(indexed, width, height));
        peer += ThreadSeconds() - start;
        start = ThreadSeconds();
        benchmark::DoNotOptimize(OurEncode(board));
        ours += ThreadSeconds() - start;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ratio_to_peer"] = ours / peer;
    state.counters["ms_ours"] = ours / runs * 1e3;
    state.counters["ms_giflib"] = peer / runs * 1e3;
}
BENCHMARK(BoardPicture554AgainstGiflibFromRgb)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnoth

BENCHMARK_MAIN();
