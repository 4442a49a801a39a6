// tests/app/core/game_reorder_test.cpp: two games exchanged and one game moved within the
// collection, the moves that would leave it refused, and the places kept.
#include "app/core/game_reorder.h"
#include "tests/app/core/collection_fixture.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

class GameReorderTest : public ::testing::Test, protected testing::ShownCollection {
  protected:
    void SetUp() override {
        std::string pgn;
        for (const char* name : {"A", "B", "C", "D", "E"})
            pgn += std::string("[Event \"") + name + "\"]\r\n\r\n*\r\n\r\n";
        Load(pgn);
        games.clear();
        for (std::size_t i = 0; i < collection->size(); ++i)
            games.push_back(&(*collection)[i]);
    }
    /// The games' letters in collection order, each checked to know its place.
    std::string Order() const {
        std::string out;
        for (std::size_t i = 0; i < collection->size(); ++i) {
            const SGridFrame& game = (*collection)[i];
            EXPECT_EQ(game.listNumber, i + 1);
            for (std::size_t k = 0; k < games.size(); ++k)
                if (games[k] == &game)
                    out += static_cast<char>('A' + k);
        }
        return out;
    }
    std::vector<SGridFrame*> games;
};

TEST_F(GameReorderTest, MovingByNPlacesStaysWithinTheCollection) {
    struct Case {
        int game; // 0 = A
        int n;
        bool moved;
        const char* order;
    };
    const Case cases[] = {
        {1, 2, true, "ACDBE"},  {4, -4, true, "EABCD"},
        {0, 4, true, "BCDEA"},  {3, 3, false, "ABCDE"}, // the second-to-last game by +3
        {3, 1, true, "ABCED"},  {0, -1, false, "ABCDE"},
        {2, 0, false, "ABCDE"}, {2, -3, false, "ABCDE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>('A' + c.game)) + " by " +
                     std::to_string(c.n));
        SetUp();
        EXPECT_EQ(MoveGame(*collection, *games[c.game], c.n), c.moved);
        EXPECT_EQ(Order(), c.order);
    }
}

TEST_F(GameReorderTest, SwappedGamesTakeEachOthersPlace) {
    EXPECT_TRUE(SwapGames(*collection, *games[0], *games[3]));
    EXPECT_EQ(Order(), "DBCAE");
    EXPECT_TRUE(SwapGames(*collection, *games[2], *games[2]));
    EXPECT_EQ(Order(), "DBCAE");

    // A game of no collection changes nothing.
    SGridFrame stranger(model);
    EXPECT_FALSE(SwapGames(*collection, stranger, *games[1]));
    EXPECT_FALSE(MoveGame(*collection, stranger, 1));
    EXPECT_EQ(Order(), "DBCAE");
}

} // namespace
} // namespace varnoth
