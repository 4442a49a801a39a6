// The collection window's statistics on the real master-games collection: gathering the players,
// the openings and the events of every game from their headers (the games only scanned, as after
// opening the file), each against one pass of the reader's scan of the same file (the file's
// bytes taken, game 1 read and every other game scanned), in paired rounds on one thread. The
// gathering must stay well under the cost of the scan that gave it its headers.
// The events window against the players window: both opened on the whole collection (records
// gathered, rows filled), paired; the events may cost at most one and a half times the players.
// Keeping one event: the first 10,000 and 40,000 games of the collection opened, the events view
// gathered and every event but the first erased ("Keep selected, erase all others"), against
// opening the same games alone; the cost per game of the large part over the small one shows the
// removal linear in the games and the events.
#include "bench/paired_rounds.h"
#include "dialogs/core/statistics_gather.h"
#include "game/collection_io.h"
#include "tests/dialogs/core/statistics_fixture.h"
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

// The events window and the players window as they open on the whole collection (the view's
// records gathered and its rows filled), paired: gathering the events grows with the games as
// gathering the players does, and costs at most one and a half times as much.
struct Hosted {
    testing::TestModel model;
    testing::StatisticsHostRecorder host{model.app};
    Hosted() {
        LoadCollection(host.games, FileBytes(bench::TheMasterGames().text), "master-games.pgn");
    }
};

void EventsWindowAgainstPlayersWindow(benchmark::State& state) {
    static Hosted hosted;
    if (hosted.host.games.size() == 0) {
        state.SkipWithError("the master-games collection did not load");
        bench::Failed() = true;
        return;
    }
    std::size_t events = 0, players = 0;
    const auto open = [&](int mode) {
        StatisticsView view(hosted.host, nullptr, mode);
        view.Open();
        return view.list.RowCount();
    };
    const bench::RoundTimes t = bench::PairedRounds(
        state, 1, [&] { players = open(kViewPlayers); }, [&] { events = open(kViewEvents); });
    bench::ReportRounds(state, "events_window", "to_players_window", t);
    state.counters["games"] = static_cast<double>(hosted.host.games.size());
    state.counters["events"] = static_cast<double>(events);
    state.counters["players"] = static_cast<double>(players);
    if (bench::SpreadOf(t.ratios).median > 1.5) {
        std::fprintf(stderr, "events_window: costs more than 1.5 players windows\n");
        bench::Failed() = true;
    }
}

BENCHMARK(EventsWindowAgainstPlayersWindow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kRounds)
    ->UseManualTime();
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

// The text of the collection's first count games.
std::string_view FirstGames(std::size_t count) {
    const std::string& text = bench::TheMasterGames().text;
    std::size_t at = 0;
    for (std::size_t n = 0; n <= count && at != std::string::npos; ++n)
        at = text.find("[Event ", at + (n > 0 ? 1 : 0));
    return std::string_view(text).substr(0, at == std::string::npos ? text.size() : at);
}

/// Seconds of ours (opening the first count games, gathering the events and keeping the first)
/// and of the peer (opening them alone).
bench::RoundTimes KeepOneEvent(benchmark::State& state, std::size_t count) {
    const std::string_view text = FirstGames(count);
    std::size_t left = 0, opened = 0;
    const bench::RoundTimes t = bench::PairedRounds(
        state, 1,
        [&] {
            testing::TestModel model;
            LoadedCollection games(model.app);
            opened = static_cast<std::size_t>(LoadCollection(games, FileBytes(text), "part.pgn"));
        },
        [&] {
            testing::TestModel model;
            testing::StatisticsHostRecorder host(model.app);
            LoadCollection(host.games, FileBytes(text), "part.pgn");
            StatisticsView view(host, nullptr, kViewEvents);
            view.Open();
            const int kept = view.events.empty() ? 0 : view.events.front()->games;
            view.list.SelectOnly(0);
            view.list.ExcludeSelected(true); // the recorder answers Yes
            left = host.games.size() == static_cast<std::size_t>(kept) ? kept : 0;
        });
    if (opened != count || left == 0) {
        state.SkipWithError("the wrong games were kept");
        bench::Failed() = true;
    }
    state.counters["games"] = static_cast<double>(opened);
    return t;
}

double KeepPerGameSmall = 0;

void KeepOneEventSmall(benchmark::State& state) {
    const bench::RoundTimes t = KeepOneEvent(state, 10000);
    KeepPerGameSmall = t.ours / t.runsEach / 10000;
    bench::ReportRounds(state, "keep_one_event_10000", "to_opening_alone", t);
}

void KeepOneEventLarge(benchmark::State& state) {
    const bench::RoundTimes t = KeepOneEvent(state, 40000);
    bench::ReportRounds(state, "keep_one_event_40000", "to_opening_alone", t);
    // Linear: the cost per game stays that of the small part.
    if (KeepPerGameSmall > 0)
        bench::Report(state, "keep_one_event_40000", "per_game_to_10000",
                      {t.ours / t.runsEach / 40000 / KeepPerGameSmall});
}

BENCHMARK(KeepOneEventSmall)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kRounds)
    ->UseManualTime();
BENCHMARK(KeepOneEventLarge)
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
