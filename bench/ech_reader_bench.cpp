// The ECH reader on the real master-games collection, written as ECH by the program's own writer
// at start-up (every game read in full from the PGN copy unpacked for the benchmarks, then written
// to a temporary file; the program refuses to run when the collection or the peer is missing).
// Each operation runs in a child process of its own (this program started again as a driver),
// timed from start to exit against a peer as a whole process, in paired runs:
//   full:     the ECH file opened and every game read fully (every move checked against the rules
//             and entered) on every processor, the kept text packed as it is read, against
//             `pgn-extract -r` on the same games in PGN, which checks every move; again with two
//             processors only.
//   pgn:      the same full read of the ECH file against our full read of the PGN copy of the same
//             games, both on every processor.
// Besides whole-process time, each reports processor time and the peak resident memory of both
// processes over the size of the file each reads (ours: the ECH file).
#include "bench/bench_support.h"
#include "game/collection_io.h"
#include "game/ech_writer.h"
#include "tests/game/game_builder.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace varnoth {
namespace {

// Writes every game of the collection file at pgnPath, read in full, to echPath as the ECH writer
// writes it. Tells the number of games and the bytes written.
int WriteAsEch(const char* pgnPath, const char* echPath) {
    testing::TestModel model;
    LoadedCollection games(model.app); // never freed: the driver leaves at once
    const std::optional<int> loaded = LoadCollectionFromFile(games, pgnPath, {.readAll = true});
    FILE* out = std::fopen(echPath, "wb");
    if (!loaded || *loaded == 0 || out == nullptr)
        return 1;
    double bytes = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        MemorySink sink;
        WriteSGF(games[i], sink);
        if (std::fwrite(sink.bytes.data(), 1, sink.bytes.size(), out) != sink.bytes.size())
            return 1;
        bytes += static_cast<double>(sink.bytes.size());
    }
    if (std::fclose(out) != 0)
        return 1;
    bench::Tell("games", *loaded);
    bench::Tell("bytes", bytes);
    bench::LeaveDriver(0);
}

// Driver "write PGNPATH ECHPATH" (WriteAsEch), or "load PATH [CORES]": loads the file with every
// game read fully and the kept text packed as it is read, on that many of the processors it may
// run on (all without CORES). Tells the processor time of the load (every thread) and the number
// of games.
int Drive(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[0], "write") == 0)
        return WriteAsEch(argv[1], argv[2]);
    if ((argc != 2 && argc != 3) || std::strcmp(argv[0], "load") != 0)
        return 64;
    if (argc == 3 && !bench::KeepCores(std::atoi(argv[2])))
        return 65;
    testing::TestModel model;
    const double start = bench::ProcessCpuSeconds();
    LoadedCollection games(model.app); // never freed: the driver leaves at once
    const std::optional<int> loaded =
        LoadCollectionFromFile(games, argv[1], {.readAll = true, .packText = true});
    if (!loaded)
        return 1;
    bench::Tell("operation_cpu", bench::ProcessCpuSeconds() - start);
    bench::Tell("games", *loaded);
    bench::LeaveDriver(*loaded > 0 ? 0 : 1);
}

// The master games written as ECH by the program's writer (in a driver), in a temporary file
// removed at exit; path is empty when they could not be written.
struct EchCopy {
    std::string path;
    double bytes = 0;
    int games = 0;

    EchCopy() {
        char name[] = "/tmp/varnoth-master-games-ech-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            return;
        close(fd);
        std::map<std::string, double> report;
        const bench::ProcessCost cost =
            bench::RunDriver({"write", bench::TheMasterGames().path, name}, report);
        games = static_cast<int>(bench::Told(report, "games"));
        bytes = bench::Told(report, "bytes");
        if (cost.status != 0 || games == 0) {
            std::remove(name);
            return;
        }
        path = name;
    }
    ~EchCopy() {
        if (!path.empty())
            std::remove(path.c_str());
    }
    EchCopy(const EchCopy&) = delete;
    EchCopy& operator=(const EchCopy&) = delete;
};

const EchCopy& TheEchCopy() {
    static const EchCopy copy;
    return copy;
}

// Fails the benchmark when the ECH copy could not be made, or does not read back as as many games.
bool EchCopyReady(benchmark::State& state, const bench::PairedRuns* runs = nullptr) {
    if (TheEchCopy().path.empty()) {
        bench::Fail(state, "the master games could not be written as ECH");
        return false;
    }
    if (runs != nullptr)
        for (const auto& report : runs->reports)
            if (bench::Told(report, "games") != TheEchCopy().games) {
                bench::Fail(state, "the ECH copy read back as another number of games");
                return false;
            }
    return true;
}

// Our peak resident memory over the ECH file's size (ReportWholeProcess divides by one size for
// both sides).
void ReportOurPeakOverEchSize(benchmark::State& state, const std::string& name,
                              const bench::PairedRuns& runs) {
    bench::Report(state, name, "our_peak_rss_to_ech_file_size",
                  bench::PerPair(runs, [](const bench::ProcessCost& o, const bench::ProcessCost&,
                                          const std::map<std::string, double>&) {
                      return o.peakRssBytes / TheEchCopy().bytes;
                  }));
}

// The full read of the ECH copy on every processor (cores 0) or on two, against
// `pgn-extract -r` on the PGN copy.
void EchFullReadAgainstPeerCheck(benchmark::State& state) {
    if (!EchCopyReady(state))
        return;
    const std::string cores = std::to_string(state.range(0));
    std::vector<std::string> drive = {"load", TheEchCopy().path};
    if (state.range(0) != 0)
        drive.push_back(cores);
    bench::PairedRuns runs;
    const std::string& pgn = bench::TheMasterGames().path;
    if (!bench::RunPairs(state, drive, {bench::FindPgnExtract(), "-r", "-s", "--quiet", pgn},
                         runs) ||
        !EchCopyReady(state, &runs))
        return;
    const std::string name =
        state.range(0) != 0 ? "ECH full read, " + cores + " cores" : "ECH full read";
    bench::ReportWholeProcess(state, name, runs,
                              static_cast<double>(bench::TheMasterGames().text.size()));
    ReportOurPeakOverEchSize(state, name, runs);
}
BENCHMARK(EchFullReadAgainstPeerCheck)
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kPairs)
    ->UseManualTime();

// The full read of the ECH copy against our full read of the PGN copy, both on every processor.
void EchFullReadAgainstOurPgnRead(benchmark::State& state) {
    if (!EchCopyReady(state))
        return;
    bench::PairedRuns runs;
    const std::string& pgn = bench::TheMasterGames().path;
    if (!bench::RunPairs(state, {"load", TheEchCopy().path},
                         {bench::SelfPath(), std::string(bench::kDriveFlag), "load", pgn}, runs) ||
        !EchCopyReady(state, &runs))
        return;
    bench::ReportWholeProcess(state, "ECH against PGN full read", runs,
                              static_cast<double>(bench::TheMasterGames().text.size()));
    ReportOurPeakOverEchSize(state, "ECH against PGN full read", runs);
}
BENCHMARK(EchFullReadAgainstOurPgnRead)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kPairs)
    ->UseManualTime();

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    return varnoth::bench::CollectionBenchMain(argc, argv, varnoth::Drive);
}
