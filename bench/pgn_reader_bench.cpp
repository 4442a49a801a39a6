// The PGN reader on the real master-games collection (unpacked to a temporary file at start-up;
// the program refuses to run when it or the peer is missing). Each operation runs in a child
// process of its own (this program started again as a driver), timed from start to exit against
// Debian's pgn-extract as a whole process, in paired runs:
//   open:    load as opening a file does (the file read, game 1 read fully, every other game
//            scanned), against pgn-extract matching a tag that no game has, which reads and
//            lexes every game and checks no move.
//   full:    every game read fully (every move resolved, validated and entered) on every
//            processor, the kept text packed as it is read, against `pgn-extract -r`, which checks
//            every move; with the memory the loaded collection holds (kept text and trees) over the
//            file's size. Again with two processors only.
//   scanned: the collection opened, then every scanned game read fully on every processor, as a
//            command that needs every game does, against `pgn-extract -r`; again with two
//            processors only.
//   damaged: the full read of the collection with an unreadable move in the middle of every
//            tenth game, against the full read of the clean collection.
// Besides whole-process time, each reports processor time (whole processes, and our calling
// thread alone: the reading threads it starts are not in that figure) and the peak resident
// memory of both processes.
#include "bench/bench_support.h"
#include "game/collection_io.h"
#include "game/scanned_games_read.h"
#include "tests/game/game_builder.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace varnoth {
namespace {

using Told_t = const std::map<std::string, double>&;

// Bytes of the node pools' blocks: the fixed-size move nodes, 13 bytes each and 77 with a board.
double PoolBytes(const NodePools& pools) {
    double bytes = 0;
    for (const int size : {13, 77})
        for (const SMemoryAllocation* block : pools.Blocks(size))
            bytes += static_cast<double>(block->slotCount()) * size;
    return bytes;
}

// Bytes of the header values of every game: what any form of the collection keeps besides the
// kept text and the trees.
double HeaderValueBytes(const LoadedCollection& games) {
    double bytes = 0;
    for (std::size_t i = 0; i < games.size(); ++i)
        for (int f = 0; f < SSGFDetails::kCount; ++f)
            bytes +=
                static_cast<double>(games[i].header[static_cast<SSGFDetails::Field>(f)].size());
    return bytes;
}

// The resident memory of this process now (its text, heap, mappings and threads' arenas).
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    double size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Driver "load PATH open|read|scanned [CORES]": loads the file as opening it does (open), reading
// every game fully with the kept text packed as it is read (read), or as opening it does and
// then reads every scanned game fully (scanned); with CORES, on that many of the
// processors it may run on (the rest are taken from its affinity mask, as taskset does). Tells the
// load's processor time (every thread), the memory the load left resident (what the collection
// holds, and what the reading threads' memory keeps), the kept text's and the node blocks' share of
// it, the bytes of the header values, the process's resident memory before the load, and the number
// of games.
int Drive(int argc, char** argv) {
    if ((argc != 3 && argc != 4) || std::strcmp(argv[0], "load") != 0)
        return 64;
    if (argc == 4 && !bench::KeepCores(std::atoi(argv[3])))
        return 65;
    const bool full = std::strcmp(argv[2], "read") == 0;
    const bool scanned = std::strcmp(argv[2], "scanned") == 0;
    testing::TestModel model;
    const double residentBefore = ResidentBytes();
    const double start = bench::ProcessCpuSeconds();
    LoadedCollection games(model.app); // never freed: the driver leaves at once
    const std::optional<int> loaded =
        LoadCollectionFromFile(games, argv[1], {.readAll = full, .packText = full});
    if (!loaded)
        return 1;
    if (scanned)
        ReadScannedGames(games);
    const int count = *loaded;
    bench::Tell("operation_cpu", bench::ProcessCpuSeconds() - start);
    // What the load left resident: the kept text and the node blocks lie in mappings of their
    // own or on the heap, and the reading threads' arenas keep what they freed.
    const double kept = static_cast<double>(games.keptText.HeldBytes());
    bench::Tell("held", ResidentBytes() - residentBefore);
    bench::Tell("kept", kept);
    bench::Tell("nodes", PoolBytes(model.app.pools));
    bench::Tell("headers", HeaderValueBytes(games));
    bench::Tell("before", residentBefore);
    bench::Tell("games", count);
    bench::LeaveDriver(count > 0 ? 0 : 1);
}

double FileSize() {
    return static_cast<double>(bench::TheMasterGames().text.size());
}

void OpenAgainstPeerTagPass(benchmark::State& state) {
    const std::string& path = bench::TheMasterGames().path;
    bench::PairedRuns runs;
    if (!bench::RunPairs(state, {"load", path, "open"},
                         {bench::FindPgnExtract(), "-s", "--quiet", "-TwNoSuchPlayerAnywhere", "-o",
                          "/dev/null", path},
                         runs))
        return;
    bench::ReportWholeProcess(state, "open", runs, FileSize());
    bench::Report(
        state, "open", "held_memory_to_file_size",
        bench::PerPair(runs, [](const bench::ProcessCost&, const bench::ProcessCost&, Told_t r) {
            return bench::Told(r, "held") / FileSize();
        }));
}
BENCHMARK(OpenAgainstPeerTagPass)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kPairs)
    ->UseManualTime();

