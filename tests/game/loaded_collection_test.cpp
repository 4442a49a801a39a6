// Tests of a loaded collection's game numbers.
#include "game/loaded_collection.h"
#include "game_builder.h"

#include <gtest/gtest.h>
#include <memory>

namespace varnoth::testing {
namespace {

TEST(LoadedCollection, GamesAreNumberedByTheirPlaceAndStrangersGetTheCount) {
    TestModel model;
    LoadedCollection games(model.app);
    for (int i = 0; i < 3; ++i)
        games.Append(std::make_unique<SGridFrame>(model.app));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetGameNumber(model.app, games[i]), i + 1);
    // A game that is not in the collection, also one that claims a place in it.
    SGridFrame stranger(model.app);
    EXPECT_EQ(games.GetGameNumber(stranger), 3);
    stranger.listNumber = 2;
    EXPECT_EQ(games.GetGameNumber(stranger), 3);
}

} // namespace
} // namespace varnoth::testing
