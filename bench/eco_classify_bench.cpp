// Opening classification of the real master-games collection, by move order and by position,
// each in a child process of its own (this program started again as a driver) that reads every
// game fully and then classifies every one. The peer is Debian's pgn-extract with the same list
// of openings: since it also reads, checks and writes every game, its cost of classifying is
// its run with -e less its run without, in the same pair of runs; ratios are our classification
// (the opening table set up and every game classified, timed inside the driver) over that
// difference, in wall time and in processor time, and our median over the difference of the
// peer's medians (each pair's difference of two long runs is noisy). Also reported: games
// classified per second, the share of games whose ECO tag agrees with the code found, and our whole
// process (read and classification) over the peer's whole run with -e.
#include "analysis/eco_database.h"
#include "analysis/eco_resources.h"
#include "bench/bench_support.h"
#include "game/collection_io.h"
#include "game/opening_classify.h"
#include "tests/game/game_builder.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace varnoth {
namespace {

constexpr const char* kOpenings = "/usr/share/pgn-extract/eco.pgn";

// Driver "classify PATH 0|1": reads every game of PATH fully, then classifies every one by move
// order (0) or by position (1). Tells the wall and processor time of the read and of the
// classification, the games, and the share of tagged games whose tag agrees.
int Drive(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[0], "classify") != 0)
        return 64;
    testing::TestModel model;
    const double startCpu = bench::ProcessCpuSeconds(), startWall = bench::WallSeconds();
    LoadedCollection collection(model.app); // never freed: the driver leaves at once
    if (!LoadCollectionFromFile(collection, argv[1], {.readAll = true}))
        return 1;
    const double readCpu = bench::ProcessCpuSeconds(), readWall = bench::WallSeconds();

    std::vector<std::string> tags;
    tags.reserve(collection.size());
    for (std::size_t i = 0; i < collection.size(); ++i)
        tags.emplace_back(collection[i].header[SSGFDetails::ECO]);
    const double tagsCpu = bench::ProcessCpuSeconds(), tagsWall = bench::WallSeconds();
    EcoDatabase openings(model.app, EcoTableResource(), EcoPositionIndexResource());
    model.app.openings = &openings;
    model.app.settings.ecoByTransposition = std::strcmp(argv[2], "1") == 0;
    for (std::size_t i = 0; i < collection.size(); ++i)
        LoadECOAndFetch(collection[i]);
    const double endCpu = bench::ProcessCpuSeconds(), endWall = bench::WallSeconds();

    std::size_t tagged = 0, agreeing = 0;
    for (std::size_t i = 0; i < collection.size(); ++i) {
        if (tags[i].empty())
            continue;
        ++tagged;
        agreeing += collection[i].header[SSGFDetails::ECO] == tags[i];
    }
    bench::Tell("operation_cpu", readCpu - startCpu + endCpu - tagsCpu);
    bench::Tell("read_wall", readWall - startWall);
    bench::Tell("read_cpu", readCpu - startCpu);
    bench::Tell("classify_wall", endWall - tagsWall);
    bench::Tell("classify_cpu", endCpu - tagsCpu);
    bench::Tell("games", static_cast<double>(collection.size()));
    bench::Tell("agreement", tagged == 0 ? 0 : static_cast<double>(agreeing) / tagged);
    bench::LeaveDriver(collection.size() > 0 ? 0 : 1);
}

std::vector<double> PeerWall(const std::vector<bench::ProcessCost>& runs) {
    std::vector<double> seconds;
    for (const bench::ProcessCost& run : runs)
        seconds.push_back(run.wallSeconds);
    return seconds;
}

struct Run {
    bench::ProcessCost cost;
    std::map<std::string, double> report;
};

