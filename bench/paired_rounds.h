// bench/paired_rounds.h: timing of ours against a peer in paired rounds on one thread: each
// round runs both the same number of times, alternating which goes first, and yields the ratio of
// their processor times, so that a machine growing busier or quieter weighs on both alike.
#pragma once

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace varnoth::bench {

/// Rounds a paired benchmark runs (one per benchmark iteration).
inline constexpr int kRounds = 15;

/// Processor seconds of both sides over the rounds, and the per-round ratios ours / peer.
struct RoundTimes {
    std::vector<double> ratios;
    double ours = 0, peer = 0; ///< seconds in all
    int runsEach = 0;          ///< runs of each side in all
};

/// One round per iteration of state: runs times peer() and runs times ours(), the peer first in
/// even rounds, each timed by the process's processor clock (every thread counted).
template <typename Peer, typename Ours>
RoundTimes PairedRounds(benchmark::State& state, int runs, Peer peer, Ours ours) {
    RoundTimes t;
    for (auto _ : state) {
        const bool peerFirst = t.ratios.size() % 2 == 0;
        double peerSeconds = 0, ourSeconds = 0;
        const auto timePeer = [&] {
            const double start = ProcessCpuSeconds();
            for (int i = 0; i < runs; ++i)
                peer();
            peerSeconds = ProcessCpuSeconds() - start;
        };
        if (peerFirst)
            timePeer();
        const double start = ProcessCpuSeconds();
        for (int i = 0; i < runs; ++i)
            ours();
        ourSeconds = ProcessCpuSeconds() - start;
        if (!peerFirst)
            timePeer();
        t.ratios.push_back(ourSeconds / peerSeconds);
        t.ours += ourSeconds;
        t.peer += peerSeconds;
        t.runsEach += runs;
        state.SetIterationTime(ourSeconds);
    }
    return t;
}

/// Reports the spread of the ratios (name_min, name_median, name_max, and a summary line) and
/// each side's mean milliseconds a run.
inline void ReportRounds(benchmark::State& state, const std::string& benchmarkName,
                         const std::string& name, const RoundTimes& t) {
    Report(state, benchmarkName, name, t.ratios);
    if (t.runsEach > 0) {
        state.counters["ms_ours"] = t.ours / t.runsEach * 1e3;
        state.counters["ms_peer"] = t.peer / t.runsEach * 1e3;
    }
}

/// Marks the program failed, with a line on standard error, when the median ratio of the rounds
/// is above limit: for a demand on ours against the peer.
inline void RequireMedianWithin(const RoundTimes& t, double limit, const std::string& what) {
    const double median = SpreadOf(t.ratios).median;
    if (median > limit) {
        std::fprintf(stderr, "%s: the median ratio %.3f is above %.3f\n", what.c_str(), median,
                     limit);
        Failed() = true;
    }
}

/// The main of a paired benchmark program: runs the benchmarks and prints the spreads.
inline int PairedBenchMain(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nSpread over %d paired rounds (ratio: our processor time over the peer's)\n",
                kRounds);
    std::printf("%-34s %-36s %8s %8s %8s\n", "benchmark", "figure", "min", "median", "max");
    for (const std::string& line : SummaryLines())
        std::printf("%s\n", line.c_str());
    return Failed() ? 1 : 0;
}

} // namespace varnoth::bench
