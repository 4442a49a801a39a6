// The move list of long annotated games (a variation at two moves in five, a comment at one in
// five) laid out and drawn with the installed fonts, against one fill of the pane's picture in the
// same run: a full redraw (lines built again, visible rows drawn) and its growth from 50 to 500 to
// 5,000 moves, a redraw of the visible rows alone at each length, and scrolling line by line.
#include "app/core/move_list_box.h"
#include "app/core/move_list_glyphs.h"
#include "bench/bench_support.h"
#include "support/image_raster.h"
#include "tests/game/game_builder.h"

#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace varnoth {
namespace {

// Builds annotated games of 50, 500 and 5,000 moves, each in its own move-list pane of kWidth by
// kHeight, and times processor seconds of rebuilding and drawing those panes against filling a
// picture of the same size with the pane's background colour. Each pane is laid out and drawn once
// in its constructor, so every benchmark starts from a built state. The full redraw calls Refresh
// before Render, the visible-rows redraw calls Render alone, and scrolling steps one line per
// iteration and wraps to the top near the end. Counters report microseconds per run and ratios
// between lengths or against the fill.
constexpr int kWidth = 420;
constexpr int kHeight = 600;

// Presents exactly one game, whose pointer must be set before the pane asks for it.
struct Shown final : GameList {
    int GetGameNumber(const SGridFrame&) const override { return 1; }
    int GetGameCount() const override { return 1; }
    SGridFrame* GetCurrentGame() const override { return game; }
    SGridFrame* game = nullptr;
};

/// A game of moves moves (knights out and back), with a one-move side line at two moves in five
/// and a comment at one in five, shown in its own pane; the current node is the middle move.
struct AnnotatedList {
    // The moves cycle through four knight moves, so every position stays legal however long the
    // game is.
    AnnotatedList(int moves, MoveListText& text, const MoveListColours& colours) {
        static const char* const kMoves[4][2] = {
            {"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};
        std::vector<NodeRef> nodes;
        for (int i = 0; i < moves; ++i) {
            nodes.push_back(testing::Play(game, kMoves[i % 4][0], kMoves[i % 4][1]));
            // A comment goes on moves 2, 7, 12 and so on, one move in five.
            if (i % 5 == 2) {
                testing::AttachText(model.app.comments, model.app, nodes.back(),
                                    "A quiet move that keeps every option open for later.");
            }
        }
        // Side lines start at moves 0, 3, 5, 8 and so on, two in five; the last move gets none,
        // and the side line's move depends on whether i is even.
        for (int i = 0; i + 1 < moves; ++i) {
            if (i % 5 == 0 || i % 5 == 3) {
                testing::StartBranch(game, nodes[i], i % 2 == 0 ? "b8" : "b1",
                                     i % 2 == 0 ? "c6" : "c3");
            }
        }
        // For 500 moves the current node is nodes[250].
        game.SetCurrent(nodes[nodes.size() / 2]);
        shown.game = &game;
        // The pane is created, sized and drawn once here, so the timed loops never pay for the
        // first layout.
        box.CreatePane(text, colours);
        box.MovePane({0, 0, kWidth, kHeight});
        box.Refresh();
        box.Pane()->Render();
    }
    testing::TestModel model;
    SGridFrame game{model.app};
    Shown shown;
    // Members are built in declaration order, so model, game and shown exist before box, which is
    // given model.app and shown.
    SBox box{model.app, shown, 0};
};

const AppSettings& Settings() {
    // One settings object, built on first call, is shared by all three benchmarks.
    static const AppSettings settings;
    return settings;
}

void FullRedrawGrowth(benchmark::State& state) {
    GlyphMoveListText text(Settings());
    const MoveListColours colours = GlyphMoveListText::ColoursOf(Settings());
    std::array<std::unique_ptr<AnnotatedList>, 3> lists = {
        std::make_unique<AnnotatedList>(50, text, colours),
        std::make_unique<AnnotatedList>(500, text, colours),
        std::make_unique<AnnotatedList>(5000, text, colours)};
    SMemoryDC fill(kWidth, kHeight);
    std::array<double, 3> ours{};
    double peer = 0;
    for (auto _ : state) {
        // The three lengths run in turn within one iteration, so a change in machine load weighs
        // on all of them alike.
        for (std::size_t i = 0; i < lists.size(); ++i) {
            const double start = bench::ProcessCpuSeconds();
            lists[i]->box.Refresh();
            lists[i]->box.Pane()->Render();
            ours[i] += bench::ProcessCpuSeconds() - start;
        }
        const double start = bench::ProcessCpuSeconds();
        FillRect(fill, {0, 0, kWidth, kHeight}, colours.box);
        peer += bench::ProcessCpuSeconds() - start;
        // Keeps the fill's pixels observable, so the peer's work cannot be dropped as unused.
        benchmark::DoNotOptimize(fill.pixels().data());
        benchmark::ClobberMemory();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["us_50_moves"] = ours[0] / runs * 1e6;
    state.counters["us_500_moves"] = ours[1] / runs * 1e6;
    state.counters["us_5000_moves"] = ours[2] / runs * 1e6;
    // Each ratio is the longer list's total time over the shorter one's: if 50 moves take 100 µs
    // and 500 take 150 µs, growth_50_to_500 is 1.5, against 10 for work proportional to the number
    // of moves.
    state.counters["growth_50_to_500"] = ours[1] / ours[0];
    state.counters["growth_500_to_5000"] = ours[2] / ours[1];
    state.counters["ratio_500_to_fill"] = ours[1] / peer;
}
BENCHMARK(FullRedrawGrowth)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void VisibleRowsRedraw(benchmark::State& state) {
    GlyphMoveListText text(Settings());
    const MoveListColours colours = GlyphMoveListText::ColoursOf(Settings());
    std::array<std::unique_ptr<AnnotatedList>, 3> lists = {
        std::make_unique<AnnotatedList>(50, text, colours),
        std::make_unique<AnnotatedList>(500, text, colours),
        std::make_unique<AnnotatedList>(5000, text, colours)};
    SMemoryDC fill(kWidth, kHeight);
    std::array<double, 3> ours{};
    double peer = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < lists.size(); ++i) {
            const double start = bench::ProcessCpuSeconds();
            // Render without Refresh draws the rows in view from the lines already built.
            lists[i]->box.Pane()->Render();
            ours[i] += bench::ProcessCpuSeconds() - start;
        }
        const double start = bench::ProcessCpuSeconds();
        FillRect(fill, {0, 0, kWidth, kHeight}, colours.box);
        peer += bench::ProcessCpuSeconds() - start;
        benchmark::DoNotOptimize(fill.pixels().data());
        benchmark::ClobberMemory();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["us_50_moves"] = ours[0] / runs * 1e6;
    state.counters["us_5000_moves"] = ours[2] / runs * 1e6;
    // Near 1 when drawing the rows in view does not depend on the game's length.
    state.counters["ratio_5000_to_50"] = ours[2] / ours[0];
    state.counters["ratio_500_to_fill"] = ours[1] / peer;
}
BENCHMARK(VisibleRowsRedraw)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void ScrollLineByLine(benchmark::State& state) {
    GlyphMoveListText text(Settings());
    const MoveListColours colours = GlyphMoveListText::ColoursOf(Settings());
    AnnotatedList list(500, text, colours);
    SWnd& pane = *list.box.Pane();
    // The line count is read once, after the constructor's layout.
    const int lines = list.box.Lines().LineCount();
    SMemoryDC fill(kWidth, kHeight);
    double ours = 0, peer = 0;
    int steps = 0;
    for (auto _ : state) {
        double start = bench::ProcessCpuSeconds();
        pane.OnVScroll(pane.FirstVisibleLine() + pane.Rows() - 5 >= lines
                           ? ScrollRequest::Top
                           : ScrollRequest::LineDown);
        pane.Render();
        ours += bench::ProcessCpuSeconds() - start;
        ++steps;
        start = bench::ProcessCpuSeconds();
        FillRect(fill, {0, 0, kWidth, kHeight}, colours.box);
        peer += bench::ProcessCpuSeconds() - start;
        benchmark::DoNotOptimize(fill.pixels().data());
        benchmark::ClobberMemory();
    }
    // Steps equal the loop's iterations, so us_step is the mean time of one scroll and its redraw.
    state.counters["us_step"] = ours / steps * 1e6;
    state.counters["ratio_to_fill"] = ours / peer;
}
BENCHMARK(ScrollLineByLine)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
} // namespace varnoth

BENCHMARK_MAIN();