void ClassifyAgainstPeerDifference(benchmark::State& state) {
    if (access(kOpenings, R_OK) != 0) {
        bench::Fail(state, std::string("pgn-extract's list of openings is missing: ") + kOpenings);
        return;
    }
    const std::string& path = bench::TheMasterGames().path;
    const std::string& peer = bench::FindPgnExtract();
    const std::vector<std::string> withE = {
        peer, std::string("-e") + kOpenings, "-s", "--quiet", "-o", "/dev/null", path};
    const std::vector<std::string> withoutE = {peer, "-s", "--quiet", "-o", "/dev/null", path};
    std::vector<bench::ProcessCost> peerE, peerPlain;
    std::vector<Run> ours[2];
    for (auto _ : state) {
        const bool peerFirst = peerE.size() % 2 == 0;
        const auto runPeer = [&] {
            peerE.push_back(bench::RunMeasured(withE));
            peerPlain.push_back(bench::RunMeasured(withoutE));
        };
        if (peerFirst)
            runPeer();
        for (int byPosition = 0; byPosition < 2; ++byPosition) {
            Run run;
            run.cost = bench::RunDriver({"classify", path, std::to_string(byPosition)}, run.report);
            ours[byPosition].push_back(std::move(run));
        }
        if (!peerFirst)
            runPeer();
        if (peerE.back().status != 0 || peerPlain.back().status != 0 ||
            ours[0].back().cost.status != 0 || ours[1].back().cost.status != 0) {
            bench::Fail(state, "pgn-extract or the driver failed");
            return;
        }
        state.SetIterationTime(ours[0].back().cost.wallSeconds);
    }
    for (int byPosition = 0; byPosition < 2; ++byPosition) {
        const std::string name = byPosition ? "classify (by position)" : "classify (by move order)";
        std::vector<double> wall, cpu, whole, seconds, rate, agreement, rss;
        for (std::size_t i = 0; i < peerE.size(); ++i) {
            const Run& run = ours[byPosition][i];
            wall.push_back(bench::Told(run.report, "classify_wall") /
                           (peerE[i].wallSeconds - peerPlain[i].wallSeconds));
            cpu.push_back(bench::Told(run.report, "classify_cpu") /
                          (peerE[i].cpuSeconds - peerPlain[i].cpuSeconds));
            whole.push_back(run.cost.wallSeconds / peerE[i].wallSeconds);
            seconds.push_back(bench::Told(run.report, "classify_wall"));
            rate.push_back(bench::Told(run.report, "games") /
                           bench::Told(run.report, "classify_wall"));
            agreement.push_back(bench::Told(run.report, "agreement"));
            rss.push_back(run.cost.peakRssBytes /
                          static_cast<double>(bench::TheMasterGames().text.size()));
        }
        bench::Report(state, name, "wall_to_peer_e_minus_plain", wall);
        bench::Report(state, name, "cpu_to_peer_e_minus_plain", cpu);
        bench::Report(state, name, "whole_process_to_peer_e_run", whole);
        bench::Report(state, name, "our_classify_seconds", seconds);
        const double peerMedian =
            bench::SpreadOf(PeerWall(peerE)).median - bench::SpreadOf(PeerWall(peerPlain)).median;
        bench::Report(state, name, "median_to_peer_median_difference",
                      {bench::SpreadOf(seconds).median / peerMedian});
        bench::Report(state, name, "games_per_s", rate);
        bench::Report(state, name, "eco_tag_agreement", agreement);
        bench::Report(state, name, "our_peak_rss_to_file_size", rss);
    }
    std::vector<double> peerCost, peerCpu;
    for (std::size_t i = 0; i < peerE.size(); ++i) {
        peerCost.push_back(peerE[i].wallSeconds - peerPlain[i].wallSeconds);
        peerCpu.push_back(peerE[i].cpuSeconds - peerPlain[i].cpuSeconds);
    }
    bench::Report(state, "classify (peer)", "seconds_e_minus_plain", peerCost);
    bench::Report(state, "classify (peer)", "cpu_seconds_e_minus_plain", peerCpu);
}
BENCHMARK(ClassifyAgainstPeerDifference)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kPairs)
    ->UseManualTime();

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    return varnoth::bench::CollectionBenchMain(argc, argv, varnoth::Drive);
}
