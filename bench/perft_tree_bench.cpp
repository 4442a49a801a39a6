// Benchmark of entering moves into a game that holds many side lines: a perft count through
// IsMoveValid and EnterMove (the board's mode) with every node kept in one game tree, each leaf
// ending a side line, from the standard start and from a middle-game position with castling and
// en passant, at depths 2 to 4 (up to 4,085,603 leaves and 4.2 million nodes in one tree). The
// peer is the same count with each move taken back once counted, so that its tree never holds
// more than the line being counted: the ratio is what keeping the whole tree costs, and it stays
// the same at every depth when entering a move does not grow with the number of lines. The
// counts are checked against the published ones.
#include "bench/paired_rounds.h"
#include "tests/game/perft_tree.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace varnoth {
namespace {

constexpr const char* kMiddleGame =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

struct PerftCase {
    const char* name;
    const char* fen; // null: the standard start
    int depth;
    std::uint64_t leaves;
    int runs;   // runs of each side per round
    int rounds; // fewer for the largest trees, which take seconds a run
};

constexpr PerftCase kCases[] = {
    {"start_depth_2", nullptr, 2, 400, 40, bench::kRounds},
    {"start_depth_3", nullptr, 3, 8'902, 2, bench::kRounds},
    {"start_depth_4", nullptr, 4, 197'281, 1, 5},
    {"middle_game_depth_2", kMiddleGame, 2, 2'039, 8, bench::kRounds},
    {"middle_game_depth_3", kMiddleGame, 3, 97'862, 1, 5},
    {"middle_game_depth_4", kMiddleGame, 4, 4'085'603, 1, 3},
};

void Perft(benchmark::State& state, const PerftCase& c) {
    std::uint64_t entered = 0;
    double heapPerMove = 0;
    bool countsRight = true;
    const auto run = [&](bool keep) {
        const double heapBefore = bench::HeapBytes();
        testing::PerftTree perft(c.fen, /*takeBackMoves=*/!keep);
        countsRight = countsRight && perft.CountFromRoot(c.depth) == c.leaves;
        entered = perft.entered;
        if (keep)
            heapPerMove = (bench::HeapBytes() - heapBefore) / static_cast<double>(entered);
    };
    const bench::RoundTimes t = bench::PairedRounds(
        state, c.runs, [&] { run(false); }, [&] { run(true); });
    if (!countsRight) {
        bench::Fail(state, std::string(c.name) + ": a count differs from the published one");
        return;
    }
    bench::ReportRounds(state, c.name, "ratio_to_taking_back", t);
    const double moves = static_cast<double>(entered) * t.runsEach;
    const double oursNs = t.ours / moves * 1e9, peerNs = t.peer / moves * 1e9;
    state.counters["moves"] = static_cast<double>(entered);
    state.counters["ns_per_move_ours"] = oursNs;
    state.counters["ns_per_move_peer"] = peerNs;
    state.counters["heap_bytes_per_move"] = heapPerMove;
    bench::Say("%-34s %-36s %8.0f %8.0f %8.0f", c.name, "ns per move kept / taken back / bytes",
               oursNs, peerNs, heapPerMove);
}

void RegisterAll() {
    for (const PerftCase& c : kCases)
        benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) { Perft(state, c); })
            ->Iterations(c.rounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
}

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    varnoth::RegisterAll();
    return varnoth::bench::PairedBenchMain(argc, argv);
}
