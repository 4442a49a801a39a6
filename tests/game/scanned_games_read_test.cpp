// Tests of reading the scanned games of a collection in full on several threads: the outcome must
// be the one reading them in turn on one thread gives (trees, details, change flags with header
// changes kept, errors and message boxes in game order, the saved text),
// whichever games were read before and whichever are asked for; once every game is read, the kept
// text is packed.
#include "game/pgn_collection_text.h"
#include "game/scanned_games_read.h"
#include "parallel_read_support.h"

#include <functional>
#include <iterator>
#include <utility>

namespace varnoth::testing {
namespace {

// A few thousand games opened (the first read, the rest scanned), then some read and some
// headers changed, as a user may do before a command that needs every game.
void OpenAndTouch(TestModel& model, LoadedCollection& games, const std::string& text) {
    ASSERT_GT(LoadCollection(games, FileBytes(text), "games", {.threads = 1}), 2000);
    for (const std::size_t i : {5u, 77u, 1200u})
        LoadFromRollback(games, games[i]);
    for (const std::size_t i : {6u, 78u, 900u}) {
        games[i].header.Set(SSGFDetails::White, "Changed while scanned");
        games[i].MarkChanged(kHeaderChanged);
    }
    model.app.readErrors.RemoveAll();
    model.ui.boxes.clear();
}

TEST(ScannedGamesRead, EqualsReadingEachScannedGameInTurn) {
    const std::function<bool(const SGridFrame&)> odd = [](const SGridFrame& game) {
        return game.serial % 2 == 1;
    };
    for (const bool some : {false, true})
        for (const std::string* text : {&ManyGames(), &ManyEchGames()}) {
            SCOPED_TRACE(text == &ManyGames() ? "PGN" : "ECH");
            SCOPED_TRACE(some ? "the games with odd serial numbers" : "every scanned game");
            const std::function<bool(const SGridFrame&)> wanted = some ? odd : nullptr;
            TestModel oneModel;
            LoadedCollection one(oneModel.app);
            OpenAndTouch(oneModel, one, *text);
            int oneRead = 0;
            for (std::size_t i = 0; i < one.size(); ++i) {
                if (one[i].loaded == 0 && (!wanted || wanted(one[i]))) {
                    LoadFromRollback(one, one[i]);
                    ++oneRead;
                }
            }
            const ReadOutcome expected = Outcome(oneModel, one, oneRead);
            ASSERT_GT(expected.errorGames.size(), some ? 30u : 60u);

            // Small batches pack and give back the text of many stretches before the games
            // after them are read, those read again here with their errors' line numbers.
            const std::pair<unsigned, std::size_t> runs[] = {
                {2u, kScannedBatchBytes}, {3u, 64u << 10}, {8u, 16u << 10}};
            for (const auto& [threads, batch] : runs) {
                SCOPED_TRACE(::testing::Message() << threads << " threads, batches of " << batch);
                TestModel model;
                LoadedCollection games(model.app);
                OpenAndTouch(model, games, *text);
                const int read = ReadScannedGames(games, wanted, threads, 1, batch);
                // Once every game is read, the text is kept only for copying: packed.
                EXPECT_EQ(games.keptText.packed(), !some);
                FileBytes scratch;
                EXPECT_TRUE(games.keptText.Text(scratch) == *text);
                ExpectSame(expected, Outcome(model, games, read));
            }
        }
}

TEST(ScannedGamesRead, PacksTheTextOfAReorderedCollectionOnceEveryGameIsRead) {
    // Games no longer in the order of their text are read as they come and packed at the end.
    TestModel oneModel, model;
    LoadedCollection one(oneModel.app), games(model.app);
    for (LoadedCollection* collection : {&one, &games}) {
        ASSERT_GT(LoadCollection(*collection, FileBytes(ManyGames()), "games", {.threads = 1}),
                  2000);
        collection->Swap(10, 1500);
    }
    oneModel.app.readErrors.RemoveAll();
    oneModel.ui.boxes.clear();
    model.app.readErrors.RemoveAll();
    model.ui.boxes.clear();
    int oneRead = 0;
    for (std::size_t i = 0; i < one.size(); ++i)
        if (one[i].loaded == 0) {
            LoadFromRollback(one, one[i]);
            ++oneRead;
        }
    const int read = ReadScannedGames(games, nullptr, 3, 1, 16u << 10);
    EXPECT_TRUE(games.keptText.packed());
    ExpectSame(Outcome(oneModel, one, oneRead), Outcome(model, games, read));
}

TEST(ScannedGamesRead, ReadsOnOneThreadWhatCannotBeSharedOut) {
    // Too little text to share out: each game is read in turn.
    for (const char* name :
         {"pgn/variations-comments-codes.pgn", "ech/scanned-games-with-root-details.ech"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(VARNOTH_TESTDATA) + name, std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        TestModel oneModel, model;
        LoadedCollection one(oneModel.app), games(model.app);
        for (LoadedCollection* collection : {&one, &games})
            ASSERT_GT(LoadCollection(*collection, FileBytes(text), name, {.threads = 1}), 1);
        for (std::size_t i = 0; i < one.size(); ++i)
            LoadFromRollback(one, one[i]);
        int scanned = 0;
        for (std::size_t i = 0; i < games.size(); ++i)
            scanned += games[i].loaded == 0 ? 1 : 0;
        ASSERT_GT(scanned, 1);
        const int read = ReadScannedGames(games, nullptr, 8);
        EXPECT_EQ(read, scanned);
        ExpectSame(Outcome(oneModel, one, read), Outcome(model, games, read));
    }
}

} // namespace
} // namespace varnoth::testing
