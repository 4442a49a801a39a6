// Benchmark of the PGN writer and reader on a game with a side line at every move, the shape
// whose cost once grew with the square of the game's length (each side line written, and each
// error reported, looked its way back to the root). Each case is measured at two sizes, four
// times apart, in the same run:
//   write: a game of N plies, each move with a one-move side line, written with its side lines;
//          N = 10,000 and 40,000.
//   read:  a game of N plies, each move with a side line that holds an unreadable move (one
//          error per side line), read fully; N = 12,500 and 50,000.
// Reported: scaling, the time per ply at the large size over the time per ply at the small one
// (linear work gives about 1, work that grows with the depth about 4), and ratio_to_pgn_extract,
// our time at the large size against Debian's pgn-extract reading and re-writing the same text.
#include "bench/bench_support.h"
#include "game/collection_io.h"
#include "game/pgn_writer.h"
#include "tests/game/game_builder.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace varnoth {
namespace {

namespace fs = std::filesystem;

// Knights going out and back; at each move a side line of one move (a knight to the h-file), or
// with badSideLines an unreadable move.
std::string SideLineGame(int plies, bool badSideLines) {
    constexpr const char* kMain[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
    constexpr const char* kSide[] = {"Nh3", "Nh6", "Nh4", "Nh5"};
    std::string text = "[Event \"Side lines\"]\n[Result \"*\"]\n\n";
    for (int ply = 0; ply < plies; ++ply) {
        const std::string number = std::to_string(ply / 2 + 1) + (ply % 2 == 0 ? ". " : "... ");
        text += number + kMain[ply % 4] + " (" + number + (badSideLines ? "Qh9" : kSide[ply % 4]) +
                ")\n";
    }
    return text + "*\n";
}

// pgn-extract reading text from a file and writing every game again; processor seconds.
double PeerSeconds(const std::string& text, const std::string& name) {
    const fs::path path = fs::temp_directory_path() /
                          ("varnoth-side-lines-" + std::to_string(getpid()) + "-" + name + ".pgn");
    std::ofstream(path, std::ios::binary) << text;
    double seconds = 0;
    bench::RunProgram({bench::FindPgnExtract(), "-s", "--quiet", path.string()}, "/dev/null",
                      &seconds);
    fs::remove(path);
    return seconds;
}

double WriteSeconds(int plies, std::string* written) {
    testing::TestModel model;
    LoadedCollection games(model.app);
    LoadCollection(games, FileBytes(SideLineGame(plies, false)), "", {.readAll = true});
    const double start = bench::ProcessCpuSeconds();
    MemorySink sink;
    WritePGN(games[0], sink, /*variations=*/1, /*glyphs=*/0, /*codes=*/0, kPGNShort, {});
    const double seconds = bench::ProcessCpuSeconds() - start;
    *written = std::move(sink.bytes);
    return seconds;
}

double ReadSeconds(const std::string& text, std::size_t* errors) {
    testing::TestModel model;
    LoadedCollection games(model.app);
    const double start = bench::ProcessCpuSeconds();
    LoadCollection(games, FileBytes(text), "side-lines.pgn", {.readAll = true});
    const double seconds = bench::ProcessCpuSeconds() - start;
    *errors = model.app.readErrors.GetCount();
    return seconds;
}

void WriteSideLineAtEveryMove(benchmark::State& state) {
    if (bench::FindPgnExtract().empty()) {
        state.SkipWithError("pgn-extract is not installed (Debian package pgn-extract)");
        return;
    }
    constexpr int kSmall = 10'000, kLarge = 40'000;
    double small = 0, large = 0, peer = 0;
    for (auto _ : state) {
        std::string written;
        small += WriteSeconds(kSmall, &written);
        large += WriteSeconds(kLarge, &written);
        peer += PeerSeconds(written, "write");
    }
    state.counters["scaling"] = (large / kLarge) / (small / kSmall);
    state.counters["ratio_to_pgn_extract"] = large / peer;
}
BENCHMARK(WriteSideLineAtEveryMove)->Iterations(3)->Unit(benchmark::kMillisecond);

void ReadErrorInEverySideLine(benchmark::State& state) {
    if (bench::FindPgnExtract().empty()) {
        state.SkipWithError("pgn-extract is not installed (Debian package pgn-extract)");
        return;
    }
    constexpr int kSmall = 12'500, kLarge = 50'000;
    const std::string smallText = SideLineGame(kSmall, true),
                      largeText = SideLineGame(kLarge, true);
    double small = 0, large = 0, peer = 0;
    std::size_t errors = 0;
    for (auto _ : state) {
        small += ReadSeconds(smallText, &errors);
        large += ReadSeconds(largeText, &errors);
        peer += PeerSeconds(largeText, "read");
    }
    state.counters["errors"] = static_cast<double>(errors);
    state.counters["scaling"] = (large / kLarge) / (small / kSmall);
    state.counters["ratio_to_pgn_extract"] = large / peer;
}
BENCHMARK(ReadErrorInEverySideLine)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnoth

BENCHMARK_MAIN();
