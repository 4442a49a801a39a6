// The main window's collection-wide commands, without the display, in paired rounds against a
// peer measured in the same run:
//   reorder:         the 145,716 scanned games of the master-games collection reordered by White
//                    and then by Date (each from the file's order), against std::stable_sort of
//                    the same key strings compared as plain bytes.
//   remove_comments: every comment removed from a collection of annotated games read on demand
//                    (10,000 and 2,500 games), against reading the same games alone; the cost
//                    per game of the large collection over the small one shows it linear.
//   remove_games:    the master-games collection opened, every other game marked and removed,
//                    then a new collection started, against opening it alone (and dropping it):
//                    taking games out of the list costs about as much as dropping them.
#include "app/core/collection_commands.h"
#include "app/core/collection_document.h"
#include "app/core/navigation_commands.h"
#include "bench/no_display.h"
#include "bench/paired_rounds.h"
#include "bench/random_games.h"
#include "game/collection_io.h"
#include "game/collection_order.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/pgn_writer.h"
#include "support/byte_sink.h"
#include "support/ui_services_recorder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <numeric>

namespace varnoth {
namespace {

using bench::NoDisplay;

/// The main window's collection with its commands, without windows.
struct Window {
    explicit Window(std::string_view text) {
        document.Replace(std::make_unique<LoadedCollection>(model));
        LoadedCollection& games = document.Collection();
        LoadCollection(games, FileBytes(text), "bench.pgn");
        if (games.size() == 0)
            games.Append(std::make_unique<SGridFrame>(model));
        games.current = &games[0];
    }

