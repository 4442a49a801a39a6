// Tests of the collection's order being changed: games inserted, taken out and put in a new
// order keep numbers that name their places, and a bad order changes nothing.
#include "game/loaded_collection.h"
#include "game_builder.h"

#include <gtest/gtest.h>
#include <memory>

namespace varnoth::testing {
namespace {

TEST(LoadedCollectionOrder, InsertRemoveAndReorderKeepThePlacesNumbered) {
    TestModel model;
    LoadedCollection games(model.app);
    SGridFrame* made[4];
    for (SGridFrame*& game : made)
        game = &games.Append(std::make_unique<SGridFrame>(model.app));
    const auto check = [&](std::vector<SGridFrame*> expected) {
        ASSERT_EQ(games.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(&games[i], expected[i]) << i;
            EXPECT_EQ(games.GetGameNumber(*expected[i]), static_cast<int>(i + 1));
        }
    };
    SGridFrame* inserted = &games.Insert(1, std::make_unique<SGridFrame>(model.app));
    check({made[0], inserted, made[1], made[2], made[3]});
    SGridFrame* appended = &games.Insert(99, std::make_unique<SGridFrame>(model.app));
    EXPECT_EQ(appended, &games[5]); // past the end: appended
    games.Remove(5);

    games.current = made[1];
    std::unique_ptr<SGridFrame> removed = games.Remove(2);
    EXPECT_EQ(removed.get(), made[1]);
    EXPECT_EQ(games.current, nullptr);           // the current game went
    EXPECT_EQ(games.GetGameNumber(*removed), 4); // no longer in it: the count
    EXPECT_EQ(games.Remove(4), nullptr);
    check({made[0], inserted, made[2], made[3]});

    EXPECT_TRUE(games.Reorder({3, 0, 2, 1}));
    check({made[3], made[0], made[2], inserted});
    EXPECT_FALSE(games.Reorder({0, 0, 1, 2})); // a place named twice
    EXPECT_FALSE(games.Reorder({0, 1, 2}));    // one missing
    EXPECT_FALSE(games.Reorder({0, 1, 2, 4})); // past the end
    check({made[3], made[0], made[2], inserted});
}

} // namespace
} // namespace varnoth::testing
