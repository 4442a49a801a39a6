// Tests of loading a PGN text on several threads, every game read in full or the first read and
// the others scanned: the outcome must be the one loading on one thread gives (games, trees,
// details, serial numbers, places in the text, errors and message boxes in game order, the saved
// text), and a text whose pieces do not join up as one read would find them is left to one thread.
#include "game/collection_io.h"
#include "game/pgn_parallel_read.h"
#include "game/pgn_writer.h"
#include "game/tree_check.h"
#include "game_builder.h"
#include "pgn_test_support.h"
#include "pgn_writer_random_games.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace varnoth::testing {
namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(VARNOTH_TESTDATA) + "pgn/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Random games with side lines, comments and codes, as the writer writes them; every seventh
// has a move that names no square in its movetext, so that errors fall all over the text.
std::string RandomGamesText(int count, bool damaged = true) {
    TestModel model;
    RandomGames random(20261213);
    std::string text;
    for (int i = 0; i < count; ++i) {
        SGridFrame game(model.app);
        random.Fill(game, 10 + i % 30, i % 4, true, i % 3 == 0);
        MemorySink sink;
        game.MarkChanged(kTreeChanged | kHeaderChanged);
        SaveGameAsPGN(sink, game, "");
        std::string pgn = sink.bytes;
        if (damaged && i % 7 == 3) {
            const std::size_t at = pgn.find(' ', pgn.find("\r\n\r\n") + pgn.size() / 3);
            if (at != std::string::npos)
                pgn.insert(at, " Zz9");
        }
        text += pgn + "\r\n";
    }
    return text;
}

// A few thousand games: the fixtures of the reader's quirks (errors, unbalanced brackets, a
// fatal FEN, an unclosed comment, Latin-1 bytes, other line ends) many times over between the
// random games, a byte-order mark first and an end mark with text after it last.
const std::string& ManyGames() {
    static const std::string text = [] {
        const std::string random = RandomGamesText(1500);
        std::string quirks;
        for (const char* name :
             {"variations-comments-codes.pgn", "fatal-fen-then-more-games.pgn",
              "unbalanced-variation-brackets.pgn", "unclosed-comment-before-next-game.pgn",
              "latin1-bytes-kept.pgn", "explorer-four-games.pgn"})
            quirks += Fixture(name) + "\n\n";
        std::string all = "\xEF\xBB\xBF";
        const std::size_t piece = random.size() / 60;
        for (std::size_t at = 0; at < random.size();) {
            std::size_t end = random.find("\r\n[Event", at + piece);
            end = end == std::string::npos ? random.size() : end + 2;
            all += random.substr(at, end - at) + quirks;
            at = end;
        }
        return all + Fixture("dos-end-mark.pgn");
    }();
    return text;
}

// What a read leaves that the one-thread read must equal.
struct ReadOutcome {
    int count = 0;
    std::vector<std::string> games; // DumpGame, with serial, place and flags
    std::vector<std::string> errors;
    std::vector<int> errorGames;
    std::vector<std::string> boxes;
    std::uint32_t lastSerial = 0;
    std::string saved;          // saved as loaded
    std::string savedFromTrees; // saved with every game written from its tree
    std::string treeFault;
};

ReadOutcome Outcome(TestModel& model, LoadedCollection& games, int count) {
    ReadOutcome out;
    out.count = count;
    std::vector<const SGridFrame*> all;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const SGridFrame& game = games[i];
        all.push_back(&game);
        out.games.push_back(
            DumpGame(game) + "serial " + std::to_string(game.serial) + " at " +
            std::to_string(game.textOffset) + "+" + std::to_string(game.textLength) + " flags " +
            std::to_string(game.changeFlags) + " number " + std::to_string(game.listNumber));
    }
    out.treeFault = CheckTrees(all);
    out.errors = model.app.readErrors.Texts();
    out.errorGames = model.app.readErrors.GameNumbers();
    for (const UiServicesRecorder::Box& box : model.ui.boxes)
        out.boxes.push_back(box.caption + "|" + box.text);
    out.lastSerial = model.app.lastGameSerial;
    MemorySink saved;
    EXPECT_TRUE(SaveCollection(games, saved));
    out.saved = saved.bytes;
    for (std::size_t i = 0; i < games.size(); ++i)
        games[i].MarkChanged(kTreeChanged);
    MemorySink fromTrees;
    EXPECT_TRUE(SaveCollection(games, fromTrees));
    out.savedFromTrees = fromTrees.bytes;
    return out;
}

void ExpectSame(const ReadOutcome& one, const ReadOutcome& many) {
    EXPECT_EQ(one.count, many.count);
    ASSERT_EQ(one.games.size(), many.games.size());
    for (std::size_t i = 0; i < one.games.size(); ++i)
        ASSERT_EQ(one.games[i], many.games[i]) << "game " << i + 1;
    EXPECT_EQ(one.errors, many.errors);
    EXPECT_EQ(one.errorGames, many.errorGames);
    EXPECT_EQ(one.boxes, many.boxes);
    EXPECT_EQ(one.lastSerial, many.lastSerial);
    EXPECT_EQ(one.saved, many.saved);
    EXPECT_EQ(one.savedFromTrees, many.savedFromTrees);
    EXPECT_EQ(many.treeFault, "");
}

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
                LoadPgnGamesInParallel(games, "games.pgn", readAll, threads, 1);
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
    for (const std::string* text : texts) {
        TestModel oneModel;
        LoadedCollection one(oneModel.app);
        const int oneCount = LoadCollection(one, FileBytes(*text), "games.pgn",
                                            {.readAll = true, .threads = 1, .packText = true});
        EXPECT_TRUE(one.keptText.packed());
        const ReadOutcome expected = Outcome(oneModel, one, oneCount);
        for (const unsigned threads : {3u, 8u}) {
            SCOPED_TRACE(threads);
            TestModel model;
            LoadedCollection loaded(model.app);
            loaded.keptText = KeptText(FileBytes(*text));
            loaded.format = kFormatPgn;
            const std::optional<int> count =
                LoadPgnGamesInParallel(loaded, "games.pgn", true, threads, 1, true);
            ASSERT_TRUE(count.has_value());
            ASSERT_TRUE(loaded.keptText.packed());
            FileBytes scratch;
            EXPECT_TRUE(loaded.keptText.Text(scratch) == *text);
            ExpectSame(expected, Outcome(model, loaded, *count));
        }
    }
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
    EXPECT_FALSE(LoadPgnGamesInParallel(games, "games.pgn", true, 2, 1).has_value());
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
    EXPECT_FALSE(LoadPgnGamesInParallel(packing, "games.pgn", true, 2, 1, true).has_value());
    EXPECT_FALSE(packing.keptText.packed());
    EXPECT_TRUE(packing.keptText.view() == large);
    EXPECT_EQ(packing.size(), 0u);

    // Loading reads it on one thread then.
    TestModel loadModel;
    LoadedCollection loaded(loadModel.app);
    EXPECT_EQ(LoadCollection(loaded, FileBytes(text), "games.pgn", {.readAll = true}), 3);
    EXPECT_EQ(loaded[1].Node(loaded[1].root).next() != kNoNode, true);
}

} // namespace
} // namespace varnoth::testing
