// Drawing a board at square size 68 with two arrows (64 cell copies from the glyph strip plus
// the arrows of the current node) against one copy (memcpy) of the same board's pixels in the
// same run; the time per board is also set against one frame at 60 Hz.
#include "app/core/board_painter.h"
#include "bench/bench_support.h"
#include "game/fen.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/ui_services_recorder.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace varnoth {
namespace {

constexpr int kSize = 68;

void BoardAgainstMemcpy(benchmark::State& state) {
    UiServicesRecorder ui;
    ModelContext app(ui);
    SGridFrame game(app);
    app.arrows.Insert(game.root(), std::make_unique<std::string>("c4d5:g1f3"));
    app.pools.Node(game.root()).setHasArrows(true);
    game.SetCurrent(game.root());

    SChessFont chess;
    SGridAttr attr(false, ChessFontSource{&chess, VARNOTH_CHESS_FONTS});
    attr.CreatePens();
    SDynamic_Bitmap strip(attr, kSize, false);
    attr.DrawPieceStrip(strip);
    Board board;
    FENToBoard("r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R2QKB1R", board);

    SMemoryDC target(8 * kSize, 8 * kSize);
    SMemoryDC copy(8 * kSize, 8 * kSize);
    const ArrowOptions options;
    double ours = 0, peer = 0;
    for (auto _ : state) {
        double start = bench::ProcessCpuSeconds();
        DrawBoard(options, target, strip, board, std::nullopt, false, true, 0, 0, kSize, &game);
        ours += bench::ProcessCpuSeconds() - start;
        benchmark::DoNotOptimize(target.pixels().data());
        start = bench::ProcessCpuSeconds();
        std::memcpy(copy.pixels().data(), target.pixels().data(), target.pixels().size());
        peer += bench::ProcessCpuSeconds() - start;
        benchmark::DoNotOptimize(copy.pixels().data());
        benchmark::ClobberMemory();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ratio_to_memcpy"] = ours / peer;
    state.counters["us_board"] = ours / runs * 1e6;
    state.counters["us_memcpy"] = peer / runs * 1e6;
    state.counters["share_of_60Hz_frame"] = ours / runs * 60.0;
}
BENCHMARK(BoardAgainstMemcpy)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
} // namespace varnoth

BENCHMARK_MAIN();
