// tests/index/fixed_key_index_delete_test.cpp: deletion from SIndex_t: by key, by key and
// payload and as a whole run, with borrowing, merging, packing and the loss of levels.
#include "index/fixed_key_index.h"
#include "tests/index/index_test_helpers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace varnoth::index_test {
namespace {

TEST(FixedKeyIndexDelete, DeleteAllCountsWhatItDeletes) {
    Tree tree;
    InsertRange(tree, 1, 200);
    tree.Insert({50, 1});
    tree.Insert({50, 2});
    std::int32_t counter = 10;
    EXPECT_TRUE(tree.DeleteAll({50, 0}, counter));
    EXPECT_EQ(counter, 13);
    EXPECT_FALSE(tree.DeleteAll({50, 0}, counter));
    EXPECT_FALSE(tree.DeleteAll({500, 0}, counter));
    EXPECT_EQ(counter, 13);
    EXPECT_EQ(tree.Size(), 199u);
    EXPECT_EQ(tree.GetCursor().direction, 0); // its last search failed
}

// DeleteAll deletes as repeated deletions of the first equal entry met on the way down would,
// page for page, also where it skips the searches in between.
TEST(FixedKeyIndexDelete, DeleteAllLeavesTheShapeOfRepeatedDeleteOne) {
    struct Case {
        const char* name;
        std::uint32_t distinct;
    };
    for (const Case c : {Case{"runs of about 100", 40}, Case{"runs of about 8", 500}}) {
        SCOPED_TRACE(c.name);
        Tree all;
        Tree one;
        std::mt19937 rng(21);
        for (std::uint32_t i = 0; i < 4000; ++i) {
            const std::uint32_t key = static_cast<std::uint32_t>(rng() % c.distinct);
            all.Insert({key, i});
            one.Insert({key, i});
        }
        std::vector<std::uint32_t> keys(c.distinct);
        for (std::uint32_t k = 0; k < c.distinct; ++k)
            keys[k] = k;
        std::shuffle(keys.begin(), keys.end(), rng);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::uint32_t key = keys[i];
            std::int32_t counted = 0;
            std::int32_t deleted = 0;
            all.DeleteAll({key, 0}, counted);
            while (one.DeleteOne({key, 0}, kIndexFindAny))
                ++deleted;
            ASSERT_EQ(counted, deleted) << key;
            if (i % (c.distinct / 40) == 0 || i + 1 == keys.size()) {
                ASSERT_EQ(Shape(all), Shape(one)) << key;
                ASSERT_EQ(all.CheckStructure(), std::nullopt);
            }
        }
        EXPECT_TRUE(all.IsEmpty());
    }
}

TEST(FixedKeyIndexDelete, DeleteExactMatchesKeyAndPayload) {
    Tree tree;
    InsertRange(tree, 1, 100);
    tree.Insert({4, 7});
    tree.Insert({4, 8});
    EXPECT_FALSE(tree.DeleteExact({4, 9}));
    EXPECT_FALSE(tree.DeleteExact({101, 101}));
    EXPECT_EQ(tree.Size(), 102u);
    EXPECT_TRUE(tree.DeleteExact({4, 7}));
    SIndexIIData* entry = nullptr;
    std::vector<std::uint32_t> run;
    for (bool ok = tree.Find({4, 0}, kIndexAscending, entry); ok; ok = tree.NextEqual(entry))
        run.push_back(entry->payload);
    EXPECT_EQ(run, (std::vector<std::uint32_t>{8, 4}));
}

TEST(FixedKeyIndexDelete, DeleteOneUsesTheSearchMode) {
    Tree tree;
    for (std::uint32_t p = 1; p <= 3; ++p)
        tree.Insert({5, p}); // ascending: (5,3), (5,2), (5,1)
    EXPECT_TRUE(tree.DeleteOne({5, 0}, kIndexAscending));
    EXPECT_EQ(Walk(tree), (Pairs{{5, 2}, {5, 1}}));
    EXPECT_TRUE(tree.DeleteOne({5, 0}, kIndexDescending));
    EXPECT_EQ(Walk(tree), (Pairs{{5, 2}}));
    EXPECT_FALSE(tree.DeleteOne({6, 0}, kIndexFindAny));
}

// An entry of an internal page takes its in-order successor's key and payload, and the successor
// leaves its leaf: the walk shows every other entry in the same order.
TEST(FixedKeyIndexDelete, InternalEntryIsReplacedByItsSuccessor) {
    Tree tree;
    InsertRange(tree, 10, 5000, 10);
    ASSERT_GE(tree.Root()->level, 1);
    const std::uint32_t key = tree.Root()->Data(0).key;
    Pairs expected = Walk(tree);
    expected.erase(std::find(expected.begin(), expected.end(), std::make_pair(key, key)));
    const Page* root = tree.Root();
    EXPECT_TRUE(tree.DeleteOne({key, 0}, kIndexFindAny));
    EXPECT_EQ(tree.Root(), root);
    EXPECT_EQ(tree.Root()->Data(0).key, key + 10);
    EXPECT_EQ(Walk(tree), expected);
    EXPECT_EQ(tree.CheckStructure(), std::nullopt);
}

