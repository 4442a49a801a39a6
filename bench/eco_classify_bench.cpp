// Opening classification of the real master-games collection (unpacked to a temporary file at
// start-up; skipped when it or the peer is missing). Every game is read fully, then classified by
// move order and by position. Reports games classified per second, the share of games whose ECO
// tag agrees with the code found, and, against Debian's pgn-extract classifying the same file
// with the same list of openings (`pgn-extract -e`), ratio_to_peer = our read + classification
// time over the peer's run.
#include "analysis/eco_database.h"
#include "analysis/eco_resources.h"
#include "bench/bench_support.h"
#include "tests/game/game_builder.h"
#include "tests/game/pgn_test_support.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace varnoth {
namespace {

constexpr const char* kOpenings = "/usr/share/pgn-extract/eco.pgn";

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void ClassifyAgainstPeer(benchmark::State& state) {
    const bench::MasterGames& c = bench::TheMasterGames();
    if (c.text.empty() || bench::FindPgnExtract().empty() || access(kOpenings, R_OK) != 0) {
        state.SkipWithError("the master-games collection or pgn-extract is missing");
        return;
    }
    const bool byPosition = state.range(0) != 0;
    double read = 0, classify = 0, peer = 0, agreement = 0;
    std::size_t games = 0;
    for (auto _ : state) {
        const auto peerStart = std::chrono::steady_clock::now();
        bench::RunProgram({bench::FindPgnExtract(), std::string("-e") + kOpenings, "-s", "--quiet",
                           "-o", "/dev/null", c.path});
        peer += Seconds(std::chrono::steady_clock::now() - peerStart);

        testing::TestModel model;
        EcoDatabase openings(model.app, EcoTableResource(), EcoPositionIndexResource());
        model.app.openings = &openings;
        model.app.settings.ecoByTransposition = byPosition;
        const auto readStart = std::chrono::steady_clock::now();
        LoadedCollection collection(model.app);
        testing::LoadPgnText(collection, c.text, "master-games.pgn", kPgnFullRead);
        read += Seconds(std::chrono::steady_clock::now() - readStart);

        std::vector<std::string> tags;
        tags.reserve(collection.size());
        for (std::size_t i = 0; i < collection.size(); ++i)
            tags.emplace_back(collection[i].header[SSGFDetails::ECO]);
        const auto classifyStart = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < collection.size(); ++i)
            collection[i].LoadECOAndFetch(0, static_cast<int>(i + 1));
        classify += Seconds(std::chrono::steady_clock::now() - classifyStart);

        std::size_t tagged = 0, agreeing = 0;
        for (std::size_t i = 0; i < collection.size(); ++i) {
            if (tags[i].empty())
                continue;
            ++tagged;
            agreeing += collection[i].header[SSGFDetails::ECO] == tags[i];
        }
        games = collection.size();
        agreement = tagged == 0 ? 0 : static_cast<double>(agreeing) / tagged;
    }
    state.counters["games"] = static_cast<double>(games);
    state.counters["games_per_s"] = games * state.iterations() / classify;
    state.counters["eco_tag_agreement"] = agreement;
    state.counters["classify_share_of_read"] = classify / read;
    state.counters["ratio_to_peer"] = (read + classify) / peer;
}
BENCHMARK(ClassifyAgainstPeer)
    ->ArgName("by_position")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace varnoth

BENCHMARK_MAIN();
