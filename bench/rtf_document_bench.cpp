// Benchmark of the RTF game document's lines (SPreview mode 1) on the two shapes whose cost once
// grew with the square of the game's length, because each variation opened looked its way back
// to the root for its first move's number:
//   side lines: a game of N plies, each move with a one-move side line; N = 4,000 and 16,000;
//   nested:     variations nested N deep, each holding the next; N = 2,500 and 10,000.
// Each case is measured at both sizes in the same run. Reported: scaling, the time per ply at the
// large size over the time per ply at the small one (linear work gives about 1, work that grows
// with the depth about 4), and ratio_to_pgn_writer, the document's lines at the large size
// against writing the same game as PGN with its side lines.
#include "bench/bench_support.h"
#include "game/collection_io.h"
#include "game/pgn_writer.h"
#include "game/preview_lines.h"
#include "tests/game/game_builder.h"

#include <benchmark/benchmark.h>
#include <string>

namespace varnoth {
namespace {

struct Shown final : GameList {
    int GetGameNumber(const SGridFrame&) const override { return 1; }
    int GetGameCount() const override { return 1; }
    SGridFrame* GetCurrentGame() const override { return game; }
    SGridFrame* game = nullptr;
};

// Knights going out and back; at each move a side line of one move (a knight to the h-file).
std::string SideLineGame(int plies) {
    constexpr const char* kMain[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
    constexpr const char* kSide[] = {"Nh3", "Nh6", "Nh4", "Nh5"};
    std::string text = "[Event \"Side lines\"]\n\n";
    for (int ply = 0; ply < plies; ++ply) {
        const std::string number = std::to_string(ply / 2 + 1) + (ply % 2 == 0 ? ". " : "... ");
        text += number + kMain[ply % 4] + " (" + number + kSide[ply % 4] + ")\n";
    }
    return text + "*\n";
}

// A main line of knight moves, each with a side line that holds the next: lines nested depth
// deep.
std::string NestedGame(int depth) {
    constexpr const char* kMain[] = {"Nf3", "Nf6", "Nf4", "Nf5"};
    constexpr const char* kSide[] = {"Nh3", "Nh6", "Ng1", "Ng8"};
    std::string text = "[Event \"Nested\"]\n\n";
    for (int ply = 0; ply < depth; ++ply) {
        const std::string number = std::to_string(ply / 2 + 1) + (ply % 2 == 0 ? ". " : "... ");
        text += number + kMain[ply % 4] + " (" + number + kSide[ply % 4] + " ";
    }
    return text + std::string(static_cast<std::size_t>(depth), ')') + " *\n";
}

// Processor seconds of the document's lines of the game in text, and (into writerSeconds) of
// writing it as PGN.
double DocumentSeconds(const std::string& text, double* writerSeconds) {
    testing::TestModel model;
    LoadedCollection games(model.app);
    LoadCollection(games, FileBytes(text), "", {.readAll = true});
    Shown shown;
    shown.game = &games[0];
    SPreview document(model.app, shown, 1);
    double start = bench::ProcessCpuSeconds();
    document.Fill(0);
    const double seconds = bench::ProcessCpuSeconds() - start;
    benchmark::DoNotOptimize(document.LineCount());
    start = bench::ProcessCpuSeconds();
    MemorySink sink;
    WritePGN(games[0], sink, /*variations=*/1, /*glyphs=*/0, /*codes=*/0, kPGNShort, {});
    *writerSeconds += bench::ProcessCpuSeconds() - start;
    return seconds;
}

void Measure(benchmark::State& state, std::string (*make)(int), int small, int large) {
    const std::string smallText = make(small), largeText = make(large);
    double smallSeconds = 0, largeSeconds = 0, writer = 0, unused = 0;
    for (auto _ : state) {
        smallSeconds += DocumentSeconds(smallText, &unused);
        largeSeconds += DocumentSeconds(largeText, &writer);
    }
    state.counters["scaling"] = (largeSeconds / large) / (smallSeconds / small);
    state.counters["ratio_to_pgn_writer"] = largeSeconds / writer;
}

void DocumentOfSideLineAtEveryMove(benchmark::State& state) {
    Measure(state, SideLineGame, 4'000, 16'000);
}
BENCHMARK(DocumentOfSideLineAtEveryMove)->Iterations(3)->Unit(benchmark::kMillisecond);

void DocumentOfDeeplyNestedLines(benchmark::State& state) {
    Measure(state, NestedGame, 2'500, 10'000);
}
BENCHMARK(DocumentOfDeeplyNestedLines)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnoth

BENCHMARK_MAIN();
