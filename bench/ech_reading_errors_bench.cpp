// Benchmarks of the readers' error paths, each against the same work on a text without errors
// measured in the same run, so that an error costs about what reading a game costs and nothing
// that grows with the number of errors:
//   - nested side lines: the ECH reader against the PGN reader on the same shape of game, a main
//     line of 150,000 plies and, at its end, 20,000 side lines nested one in the other, each
//     holding a move that cannot be read (one error each, reported with the depth of the move it
//     follows). The ECH reader once walked the tree back to the root for every error, which cost
//     time growing with the main line's length times the number of errors.
//   - an ECH file of 80,000 games, each with a move that cannot be read, opened as the window
//     opens it (the first game read, the others scanned), then saved as PGN (every game read from
//     the kept text and written from its moves), against the same file with a legal move in its
//     place. Each error of a game read from the kept text once counted its line number from the
//     start of the text.
//   - the same file opened, then every game classified by its opening as the command does (each
//     game read apart, classified and let go), against the same file without errors.
//   - the same file opened as PGN (one game, whose every ECH game is a side line that cannot be
//     read, kept as unreadable text on the root), against the same text opened as ECH and read
//     in full. Each unreadable stretch once copied the root's comment to add itself to it.
// Each round runs both sides once, in turn. Reported per benchmark: the ratio of our processor
// time (every thread counted) over the peer's, min, median and max over the rounds; for the 80,000
// errors the median must stay within 3, or the program fails.
#include "analysis/eco_database.h"
#include "analysis/eco_resources.h"
#include "bench/paired_rounds.h"
#include "game/collection_io.h"
#include "game/opening_classify.h"
#include "game/scanned_games_read.h"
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

constexpr int kGames = 80'000;
// Errors must cost about what reading costs: the median round within this many times the peer.
constexpr double kWithin = 3.0;

// An ECH file of games as the writer lays them out, each of ten plies; with badMoves the tenth
// is a move that cannot be read ("z9z9"), which drops the rest of its branch.
std::string EchFile(int games, bool badMoves) {
    std::string text;
    text.reserve(static_cast<std::size_t>(games) * 170);
    for (int game = 1; game <= games; ++game) {
        const std::string number = std::to_string(game);
        text += "(\r\nGM[Chess]\r\nAP[Varnoth:16.3 Portable]\r\nPW[White " + number +
                "]\r\nPB[Black " + number +
                "]\r\n\r\nW[e2e4] B[e7e5] W[g1f3] B[b8c6] W[f1b5] B[a7a6]\r\nW[b5a4] B[g8f6] "
                "W[e1g1] ";
        text += badMoves ? "B[z9z9]" : "B[f8e7]";
        text += "\r\n)\r\n\r\n";
    }
    return text;
}

// A model with the built-in opening table, built once for all rounds.
struct ClassifyingModel {
    ClassifyingModel() : openings(model.app, EcoTableResource(), EcoPositionIndexResource()) {
        model.app.openings = &openings;
        openings.Build();
    }
    ~ClassifyingModel() { model.app.openings = nullptr; }
    testing::TestModel model;
    EcoDatabase openings;
};

// What one run of a path gave: the games, the errors listed, and a figure of its output (bytes
// written, games classified).
struct PathRun {
    int games = 0;
    std::size_t errors = 0;
    std::size_t output = 0;
};

// Opened as the window opens a file, then saved as PGN as Save As does: every scanned game read
// from the kept text, then every game written.
PathRun OpenThenSaveAsPgn(const std::string& text) {
    testing::TestModel model;
    LoadedCollection games(model.app);
    PathRun run;
    run.games = LoadCollection(games, FileBytes(text), "games.ech");
    model.app.readErrors.RemoveAll();
    ReadScannedGames(games);
    MemorySink out;
    SaveCollection(games, out, {.format = kFormatPgn});
    run.errors = model.app.readErrors.GetCount();
    run.output = out.bytes.size();
    return run;
}

// Opened as the window opens a file, then every game classified as the command does: each
// scanned game read apart, classified and let go.
PathRun OpenThenClassifyAll(ClassifyingModel& classifying, const std::string& text) {
    ModelContext& app = classifying.model.app;
    PathRun run;
    {
        LoadedCollection games(app);
        run.games = LoadCollection(games, FileBytes(text), "games.ech");
        app.readErrors.RemoveAll();
        VisitScannedGames(games, [&](SGridFrame&, SGridFrame& read) {
            run.output += ClassifyMainLine(read).outcome == OpeningFetch::kFound ? 1 : 0;
        });
        run.errors = app.readErrors.GetCount();
    }
    app.readErrors.RemoveAll();
    return run;
}

