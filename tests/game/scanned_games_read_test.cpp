// Tests of reading the scanned games of a collection in full on several threads: the outcome must
// be the one reading them in turn on one thread gives (trees, details, change flags with header
// changes kept, errors and message boxes in game order, the saved text),
// whichever games were read before and whichever are asked for; once every game is read, the kept
// text is packed. Visiting the scanned games hands each one over read apart, as it would be read,
// and lets it go again.
#include "game/node_slabs.h"
#include "game/pgn_collection_text.h"
#include "game/scanned_games_read.h"
#include "parallel_read_support.h"

#include <algorithm>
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

// What a read gives a game, apart from what the scan gave it (header, extra tag pairs): its tree
// with details, lines, bookmarks and the stored slots in use, and whether the board turned.
std::string ReadTree(const SGridFrame& game) {
    std::string out = "flipped " + std::to_string(game.flipped) + "\n";
    detail::DumpLine(game, game.root(), 0, out);
    std::string parts = DumpGameParts(game);
    parts.erase(parts.find(" extra "));
    for (std::size_t at; (at = parts.find(" slot -")) != std::string::npos;)
        parts.erase(at, 7);
    return out + parts;
}

// Everything a game holds, its place in the text and its flags included.
std::string Everything(const SGridFrame& game) {
    return DumpGame(game) + DumpGameParts(game) + "serial " + std::to_string(game.serial) + " at " +
           std::to_string(game.textOffset) + "+" + std::to_string(game.textLength) + " flags " +
           std::to_string(game.changeFlags());
}

TEST(ScannedGamesVisit, HandsOverEachScannedGameAsItReadsAndLetsItGo) {
    for (const std::string* text : {&ManyGames(), &ManyEchGames()}) {
        SCOPED_TRACE(text == &ManyGames() ? "PGN" : "ECH");
        // Each scanned game read in turn where it stands.
        TestModel oneModel;
        LoadedCollection one(oneModel.app);
        OpenAndTouch(oneModel, one, *text);
        std::vector<std::size_t> expectedOrder;
        std::vector<std::string> expectedTrees;
        for (std::size_t i = 0; i < one.size(); ++i) {
            if (one[i].loaded != 0)
                continue;
            LoadFromRollback(one, one[i]);
            expectedOrder.push_back(i);
            expectedTrees.push_back(ReadTree(one[i]));
        }
        const std::vector<std::string> expectedErrors = oneModel.app.readErrors.Texts();
        ASSERT_GT(expectedErrors.size(), 60u);

        // On one thread every game is read into the collection's own context.
        const std::pair<unsigned, std::size_t> runs[] = {
            {1u, 16u << 10}, {3u, 64u << 10}, {8u, 16u << 10}};
        for (const auto& [threads, batch] : runs) {
            SCOPED_TRACE(::testing::Message() << threads << " threads, batches of " << batch);
            TestModel model;
            LoadedCollection games(model.app);
            OpenAndTouch(model, games, *text);
            std::vector<std::string> before;
            for (std::size_t i = 0; i < games.size(); ++i)
                before.push_back(Everything(games[i]));
            model.app.pools.FreeEmptyPools(); // counts the slots in use
            const int usedSlots = model.app.pools.CountUsedSlots();

            const std::size_t blocks = model.app.pools.Blocks(kSmallNodeBytes).size();
            std::size_t mostBlocks = blocks;

            std::vector<std::size_t> order;
            std::vector<std::string> trees;
            const int visited = VisitScannedGames(
                games,
                [&](SGridFrame& game, SGridFrame& read) {
                    mostBlocks =
                        std::max(mostBlocks, model.app.pools.Blocks(kSmallNodeBytes).size());
                    order.push_back(static_cast<std::size_t>(games.GetGameNumber(game) - 1));
                    trees.push_back(ReadTree(read));
                    EXPECT_EQ(read.loaded, 1);
                    EXPECT_EQ(game.loaded, 0);
                },
                threads, 1, batch);
            EXPECT_EQ(visited, static_cast<int>(expectedOrder.size()));
            EXPECT_EQ(order, expectedOrder);
            ASSERT_EQ(trees.size(), expectedTrees.size());
            for (std::size_t i = 0; i < trees.size(); ++i)
                ASSERT_EQ(trees[i], expectedTrees[i]) << "game " << order[i] + 1;
            EXPECT_EQ(model.app.readErrors.Texts(), expectedErrors);
            EXPECT_EQ(model.app.readErrors.GameNumbers(), oneModel.app.readErrors.GameNumbers());
            ASSERT_EQ(model.ui.boxes.size(), oneModel.ui.boxes.size());
            for (std::size_t i = 0; i < model.ui.boxes.size(); ++i)
                EXPECT_EQ(model.ui.boxes[i].text, oneModel.ui.boxes[i].text);

            // The collection's context held the trees of about one batch at a time, where
            // all of them take hundreds of blocks.
            EXPECT_LT(mostBlocks - blocks, 20u);
            // Every game as it was, still scanned, and no tree read is left anywhere.
            for (std::size_t i = 0; i < games.size(); ++i)
                ASSERT_EQ(Everything(games[i]), before[i]) << "game " << i + 1;
            model.app.pools.FreeEmptyPools();
            EXPECT_EQ(model.app.pools.CountUsedSlots(), usedSlots);
            EXPECT_EQ(NodeSlabs::MappedBytes(), 0u);
            EXPECT_FALSE(games.keptText.packed());
            EXPECT_TRUE(games.keptText.view() == *text);
            std::vector<const SGridFrame*> all;
            for (std::size_t i = 0; i < games.size(); ++i)
                all.push_back(&games[i]);
            EXPECT_EQ(CheckTrees(all), "");
        }
    }
}

} // namespace
} // namespace varnoth::testing
