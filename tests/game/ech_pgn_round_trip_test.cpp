// Games read from PGN, written as ECH and read back write the same PGN: moves, variations,
// comments, glyphs, results, arrows, bookmarks and stored positions all survive the ECH form.
#include "ech_test_support.h"
#include "game/pgn_writer.h"
#include "pgn_test_support.h"
#include "pgn_writer_random_games.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace varnoth {
namespace {

std::string Pgn(const SGridFrame& game) {
    MemorySink sink;
    game.WritePGN(sink, /*variations=*/1, /*glyphs=*/0, /*codes=*/1, kPGNShort, "");
    return sink.bytes;
}

TEST(EchPgnRoundTrip, PgnGamesKeepEverythingThroughEch) {
    std::ifstream file(std::string(VARNOTH_TESTDATA) + "pgn/variations-comments-codes.pgn",
                       std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    testing::TestModel model;
    LoadedCollection games(model.app);
    ASSERT_EQ(testing::LoadPgnText(games, text, "games.pgn", kPgnFullRead), 3);
    for (std::size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE(i);
        const SGridFrame& game = games[i];
        const std::string ech = testing::WriteGame(game);
        testing::EchLoad back(ech);
        ASSERT_EQ(back.list.games.size(), 1u);
        EXPECT_TRUE(back.Errors().empty());
        EXPECT_EQ(Pgn(back.Game()), Pgn(game));
        EXPECT_EQ(back.Game().bookmarks.size(), game.bookmarks.size());
        for (int key = '0'; key <= '9'; ++key)
            EXPECT_EQ(back.Game().GetStoredPosition(key) == kNoNode,
                      game.GetStoredPosition(key) == kNoNode);
    }
    // The fixture carries what the comparison is about.
    const std::string first = Pgn(games[0]);
    for (const char* item : {"d6", "{Philidor}", "$1", "%BM[1]", "%AR[Ge1g1]", "%XN[2]"})
        EXPECT_NE(first.find(item), std::string::npos) << item << "\n" << first;
}

// Random games with side lines, texts, ratings, results and every code come back from ECH as
// they were, and write the same ECH again.
TEST(EchPgnRoundTrip, RandomGamesKeepEverythingThroughEch) {
    testing::TestModel model;
    testing::RandomGames random(20261213);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(::testing::Message() << "game " << i);
        SGridFrame game(model.app);
        const int plies = 10 + random.Pick(80);
        const int branches = random.Pick(8);
        random.Fill(game, plies, branches, /*details=*/true, /*codes=*/true);
        // A current node on a side line reads back as the main line's end, by design; the view
        // is kept exactly for a node of the main line.
        NodeRef view = game.root;
        for (int step = random.Pick(plies); step > 0 && game.Node(view).next() != kNoNode; --step)
            view = game.Node(view).next();
        game.current = view;
        const std::string ech = testing::WriteGame(game);
        testing::EchLoad back(ech);
        ASSERT_EQ(back.list.games.size(), 1u) << ech;
        EXPECT_TRUE(back.Errors().empty()) << ech;
        EXPECT_EQ(Pgn(back.Game()), Pgn(game)) << ech;
        EXPECT_EQ(testing::WriteGame(back.Game()), ech);
    }
}

} // namespace
} // namespace varnoth
