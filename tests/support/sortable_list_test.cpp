// Tests of sorting the list of object pointers: stable, in place, and only inside a run.
#include "support/sortable_list.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace varnoth {
namespace {

// The name is one letter, so Order spells the list's sequence.
struct Game {
    int rating;
    std::string name;
};

// Subtraction gives negative, zero or positive. The ratings here are small, so it cannot overflow.
int ByRating(const Game* a, const Game* b) {
    return a->rating - b->rating;
}

std::string Order(const CSortableObList<Game>& list) {
    std::string out;
    for (const Game* game : list)
        out += game->name;
    return out;
}

TEST(CSortableObList, SortKeepsEqualElementsInTheirOrder) {
    Game a{3, "a"}, b{1, "b"}, c{3, "c"}, d{2, "d"}, e{1, "e"};
    CSortableObList<Game> list{&a, &b, &c, &d, &e};
    list.Sort(ByRating);
    // The ties keep their order: b before e at 1, and a before c at 3.
    EXPECT_EQ(Order(list), "bedac");
    // Sorted descending from "bedac": the 3s a and c come first, then d, then the 1s b and e.
    list.Sort([](const Game* x, const Game* y) { return y->rating - x->rating; });
    EXPECT_EQ(Order(list), "acdbe");

    CSortableObList<Game> empty;
    empty.Sort(ByRating);
    // A run on an empty list, even one longer than the list, changes nothing.
    empty.SortRun(0, 3, ByRating);
    EXPECT_TRUE(empty.empty());
}

TEST(CSortableObList, SortRunTouchesOnlyItsRun) {
    Game a{5, "a"}, b{4, "b"}, c{3, "c"}, d{2, "d"}, e{1, "e"};
    CSortableObList<Game> list{&a, &b, &c, &d, &e};
    // This sorts three elements from index 2: c, d, e with ratings 3, 2, 1 become e, d, c.
    list.SortRun(2, 3, ByRating);
    EXPECT_EQ(Order(list), "abedc");
    // A count reaching past the end is cut at the list's end. d and c, sorted descending, become
    // c, d.
    list.SortRun(3, 100, [](const Game* x, const Game* y) { return y->rating - x->rating; });
    EXPECT_EQ(Order(list), "abecd");
    list.SortRun(0, 2, ByRating);
    EXPECT_EQ(Order(list), "baecd");
    // Starting at index 5, the size, leaves the list as it is.
    list.SortRun(5, 2, ByRating);
    EXPECT_EQ(Order(list), "baecd");
}

// The order is the one the insertion sort gives, for many random lists with many ties.
TEST(CSortableObList, SameOrderAsAnInsertionSort) {
    // A fixed seed makes every run draw the same lists.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        // Lists of 0 to 39 games with ratings 0 to 4, so ties are common.
        std::vector<Game> games(random() % 40);
        for (std::size_t i = 0; i < games.size(); ++i)
            games[i] = {static_cast<int>(random() % 5), std::string(1, static_cast<char>('A' + i))};
        CSortableObList<Game> list;
        for (Game& game : games)
            list.push_back(&game);
        std::vector<Game*> expected(list.begin(), list.end());
        // The reference swaps only on a strictly greater rating, so it is stable.
        for (std::size_t i = 1; i < expected.size(); ++i)
            for (std::size_t j = i; j > 0 && ByRating(expected[j - 1], expected[j]) > 0; --j)
                std::swap(expected[j - 1], expected[j]);
        list.Sort(ByRating);
        EXPECT_EQ(std::vector<Game*>(list.begin(), list.end()), expected);
    }
}

} // namespace
} // namespace varnoth
