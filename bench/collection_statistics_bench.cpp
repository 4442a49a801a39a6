// The collection window's statistics on the real master-games collection: gathering the players,
// the openings and the events of every game from their headers (the games only scanned, as after
// opening the file), each against one pass of the reader's scan of the same file (the file's
// bytes taken, game 1 read and every other game scanned), in paired rounds on one thread. The
// gathering must stay well under the cost of the scan that gave it its headers.
#include "bench/paired_rounds.h"
#include "dialogs/core/statistics_gather.h"
#include "game/collection_io.h"
#include "tests/game/game_builder.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>

namespace varnoth {
namespace {

// The peer: one scan of the whole file into a new collection (freed with it).
int ScanOnce(testing::TestModel& model) {
    LoadedCollection games(model.app);
    return LoadCollection(games, FileBytes(bench::TheMasterGames().text), "master-games.pgn");
}

// The collection as opening the file leaves it, made once for every benchmark.
struct Scanned {
    testing::TestModel model;
    LoadedCollection games{model.app};
    Scanned() {
        LoadCollection(games, FileBytes(bench::TheMasterGames().text), "master-games.pgn");
    }
};

Scanned& TheScanned() {
    static Scanned scanned;
    return scanned;
}

template <typename Records, typename Gather>
void GatherAgainstScan(benchmark::State& state, const char* name, Gather gather) {
    Scanned& scanned = TheScanned();
    if (scanned.games.size() == 0) {
        state.SkipWithError("the master-games collection did not load");
        bench::Failed() = true;
        return;
    }
    testing::TestModel peerModel;
    Records records;
    int scannedGames = 0;
    const bench::RoundTimes t = bench::PairedRounds(
        state, 1, [&] { scannedGames = ScanOnce(peerModel); },
        [&] { gather(scanned.games, records); });
    bench::ReportRounds(state, name, "gather_to_scan_ratio", t);
    state.counters["games"] = static_cast<double>(scannedGames);
    state.counters["records"] = static_cast<double>(records.size());
    if (scannedGames != static_cast<int>(scanned.games.size()))
        bench::Failed() = true;
    // Gathering may cost at most one and a half scans.
    if (bench::SpreadOf(t.ratios).median > 1.5) {
        std::fprintf(stderr, "%s: gathering costs more than 1.5 scans\n", name);
        bench::Failed() = true;
    }
}

void PlayersAgainstScan(benchmark::State& state) {
    GatherAgainstScan<PlayerRecords>(state, "players", GatherPlayers);
}
void OpeningsAgainstScan(benchmark::State& state) {
    GatherAgainstScan<OpeningRecords>(state, "openings", GatherOpenings);
}
void EventsAgainstScan(benchmark::State& state) {
    GatherAgainstScan<EventRecords>(state, "events", GatherEvents);
}

BENCHMARK(PlayersAgainstScan)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kRounds)
    ->UseManualTime();
BENCHMARK(OpeningsAgainstScan)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kRounds)
    ->UseManualTime();
BENCHMARK(EventsAgainstScan)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kRounds)
    ->UseManualTime();

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    if (varnoth::bench::TheMasterGames().text.empty()) {
        std::fprintf(stderr, "the master-games collection is missing or could not be unpacked\n");
        return 2;
    }
    return varnoth::bench::PairedBenchMain(argc, argv);
}
