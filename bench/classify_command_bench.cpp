// Classifying every game of the real master-games collection by the main window's command: the
// file opened as the window opens it (the first game read, every other scanned), then the command
// reads each scanned game from the kept text and classifies every game with the built-in opening
// table. The peer is the opening-classification path measured on its own elsewhere: every game
// read in full, then each classified. Both sides read on every processor and classify on the
// calling thread, in paired rounds;
// reported are games per second of the command and its cost over the peer's, which must stay
// within one and a half. A second benchmark runs the command in a process of its own, on the file
// as the program opens it, and reports the process's peak resident memory (VmHWM) over the file's
// size, paired with a process that loads the file reading every game (the reader's own peak).
#include "analysis/eco_database.h"
#include "analysis/eco_resources.h"
#include "app/core/classify_commands.h"
#include "app/core/collection_document.h"
#include "bench/no_display.h"
#include "bench/paired_rounds.h"
#include "game/collection_io.h"
#include "game/opening_classify.h"
#include "tests/game/game_builder.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <fstream>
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
            LoadECOAndFetch(games[i]);
        for (std::size_t i = 0; i < games.size(); ++i)
            out.fetched += games[i].header[SSGFDetails::Opening].empty() ? 0 : 1;
    }
    model.app.openings = nullptr;
    return out;
}

// Runs the command on the document's games, opened as the window opens a file, and counts the
// games classified.
Classified RunCommand(CollectionDocument& document) {
    LoadedCollection& games = document.Collection();
    Classified out;
    out.games = static_cast<int>(games.size());
    {
        games.current = &games[0];
        document.SetPath("master-games.pgn");
        NoDisplay display;
        GameSelection shown(document, display);
        ClassifyCommands commands(shown, ClassifyServices{document.Model().ui, {}, {}});
        // The command's own report and the question are the only boxes: none per game.
        commands.ClassifyAll(); // the question is answered OK
        // The collection has no Opening tags: each one is the command's.
        for (std::size_t i = 0; i < games.size(); ++i)
            out.fetched += games[i].header[SSGFDetails::Opening].empty() ? 0 : 1;
    }
    return out;
}

// Ours: the file opened as the window opens it, then the command.
Classified OpenThenCommand() {
    testing::TestModel model;
    EcoDatabase openings(model.app, EcoTableResource(), EcoPositionIndexResource());
    model.app.openings = &openings;
    Classified out;
    {
        CollectionDocument document(model.app);
        auto games = std::make_unique<LoadedCollection>(model.app);
        if (LoadCollection(*games, FileBytes(bench::TheMasterGames().text), "master-games.pgn",
                           {}) > 0) {
            document.Replace(std::move(games));
            out = RunCommand(document);
        }
    }
    model.app.openings = nullptr;
    return out;
}

// The process's peak resident memory so far (VmHWM), in bytes; 0 when it cannot be read.
double PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;
    return 0;
}

// Drivers: "classify PATH" opens PATH as the window opens a file (the first game read, the rest
// scanned) and runs the command; "read PATH" loads PATH reading every game, the kept text packed
// as it is read. Each tells its peak resident memory (VmHWM), the number of games and the number
// classified.
int Drive(int argc, char** argv) {
    if (argc != 2)
        return 64;
    const bool classify = std::strcmp(argv[0], "classify") == 0;
    if (!classify && std::strcmp(argv[0], "read") != 0)
        return 64;
    testing::TestModel model; // never freed: the driver leaves at once
    auto* openings = new EcoDatabase(model.app, EcoTableResource(), EcoPositionIndexResource());
    model.app.openings = openings;
    auto* document = new CollectionDocument(model.app);
    auto games = std::make_unique<LoadedCollection>(model.app);
    const CollectionLoadOptions options{.readAll = !classify, .packText = !classify};
    const std::optional<int> count = LoadCollectionFromFile(*games, argv[1], options);
    if (!count || *count == 0)
        return 1;
    document->Replace(std::move(games));
    Classified out{*count, 0};
    if (classify)
        out = RunCommand(*document);
    bench::Tell("peak_rss", PeakResidentBytes());
    bench::Tell("games", out.games);
    bench::Tell("classified", out.fetched);
    bench::LeaveDriver(0);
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

void ClassifyAllPeakMemory(benchmark::State& state) {
    const std::string& path = bench::TheMasterGames().path;
    const double fileBytes = static_cast<double>(bench::TheMasterGames().text.size());
    bench::PairedRuns runs;
    if (!bench::RunPairs(state, {"classify", path},
                         {bench::SelfPath(), std::string(bench::kDriveFlag), "read", path}, runs))
        return;
    bench::ReportPeakMemory(state, "classify all: peak memory", runs, fileBytes,
                            {"command_peak_rss_to_file_size", "full_read_peak_rss_to_file_size",
                             "command_seconds_whole_process", "full_read_seconds_whole_process",
                             "command_process_cpu_seconds"});
    for (const auto& report : runs.reports)
        if (bench::Told(report, "classified") == 0)
            bench::Fail(state, "the command classified nothing");
}

BENCHMARK(ClassifyAllPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    using varnoth::bench::kDriveFlag, varnoth::bench::kLaunchFlag;
    if (argc >= 2 && argv[1] == kLaunchFlag)
        return varnoth::bench::Launch(argc - 2, argv + 2);
    if (argc >= 2 && argv[1] == kDriveFlag)
        return varnoth::Drive(argc - 2, argv + 2);
    if (varnoth::bench::TheMasterGames().text.empty()) {
        std::fprintf(stderr, "the master-games collection is missing or could not be unpacked\n");
        return 2;
    }
    return varnoth::bench::PairedBenchMain(argc, argv);
}