    UiServicesRecorder ui;
    ModelContext model{ui};
    CollectionDocument document{model};
    NoDisplay display;
    GameSelection shown{document, display};
    LoadedCollection& Games() { return document.Collection(); }
    CollectionCommands commands{shown, CollectionServices{ui, {}, {}, {}, {}, {}, {}}};
    NavigationCommands navigation{shown, NavigationServices{ui, {}}};
};

void BM_ReorderMasterGames(benchmark::State& state) {
    const std::string& text = bench::TheMasterGames().text;
    Window w(text);
    const std::size_t count = w.Games().size();
    std::vector<SGridFrame*> fileOrder;
    for (std::size_t i = 0; i < count; ++i)
        fileOrder.push_back(&w.Games()[i]);
    // Puts the collection back in the file's order.
    const auto restore = [&] {
        std::vector<std::size_t> back(count);
        for (std::size_t i = 0; i < count; ++i)
            back[i] = static_cast<std::size_t>(w.Games().GetGameNumber(*fileOrder[i]) - 1);
        w.Games().Reorder(back);
    };
    std::size_t peerCheck = 0;
    const bench::RoundTimes t = bench::PairedRounds(
        state, 1,
        [&] {
            for (const int key : {kOrderWhite, kOrderDate}) {
                std::vector<std::string_view> keys(count);
                for (std::size_t i = 0; i < count; ++i)
                    keys[i] = OrderKeyOf(*fileOrder[i], key);
                std::vector<std::size_t> order(count);
                std::iota(order.begin(), order.end(), std::size_t{0});
                std::stable_sort(order.begin(), order.end(),
                                 [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
                peerCheck += order[count / 2];
            }
        },
        [&] {
            for (const int key : {kOrderWhite, kOrderDate}) {
                restore();
                w.commands.ReorderGames(key, false);
                w.ui.boxes.clear();
            }
        });
    benchmark::DoNotOptimize(peerCheck);
    // Every game must still be there, in date order, and none read.
    bool sorted = w.Games().size() == count;
    for (std::size_t i = 1; i < count && sorted; ++i) {
        const std::string_view a = OrderKeyOf(w.Games()[i - 1], kOrderDate);
        const std::string_view b = OrderKeyOf(w.Games()[i], kOrderDate);
        sorted = a.empty() || (!b.empty() && CompareOrderKeys(a, b) <= 0);
    }
    if (!sorted || count < 100000)
        state.SkipWithError("the reorder lost games or left them out of order");
    state.counters["games"] = static_cast<double>(count);
    bench::ReportRounds(state, "reorder_white_date", "to_std_stable_sort", t);
}
BENCHMARK(BM_ReorderMasterGames)->Iterations(bench::kRounds)->UseManualTime();

void BM_RemoveMasterGames(benchmark::State& state) {
    const std::string& text = bench::TheMasterGames().text;
    std::size_t count = 0, afterRemoval = 0, afterNew = 0;
    const bench::RoundTimes t = bench::PairedRounds(
        state, 1,
        [&] {
            Window w(text);
            benchmark::DoNotOptimize(w.Games().size());
        },
        [&] {
            Window w(text);
            count = w.Games().size();
            for (std::size_t i = 0; i < count; i += 2)
                w.Games()[i].SetSelected(1);
            w.commands.RemoveMarkedGames();
            afterRemoval = w.Games().size();
            w.commands.NewCollection(); // the recorder answers Yes
            afterNew = w.Games().size();
        });
    if (count < 100000 || afterRemoval != count / 2 || afterNew != 1)
        state.SkipWithError("the wrong games were removed");
    state.counters["games"] = static_cast<double>(count);
    bench::ReportRounds(state, "remove_games", "to_opening_alone", t);
}
BENCHMARK(BM_RemoveMasterGames)->Iterations(bench::kRounds)->UseManualTime();

/// A collection text of count random games of 60 plies with a comment on every move and a
/// pre-move comment on every tenth, from a fixed seed.
std::string AnnotatedGames(int count) {
    UiServicesRecorder ui;
    ModelContext model(ui);
    std::mt19937 random(20261213);
    MemorySink sink;
    for (int i = 0; i < count; ++i) {
        SGridFrame game(model);
        game.header.Set(SSGFDetails::Event, "Annotated " + std::to_string(i));
        Board board = model.startBoard;
        std::vector<NodeRef> nodes;
        bench::PlayRandomGame(model, game, board, random, 60, &nodes);
        for (std::size_t n = 0; n < nodes.size(); ++n) {
            std::string note = "A note on move " + std::to_string(n) + " of this game.";
            game.SetComment(SGridFrame::kCommentText, 1, nodes[n], &note);
            if (n % 10 == 0) {
                std::string before = "Before it.";
                game.SetComment(SGridFrame::kPreMoveText, 1, nodes[n], &before);
            }
        }
        WritePGN(game, sink, 1, 1, 0, kPGNShort, {});
    }
    return sink.bytes;
}

const std::string& AnnotatedText(int count) {
    static std::map<int, std::string> texts;
    auto [at, made] = texts.try_emplace(count);
    if (made)
        at->second = AnnotatedGames(count);
    return at->second;
}

/// Seconds of ours (read on demand and comments removed) and of the peer (the same games read)
/// per game, over the rounds.
bench::RoundTimes RemoveComments(benchmark::State& state, int count) {
    const std::string& text = AnnotatedText(count);
    int removed = 0;
    const bench::RoundTimes t = bench::PairedRounds(
        state, 1,
        [&] {
            Window w(text);
            for (std::size_t i = 0; i < w.Games().size(); ++i)
                benchmark::DoNotOptimize(GameInFull(w.Games(), i).root());
        },
        [&] {
            Window w(text);
            w.navigation.RemovePgnComments();
            removed = static_cast<int>(w.model.comments.size() + w.model.preTexts.size());
            if (w.Games().size() != static_cast<std::size_t>(count))
                removed = -1;
        });
    if (removed != 0)
        state.SkipWithError("comments were left, or games lost");
    state.counters["games"] = count;
    state.counters["text_mb"] = static_cast<double>(text.size()) / 1e6;
    return t;
}

double PerGameSmall = 0;

void BM_RemoveCommentsSmall(benchmark::State& state) {
    const bench::RoundTimes t = RemoveComments(state, 2500);
    PerGameSmall = t.ours / t.runsEach / 2500;
    bench::ReportRounds(state, "remove_comments_2500", "to_reading_alone", t);
}
BENCHMARK(BM_RemoveCommentsSmall)->Iterations(bench::kRounds)->UseManualTime();

void BM_RemoveComments(benchmark::State& state) {
    const bench::RoundTimes t = RemoveComments(state, 10000);
    bench::ReportRounds(state, "remove_comments_10000", "to_reading_alone", t);
    // Linear: the cost per game stays that of the small collection.
    if (PerGameSmall > 0)
        bench::Report(state, "remove_comments_10000", "per_game_to_2500",
                      {t.ours / t.runsEach / 10000 / PerGameSmall});
}
BENCHMARK(BM_RemoveComments)->Iterations(bench::kRounds)->UseManualTime();

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    if (varnoth::bench::TheMasterGames().text.empty()) {
        std::fprintf(stderr, "the master-games collection is missing: looked for %s\n",
                     varnoth::bench::MasterGamesXzPath().c_str());
        return 2;
    }
    return varnoth::bench::PairedBenchMain(argc, argv);
}
