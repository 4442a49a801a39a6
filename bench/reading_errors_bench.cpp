// Benchmark of what a load of a damaged file costs the error path: line numbers for 10,000 errors
// spread over an 8 MB text (LineCounter) and their game numbers (SErrorList::Add), reported as a
// ratio to the peer, one plain pass that counts every line feed of the text once. A ratio near 1
// means the error path stays linear; counting from the text's start at each error would be about
// 5,000 times the peer here.
#include "game/reading_errors.h"
#include "support/line_count.h"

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

} // namespace
} // namespace varnoth

BENCHMARK_MAIN();
