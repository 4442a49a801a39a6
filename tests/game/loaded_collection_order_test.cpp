// Tests of the collection's order being changed: games inserted, taken out and put in a new
// order keep numbers that name their places, and a bad order changes nothing.
#include "game/loaded_collection.h"
#include "game_builder.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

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

TEST(LoadedCollectionOrder, GamesInsertedOrTakenTogetherKeepTheirOrderAndNumbers) {
    TestModel model;
    LoadedCollection games(model.app);
    std::vector<SGridFrame*> made;
    for (int i = 0; i < 4; ++i)
        made.push_back(&games.Append(std::make_unique<SGridFrame>(model.app)));
    const auto check = [&](const std::vector<SGridFrame*>& expected) {
        ASSERT_EQ(games.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(&games[i], expected[i]) << i;
            EXPECT_EQ(games.GetGameNumber(*expected[i]), static_cast<int>(i + 1)) << i;
        }
    };
    const auto fresh = [&](int n, std::vector<SGridFrame*>& out) {
        std::vector<std::unique_ptr<SGridFrame>> batch;
        for (int i = 0; i < n; ++i) {
            batch.push_back(std::make_unique<SGridFrame>(model.app));
            out.push_back(batch.back().get());
        }
        return batch;
    };
    std::vector<SGridFrame*> middle, tail;
    EXPECT_EQ(games.InsertAll(2, fresh(3, middle)), 2u);
    check({made[0], made[1], middle[0], middle[1], middle[2], made[2], made[3]});
    EXPECT_EQ(games.InsertAll(99, fresh(2, tail)), 7u); // past the end: appended
    check({made[0], made[1], middle[0], middle[1], middle[2], made[2], made[3], tail[0], tail[1]});
    EXPECT_EQ(games.InsertAll(0, {}), 0u);
    EXPECT_EQ(games.size(), 9u);

    // Marked games spread over the list, the current one among them.
    for (SGridFrame* game : {made[0], middle[1], made[2], tail[1]})
        game->SetSelected(1);
    games.current = middle[1];
    std::vector<std::unique_ptr<SGridFrame>> taken = games.TakeSelected();
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_EQ(taken[0].get(), made[0]);
    EXPECT_EQ(taken[1].get(), middle[1]);
    EXPECT_EQ(taken[2].get(), made[2]);
    EXPECT_EQ(taken[3].get(), tail[1]);
    EXPECT_EQ(games.current, nullptr);
    EXPECT_EQ(games.GetGameNumber(*middle[1]), 5); // no longer in it: the count
    check({made[1], middle[0], middle[2], made[3], tail[0]});
    EXPECT_TRUE(games.TakeSelected().empty()); // nothing marked is left
    check({made[1], middle[0], middle[2], made[3], tail[0]});
}

} // namespace
} // namespace varnoth::testing
