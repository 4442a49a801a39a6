// The PGN reader on the real master-games collection (unpacked to a temporary file at start-up;
// the benchmarks are skipped when it or the peer is missing), against Debian's pgn-extract run
// on the same file in the same process:
//   open:    load as opening a file does (the file read, game 1 read fully, every other game
//            scanned), against pgn-extract matching a tag that no game has, which reads and
//            lexes every game and checks no move; ratio_to_peer should be at most 0.5.
//   full:    every game read fully (every move resolved, validated and entered) and the kept
//            text packed, against `pgn-extract -r`, which checks every move; ratio at most 1.0,
//            and the memory held after the read (kept text and trees) at most 3 times the
//            file's size.
//   damaged: the full read of the collection with an unreadable move in the middle of every
//            tenth game, against the full read of the clean collection; ratio at most 1.3.
#include "bench/bench_support.h"
#include "support/load_file.h"
#include "tests/game/game_builder.h"
#include "tests/game/pgn_test_support.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <malloc.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnoth {
namespace {

// Times are processor time (user and system) of the reading thread and of the peer's process, so
// that the ratios hold on a machine that other work keeps busy.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double TimePeer(const std::vector<std::string>& argv) {
    double seconds = 0;
    bench::RunProgram(argv, "/dev/null", &seconds);
    return seconds;
}

// Heap bytes in use (the benchmark runs on one thread, so the main arena holds them all).
long HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

// Bytes of the node pools' blocks: the fixed-size move nodes, 13 bytes each and 77 with a board.
long PoolBytes(const NodePools& pools) {
    long bytes = 0;
    for (const int size : {13, 77})
        for (const SMemoryAllocation* block : pools.Blocks(size))
            bytes += static_cast<long>(block->slotCount()) * size;
    return bytes;
}

// Loads a collection with the given mode for the games after the first; returns seconds. With a
// path the file is read as opening it does (the reading counts), else text is copied in.
// heldBytes gets the memory held by the loaded collection (the kept text and the heap), nodeBytes
// the part of it in node blocks, gameCount the number of games.
double TimeLoad(const std::string& text, int scanMode, const std::string* path = nullptr,
                long* heldBytes = nullptr, long* nodeBytes = nullptr, int* gameCount = nullptr,
                long* keptBytes = nullptr) {
    testing::TestModel model;
    const long before = HeapBytes();
    const double start = ThreadSeconds();
    double seconds = 0;
    {
        LoadedCollection games(model.app);
        int count = 0;
        if (path != nullptr) {
            std::optional<FileBytes> bytes = LoadFile(model.ui, *path);
            if (bytes)
                count =
                    testing::LoadPgnText(games, std::move(*bytes), "master-games.pgn", scanMode);
        } else {
            count =
                testing::LoadPgnText(games, std::string_view(text), "master-games.pgn", scanMode);
        }
        // With every game read, the collection keeps its text packed, as after any operation
        // that reads the whole collection.
        if (scanMode == kPgnFullRead)
            games.PackKeptText();
        seconds = ThreadSeconds() - start;
        benchmark::DoNotOptimize(count);
        // The kept text of a large file lies in a mapping of its own, outside the heap.
        if (heldBytes)
            *heldBytes = HeapBytes() - before + static_cast<long>(games.keptText.HeldBytes());
        if (keptBytes)
            *keptBytes = static_cast<long>(games.keptText.HeldBytes());
        if (nodeBytes)
            *nodeBytes = PoolBytes(model.app.pools);
        if (gameCount)
            *gameCount = count;
    }
    return seconds;
}

bool Ready(benchmark::State& state) {
    if (bench::TheMasterGames().text.empty() || bench::FindPgnExtract().empty()) {
        state.SkipWithError("the master-games collection or pgn-extract is missing");
        return false;
    }
    return true;
}

void OpenAgainstPeerTagListing(benchmark::State& state) {
    if (!Ready(state))
        return;
    const bench::MasterGames& c = bench::TheMasterGames();
    double ours = 0, peer = 0;
    for (auto _ : state) {
        peer += TimePeer({bench::FindPgnExtract(), "-s", "--quiet", "-TwNoSuchPlayerAnywhere", "-o",
                          "/dev/null", c.path});
        ours += TimeLoad(c.text, kPgnScan, &c.path);
    }
    state.counters["ratio_to_peer"] = ours / peer;
    state.counters["MB_per_s"] = c.text.size() * state.iterations() / ours / 1e6;
}
BENCHMARK(OpenAgainstPeerTagListing)->Unit(benchmark::kMillisecond)->Iterations(3);

void FullReadAgainstPeerCheck(benchmark::State& state) {
    if (!Ready(state))
        return;
    const bench::MasterGames& c = bench::TheMasterGames();
    double ours = 0, peer = 0;
    long held = 0, nodes = 0, kept = 0;
    int games = 0;
    for (auto _ : state) {
        peer += TimePeer({bench::FindPgnExtract(), "-r", "-s", "--quiet", c.path});
        ours += TimeLoad(c.text, kPgnFullRead, nullptr, &held, &nodes, &games, &kept);
    }
    state.counters["ratio_to_peer"] = ours / peer;
    // What the loaded collection holds: the kept text (packed) and every game with its tree;
    // of that, the kept text and the fixed-size move nodes, and the rest per game (its record,
    // header, line record and index entries).
    const double size = static_cast<double>(c.text.size());
    state.counters["memory_to_file_size"] = static_cast<double>(held) / size;
    state.counters["kept_text_to_file_size"] = static_cast<double>(kept) / size;
    state.counters["nodes_to_file_size"] = static_cast<double>(nodes) / size;
    state.counters["other_bytes_per_game"] = static_cast<double>(held - nodes - kept) / games;
}
BENCHMARK(FullReadAgainstPeerCheck)->Unit(benchmark::kMillisecond)->Iterations(2);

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
    if (!Ready(state))
        return;
    const std::string damaged = Damaged(bench::TheMasterGames().text);
    double ours = 0, clean = 0;
    for (auto _ : state) {
        clean += TimeLoad(bench::TheMasterGames().text, kPgnFullRead);
        ours += TimeLoad(damaged, kPgnFullRead);
    }
    state.counters["ratio_to_clean"] = ours / clean;
}
BENCHMARK(DamagedFullReadAgainstClean)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace varnoth

BENCHMARK_MAIN();
