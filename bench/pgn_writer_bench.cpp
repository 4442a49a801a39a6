// Benchmark of saving a PGN collection, against Debian's pgn-extract re-writing the same file in
// the same run, on the master-games collection (145,716 games, 85 MB). Two cases: a save in which
// no game changed (every game copied from the loaded text; the output must equal the input byte
// for byte) and a save that writes every game anew from its move tree. Each reports the ratio of
// our time to pgn-extract's.
#include "bench/bench_support.h"
#include "game/loaded_collection.h"
#include "game/pgn_collection_text.h"
#include "game/pgn_reader.h"
#include "game/pgn_writer.h"
#include "support/ui_services_recorder.h"
#include "tests/game/pgn_test_support.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace varnoth {
namespace {

namespace fs = std::filesystem;

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The collection unpacked into a temporary folder, loaded as opening a file does (the first game
// read, every other one scanned).
struct Corpus {
    UiServicesRecorder ui;
    ModelContext app{ui};
    std::unique_ptr<LoadedCollection> collection;
    fs::path dir, input;
    std::string pgnExtract;
    std::string problem; // why the benchmark cannot run, or empty

    Corpus() {
        pgnExtract = bench::FindPgnExtract();
        if (pgnExtract.empty()) {
            problem = "pgn-extract is not installed (Debian package pgn-extract)";
            return;
        }
        const bench::MasterGames& games = bench::TheMasterGames();
        if (games.path.empty()) {
            problem =
                "the master-games collection is missing (../shared/data beside the repository)";
            return;
        }
        dir = fs::temp_directory_path() / ("varnoth-pgn-writer-bench-" + std::to_string(getpid()));
        fs::create_directories(dir);
        input = games.path;
        collection = std::make_unique<LoadedCollection>(app);
        testing::LoadPgnText(*collection, std::string_view(games.text), "");
    }
    ~Corpus() {
        collection.reset();
        if (!dir.empty())
            fs::remove_all(dir);
    }

    // pgn-extract parsing every game, checking its moves and writing it out again.
    double PeerSeconds() {
        const auto start = std::chrono::steady_clock::now();
        const int status = bench::RunProgram(
            {pgnExtract, "-s", "--quiet", "-o", (dir / "peer.pgn").string(), input.string()});
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        if (status != 0)
            problem = "pgn-extract failed on " + input.string();
        return seconds;
    }

    std::string SaveAll() {
        MemorySink sink;
        sink.bytes.reserve(collection->keptText.size() + collection->keptText.size() / 4);
        for (std::size_t i = 0; i < collection->size(); ++i)
            SaveGameAsPGN(sink, (*collection)[i], collection->keptText.view());
        return std::move(sink.bytes);
    }
};

Corpus& TheCorpus() {
    static Corpus corpus;
    return corpus;
}

void SaveUnchangedCollection(benchmark::State& state) {
    Corpus& corpus = TheCorpus();
    if (!corpus.problem.empty()) {
        state.SkipWithError(corpus.problem.c_str());
        return;
    }
    double ours = 0, peer = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        peer += corpus.PeerSeconds();
        const auto start = std::chrono::steady_clock::now();
        const std::string saved = corpus.SaveAll();
        ours += Seconds(std::chrono::steady_clock::now() - start);
        bytes = saved.size();
        if (saved != corpus.collection->keptText.view())
            state.SkipWithError("the saved collection differs from the loaded file");
    }
    state.counters["games"] = static_cast<double>(corpus.collection->size());
    state.counters["MB_written"] = static_cast<double>(bytes) / 1e6;
    state.counters["ratio_to_pgn_extract"] = ours / peer;
}
BENCHMARK(SaveUnchangedCollection)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void SaveEveryGameWrittenAnew(benchmark::State& state) {
    Corpus& corpus = TheCorpus();
    if (!corpus.problem.empty()) {
        state.SkipWithError(corpus.problem.c_str());
        return;
    }
    // Every game read into its tree and marked changed, as after an edit of every game.
    const auto readStart = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < corpus.collection->size(); ++i) {
        SGridFrame& game = (*corpus.collection)[i];
        LoadFromRollback(*corpus.collection, game);
        game.changeFlags |= kTreeChanged;
    }
    const double readSeconds = Seconds(std::chrono::steady_clock::now() - readStart);
    double ours = 0, peer = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        peer += corpus.PeerSeconds();
        const auto start = std::chrono::steady_clock::now();
        const std::string saved = corpus.SaveAll();
        ours += Seconds(std::chrono::steady_clock::now() - start);
        bytes = saved.size();
    }
    state.counters["MB_written"] = static_cast<double>(bytes) / 1e6;
    state.counters["ratio_to_pgn_extract"] = ours / peer;
    // Reading every tree first (not part of the save) against the same peer run.
    state.counters["read_all_ratio_to_pgn_extract"] =
        readSeconds / (peer / static_cast<double>(state.iterations()));
}
BENCHMARK(SaveEveryGameWrittenAnew)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace varnoth

BENCHMARK_MAIN();
