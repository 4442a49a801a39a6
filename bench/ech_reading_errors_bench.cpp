// Benchmark of the ECH reader's error path against the PGN reader's on the same shape of game: a
// main line of 150,000 plies and, at its end, 20,000 side lines nested one in the other, each
// holding a move that cannot be read (one error each, reported with the depth of the move it
// follows). The PGN reader keeps that depth as it goes; the ECH reader once walked the tree back
// to the root for every error, which cost time growing with the main line's length times the
// number of errors. Each round reads both texts once, in turn, on this thread.
// Reported: ech_to_pgn_ratio (min, median, max over the rounds): our ECH read over our PGN read.
#include "bench/paired_rounds.h"
#include "game/collection_io.h"
#include "tests/game/game_builder.h"

#include <benchmark/benchmark.h>
#include <string>

namespace varnoth {
namespace {

constexpr int kMainPlies = 150'000; // a multiple of 4: the knights are home again at its end
constexpr int kSideLines = 20'000;

// Knights going out and back, then the nested side lines, each a knight move, a side line of its
// own with the move "z9z9", and the reply; the next one opens after the reply.
std::string EchGame() {
    std::string text = "(;GM[Chess]EV[Errors in nested side lines]\r\n";
    constexpr const char* kMain[] = {"W[g1f3]", "B[g8f6]", "W[f3g1]", "B[f6g8]"};
    for (int ply = 0; ply < kMainPlies; ++ply) {
        text += kMain[ply % 4];
        if (ply % 8 == 7)
            text += "\r\n";
    }
    for (int line = 0; line < kSideLines; ++line)
        text += line % 2 == 0 ? "\r\n(W[g1f3](B[z9z9])B[g8f6]" : "\r\n(W[f3g1](B[z9z9])B[f6g8]";
    text += std::string(kSideLines, ')');
    return text + ")\r\n";
}

// The same in PGN, where a side line stands for the move before it: each nested side line
// replaces the Black move before it with another knight move, holds a side line with the move
// "Qh9" in place of that move, and goes on with a White and a Black move.
std::string PgnGame() {
    std::string text = "[Event \"Errors in nested side lines\"]\n[Result \"*\"]\n\n";
    constexpr const char* kMain[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
    for (int ply = 0; ply < kMainPlies; ++ply) {
        if (ply % 2 == 0)
            text += std::to_string(ply / 2 + 1) + ". ";
        text += kMain[ply % 4];
        text += ply % 8 == 7 ? "\n" : " ";
    }
    // Black's knight goes f6-h5 in place of f6-g8 and on to g3, then h5-f6 in place of h5-g3
    // and on to g8; White's knight goes g1-f3 and back.
    for (int line = 0; line < kSideLines; ++line)
        text += line % 2 == 0 ? "\n(Nh5 (Qh9) Nf3 Ng3 " : "\n(Nf6 (Qh9) Ng1 Ng8 ";
    text += std::string(kSideLines, ')');
    return text + " *\n";
}

// Reads text in full as a collection file of that name; the number of errors listed.
std::size_t ReadAll(const std::string& text, const char* fileName) {
    testing::TestModel model;
    LoadedCollection games(model.app);
    LoadCollection(games, FileBytes(text), fileName, {.readAll = true, .threads = 1});
    return model.app.readErrors.GetCount();
}

void EchAgainstPgnWithAnErrorInEveryNestedSideLine(benchmark::State& state) {
    const std::string ech = EchGame(), pgn = PgnGame();
    // Every side line's error is listed, after the file's name, and nothing else is.
    const std::size_t echErrors = ReadAll(ech, "errors.ech"),
                      pgnErrors = ReadAll(pgn, "errors.pgn");
    if (echErrors != kSideLines + 1 || pgnErrors != kSideLines + 1) {
        bench::Fail(state, "errors listed: ECH " + std::to_string(echErrors) + ", PGN " +
                               std::to_string(pgnErrors) + ", expected " +
                               std::to_string(kSideLines + 1));
        return;
    }
    const bench::RoundTimes t = bench::PairedRounds(
        state, 1, [&] { benchmark::DoNotOptimize(ReadAll(pgn, "errors.pgn")); },
        [&] { benchmark::DoNotOptimize(ReadAll(ech, "errors.ech")); });
    bench::ReportRounds(state, "ECH against PGN, nested errors", "ech_to_pgn_ratio", t);
}
BENCHMARK(EchAgainstPgnWithAnErrorInEveryNestedSideLine)
    ->Iterations(bench::kRounds)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    return varnoth::bench::PairedBenchMain(argc, argv);
}
