// Move trees: the cost of GetBoardAtNode at every node of long games, against a plain replay of
// each node's line from the start (the peer: what every position would cost without the stored
// boards), and the memory the nodes take per 1,000 plies.
#include "bench/random_games.h"
#include "game/move_entry.h"
#include "game/move_notation.h"
#include "support/ui_services_recorder.h"

#include <benchmark/benchmark.h>
#include <random>

namespace varnoth {
namespace {

struct Corpus {
    UiServicesRecorder ui;
    ModelContext app{ui};
    std::vector<std::unique_ptr<SGridFrame>> games;
    std::vector<NodeRef> nodes;

    // Random legal games of up to maxPlies plies, from a fixed seed.
    Corpus(int count, int maxPlies) {
        std::mt19937 random(20261212);
        for (int g = 0; g < count; ++g) {
            auto game = std::make_unique<SGridFrame>(app);
            Board board = app.startBoard;
            bench::PlayRandomGame(app, *game, board, random, maxPlies, &nodes);
            games.push_back(std::move(game));
        }
    }
};

Corpus& TheCorpus() {
    static Corpus corpus(1000, 200);
    return corpus;
}

void BM_GetBoardAtNode(benchmark::State& state) {
    Corpus& corpus = TheCorpus();
    Board board;
    for (auto _ : state)
        for (NodeRef node : corpus.nodes) {
            GetBoardAtNode(corpus.app, node, board);
            benchmark::DoNotOptimize(board);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(corpus.nodes.size()));
    const auto& pools = corpus.app.pools;
    double bytes = 0;
    for (const SMemoryAllocation* block : pools.Blocks(13))
        bytes += 13.0 * (block->slotCount() - block->freeCount());
    for (const SMemoryAllocation* block : pools.Blocks(77))
        bytes += 77.0 * (block->slotCount() - block->freeCount());
    state.counters["node_bytes_per_1000_plies"] =
        bytes / static_cast<double>(corpus.nodes.size()) * 1000;
    state.counters["plies"] = static_cast<double>(corpus.nodes.size());
}
BENCHMARK(BM_GetBoardAtNode)->Unit(benchmark::kMillisecond);

// The peer: every position replayed from the start of its line.
void BM_ReplayFromStart(benchmark::State& state) {
    Corpus& corpus = TheCorpus();
    for (auto _ : state)
        for (NodeRef node : corpus.nodes) {
            std::vector<NodeRef> path;
            for (NodeRef ref = node; ref != kNoNode; ref = corpus.app.pools.Node(ref).prev())
                path.push_back(ref);
            Board board = corpus.app.startBoard;
            for (std::size_t i = path.size() - 1; i-- > 0;) {
                const SMoveNode& n = corpus.app.pools.Node(path[i]);
                if (n.moveKind() == kPromotion) {
                    std::memcpy(board.data(), n.snapshot(), board.size());
                    continue;
                }
                board[n.toSquare()] = board[n.fromSquare()];
                board[n.fromSquare()] = 0;
            }
            benchmark::DoNotOptimize(board);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(corpus.nodes.size()));
}
BENCHMARK(BM_ReplayFromStart)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnoth

BENCHMARK_MAIN();
