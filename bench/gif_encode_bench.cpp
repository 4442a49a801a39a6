// GIF encoding of a 554 x 554 board picture (the size of an exported diagram) against giflib in
// the same run. Our encoder takes the 24-bit pixels the program draws, so the peer starts from
// the same pixels and does the same work with giflib: the picture's own colours counted, most
// frequent first, rarer ones from place 254 on taking their nearest frequent colour, each row's
// palette indices looked up and handed to EGifPutLine in interlaced order, with the same
// extensions. Before timing, both files are decoded to check that they hold the same picture.
// A second figure hands giflib the indices ready-made (worked out before its clock starts), so
// that it does only the LZW and the file layout: a stricter bar than the same work.
#include "bench/board_picture.h"
#include "bench/paired_rounds.h"
#include "support/gif_encoder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <gif_lib.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace varnoth {
namespace {

constexpr int kSide = 554;
constexpr int kRunsARound = 5;
constexpr int kFirstRow[4] = {0, 4, 2, 1}, kRowStep[4] = {8, 8, 4, 2};

std::uint32_t PixelColour(const ImageBytes& pixels, int x, int y) {
    const std::uint8_t* p = pixels.bytes.data() + pixels.stride * static_cast<std::size_t>(y) +
                            3 * static_cast<std::size_t>(x);
    return p[0] | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16;
}

int WriteToString(GifFileType* gif, const GifByteType* data, int n) {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(n));
    return n;
}

// giflib's file of a palette and a function that fills each row's indices, as the program
// writes it: GIF89a, interlaced, a graphic control extension, a comment at the end.
template <typename FillRow>
std::string GiflibFile(const std::vector<GifColorType>& palette, int width, int height,
                       FillRow fillRow) {
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToString, &error);
    EGifSetGifVersion(gif, true);
    int bits = 2;
    while (bits < 8 && palette.size() > (std::size_t{1} << bits))
        ++bits;
    std::vector<GifColorType> entries(std::size_t{1} << bits, GifColorType{0xFF, 0xFF, 0xFF});
    std::copy(palette.begin(), palette.end(), entries.begin());
    ColorMapObject* map = GifMakeMapObject(1 << bits, entries.data());
    EGifPutScreenDesc(gif, width, height, 8, 0, map);
    const GifByteType control[4] = {0, 20, 0, 0};
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    EGifPutImageDesc(gif, 0, 0, width, height, true, nullptr);
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kFirstRow[pass]; y < height; y += kRowStep[pass]) {
            fillRow(y, row.data());
            EGifPutLine(gif, row.data(), width);
        }
    EGifPutComment(gif, "Image created using version 16.3 Portable of the Varnoth application");
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// The peer from 24-bit pixels: the same palette as ours, worked out with the standard library
// (a hash map, the previous pixel's colour remembered across runs), then giflib.
std::string GiflibFromPixels(const ImageBytes& pixels) {
    struct Entry {
        std::uint32_t colour, count, firstMet, index;
    };
    std::vector<Entry> entries;
    std::unordered_map<std::uint32_t, std::uint32_t> place; // colour -> entry, first met order
    std::uint32_t last = 0, lastAt = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t c = PixelColour(pixels, x, y);
            if (c != last || entries.empty()) {
                const auto [it, added] =
                    place.emplace(c, static_cast<std::uint32_t>(entries.size()));
                if (added)
                    entries.push_back({c, 0, it->second, 0});
                last = c;
                lastAt = it->second;
            }
            ++entries[lastAt].count;
        }
    std::vector<Entry> ordered = entries;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Entry& a, const Entry& b) { return a.count > b.count; });
    std::vector<GifColorType> palette;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        std::uint32_t index = static_cast<std::uint32_t>(i);
        if (i >= 254) {
            const auto channel = [](std::uint32_t c, int k) {
                return static_cast<int>(c >> (8 * k) & 0xFF);
            };
            int best = 1 << 30;
            for (std::uint32_t j = 0; j < 254; ++j) {
                int d = 0;
                for (int k = 0; k < 3; ++k) {
                    const int diff = channel(ordered[i].colour, k) - channel(ordered[j].colour, k);
                    d += diff * diff;
                }
                if (d < best) {
                    best = d;
                    index = j;
                }
            }
        }
        entries[ordered[i].firstMet].index = index;
        if (i < 256)
            palette.push_back({static_cast<GifByteType>(ordered[i].colour >> 16),
                               static_cast<GifByteType>(ordered[i].colour >> 8),
                               static_cast<GifByteType>(ordered[i].colour)});
    }
    return GiflibFile(palette, pixels.width, pixels.height, [&](int y, GifPixelType* row) {
        std::uint32_t lastColour = 0;
        GifPixelType lastIndex = 0;
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t c = PixelColour(pixels, x, y);
            if (c != lastColour || x == 0) {
                lastIndex = static_cast<GifPixelType>(entries[place.find(c)->second].index);
                lastColour = c;
            }
            row[x] = lastIndex;
        }
    });
}

