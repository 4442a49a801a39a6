// Benchmark of promoting a line nested N deep (each level a side line that leaves from the first
// move of the one above it) to the main line, which once took time growing with the square of
// the depth: each junction looked through every line record of the game. Measured at N = 10,000
// and 40,000 in the same run. Reported: scaling, the time per level at the large depth over the
// time per level at the small one (linear work gives about 1, work that grows with the depth
// about 4), and ratio_to_building, the promotion at the large depth against building the same
// nested lines move by move.
#include "game/game_record.h"
#include "tests/game/game_builder.h"

#include <benchmark/benchmark.h>
#include <ctime>

namespace varnoth {
namespace {

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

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

// Processor seconds of promoting the deepest line; building the lines adds to *buildSeconds.
double PromoteSeconds(int depth, double* buildSeconds) {
    testing::TestModel model;
    SGridFrame game(model.app);
    double start = ThreadSeconds();
    const NodeRef deepest = BuildNestedLines(game, depth);
    *buildSeconds += ThreadSeconds() - start;
    start = ThreadSeconds();
    benchmark::DoNotOptimize(game.PromoteLine(deepest));
    return ThreadSeconds() - start;
}

void PromoteDeeplyNestedLine(benchmark::State& state) {
    constexpr int kSmall = 10'000, kLarge = 40'000;
    double small = 0, large = 0, building = 0, unused = 0;
    for (auto _ : state) {
        small += PromoteSeconds(kSmall, &unused);
        large += PromoteSeconds(kLarge, &building);
    }
    state.counters["scaling"] = (large / kLarge) / (small / kSmall);
    state.counters["ratio_to_building"] = large / building;
}
BENCHMARK(PromoteDeeplyNestedLine)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnoth

BENCHMARK_MAIN();
