// Benchmarks of what the errors of a load cost:
//   - the error path alone: line numbers for 10,000 errors spread over an 8 MB text
//     (LineCounter) and their game numbers (SErrorList::Add), reported as a ratio to the peer,
//     one plain pass that counts every line feed of the text once. A ratio near 1 means the error
//     path stays linear; counting from the text's start at each error would be about 5,000 times
//     the peer here.
//   - one PGN game whose first move has 80,000 side lines that cannot be read ("(1. Zz9)": an
//     error each, the rest of each kept as unreadable text on the root), read as the first game
//     of a file is, against the same game with 80,000 side lines of a legal move ("(1. d4)") in
//     paired rounds. Each unreadable stretch once copied the root's comment to add itself to it.
//     Reported: errors_to_clean_ratio, our processor time over the peer's (min, median, max);
//     a median above 3 fails the program.
#include "bench/paired_rounds.h"
#include "game/collection_io.h"
#include "game/reading_errors.h"
#include "support/line_count.h"
#include "tests/game/game_builder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

namespace varnoth {
namespace {

constexpr std::size_t kTextSize = 8 << 20;
constexpr int kErrors = 10'000;

std::string MakeText() {
    std::string text;
    text.reserve(kTextSize);
    while (text.size() < kTextSize)
        text += "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 {a comment}\n";
    return text;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void ErrorPathAgainstOnePass(benchmark::State& state) {
    const std::string text = MakeText();
    std::vector<std::size_t> positions;
    for (int i = 0; i < kErrors; ++i)
        positions.push_back(text.size() / kErrors * static_cast<std::size_t>(i));
    double ours = 0, peer = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '\n'));
        peer += Seconds(std::chrono::steady_clock::now() - start);

        start = std::chrono::steady_clock::now();
        LineCounter lines(text.data());
        SErrorList errors;
        for (int i = 0; i < kErrors; ++i) {
            const int line = lines.LineAt(text.data() + positions[static_cast<std::size_t>(i)]);
            errors.Add("Error on line " + std::to_string(line), i / 3);
        }
        lines.LineAt(text.data() + text.size()); // the reader goes on to the end of the text
        benchmark::DoNotOptimize(errors.GetCount());
        ours += Seconds(std::chrono::steady_clock::now() - start);
    }
    state.counters["ratio_to_one_pass"] = ours / peer;
}
BENCHMARK(ErrorPathAgainstOnePass)->Unit(benchmark::kMillisecond);

constexpr int kSideLines = 80'000;
// Errors must cost about what reading costs: the median round within this many times the peer.
constexpr double kWithin = 3.0;

// One game: 1. e4 with sideLine as a side line kSideLines times, then 1... e5.
std::string GameWithSideLines(const char* sideLine) {
    std::string text = "[Event \"Side lines\"]\n[Result \"*\"]\n\n1. e4\n";
    for (int line = 0; line < kSideLines; ++line) {
        text += sideLine;
        text += line % 8 == 7 ? "\n" : " ";
    }
    return text + "\n1... e5 *\n";
}

// Loads text as a file is opened, its first game read in full, on this thread; the number of
// errors listed.
std::size_t ReadGame(const std::string& text) {
    testing::TestModel model;
    LoadedCollection games(model.app);
    LoadCollection(games, FileBytes(text), "side-lines.pgn", {.threads = 1});
    return model.app.readErrors.GetCount();
}

void OneGameWithManyFailedSideLines(benchmark::State& state) {
    const std::string bad = GameWithSideLines("(1. Zz9)"), good = GameWithSideLines("(1. d4)");
    // Every side line's error is listed, after the file's name; the legal ones list nothing.
    const std::size_t badErrors = ReadGame(bad), goodErrors = ReadGame(good);
    if (badErrors != kSideLines + 1 || goodErrors != 0) {
        bench::Fail(state, "errors listed: " + std::to_string(badErrors) + " and " +
                               std::to_string(goodErrors) + ", expected " +
                               std::to_string(kSideLines + 1) + " and 0");
        return;
    }
    const bench::RoundTimes t = bench::PairedRounds(
        state, 1, [&] { benchmark::DoNotOptimize(ReadGame(good)); },
        [&] { benchmark::DoNotOptimize(ReadGame(bad)); });
    bench::ReportRounds(state, "PGN, 80k failed side lines", "errors_to_clean_ratio", t);
    bench::RequireMedianWithin(t, kWithin, "PGN, 80k failed side lines");
}
BENCHMARK(OneGameWithManyFailedSideLines)
    ->Iterations(bench::kRounds)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    return varnoth::bench::PairedBenchMain(argc, argv);
}