// The text loaded in format, every game read in full (readAll) or as the window opens a file,
// on this thread.
PathRun Open(const std::string& text, int format, bool readAll) {
    testing::TestModel model;
    LoadedCollection games(model.app);
    PathRun run;
    run.games = LoadCollection(games, FileBytes(text), "games",
                               {.readAll = readAll, .format = format, .threads = 1});
    run.errors = model.app.readErrors.GetCount();
    return run;
}

// Fails state unless ours and the peer saw every game, ours listed errors errors and the peer
// none. A command lists the errors of the games it reads: all but the first, which the load read.
bool CheckRuns(benchmark::State& state, const PathRun& ours, const PathRun& peer, int games,
               std::size_t errors) {
    if (ours.games != games || peer.games != games || ours.errors != errors || peer.errors != 0) {
        bench::Fail(state, "games " + std::to_string(ours.games) + " and " +
                               std::to_string(peer.games) + ", errors " +
                               std::to_string(ours.errors) + " and " + std::to_string(peer.errors) +
                               "; expected " + std::to_string(games) + " games and " +
                               std::to_string(errors) + " errors");
        return false;
    }
    return true;
}

void SaveAsPgnOfAnEchFileWithABadMoveInEveryGame(benchmark::State& state) {
    const std::string bad = EchFile(kGames, true), good = EchFile(kGames, false);
    if (!CheckRuns(state, OpenThenSaveAsPgn(bad), OpenThenSaveAsPgn(good), kGames, kGames - 1))
        return;
    const bench::RoundTimes t = bench::PairedRounds(
        state, 1, [&] { benchmark::DoNotOptimize(OpenThenSaveAsPgn(good)); },
        [&] { benchmark::DoNotOptimize(OpenThenSaveAsPgn(bad)); });
    bench::ReportRounds(state, "ECH saved as PGN, 80k errors", "errors_to_clean_ratio", t);
    bench::RequireMedianWithin(t, kWithin, "ECH saved as PGN, 80k errors");
}
BENCHMARK(SaveAsPgnOfAnEchFileWithABadMoveInEveryGame)
    ->Iterations(bench::kRounds)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void ClassifyEveryGameOfAnEchFileWithABadMoveInEveryGame(benchmark::State& state) {
    const std::string bad = EchFile(kGames, true), good = EchFile(kGames, false);
    ClassifyingModel classifying;
    if (!CheckRuns(state, OpenThenClassifyAll(classifying, bad),
                   OpenThenClassifyAll(classifying, good), kGames, kGames - 1))
        return;
    const bench::RoundTimes t = bench::PairedRounds(
        state, 1, [&] { benchmark::DoNotOptimize(OpenThenClassifyAll(classifying, good)); },
        [&] { benchmark::DoNotOptimize(OpenThenClassifyAll(classifying, bad)); });
    bench::ReportRounds(state, "ECH classified, 80k errors", "errors_to_clean_ratio", t);
    bench::RequireMedianWithin(t, kWithin, "ECH classified, 80k errors");
}
BENCHMARK(ClassifyEveryGameOfAnEchFileWithABadMoveInEveryGame)
    ->Iterations(bench::kRounds)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void EchFileOpenedAsPgn(benchmark::State& state) {
    const std::string text = EchFile(kGames, false);
    // As PGN the whole text is one game; each ECH game in it is a side line whose first token
    // cannot be read.
    const PathRun asPgn = Open(text, kFormatPgn, false), asEch = Open(text, kFormatEch, true);
    if (asPgn.games != 1 || asPgn.errors != kGames + 1 || asEch.games != kGames ||
        asEch.errors != 0) {
        bench::Fail(state, "read as PGN: " + std::to_string(asPgn.games) + " games, " +
                               std::to_string(asPgn.errors) +
                               " errors; as ECH: " + std::to_string(asEch.games) + " games, " +
                               std::to_string(asEch.errors) + " errors");
        return;
    }
    const bench::RoundTimes t = bench::PairedRounds(
        state, 1, [&] { benchmark::DoNotOptimize(Open(text, kFormatEch, true)); },
        [&] { benchmark::DoNotOptimize(Open(text, kFormatPgn, false)); });
    bench::ReportRounds(state, "ECH opened as PGN, 80k errors", "as_pgn_to_as_ech_ratio", t);
    bench::RequireMedianWithin(t, kWithin, "ECH opened as PGN, 80k errors");
}
BENCHMARK(EchFileOpenedAsPgn)
    ->Iterations(bench::kRounds)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    return varnoth::bench::PairedBenchMain(argc, argv);
}
