// tests/index/fixed_key_index_insert_test.cpp: insertion into SIndex_t: splits of leaves and
// internal pages, rotation into a neighbour, the three-leaf spread, equal-key runs, SetPayload and
// CopyEqual.
#include "index/fixed_key_index.h"
#include "tests/index/index_test_helpers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace varnoth::index_test {
namespace {

// Keys 10, 20, ..., 1300 inserted in order give three leaves [57, 28, 43] under one root.
void BuildThreeLeaves(Tree& tree) {
    InsertRange(tree, 10, 1300, 10);
    ASSERT_EQ(Counts(tree), (std::vector<int>{57, 28, 43}));
}

// Brings leaf `index` to `target` entries by plain insertions or removals inside its key range,
// without disturbing the other leaves. Every payload equals its key.
void SetLeafCount(Tree& tree, std::size_t index, int target) {
    const std::vector<std::uint32_t> keys = Keys(Level(tree, 0).at(index));
    for (std::uint32_t m = 0; Level(tree, 0)[index]->count < target; ++m) {
        const std::uint32_t key = keys[m % keys.size()] + 1 + m / keys.size();
        tree.Insert({key, key});
    }
    while (Level(tree, 0)[index]->count > target) {
        const Page* leaf = Level(tree, 0)[index];
        const std::uint32_t key = leaf->Data(leaf->count - 1).key;
        ASSERT_TRUE(tree.DeleteExact({key, key}));
    }
}

// What an insertion does to an ascending walk: the new entry goes in front of its equals.
void InsertExpected(Pairs& pairs, std::uint32_t key, std::uint32_t payload) {
    auto at =
        std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first >= key; });
    pairs.insert(at, {key, payload});
}

