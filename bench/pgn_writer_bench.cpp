// Saving a PGN collection, on the master-games collection (145,716 games, 85 MB), each operation
// in a child process of its own (this program started again as a driver), timed from start to
// exit in paired runs against a peer in the same run:
//   unchanged save: open the file (first game read, the rest scanned) and save it unchanged
//            through the save path (every game copied from the kept text into memory, then the
//            program's save-and-replace: a temporary file beside the target flushed to the disk,
//            the old file kept as the backup, the new one renamed into place); the saved file
//            must equal the loaded one byte for byte. Against `cp` of the same file: open+save
//            (whole process) and the save alone (timed inside the driver) over cp's whole
//            process; and, since cp leaves its copy to the system to flush, the save alone over
//            cp followed by `sync` of the copy.
//   re-serialisation: read every game fully and write every one anew from its move tree
//            through the same save path, against pgn-extract re-writing the file: both read,
//            check and write every game (read + write over the peer's whole rewrite).
#include "bench/bench_support.h"
#include "game/collection_io.h"
#include "support/replacing_file.h"
#include "tests/game/game_builder.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace varnoth {
namespace {

namespace fs = std::filesystem;
using Told_t = const std::map<std::string, double>&;

// Saves collection over target as the save command does: every game into memory (copied from
// the kept text, unpacked when packed, where it is unchanged), then the file replaced through
// the program's save-and-replace (a temporary file beside the target, flushed to the disk, the
// old file kept under backup, the new one renamed into place). Returns the bytes written, or -1
// on failure.
long SaveOver(LoadedCollection& collection, const std::string& target, const std::string& backup) {
    MemorySink sink;
    sink.bytes.reserve(collection.keptText.size() + collection.keptText.size() / 4);
    // The options the save command passes for a PGN collection.
    const CollectionSaveOptions options{.format = collection.format, .lineEndsOfFile = true};
    if (!SaveCollection(collection, sink, options) ||
        ReplaceFileContents(target, sink.bytes, backup))
        return -1;
    return static_cast<long>(sink.bytes.size());
}

// Driver "save PATH" (open PATH as opening a file does, save it unchanged over itself) or
// "rewrite PATH OUT" (read every game of PATH fully, keeping the text packed as after any
// operation that reads every game, and save every game written anew over OUT). Tells the
// process's processor time (every thread) for all of it, and the wall and processor time of the
// read and of the save on their own.
int Drive(int argc, char** argv) {
    const bool rewrite = argc == 3 && std::strcmp(argv[0], "rewrite") == 0;
    if (!rewrite && !(argc == 2 && std::strcmp(argv[0], "save") == 0))
        return 64;
    const std::string target = rewrite ? argv[2] : argv[1];
    const std::string backup = target + ".backup";
    testing::TestModel model;
    const double startCpu = bench::ProcessCpuSeconds(), startWall = bench::WallSeconds();
    LoadedCollection games(model.app); // never freed: the driver leaves at once
    const std::optional<int> loaded = LoadCollectionFromFile(games, argv[1], {.readAll = rewrite});
    if (!loaded)
        return 1;
    const int count = *loaded;
    if (rewrite) {
        games.PackKeptText();
        for (std::size_t i = 0; i < games.size(); ++i)
            games[i].MarkChanged(kTreeChanged); // as after an edit of every game
    }
    const double readCpu = bench::ProcessCpuSeconds(), readWall = bench::WallSeconds();
    const long written = SaveOver(games, target, backup);
    const double endCpu = bench::ProcessCpuSeconds(), endWall = bench::WallSeconds();
    std::remove(backup.c_str());
    bench::Tell("operation_cpu", endCpu - startCpu);
    bench::Tell("read_wall", readWall - startWall);
    bench::Tell("read_cpu", readCpu - startCpu);
    bench::Tell("save_wall", endWall - readWall);
    bench::Tell("save_cpu", endCpu - readCpu);
    bench::Tell("bytes", static_cast<double>(written));
    bench::Tell("games", count);
    bench::LeaveDriver(count > 0 && written > 0 ? 0 : 1);
}

// A folder of its own for the files written, removed at exit.
struct WorkFolder {
    fs::path dir =
        fs::temp_directory_path() / ("varnoth-pgn-writer-bench-" + std::to_string(getpid()));
    WorkFolder() { fs::create_directories(dir); }
    ~WorkFolder() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

WorkFolder& Work() {
    static WorkFolder folder;
    return folder;
}

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

double FileSize() {
    return static_cast<double>(bench::TheMasterGames().text.size());
}

void SaveUnchangedAgainstCopy(benchmark::State& state) {
    const bench::MasterGames& master = bench::TheMasterGames();
    const fs::path ours = Work().dir / "games.pgn", copy = Work().dir / "copy.pgn";
    fs::copy_file(master.path, ours, fs::copy_options::overwrite_existing);
    fs::copy_file(master.path, copy, fs::copy_options::overwrite_existing);
    bench::PairedRuns runs;
    if (!bench::RunPairs(state, {"save", ours.string()},
                         {"/usr/bin/cp", master.path, copy.string()}, runs, "/dev/null",
                         {"/usr/bin/sync", copy.string()}))
        return;
    if (FileText(ours) != master.text) {
        bench::Fail(state, "the saved collection differs from the loaded file");
        return;
    }
    bench::ReportWholeProcess(state, "unchanged save (open+save)", runs, FileSize());
    bench::Report(
        state, "unchanged save (save alone)", "save_wall_to_cp_whole_process",
        bench::PerPair(runs, [](const bench::ProcessCost&, const bench::ProcessCost& p, Told_t r) {
            return bench::Told(r, "save_wall") / p.wallSeconds;
        }));
    bench::Report(
        state, "unchanged save (save alone)", "save_cpu_to_cp_cpu",
        bench::PerPair(runs, [](const bench::ProcessCost&, const bench::ProcessCost& p, Told_t r) {
            return bench::Told(r, "save_cpu") / p.cpuSeconds;
        }));
    std::vector<double> flushed;
    for (std::size_t i = 0; i < runs.ours.size(); ++i)
        flushed.push_back(bench::Told(runs.reports[i], "save_wall") /
                          (runs.peer[i].wallSeconds + runs.peerThen[i].wallSeconds));
    bench::Report(state, "unchanged save (save alone)", "save_wall_to_cp_and_sync", flushed);
    bench::Report(state, "unchanged save (save alone)", "save_seconds",
                  bench::PerPair(runs, [](const bench::ProcessCost&, const bench::ProcessCost&,
                                          Told_t r) { return bench::Told(r, "save_wall"); }));
}
BENCHMARK(SaveUnchangedAgainstCopy)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kPairs)
    ->UseManualTime();

void ReadAndWriteAgainstPeerRewrite(benchmark::State& state) {
    const bench::MasterGames& master = bench::TheMasterGames();
    const fs::path ours = Work().dir / "rewritten.pgn", peer = Work().dir / "peer.pgn";
    bench::PairedRuns runs;
    if (!bench::RunPairs(
            state, {"rewrite", master.path, ours.string()},
            {bench::FindPgnExtract(), "-s", "--quiet", "-o", peer.string(), master.path}, runs))
        return;
    bench::ReportWholeProcess(state, "re-serialisation (read+write)", runs, FileSize());
    bench::Report(
        state, "re-serialisation (read+write)", "write_share_of_our_operation_cpu",
        bench::PerPair(runs, [](const bench::ProcessCost&, const bench::ProcessCost&, Told_t r) {
            return bench::Told(r, "save_cpu") / bench::Told(r, "operation_cpu");
        }));
    bench::Report(state, "re-serialisation (read+write)", "MB_written",
                  bench::PerPair(runs, [](const bench::ProcessCost&, const bench::ProcessCost&,
                                          Told_t r) { return bench::Told(r, "bytes") / 1e6; }));
}
BENCHMARK(ReadAndWriteAgainstPeerRewrite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kPairs)
    ->UseManualTime();

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    return varnoth::bench::CollectionBenchMain(argc, argv, varnoth::Drive);
}
