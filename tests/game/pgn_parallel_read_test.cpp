// Tests of loading a PGN text on several threads, every game read in full or the first read and
// the others scanned: the outcome must be the one loading on one thread gives (games, trees,
// details, serial numbers, places in the text, errors and message boxes in game order, the saved
// text), and a text whose pieces do not join up as one read would find them is left to one thread.
#include "game/collection_parallel_read.h"
#include "parallel_read_support.h"

namespace varnoth::testing {
namespace {

TEST(PgnParallelRead, EqualsTheOneThreadLoadOfAFewThousandGames) {
    const std::string& text = ManyGames();
    for (const bool readAll : {true, false}) {
        SCOPED_TRACE(readAll ? "every game read" : "opened");
        TestModel oneModel;
        LoadedCollection one(oneModel.app);
        const int oneCount =
            LoadCollection(one, FileBytes(text), "games.pgn", {.readAll = readAll, .threads = 1});
        const ReadOutcome expected = Outcome(oneModel, one, oneCount);
        ASSERT_GT(expected.count, 2000);
        ASSERT_GT(expected.errorGames.size(), readAll ? 100u : 10u);
        ASSERT_EQ(expected.boxes.size(), 1u);

        for (const unsigned threads : {2u, 3u, 8u}) {
            SCOPED_TRACE(threads);
            TestModel model;
            LoadedCollection games(model.app);
            games.keptText = KeptText(FileBytes(text));
            games.format = kFormatPgn;
            const std::optional<int> count =
                LoadGamesInParallel(games, "games.pgn", readAll, threads, 1);
            ASSERT_TRUE(count.has_value());
            ExpectSame(expected, Outcome(model, games, *count));
        }
    }
}

TEST(PgnParallelRead, PackingWhileReadingKeepsTheTextAndEqualsTheOneThreadLoad) {
    // Clean games over several megabytes, whose stretches are given back as they are read (no
    // game is read again), and the few thousand games with errors and an end mark, for which
    // the text is put back before the games with errors are read again.
    std::string clean;
    const std::string games = RandomGamesText(400, false);
    while (clean.size() < (std::size_t{5} << 20))
        clean += games;
    const std::string* const texts[] = {&clean, &ManyGames()};
    for (const std::string* text : texts)
        ExpectPackingLoadEqualsOneThread(*text, "games.pgn", kFormatPgn);
}

TEST(PgnParallelRead, LeavesToOneThreadATextWhosePiecesDoNotJoinUp) {
    // Half-way through the text a comment holds what looks like the start of a game: a scan from
    // there finds a game that a read from the start does not.
    const std::string game = "[Event \"E\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n";
    const std::string text = game + "[Event \"Long comment\"]\n\n1. d4 {" + std::string(4000, 'x') +
                             "\n\nnot a tag\n\n[Site \"Inside\"]\n" + std::string(4000, 'y') +
                             "} d5 1/2-1/2\n\n" + game;
    TestModel model;
    LoadedCollection games(model.app);
    games.keptText = KeptText(FileBytes(text));
    games.format = kFormatPgn;
    EXPECT_FALSE(LoadGamesInParallel(games, "games.pgn", true, 2, 1).has_value());
    EXPECT_EQ(games.size(), 0u);
    EXPECT_EQ(model.app.lastGameSerial, 0u);
    EXPECT_TRUE(model.app.readErrors.IsEmpty());
    EXPECT_TRUE(model.ui.boxes.empty());

    // The same with a comment of megabytes, packed while read: what was given back is put back.
    const std::string filler(std::size_t{3} << 20, 'x');
    const std::string large = game + "[Event \"Long comment\"]\n\n1. d4 {" + filler +
                              "\n\nnot a tag\n\n[Site \"Inside\"]\n" + filler + "} d5 1/2-1/2\n\n" +
                              game;
    TestModel packModel;
    LoadedCollection packing(packModel.app);
    packing.keptText = KeptText(FileBytes(large));
    packing.format = kFormatPgn;
    EXPECT_FALSE(LoadGamesInParallel(packing, "games.pgn", true, 2, 1, true).has_value());
    EXPECT_FALSE(packing.keptText.packed());
    EXPECT_TRUE(packing.keptText.view() == large);
    EXPECT_EQ(packing.size(), 0u);

    // Loading reads it on one thread then.
    TestModel loadModel;
    LoadedCollection loaded(loadModel.app);
    EXPECT_EQ(LoadCollection(loaded, FileBytes(text), "games.pgn", {.readAll = true}), 3);
    EXPECT_EQ(loaded[1].Node(loaded[1].root()).next() != kNoNode, true);
}

} // namespace
} // namespace varnoth::testing
