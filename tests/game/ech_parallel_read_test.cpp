// Tests of loading an ECH text on several threads, every game read in full or the first read and
// the others scanned: the outcome must be the one loading on one thread gives (games, trees,
// details, serial numbers, places in the text, errors in game order, the selected game, the text
// saved as ECH and as PGN), and a text whose pieces do not join up as one
// read would find them is left to one thread.
#include "game/collection_parallel_read.h"
#include "parallel_read_support.h"

namespace varnoth::testing {
namespace {

// Every game written as PGN from its tree (the games are read in full by then).
std::string SavedAsPgn(LoadedCollection& games) {
    MemorySink out;
    for (std::size_t i = 0; i < games.size(); ++i) {
        games[i].MarkChanged(kTreeChanged);
        SaveGameAsPGN(out, games[i], "");
    }
    return out.bytes;
}

TEST(EchParallelRead, EqualsTheOneThreadLoadOfAFewThousandGames) {
    const std::string& text = ManyEchGames();
    for (const bool readAll : {true, false}) {
        SCOPED_TRACE(readAll ? "every game read" : "opened");
        TestModel oneModel;
        LoadedCollection one(oneModel.app);
        const int oneCount =
            LoadCollection(one, FileBytes(text), "games.ech", {.readAll = readAll, .threads = 1});
        ASSERT_EQ(one.format, kFormatEch);
        const ReadOutcome expected = Outcome(oneModel, one, oneCount);
        const std::string expectedPgn = SavedAsPgn(one);
        ASSERT_GT(expected.count, 2000);
        ASSERT_GT(expected.errorGames.size(), readAll ? 200u : 5u);
        ASSERT_NE(expected.current, 0);
        ASSERT_NE(expected.errors.back().find("NUL"), std::string::npos);

        for (const unsigned threads : {2u, 8u}) {
            SCOPED_TRACE(threads);
            TestModel model;
            LoadedCollection games(model.app);
            games.keptText = KeptText(FileBytes(text));
            games.format = kFormatEch;
            const std::optional<int> count =
                LoadGamesInParallel(games, "games.ech", readAll, threads, 1);
            ASSERT_TRUE(count.has_value());
            ExpectSame(expected, Outcome(model, games, *count));
            EXPECT_EQ(SavedAsPgn(games), expectedPgn);
        }
    }
}

TEST(EchParallelRead, PackingWhileReadingKeepsTheTextAndEqualsTheOneThreadLoad) {
    // Clean games over several megabytes, whose stretches are given back as they are read, and
    // the few thousand games with errors and a NUL, for which the text is put back before the
    // games with errors are read again.
    std::string clean;
    for (const std::string& game : WrittenAsEch(RandomGamesText(400, false)))
        clean += game;
    const std::string games = clean;
    while (clean.size() < (std::size_t{5} << 20))
        clean += games;
    const std::string* const texts[] = {&clean, &ManyEchGames()};
    for (const std::string* text : texts)
        ExpectPackingLoadEqualsOneThread(*text, "games.ech", kFormatEch);
}

TEST(EchParallelRead, LeavesToOneThreadATextWhosePiecesDoNotJoinUp) {
    // Half-way through the text a comment holds what looks like the start of a game: a read from
    // there finds a game that a read from the start does not.
    const std::string game = "(\r\nGM[Chess]\r\nPW[A]\r\n\r\nW[e2e4] B[e7e5]\r\n)\r\n\r\n";
    const std::string text = game + "(\r\nGM[Chess]\r\nPW[Long comment]\r\n\r\nW[d2d4]\r\nC[" +
                             std::string(4000, 'x') + "\r\n(\r\nGM[Chess\\]\r\nPW[Inside\\]\r\n" +
                             std::string(4000, 'y') + "]\r\nB[d7d5]\r\n)\r\n\r\n" + game;
    TestModel model;
    LoadedCollection games(model.app);
    games.keptText = KeptText(FileBytes(text));
    games.format = kFormatEch;
    EXPECT_FALSE(LoadGamesInParallel(games, "games.ech", true, 2, 1).has_value());
    EXPECT_EQ(games.size(), 0u);
    EXPECT_EQ(model.app.lastGameSerial, 0u);
    EXPECT_TRUE(model.app.readErrors.IsEmpty());

    // Loading reads it on one thread then: the comment stays a comment.
    TestModel loadModel;
    LoadedCollection loaded(loadModel.app);
    EXPECT_EQ(LoadCollection(loaded, FileBytes(text), "games.ech", {.readAll = true}), 3);
    EXPECT_EQ(loaded[1].header[SSGFDetails::White], "Long comment");
    EXPECT_TRUE(loadModel.app.readErrors.IsEmpty());
}

} // namespace
} // namespace varnoth::testing
