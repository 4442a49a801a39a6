// The main window's collection file commands on the real master-games collection, without the
// display. Each operation runs in a child process of its own (this program started again as a
// driver), in paired runs against a peer measured in the same run:
//   open:   Load's reading of the file (read, scan, first game shown, caption set), against the
//           reader's own scan of the same file, and against pgn-extract listing the seven tags
//           of every game.
//   select: 1,000 scanned games chosen at random selected in turn (each read on demand and its
//           surround laid out): the time per game over one frame at 60 Hz, and over reading the
//           same games alone.
//   save:   Save As of the collection unchanged (checked byte for byte against the file), and
//           Save after one game's moves were edited (every other game checked to be copied),
//           the save's own time against cp copying the file and sync flushing the copy to the
//           disk, as a save flushes its file.
#include "app/core/app_session.h"
#include "app/core/board_surround.h"
#include "app/core/collection_document.h"
#include "app/core/file_commands.h"
#include "bench/bench_support.h"
#include "bench/no_display.h"
#include "game/collection_io.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/clipboard_recorder.h"
#include "support/file_prompt_recorder.h"
#include "support/ui_services_recorder.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace varnoth {
namespace {

using Told_t = const std::map<std::string, double>&;

using bench::NoDisplay;

/// The main window's collection and its file commands, without windows, in folders of its
/// own under the temporary folder.
struct Window {
    Window() : session(ui), model(ui) {
        char name[] = "/tmp/varnoth-files-bench-XXXXXX";
        if (mkdtemp(name) != nullptr)
            home = name;
        ProgramFolders folders;
        folders.programFolder = home;
        folders.settingsFile = home / "varnoth.ini";
        folders.tempFolder = home / "Temp";
        folders.backupFolder = home / "Backup";
        folders.fontsFolder = home / "Fonts";
        session.Start(folders, [](const std::filesystem::path&) { return true; });
    }
    ~Window() {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }

