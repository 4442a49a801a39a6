// Games read from PGN, written as ECH and read back write the same PGN: moves, variations,
// comments, glyphs, results, arrows, bookmarks and stored positions all survive the ECH form.
#include "ech_test_support.h"
#include "game/pgn_writer.h"
#include "pgn_test_support.h"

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

} // namespace
} // namespace varnoth
