// FEN of a game position: GetFENAtNode at the last node of each of 10,000 games of 80 plies
// (random games, and quiet games with kings and rooks at home and no capture), against the peer
// that asks the history one question at a time (HasSquareChanged for each of the six castling
// squares, a replayed board for each step of the half-move clock). GetFENAtNode replays the line
// once per call, so the ratio shows what that single pass saves.
#include "bench/random_games.h"
#include "game/fen.h"
#include "game/game_record.h"
#include "game/move_entry.h"
#include "game/move_notation.h"
#include "support/str_format.h"
#include "support/ui_services_recorder.h"
#include "tests/game/fen_oracle.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>

namespace varnoth {
namespace {

struct Corpus {
    UiServicesRecorder ui;
    ModelContext app{ui};
    std::vector<std::unique_ptr<SGridFrame>> games;

    // Random legal games of up to maxPlies plies, from a fixed seed.
    Corpus(int count, int maxPlies) {
        std::mt19937 random(20261212);
        for (int g = 0; g < count; ++g) {
            auto game = std::make_unique<SGridFrame>(app);
            Board board = app.startBoard;
            bench::PlayRandomGame(app, *game, board, random, maxPlies);
            games.push_back(std::move(game));
        }
    }
};

// Games of 80 plies in which nothing is taken and, after one pawn step each, only knights move:
// kings and rooks stay home, so every castling question and every clock step must be asked, the
// peer's worst case.
struct QuietCorpus : Corpus {
    QuietCorpus(int count) : Corpus(0, 0) {
        constexpr int kKnightMoves[4][2] = {{62, 45}, {1, 18}, {45, 62}, {18, 1}};
        for (int g = 0; g < count; ++g) {
            auto game = std::make_unique<SGridFrame>(app);
            Board board = app.startBoard;
            auto play = [&](int from, int to, int side) {
                EnterMove(app, board, *game, {{from % 8, from / 8}, {to % 8, to / 8}},
                          kEntryInteractive, static_cast<std::uint8_t>(side));
            };
            play(48 + g % 8, 32 + g % 8, kWhite);
            play(8 + g / 8 % 8, 24 + g / 8 % 8, kBlack);
            for (int ply = 0; ply < 78; ++ply)
                play(kKnightMoves[ply % 4][0], kKnightMoves[ply % 4][1], ply % 2 ? kBlack : kWhite);
            games.push_back(std::move(game));
        }
    }
};

Corpus& RandomGames() {
    static Corpus corpus(10'000, 80);
    return corpus;
}

Corpus& QuietGames() {
    static QuietCorpus corpus(10'000);
    return corpus;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void Compare(benchmark::State& state, Corpus& corpus) {
    const double calls = static_cast<double>(corpus.games.size());
    for (const auto& game : corpus.games) {
        Board board;
        GetBoardAtNode(corpus.app, game->current(), board);
        if (game->GetFENAtNode(game->current(), board) !=
            testing::OracleFEN(*game, game->current(), board)) {
            state.SkipWithError("GetFENAtNode and the peer disagree");
            return;
        }
    }
    double ours = 0, peer = 0;
    for (auto _ : state) {
        Board board;
        auto start = std::chrono::steady_clock::now();
        for (const auto& game : corpus.games) {
            GetBoardAtNode(corpus.app, game->current(), board);
            benchmark::DoNotOptimize(testing::OracleFEN(*game, game->current(), board));
        }
        peer += Seconds(std::chrono::steady_clock::now() - start);

        start = std::chrono::steady_clock::now();
        for (const auto& game : corpus.games) {
            GetBoardAtNode(corpus.app, game->current(), board);
            benchmark::DoNotOptimize(game->GetFENAtNode(game->current(), board));
        }
        ours += Seconds(std::chrono::steady_clock::now() - start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ratio_to_peer"] = ours / peer;
    state.counters["us_per_fen"] = ours / runs / calls * 1e6;
    state.counters["peer_us_per_fen"] = peer / runs / calls * 1e6;
}
void RandomGamesAgainstQuestionByQuestion(benchmark::State& state) {
    Compare(state, RandomGames());
}
BENCHMARK(RandomGamesAgainstQuestionByQuestion)->Unit(benchmark::kMillisecond);

void QuietGamesAgainstQuestionByQuestion(benchmark::State& state) {
    Compare(state, QuietGames());
}
BENCHMARK(QuietGamesAgainstQuestionByQuestion)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnoth

BENCHMARK_MAIN();