TEST(FixedKeyIndexInsert, FiftyNinthEntrySplitsTheRootLeaf) {
    struct Case {
        const char* name;
        std::uint32_t last;
        std::vector<int> counts;
    };
    const Case cases[] = {{"joins the left leaf", 5, {29, 29}},
                          {"joins the right leaf", 995, {28, 30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> keys;
        for (std::uint32_t k = 10; k <= 580; k += 10)
            keys.push_back(k);
        std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
        Tree tree;
        for (std::uint32_t k : keys)
            tree.Insert({k, k});
        ASSERT_EQ(tree.Root()->level, 0);
        ASSERT_EQ(tree.Root()->count, 58);
        tree.Insert({c.last, c.last});
        ASSERT_EQ(tree.Root()->level, 1);
        ASSERT_EQ(tree.Root()->count, 1);
        EXPECT_EQ(tree.Root()->Data(0).key, 290u); // the 29th smallest of the first 58
        EXPECT_EQ(Counts(tree), c.counts);
        EXPECT_EQ(Level(tree, 0)[0]->Data(27 + (c.last < 290)).key, 280u);
        EXPECT_EQ(Level(tree, 0)[1]->Data(0).key, 300u);
        EXPECT_EQ(tree.CheckStructure(), std::nullopt);
    }
}

// A full leaf hands its smallest entry through the separator to its left neighbour while that
// holds fewer than 57, and splits otherwise: all leaves but the last two end with 57.
TEST(FixedKeyIndexInsert, AscendingKeysKeepLeavesDense) {
    Tree tree;
    InsertRange(tree, 1, 1000);
    std::vector<int> expected(16, 57);
    expected.push_back(28);
    expected.push_back(43);
    EXPECT_EQ(Counts(tree), expected);
    EXPECT_EQ(tree.CheckStructure(), std::nullopt);
}

// A full leaf rotates into the neighbour with room that holds fewer entries, the left one on a
// tie; the separator's old entry moves into the neighbour and the leaf's end entry replaces it.
TEST(FixedKeyIndexInsert, RotationIntoANeighbour) {
    struct Case {
        const char* name;
        int left;
        int right;
        std::vector<int> counts;
    };
    const Case cases[] = {
        {"tie goes left", 50, 50, {51, 58, 50}},
        {"fewer on the right", 50, 49, {50, 58, 50}},
        {"left full", 57, 56, {57, 58, 57}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        BuildThreeLeaves(tree);
        SetLeafCount(tree, 0, c.left);
        SetLeafCount(tree, 2, c.right);
        SetLeafCount(tree, 1, 58);
        ASSERT_EQ(Counts(tree), (std::vector<int>{c.left, 58, c.right}));
        const std::vector<std::uint32_t> middle = Keys(Level(tree, 0)[1]);
        const std::uint32_t sep0 = tree.Root()->Data(0).key;
        const std::uint32_t sep1 = tree.Root()->Data(1).key;
        Pairs expected = Walk(tree);
        const std::uint32_t key = middle[20] + 2; // inside the middle leaf
        tree.Insert({key, key});
        InsertExpected(expected, key, key);
        EXPECT_EQ(Walk(tree), expected);
        EXPECT_EQ(Counts(tree), c.counts);
        if (c.counts[0] > c.left) {
            EXPECT_EQ(Level(tree, 0)[0]->Data(c.left).key, sep0);
            EXPECT_EQ(tree.Root()->Data(0).key, middle.front());
        } else {
            EXPECT_EQ(Level(tree, 0)[2]->Data(0).key, sep1);
            EXPECT_EQ(tree.Root()->Data(1).key, middle.back());
        }
        EXPECT_EQ(tree.CheckStructure(), std::nullopt);
    }
}

// With no neighbour to rotate into, a full leaf spreads over itself, its neighbour and the page
// after it under the same parent: the far page gets 58, the middle 57, the full leaf the rest.
// The largest spread lays out 58 + 58 + 55 entries and two separators: 173 in the scratch run.
TEST(FixedKeyIndexInsert, ThreeLeafSpread) {
    struct Case {
        const char* name;
        std::vector<int> before; // leaf counts before the full leaf gets its 59th entry
        std::size_t full;        // the leaf that receives it
        bool intoMiddle;         // the new key sorts after the moved separator
        std::vector<int> after;
    };
    const Case cases[] = {
        {"right, new key stays", {58, 57, 40}, 0, false, {41, 57, 58}},
        {"right, new key moves on", {58, 57, 40}, 0, true, {40, 58, 58}},
        {"right, largest scratch run", {58, 58, 55}, 0, false, {57, 57, 58}},
        {"left", {40, 57, 58}, 2, false, {58, 57, 41}},
        {"left, largest scratch run", {55, 58, 58}, 2, false, {58, 57, 57}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        BuildThreeLeaves(tree);
        for (std::size_t i = 0; i < 3; ++i)
            SetLeafCount(tree, i, c.before[i]);
        ASSERT_EQ(Counts(tree), c.before);
        const Page* full = Level(tree, 0)[c.full];
        std::uint32_t key;
        if (c.full == 0) {
            // The separator after the spread is the full leaf's entry at `keep`.
            const int keep = c.before[0] + c.before[1] + c.before[2] - 115;
            key = c.intoMiddle ? full->Data(keep).key + 1 : full->Data(0).key + 5;
        } else {
            key = full->Data(full->count - 1).key + 1000;
        }
        Pairs expected = Walk(tree);
        tree.Insert({key, key});
        InsertExpected(expected, key, key);
        EXPECT_EQ(Counts(tree), c.after);
        EXPECT_EQ(Walk(tree), expected);
        EXPECT_EQ(tree.CheckStructure(), std::nullopt);
    }
}

TEST(FixedKeyIndexInsert, FullInternalPageSplitsNineteenOneNineteen) {
    Tree tree;
    std::uint32_t key = 1;
    while (tree.Root()->level < 2) {
        tree.Insert({key, key});
        ++key;
    }
    EXPECT_EQ(tree.Root()->count, 1);
    // The new right page took the entry that caused the split.
    EXPECT_EQ(Counts(tree, 1), (std::vector<int>{19, 20}));
    for (const Page* page : Level(tree, 1))
        EXPECT_EQ(page->parent, tree.Root());
    EXPECT_EQ(tree.CheckStructure(), std::nullopt); // every child names its parent
}

TEST(FixedKeyIndexInsert, EqualKeysNewestFirstAcrossSplitsAndRotations) {
    Tree tree;
    for (std::uint32_t i = 0; i < 400; ++i) {
        tree.Insert({i * 5 + 1, 0});
        tree.Insert({1000, i + 1}); // a run of 400 across several leaves
        tree.Insert({2000 + i, 0});
    }
    ASSERT_GE(Level(tree, 0).size(), 10u);
    SIndexIIData* entry = nullptr;
    std::vector<std::uint32_t> run;
    for (bool ok = tree.Find({1000, 0}, kIndexAscending, entry); ok; ok = tree.NextEqual(entry))
        run.push_back(entry->payload);
    ASSERT_EQ(run.size(), 400u);
    for (std::uint32_t i = 0; i < 400; ++i)
        EXPECT_EQ(run[i], 400 - i);
    EXPECT_EQ(tree.CheckStructure(), std::nullopt);
}

TEST(FixedKeyIndexInsert, SetPayloadChangesTheWholeRun) {
    Tree tree;
    InsertRange(tree, 1, 300);
    for (std::uint32_t i = 0; i < 100; ++i)
        tree.Insert({150, 1000 + i});
    EXPECT_FALSE(tree.SetPayload({301, 0}, 5));
    EXPECT_TRUE(tree.SetPayload({150, 0}, 7));
    SIndexIIData found;
    ASSERT_TRUE(tree.Lookup({149, 0}, kIndexFindAny, found));
    EXPECT_EQ(found.payload, 149u);
    ASSERT_TRUE(tree.Lookup({151, 0}, kIndexFindAny, found));
    EXPECT_EQ(found.payload, 151u);
    int n = 0;
    SIndexIIData* entry = nullptr;
    for (bool ok = tree.Find({150, 0}, kIndexAscending, entry); ok; ok = tree.NextEqual(entry)) {
        EXPECT_EQ(entry->payload, 7u);
        ++n;
    }
    EXPECT_EQ(n, 101);
}

TEST(FixedKeyIndexInsert, CopyEqualReversesTheRunAndRefusesItsOwnTree) {
    Tree tree;
    tree.Insert({6, 0});
    tree.Insert({7, 1});
    tree.Insert({7, 2});
    tree.Insert({7, 3});
    tree.Insert({8, 0});
    Tree other;
    EXPECT_TRUE(tree.CopyEqual({7, 0}, other));
    EXPECT_EQ(Walk(other), (Pairs{{7, 1}, {7, 2}, {7, 3}}));
    EXPECT_FALSE(tree.CopyEqual({9, 0}, other));

    // Copying into the tree being walked would grow the run under the walk.
    const Pairs before = Walk(tree);
    EXPECT_FALSE(tree.CopyEqual({7, 0}, tree));
    EXPECT_EQ(Walk(tree), before);
}

TEST(FixedKeyIndexInsert, ClearLeavesAnEmptyUsableTree) {
    Tree tree;
    InsertRange(tree, 1, 5000);
    tree.Clear();
    EXPECT_TRUE(tree.IsEmpty());
    EXPECT_EQ(tree.Root()->level, 0);
    EXPECT_EQ(tree.Size(), 0u);
    SIndexIIData* entry = nullptr;
    EXPECT_FALSE(tree.Find({10, 0}, kIndexFindAny, entry));
    tree.Insert({10, 1});
    EXPECT_EQ(Walk(tree), (Pairs{{10, 1}}));
}

// A separator that cannot be found exists only in a damaged tree. The insertion stops loudly in
// a debug build; a release build reports it by returning false and inserts nothing.
TEST(FixedKeyIndexInsertDeathTest, DamagedTreeFailsLoudly) {
    Tree tree;
    InsertRange(tree, 10, 590, 10); // leaves [28, 30]
    SetLeafCount(tree, 0, 58);
    Page* right = const_cast<Page*>(Level(tree, 0)[1]);
    right->parent = nullptr; // the damage: the right leaf lost its parent link
    EXPECT_DEBUG_DEATH(
        {
            const bool inserted = tree.Insert({11, 11});
            EXPECT_FALSE(inserted);
        },
        "no separator");
    right->parent = const_cast<Page*>(tree.Root());
    EXPECT_EQ(tree.CheckStructure(), std::nullopt);
}

} // namespace
} // namespace varnoth::index_test