    std::filesystem::path home;
    UiServicesRecorder ui;
    FilePromptRecorder prompt;
    ClipboardRecorder clipboard;
    AppSession session;
    ModelContext model;
    CollectionDocument document{model};
    NoDisplay display;
    GameSelection shown{document, display};
    FileCommands files{shown, FileCommandServices{ui, prompt, clipboard, session, {}, {}}};
};

// The surround's texts of the shown game, as painting it lays them out.
std::size_t LayOut(Window& w) {
    SurroundInput input;
    input.game = w.document.Collection().current;
    input.board = &w.document.board;
    input.place = static_cast<int>(w.shown.CurrentIndex()) + 1;
    input.count = static_cast<int>(w.document.Collection().size());
    input.path = w.document.Path();
    input.infoLine = w.shown.InfoLine();
    const SurroundTexts texts = BuildSurroundTexts(input);
    return texts.players.size() + texts.moveText.size() + w.display.caption.size();
}

std::vector<std::size_t> RandomGames(std::size_t count, std::size_t games) {
    std::mt19937 random(20261213);
    std::uniform_int_distribution<std::size_t> pick(1, games - 1);
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(pick(random));
    return out;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Drivers: "open PATH", "scan PATH", "select PATH", "save PATH unchanged|changed".
int Drive(int argc, char** argv) {
    if (argc < 2)
        return 64;
    const std::string operation = argv[0];
    const std::filesystem::path file = argv[1];
    if (operation == "scan") {
        UiServicesRecorder ui;
        ModelContext model(ui);
        const double start = bench::ProcessCpuSeconds();
        LoadedCollection games(model);
        const std::optional<int> count = LoadCollectionFromFile(games, file);
        bench::Tell("operation_cpu", bench::ProcessCpuSeconds() - start);
        bench::Tell("games", count.value_or(0));
        bench::LeaveDriver(count.value_or(0) > 0 ? 0 : 1);
    }
    auto* w = new Window; // never freed: the driver leaves at once
    // Leaving removes the window's folders (a saved file and its backup among them).
    const auto leave = [w](int status) {
        std::error_code ignored;
        std::filesystem::remove_all(w->home, ignored);
        bench::LeaveDriver(status);
    };
    if (operation == "open") {
        const double start = bench::ProcessCpuSeconds();
        const bool loaded = w->files.ReLoad(file);
        bench::Tell("operation_cpu", bench::ProcessCpuSeconds() - start);
        bench::Tell("games", static_cast<double>(w->document.Collection().size()));
        leave(loaded && !w->display.caption.empty() ? 0 : 1);
    }
    // A save of the edited collection replaces its file: it opens a copy of its own.
    const bool edit = operation == "save" && argc == 3 && std::strcmp(argv[2], "changed") == 0;
    const std::filesystem::path out = w->home / "saved.pgn";
    if (edit)
        std::filesystem::copy_file(file, out);
    if (!w->files.ReLoad(edit ? out : file))
        leave(1);
    if (operation == "select") {
        const std::vector<std::size_t> picks = RandomGames(1000, w->document.Collection().size());
        std::size_t laidOut = 0;
        double start = bench::WallSeconds();
        for (const std::size_t index : picks) {
            w->shown.SelectGame(index, true);
            laidOut += LayOut(*w);
        }
        const double selecting = bench::WallSeconds() - start;
        // The same games read alone, from a second copy of the collection.
        LoadedCollection alone(w->model);
        if (!LoadCollectionFromFile(alone, file))
            leave(1);
        start = bench::WallSeconds();
        for (const std::size_t index : picks)
            GameInFull(alone, index);
        const double reading = bench::WallSeconds() - start;
        bench::Tell("per_game", selecting / static_cast<double>(picks.size()));
        bench::Tell("read_per_game", reading / static_cast<double>(picks.size()));
        bench::Tell("laid_out", static_cast<double>(laidOut));
        leave(laidOut > 0 ? 0 : 1);
    }
    if (operation == "save" && argc == 3) {
        // Saved to a file of its own, never over the collection being measured: unchanged, by
        // Save As to a new file; changed, one game's moves edited and the copy opened saved
        // over itself by Save (its old text kept in the backup folder).
        const bool changed = edit;
        std::size_t edited = 0;
        if (changed) {
            edited = w->document.Collection().size() / 2;
            SGridFrame& game = GameInFull(w->document.Collection(), edited);
            const NodeRef first = game.Node(game.root()).next();
            if (first == kNoNode)
                leave(1);
            game.Node(first).setDiagram(true);
            game.MarkChanged(kTreeChanged);
            w->document.modified = true;
        } else {
            w->prompt.Answer(out.string());
        }
        const SGridFrame& game = w->document.Collection()[edited];
        const std::size_t before = game.textOffset, after = game.textOffset + game.textLength;
        const double start = bench::WallSeconds();
        const double cpu = bench::ProcessCpuSeconds();
        const bool saved =
            changed ? (w->files.Save(), !w->document.modified) : w->files.SaveAs(false);
        bench::Tell("save_wall", bench::WallSeconds() - start);
        bench::Tell("operation_cpu", bench::ProcessCpuSeconds() - cpu);
        if (!saved)
            leave(1);
        const std::string original = ReadAll(file), written = ReadAll(out);
        if (changed) {
            // Every other game is copied: the bytes before and after the edited one stay.
            const std::size_t tail = original.size() - after;
            const bool kept = written.size() > before + tail &&
                              written.compare(0, before, original, 0, before) == 0 &&
                              written.compare(written.size() - tail, tail, original, after) == 0;
            bench::Tell("identical", kept && written != original ? 1 : 0);
        } else {
            bench::Tell("identical", written == original ? 1 : 0);
        }
        leave(0);
    }
    leave(64);
    return 64;
}

double FileSize() {
    return static_cast<double>(bench::TheMasterGames().text.size());
}

void OpenAgainstReaderScan(benchmark::State& state) {
    const std::string& path = bench::TheMasterGames().path;
    bench::PairedRuns runs;
    if (!bench::RunPairs(state, {"open", path},
                         {bench::SelfPath(), std::string(bench::kDriveFlag), "scan", path}, runs))
        return;
    bench::Report(state, "open", "whole_process_to_reader_scan",
                  bench::PerPair(runs, [](const bench::ProcessCost& o, const bench::ProcessCost& p,
                                          Told_t) { return o.wallSeconds / p.wallSeconds; }));
}
BENCHMARK(OpenAgainstReaderScan)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kPairs)
    ->UseManualTime();

void OpenAgainstPeerTagListing(benchmark::State& state) {
    const std::string& path = bench::TheMasterGames().path;
    bench::PairedRuns runs;
    if (!bench::RunPairs(state, {"open", path},
                         {bench::FindPgnExtract(), "-s", "--quiet", "-7", path}, runs))
        return;
    bench::ReportWholeProcess(state, "open", runs, FileSize());
}
BENCHMARK(OpenAgainstPeerTagListing)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kPairs)
    ->UseManualTime();