// Leaves [29, 30]: the left one drops to 28 and takes one entry through the separator.
TEST(FixedKeyIndexDelete, LeafBorrowsFromItsRightNeighbour) {
    Tree tree;
    InsertRange(tree, 10, 590, 10); // [10..280] 290 [300..590]
    tree.Insert({15, 15});
    ASSERT_EQ(Counts(tree), (std::vector<int>{29, 30}));
    ASSERT_TRUE(tree.DeleteExact({10, 10}));
    EXPECT_EQ(Counts(tree), (std::vector<int>{29, 29}));
    EXPECT_EQ(Level(tree, 0)[0]->Data(28).key, 290u);
    EXPECT_EQ(tree.Root()->Data(0).key, 300u);
    EXPECT_EQ(Level(tree, 0)[1]->Data(0).key, 310u);
}

// Leaves [28, 29]: the right one drops to 28, has no lender and merges into the left one, and
// the root, left without entries, gives way to the merged leaf.
TEST(FixedKeyIndexDelete, MergeRemovesALevel) {
    Tree tree;
    InsertRange(tree, 10, 590, 10);
    ASSERT_TRUE(tree.DeleteExact({590, 590}));
    ASSERT_EQ(Counts(tree), (std::vector<int>{28, 29}));
    ASSERT_TRUE(tree.DeleteExact({580, 580}));
    EXPECT_EQ(tree.Root()->level, 0);
    EXPECT_EQ(tree.Root()->count, 57);
    EXPECT_EQ(tree.Root()->parent, nullptr);
    EXPECT_EQ(tree.CheckStructure(), std::nullopt);
}

// Leaves [40, 31, 40]; a removal from the middle one makes 40 + 30 + 40 + 1 = 111 < 116 and the
// three become two of 55 and 56.
TEST(FixedKeyIndexDelete, ThreeLeavesPackIntoTwo) {
    Tree tree;
    InsertRange(tree, 10, 1300, 10); // [57, 28, 43]
    for (std::uint32_t k = 10; k <= 170; k += 10)
        ASSERT_TRUE(tree.DeleteExact({k, k}));
    const std::vector<std::uint32_t> middle = Keys(Level(tree, 0)[1]);
    for (std::uint32_t i = 0; i < 3; ++i)
        tree.Insert({middle[i] + 1, 0});
    for (std::uint32_t k = 1300; k > 1270; k -= 10)
        ASSERT_TRUE(tree.DeleteExact({k, k}));
    ASSERT_EQ(Counts(tree), (std::vector<int>{40, 31, 40}));
    const Pairs before = Walk(tree);
    ASSERT_TRUE(tree.DeleteExact({middle[0] + 1, 0}));
    EXPECT_EQ(Counts(tree), (std::vector<int>{55, 56}));
    EXPECT_EQ(tree.Root()->count, 1);
    EXPECT_EQ(Walk(tree).size(), before.size() - 1);
    EXPECT_EQ(tree.CheckStructure(), std::nullopt);
}

// Deleting every entry one by one empties the tree; its height falls one level at a time, each
// time the root's last entry is merged away.
TEST(FixedKeyIndexDelete, DeletingEverythingLowersTheTreeLevelByLevel) {
    struct Case {
        const char* name;
        std::uint32_t seed; // 0: ascending order of deletion
    };
    for (const Case c : {Case{"ascending", 0}, Case{"random", 11}}) {
        SCOPED_TRACE(c.name);
        Tree tree;
        std::vector<std::uint32_t> keys;
        for (std::uint32_t k = 0; k < 4000; ++k)
            keys.push_back(k * 3);
        std::vector<std::uint32_t> order = keys;
        std::shuffle(keys.begin(), keys.end(), std::mt19937(3));
        for (std::uint32_t k : keys)
            tree.Insert({k, k});
        ASSERT_EQ(tree.Root()->level, 2);
        if (c.seed != 0)
            std::shuffle(order.begin(), order.end(), std::mt19937(c.seed));
        int level = tree.Root()->level;
        for (std::uint32_t k : order) {
            ASSERT_TRUE(tree.DeleteExact({k, k}));
            ASSERT_TRUE(tree.Root()->level == level || tree.Root()->level == level - 1);
            level = tree.Root()->level;
        }
        EXPECT_TRUE(tree.IsEmpty());
        EXPECT_EQ(tree.Root()->level, 0);
        EXPECT_EQ(tree.CheckStructure(), std::nullopt);
    }
}

// A tree of four levels, emptied in random order: internal pages borrow from both sides and
// merge on every level, checked as it goes.
TEST(FixedKeyIndexDelete, FourLevelsEmptiedInRandomOrder) {
    Tree tree;
    std::uint32_t count = 0;
    while (tree.Root()->level < 3) {
        tree.Insert({count * 2, count});
        ++count;
    }
    for (std::uint32_t i = 0; i < 3000; ++i)
        tree.Insert({(i * 2654435761u) % (count * 2), i}); // odd and even keys, some equal
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries = Walk(tree);
    std::shuffle(entries.begin(), entries.end(), std::mt19937(5));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ASSERT_TRUE(tree.DeleteExact({entries[i].first, entries[i].second})) << i;
        if (i % 1000 == 0) {
            ASSERT_EQ(tree.CheckStructure(), std::nullopt) << i;
            ASSERT_EQ(tree.Size(), entries.size() - i - 1);
        }
    }
    EXPECT_TRUE(tree.IsEmpty());
    EXPECT_EQ(tree.Root()->level, 0);
}

} // namespace
} // namespace varnoth::index_test
