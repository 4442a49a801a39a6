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
    WritePGN(game, sink, /*variations=*/1, /*glyphs=*/0, /*codes=*/1, kPGNShort, "");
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
        NodeRef view = game.root();
        for (int step = random.Pick(plies); step > 0 && game.Node(view).next() != kNoNode; --step)
            view = game.Node(view).next();
        game.SetCurrent(view);
        const std::string ech = testing::WriteGame(game);
        testing::EchLoad back(ech);
        ASSERT_EQ(back.list.games.size(), 1u) << ech;
        EXPECT_TRUE(back.Errors().empty()) << ech;
        EXPECT_EQ(Pgn(back.Game()), Pgn(game)) << ech;
        EXPECT_EQ(testing::WriteGame(back.Game()), ech);
    }
}

// ECH moves are played as they stand. One that the board would refuse from the user is marked
// irregular, as an insisted move is: a PGN save then warns that lines are cut at such moves, and
// writes the line up to it. Unmarked, such a move was written as a move PGN resolves otherwise
// ("e4" for e3-e4 on the start board read back as e2-e4) or not at all, losing the rest of the
// game, without the warning.
TEST(EchPgnRoundTrip, MovesTheBoardWouldRefuseAreMarkedIrregular) {
    struct Case {
        const char* text;
        int irregularPly;     // 0: every move is regular
        const char* readBack; // the main line of the PGN written, read back
    };
    const Case cases[] = {
        {"(W[e3e4]B[e7e5])", 1, "--"},                               // from an empty square
        {"(W[e2e4]B[d2d3]W[g1f3])", 2, "e2e4 --"},                   // the other side's piece
        {"(W[e2e5]B[e7e6])", 1, "--"},                               // against the piece's rules
        {"(W[e2e4]B[e7e5]W[f1f3])", 3, "e2e4 e7e5 --"},              // ... a bishop's
        {"(FN[4r1k1/8/8/8/8/8/4B3/4K3 w - - 0 1]W[e2d3])", 1, "--"}, // leaves the king in check
        {"(FN[4k3/P7/8/8/8/8/8/4K3 w - - 0 1]W[a7a8]B[e8d7])", 1, "--"}, // no promotion piece
        {"(W[g1f3Q]B[e7e5])", 1, "--"},                                  // one it cannot have
        // Regular moves of every kind stay unmarked.
        {"(W[e2e4]B[d7d5]W[e4e5]B[f7f5]W[e5f6]B[g8f6])", 0, "e2e4 d7d5 e4e5 f7f5 e5f6 g8f6"},
        {"(FN[r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1]W[O-O]B[O-O-O])", 0, "e1g1 e8c8"},
        {"(FN[4k3/P7/8/8/8/8/8/4K3 w - - 0 1]W[a7a8N]B[e8d7])", 0, "a7a8 e8d7"},
        {"(W[e2e4]B[d7d5]W[e4d5]B[d8d5])", 0, "e2e4 d7d5 e4d5 d8d5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing::EchLoad load(c.text);
        ASSERT_EQ(load.list.games.size(), 1u);
        EXPECT_TRUE(load.Errors().empty());
        const SGridFrame& game = load.Game();
        int ply = 0;
        for (NodeRef ref = game.Node(game.root()).next(); ref != kNoNode;
             ref = game.Node(ref).next())
            EXPECT_EQ(game.Node(ref).irregular(), ++ply == c.irregularPly) << ply;
        int bookmarks = 0;
        EXPECT_EQ(game.HasIrregularMoves(game.root(), 1, &bookmarks), c.irregularPly != 0);
        // The PGN written holds the game up to the irregular move, and no other move.
        const std::string pgn = Pgn(game);
        testing::TestModel model;
        LoadedCollection back(model.app);
        ASSERT_EQ(testing::LoadPgnText(back, pgn, "games.pgn", kPgnFullRead), 1);
        EXPECT_TRUE(model.app.readErrors.IsEmpty()) << pgn;
        EXPECT_EQ(testing::MainLine(back[0]), c.readBack) << pgn;
        // The mark is written with the move, and read back alike.
        EXPECT_EQ(testing::WriteGame(testing::EchLoad(testing::WriteGame(game)).Game()),
                  testing::WriteGame(game));
    }
}
} // namespace
} // namespace varnoth