std::string OurEncode(const SMemoryDC& image) {
    MemorySink sink;
    SGIFFile gif(false, image.width(), image.height(), "Varnoth", "16.3 Portable");
    gif.Initialise(sink, image.View());
    gif.WriteImage(20);
    gif.Terminate();
    return std::move(sink.bytes);
}

// A GIF file's palette and the colour of every pixel, as giflib decodes it.
struct Decoded {
    std::vector<std::uint32_t> palette, pixels;
    bool operator==(const Decoded&) const = default;
};

Decoded DecodeGif(const std::string& bytes) {
    struct Source {
        const std::string* bytes;
        std::size_t at;
    } source{&bytes, 0};
    const InputFunc read = [](GifFileType* gif, GifByteType* to, int n) {
        auto* s = static_cast<Source*>(gif->UserData);
        const std::size_t take =
            std::min<std::size_t>(static_cast<std::size_t>(n), s->bytes->size() - s->at);
        std::memcpy(to, s->bytes->data() + s->at, take);
        s->at += take;
        return static_cast<int>(take);
    };
    Decoded d;
    int error = 0;
    GifFileType* gif = DGifOpen(&source, read, &error);
    if (gif == nullptr)
        return d;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0 && gif->SColorMap != nullptr) {
        const ColorMapObject* map = gif->SColorMap;
        for (int i = 0; i < map->ColorCount; ++i)
            d.palette.push_back(static_cast<std::uint32_t>(map->Colors[i].Red) << 16 |
                                map->Colors[i].Green << 8 | map->Colors[i].Blue);
        const SavedImage& image = gif->SavedImages[0];
        const std::size_t n = static_cast<std::size_t>(image.ImageDesc.Width) *
                              static_cast<std::size_t>(image.ImageDesc.Height);
        // giflib hands interlaced rows back in picture order; every index names a colour.
        for (std::size_t i = 0; i < n; ++i)
            d.pixels.push_back(d.palette.at(image.RasterBits[i]));
    }
    DGifCloseFile(gif, &error);
    return d;
}

void BoardPicture554SameWorkAsGiflib(benchmark::State& state) {
    const SMemoryDC board = bench::BoardPicture(kSide);
    const ImageBytes pixels = board.View();
    const std::string mine = OurEncode(board), theirs = GiflibFromPixels(pixels);
    if (DecodeGif(mine).pixels.empty() || DecodeGif(mine) != DecodeGif(theirs)) {
        bench::Fail(state, "the two files do not hold the same picture");
        return;
    }
    SGIFFile counter(false, kSide, kSide, "", "");
    MemorySink ignored;
    counter.Initialise(ignored, pixels);
    const bench::RoundTimes t = bench::PairedRounds(
        state, kRunsARound, [&] { benchmark::DoNotOptimize(GiflibFromPixels(pixels)); },
        [&] { benchmark::DoNotOptimize(OurEncode(board)); });
    bench::ReportRounds(state, "BoardPicture554SameWorkAsGiflib", "ratio_to_giflib", t);
    state.counters["bytes_ours"] = static_cast<double>(mine.size());
    state.counters["bytes_giflib"] = static_cast<double>(theirs.size());
    state.counters["colours"] = counter.colourCount();
}
BENCHMARK(BoardPicture554SameWorkAsGiflib)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kRounds)
    ->UseManualTime();

void BoardPicture554AgainstGiflibGivenIndices(benchmark::State& state) {
    const SMemoryDC board = bench::BoardPicture(kSide);
    // The indices and palette of our own file, so that giflib compresses the same picture.
    const Decoded decoded = DecodeGif(OurEncode(board));
    std::vector<GifColorType> palette;
    for (std::uint32_t c : decoded.palette)
        palette.push_back({static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                           static_cast<GifByteType>(c)});
    std::unordered_map<std::uint32_t, GifPixelType> indexOf;
    for (std::size_t i = decoded.palette.size(); i-- > 0;)
        indexOf[decoded.palette[i]] = static_cast<GifPixelType>(i);
    std::vector<GifPixelType> indices;
    for (std::uint32_t c : decoded.pixels)
        indices.push_back(indexOf.at(c));
    const auto fillRow = [&](int y, GifPixelType* row) {
        std::copy_n(indices.data() + static_cast<std::ptrdiff_t>(y) * kSide, kSide, row);
    };
    const bench::RoundTimes t = bench::PairedRounds(
        state, kRunsARound,
        [&] { benchmark::DoNotOptimize(GiflibFile(palette, kSide, kSide, fillRow)); },
        [&] { benchmark::DoNotOptimize(OurEncode(board)); });
    bench::ReportRounds(state, "BoardPicture554AgainstGiflibGivenIndices", "ratio_to_giflib_lzw",
                        t);
}
BENCHMARK(BoardPicture554AgainstGiflibGivenIndices)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kRounds)
    ->UseManualTime();

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    return varnoth::bench::PairedBenchMain(argc, argv);
}