void SelectRandomGames(benchmark::State& state) {
    std::vector<double> toFrame, toReading, milliseconds;
    for (auto _ : state) {
        std::map<std::string, double> report;
        const bench::ProcessCost cost =
            bench::RunDriver({"select", bench::TheMasterGames().path}, report);
        if (cost.status != 0 || report.empty()) {
            bench::Fail(state, "the select driver failed");
            return;
        }
        const double perGame = bench::Told(report, "per_game");
        toFrame.push_back(perGame * 60.0);
        toReading.push_back(perGame / bench::Told(report, "read_per_game"));
        milliseconds.push_back(perGame * 1000.0);
        state.SetIterationTime(perGame * 1000);
    }
    bench::Report(state, "select", "per_game_to_60hz_frame", toFrame);
    bench::Report(state, "select", "per_game_to_reading_alone", toReading);
    bench::Report(state, "select", "milliseconds_per_game", milliseconds);
}
BENCHMARK(SelectRandomGames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kPairs)
    ->UseManualTime();

// The peer of a save: the file copied by cp to a new file and that file flushed to the disk by
// sync, as a save flushes what it wrote.
std::vector<std::string> CopyAndFlush(const std::string& from, const std::string& to) {
    return {"/bin/sh", "-c", "rm -f -- \"$2\" && cp -- \"$1\" \"$2\" && sync -- \"$2\"",
            "sh",      from, to};
}

void Save(benchmark::State& state, const char* kind) {
    const std::string& path = bench::TheMasterGames().path;
    const std::string out = path + "-copied";
    bench::PairedRuns runs;
    const bool ran = bench::RunPairs(state, {"save", path, kind}, CopyAndFlush(path, out), runs);
    std::remove(out.c_str());
    if (!ran)
        return;
    const std::string name = std::string("save ") + kind;
    bench::Report(
        state, name, "save_to_copy_and_flush",
        bench::PerPair(runs, [](const bench::ProcessCost&, const bench::ProcessCost& p, Told_t r) {
            return bench::Told(r, "save_wall") / p.wallSeconds;
        }));
    bench::Report(
        state, name, "save_cpu_to_copy_and_flush_cpu",
        bench::PerPair(runs, [](const bench::ProcessCost&, const bench::ProcessCost& p, Told_t r) {
            return bench::Told(r, "operation_cpu") / p.cpuSeconds;
        }));
    bench::Report(state, name, "save_seconds",
                  bench::PerPair(runs, [](const bench::ProcessCost&, const bench::ProcessCost&,
                                          Told_t r) { return bench::Told(r, "save_wall"); }));
    bench::Report(state, name, "copy_and_flush_seconds_whole_process",
                  bench::PerPair(runs, [](const bench::ProcessCost&, const bench::ProcessCost& p,
                                          Told_t) { return p.wallSeconds; }));
    bench::Report(state, name, "open_and_save_seconds_whole_process",
                  bench::PerPair(runs, [](const bench::ProcessCost& o, const bench::ProcessCost&,
                                          Told_t) { return o.wallSeconds; }));
    for (const auto& report : runs.reports)
        if (bench::Told(report, "identical") != 1)
            bench::Fail(state, std::string("the ") + kind +
                                   " collection was not saved with every unchanged game copied");
}
void SaveUnchanged(benchmark::State& state) {
    Save(state, "unchanged");
}
void SaveWithOneGameEdited(benchmark::State& state) {
    Save(state, "changed");
}
BENCHMARK(SaveUnchanged)->Unit(benchmark::kMillisecond)->Iterations(bench::kPairs)->UseManualTime();
BENCHMARK(SaveWithOneGameEdited)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kPairs)
    ->UseManualTime();

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    return varnoth::bench::CollectionBenchMain(argc, argv, varnoth::Drive);
}
