// Benchmark of two edits of lines nested N deep (each level a side line that leaves from the
// first move of the one above it), which once took time growing with the square of the depth:
//   promote: the deepest line made the main line (each junction looked through every line
//            record of the game);
//   delete:  the side lines deleted with their records (each record was looked for among all
//            of the game's records).
// Measured at N = 10,000 and 40,000 in the same run. Reported: scaling, the time per level at
// the large depth over the time per level at the small one (linear work gives about 1, work that
// grows with the depth about 4), and ratio_to_building, the edit at the large depth against
// building the same nested lines move by move.
#include "bench/bench_support.h"
#include "game/game_record.h"
#include "tests/game/game_builder.h"

#include <benchmark/benchmark.h>

namespace varnoth {
namespace {

// Builds the nested lines into game (knights going out and back, each line's second move a
// pawn's) and returns the deepest line's last move.
NodeRef BuildNestedLines(SGridFrame& game, int depth) {
    const char* moves[4][2] = {{"b8", "c6"}, {"f3", "g1"}, {"c6", "b8"}, {"g1", "f3"}};
    const char* replies[2][2] = {{"a2", "a3"}, {"a7", "a6"}};
    NodeRef junction = testing::Play(game, "g1", "f3");
    testing::Play(game, "g8", "f6");
    NodeRef deepest = kNoNode;
    for (int level = 0; level < depth; ++level) {
        const NodeRef first =
            testing::StartBranch(game, junction, moves[level % 4][0], moves[level % 4][1]);
        deepest = testing::Play(game, replies[level % 2][0], replies[level % 2][1]);
        junction = first;
    }
    return deepest;
}

enum class Edit { kPromote, kDelete };

// Processor seconds of the edit; building the lines adds to *buildSeconds.
double EditSeconds(Edit edit, int depth, double* buildSeconds) {
    testing::TestModel model;
    SGridFrame game(model.app);
    double start = bench::ProcessCpuSeconds();
    const NodeRef deepest = BuildNestedLines(game, depth);
    *buildSeconds += bench::ProcessCpuSeconds() - start;
    start = bench::ProcessCpuSeconds();
    if (edit == Edit::kPromote)
        benchmark::DoNotOptimize(game.PromoteLine(deepest));
    else
        game.DeleteBranches(game.Node(game.root()).next(), /*removeRecords=*/1);
    return bench::ProcessCpuSeconds() - start;
}

void Measure(benchmark::State& state, Edit edit) {
    constexpr int kSmall = 10'000, kLarge = 40'000;
    double small = 0, large = 0, building = 0, unused = 0;
    for (auto _ : state) {
        small += EditSeconds(edit, kSmall, &unused);
        large += EditSeconds(edit, kLarge, &building);
    }
    state.counters["scaling"] = (large / kLarge) / (small / kSmall);
    state.counters["ratio_to_building"] = large / building;
}

void PromoteDeeplyNestedLine(benchmark::State& state) {
    Measure(state, Edit::kPromote);
}
BENCHMARK(PromoteDeeplyNestedLine)->Iterations(3)->Unit(benchmark::kMillisecond);

void DeleteDeeplyNestedLines(benchmark::State& state) {
    Measure(state, Edit::kDelete);
}
BENCHMARK(DeleteDeeplyNestedLines)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnoth

BENCHMARK_MAIN();
