// Classifying every game of the real master-games collection by the main window's command: the
// file opened as the window opens it (the first game read, every other scanned), then the command
// reads each scanned game from the kept text and classifies every game with the built-in opening
// table. The peer is the opening-classification path measured on its own elsewhere: every game
// read in full, then each classified. Both sides read on every processor and classify on the
// calling thread, in paired rounds;
// reported are games per second of the command and its cost over the peer's, which must stay
// within one and a half.
#include "analysis/eco_database.h"
#include "analysis/eco_resources.h"
#include "app/core/classify_commands.h"
#include "bench/no_display.h"
#include "bench/paired_rounds.h"
#include "game/collection_io.h"
#include "tests/game/game_builder.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>

namespace varnoth {
namespace {

using bench::NoDisplay;

struct Classified {
    int games = 0;
    int fetched = 0;
};

// The peer: every game read in full, then each classified, as the classification benchmark does.
Classified ReadAllThenClassify() {
    testing::TestModel model;
    EcoDatabase openings(model.app, EcoTableResource(), EcoPositionIndexResource());
    model.app.openings = &openings;
    Classified out;
    {
        LoadedCollection games(model.app);
        out.games = LoadCollection(games, FileBytes(bench::TheMasterGames().text),
                                   "master-games.pgn", {.readAll = true});
        for (std::size_t i = 0; i < games.size(); ++i)
            games[i].LoadECOAndFetch(0, static_cast<int>(i + 1));
        for (std::size_t i = 0; i < games.size(); ++i)
            out.fetched += games[i].header[SSGFDetails::ECO].empty() ? 0 : 1;
    }
    model.app.openings = nullptr;
    return out;
}

// Ours: the file opened as the window opens it, then the command.
Classified OpenThenCommand() {
    testing::TestModel model;
    EcoDatabase openings(model.app, EcoTableResource(), EcoPositionIndexResource());
    model.app.openings = &openings;
    Classified out;
    {
        auto games = std::make_unique<LoadedCollection>(model.app);
        out.games =
            LoadCollection(*games, FileBytes(bench::TheMasterGames().text), "master-games.pgn", {});
        games->current = &(*games)[0];
        std::filesystem::path path = "master-games.pgn";
        bool modified = false, arrowsChanged = false;
        Board board = model.app.startBoard;
        int side = 2;
        NoDisplay display;
        GameSelection shown(ShownState{games, path, modified, arrowsChanged, board, side}, display,
                            model.app);
        ClassifyCommands commands(shown, ClassifyServices{model.ui, {}, {}});
        // The command's own report and the question are the only boxes: none per game.
        commands.ClassifyAll(); // the question is answered OK
        for (std::size_t i = 0; i < games->size(); ++i)
            out.fetched += (*games)[i].header[SSGFDetails::ECO].empty() ? 0 : 1;
    }
    model.app.openings = nullptr;
    return out;
}

void ClassifyAllAgainstReadAndClassify(benchmark::State& state) {
    Classified peer, ours;
    const bench::RoundTimes t = bench::PairedRounds(
        state, 1, [&] { peer = ReadAllThenClassify(); }, [&] { ours = OpenThenCommand(); });
    bench::ReportRounds(state, "classify all games", "command_to_read_and_classify_ratio", t);
    state.counters["games"] = ours.games;
    state.counters["classified"] = ours.fetched;
    if (t.ours > 0)
        state.counters["games_per_second"] = ours.games * t.runsEach / t.ours;
    if (ours.games == 0 || ours.games != peer.games) {
        std::fprintf(stderr, "the command and the peer saw %d and %d games\n", ours.games,
                     peer.games);
        bench::Failed() = true;
    }
    if (bench::SpreadOf(t.ratios).median > 1.5) {
        std::fprintf(stderr, "classifying by the command costs more than 1.5 times the peer\n");
        bench::Failed() = true;
    }
}

BENCHMARK(ClassifyAllAgainstReadAndClassify)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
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