void FullReadAgainstPeerCheck(benchmark::State& state) {
    const std::string& path = bench::TheMasterGames().path;
    bench::PairedRuns runs;
    if (!bench::RunPairs(state, {"load", path, "read"},
                         {bench::FindPgnExtract(), "-r", "-s", "--quiet", path}, runs))
        return;
    bench::ReportWholeProcess(state, "full read", runs, FileSize());
    // What the loaded collection holds: the kept text (packed) and every game with its tree;
    // of that, the kept text and the fixed-size move nodes, and the rest per game (its record,
    // header, line record and index entries).
    const auto share = [&](const char* name, auto f) {
        bench::Report(state, "full read", name,
                      bench::PerPair(runs, [f](const bench::ProcessCost&, const bench::ProcessCost&,
                                               Told_t r) { return f(r); }));
    };
    share("held_memory_to_file_size", [](Told_t r) { return bench::Told(r, "held") / FileSize(); });
    share("kept_text_to_file_size", [](Told_t r) { return bench::Told(r, "kept") / FileSize(); });
    share("nodes_to_file_size", [](Told_t r) { return bench::Told(r, "nodes") / FileSize(); });
    share("other_bytes_per_game", [](Told_t r) {
        return (bench::Told(r, "held") - bench::Told(r, "nodes") - bench::Told(r, "kept")) /
               bench::Told(r, "games");
    });
    // The least any full read of this collection can peak at: the process as it starts, the
    // node blocks (their layout is fixed), the kept text as packed and the header values
    // themselves, with no game record, index or line record at all.
    share("floor_to_file_size", [](Told_t r) {
        return (bench::Told(r, "before") + bench::Told(r, "nodes") + bench::Told(r, "kept") +
                bench::Told(r, "headers")) /
               FileSize();
    });
}
BENCHMARK(FullReadAgainstPeerCheck)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kPairs)
    ->UseManualTime();

// The full read with two processors only (the peer reads on one either way).
void FullReadOnTwoCoresAgainstPeerCheck(benchmark::State& state) {
    const std::string& path = bench::TheMasterGames().path;
    bench::PairedRuns runs;
    if (!bench::RunPairs(state, {"load", path, "read", "2"},
                         {bench::FindPgnExtract(), "-r", "-s", "--quiet", path}, runs))
        return;
    bench::ReportWholeProcess(state, "full read, 2 cores", runs, FileSize());
}
BENCHMARK(FullReadOnTwoCoresAgainstPeerCheck)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kPairs)
    ->UseManualTime();

// Every scanned game of the opened collection read fully, as a command that needs every game
// does: on every processor, and on two only.
void ScannedGamesReadAgainstPeerCheck(benchmark::State& state) {
    const std::string& path = bench::TheMasterGames().path;
    const std::string cores = std::to_string(state.range(0));
    bench::PairedRuns runs;
    std::vector<std::string> drive = {"load", path, "scanned"};
    if (state.range(0) != 0)
        drive.push_back(cores);
    if (!bench::RunPairs(state, drive, {bench::FindPgnExtract(), "-r", "-s", "--quiet", path},
                         runs))
        return;
    bench::ReportWholeProcess(state,
                              state.range(0) != 0 ? "scanned games read, " + cores + " cores"
                                                  : "scanned games read",
                              runs, FileSize());
}
BENCHMARK(ScannedGamesReadAgainstPeerCheck)
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kPairs)
    ->UseManualTime();

// The collection with "Zz9" (a move that names no square) in the middle of every tenth game's
// movetext.
std::string Damaged(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 100);
    std::size_t game = 0, from = 0;
    while (from < text.size()) {
        std::size_t next = text.find("\n[Event ", from + 1);
        if (next == std::string::npos)
            next = text.size();
        std::string_view piece(text.data() + from, next - from);
        if (game++ % 10 == 0) {
            const std::size_t movetext = piece.find("\n\n");
            const std::size_t middle = movetext == std::string_view::npos
                                           ? std::string_view::npos
                                           : piece.find(' ', (movetext + piece.size()) / 2);
            if (middle != std::string_view::npos) {
                out.append(piece.substr(0, middle));
                out += " Zz9";
                out.append(piece.substr(middle));
                from = next;
                continue;
            }
        }
        out.append(piece);
        from = next;
    }
    return out;
}

void DamagedFullReadAgainstClean(benchmark::State& state) {
    const std::string damagedPath = bench::TheMasterGames().path + "-damaged";
    std::ofstream(damagedPath, std::ios::binary) << Damaged(bench::TheMasterGames().text);
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        std::map<std::string, double> report;
        const bool cleanFirst = wall.size() % 2 == 0;
        bench::ProcessCost clean;
        if (cleanFirst)
            clean = bench::RunDriver({"load", bench::TheMasterGames().path, "read"}, report);
        const bench::ProcessCost damaged = bench::RunDriver({"load", damagedPath, "read"}, report);
        if (!cleanFirst)
            clean = bench::RunDriver({"load", bench::TheMasterGames().path, "read"}, report);
        if (clean.status != 0 || damaged.status != 0) {
            bench::Fail(state, "the driver failed on the damaged or the clean collection");
            break;
        }
        wall.push_back(damaged.wallSeconds / clean.wallSeconds);
        cpu.push_back(damaged.cpuSeconds / clean.cpuSeconds);
        state.SetIterationTime(damaged.wallSeconds);
    }
    std::remove(damagedPath.c_str());
    if (bench::Failed())
        return;
    bench::Report(state, "damaged full read", "whole_process_to_clean", wall);
    bench::Report(state, "damaged full read", "process_cpu_to_clean", cpu);
}
BENCHMARK(DamagedFullReadAgainstClean)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kPairs)
    ->UseManualTime();

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    return varnoth::bench::CollectionBenchMain(argc, argv, varnoth::Drive);
}
