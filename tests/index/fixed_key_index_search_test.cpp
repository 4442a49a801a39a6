// tests/index/fixed_key_index_search_test.cpp: the search modes, the cursor and its walks, the
// cursor-free lookup and the stale-cursor guard of SIndex_t.
#include "index/fixed_key_index.h"
#include "tests/index/index_test_helpers.h"

#include <gtest/gtest.h>
#include <thread>

namespace varnoth::index_test {
namespace {

// Every search mode, including the out-of-range 7, fails on an empty tree, and entry is still null
// afterwards.
TEST(FixedKeyIndexSearch, NewTreeIsEmptyAndFindsNothing) {
    Tree tree;
    EXPECT_TRUE(tree.IsEmpty());
    EXPECT_EQ(tree.KindCode(), 0);
    SIndexIIData* entry = nullptr;
    EXPECT_FALSE(tree.First(kIndexAscending, entry));
    EXPECT_FALSE(tree.First(kIndexDescending, entry));
    for (std::int16_t mode : {0, 1, 2, 3, 7})
        EXPECT_FALSE(tree.Find({5, 0}, mode, entry)) << mode;
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(tree.CheckStructure(), std::nullopt);
}

// Find in ascending mode lands on the newest entry (payload 3) and descending mode on the oldest
// (payload 1). NextEqual carries on in the direction of that Find and returns false once it leaves
// the run.
TEST(FixedKeyIndexSearch, RunsOfEqualKeysNewestFirst) {
    Tree tree;
    tree.Insert({5, 1});
    tree.Insert({5, 2});
    tree.Insert({5, 3});
    SIndexIIData* entry = nullptr;
    ASSERT_TRUE(tree.Find({5, 0}, kIndexAscending, entry));
    EXPECT_EQ(entry->payload, 3u);
    ASSERT_TRUE(tree.NextEqual(entry));
    EXPECT_EQ(entry->payload, 2u);
    ASSERT_TRUE(tree.NextEqual(entry));
    EXPECT_EQ(entry->payload, 1u);
    EXPECT_FALSE(tree.NextEqual(entry));

    ASSERT_TRUE(tree.Find({5, 0}, kIndexDescending, entry));
    EXPECT_EQ(entry->payload, 1u);
    ASSERT_TRUE(tree.NextEqual(entry));
    EXPECT_EQ(entry->payload, 2u);
    ASSERT_TRUE(tree.NextEqual(entry));
    EXPECT_EQ(entry->payload, 3u);
    EXPECT_FALSE(tree.NextEqual(entry));
}

// If keys compared as signed, 0x80000000 and 0xFFFFFFFF would sort before 1. The walk shows that
// they sort after it.
TEST(FixedKeyIndexSearch, KeysCompareUnsigned) {
    Tree tree;
    tree.Insert({0xFFFFFFFFu, 1});
    tree.Insert({1, 2});
    tree.Insert({0x80000000u, 3});
    EXPECT_EQ(Walk(tree), (Pairs{{1, 2}, {0x80000000u, 3}, {0xFFFFFFFFu, 1}}));
}

TEST(FixedKeyIndexSearch, CursorStopsWhereTheWalkEnds) {
    Tree tree;
    tree.Insert({1, 10});
    tree.Insert({2, 20});
    tree.Insert({2, 21});
    SIndexIIData* entry = nullptr;
    // This overload of Find also reports the page of the hit. Three entries fit on one leaf, so
    // that page is the root.
    Page* page = nullptr;

    // NextEqual onto a different key moves the cursor there and answers false.
    ASSERT_TRUE(tree.Find({1, 0}, kIndexAscending, entry, page));
    EXPECT_EQ(page, tree.Root());
    EXPECT_FALSE(tree.NextEqual(entry));
    // The failed NextEqual has still moved the cursor, onto the newest entry of key 2.
    EXPECT_EQ(entry->key, 2u);
    EXPECT_EQ(entry->payload, 21u);
    EXPECT_TRUE(tree.NextEqual(entry));
    EXPECT_EQ(entry->payload, 20u);

    // Next at the last entry fails and leaves the cursor on it.
    EXPECT_FALSE(tree.Next(entry));
    EXPECT_EQ(entry->payload, 20u);
    // The cursor keeps the last entry, so a later walk could resume from it.
    EXPECT_EQ(tree.GetCursor().entry, entry);

    // Mode 1 leaves a cursor that cannot step; a failed search clears it.
    ASSERT_TRUE(tree.Find({1, 0}, kIndexFindAny, entry));
    // Direction 1 is the find-any mode, and Next refuses to step from it.
    EXPECT_EQ(tree.GetCursor().direction, 1);
    EXPECT_FALSE(tree.Next(entry));
    EXPECT_FALSE(tree.Find({3, 0}, kIndexAscending, entry));
    EXPECT_EQ(tree.GetCursor().direction, 0);
    EXPECT_EQ(tree.GetCursor().entry, nullptr);
    EXPECT_FALSE(tree.Next(entry));

    // First with another direction fails and keeps the cursor.
    ASSERT_TRUE(tree.Find({2, 0}, kIndexDescending, entry));
    // First with a direction other than the cursor's fails.
    EXPECT_FALSE(tree.First(1, entry));
    EXPECT_EQ(tree.GetCursor().direction, kIndexDescending);
}

TEST(FixedKeyIndexSearch, WalksOverSeveralLevelsVisitEveryEntryOnce) {
    Tree tree;
    std::vector<std::uint32_t> keys;
    for (std::uint32_t i = 0; i < 5000; ++i)
        keys.push_back((i * 7919u) % 1201u); // runs of equal keys, in no order
    for (std::uint32_t i = 0; i < keys.size(); ++i)
        tree.Insert({keys[i], i});
    ASSERT_GE(tree.Root()->level, 2);
    ASSERT_EQ(tree.CheckStructure(), std::nullopt);

    const Pairs up = Walk(tree, kIndexAscending);
    const Pairs down = Walk(tree, kIndexDescending);
    ASSERT_EQ(up.size(), keys.size());
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; }));
    // The descending walk, reversed, must match the ascending walk pair for pair, across all
    // levels.
    EXPECT_EQ(Pairs(down.rbegin(), down.rend()), up);
    // Within a run, the newest (highest payload here) comes first.
    for (std::size_t i = 1; i < up.size(); ++i) {
        if (up[i].first == up[i - 1].first) {
            EXPECT_GT(up[i - 1].second, up[i].second);
        }
    }
}

TEST(FixedKeyIndexSearch, ModesFindFirstLastAndAnyOfARunAcrossPages) {
    Tree tree;
    InsertRange(tree, 1, 3000, 2);
    for (std::uint32_t p = 0; p < 300; ++p)
        tree.Insert({1001, 100000 + p}); // a run of 301 over several leaves
    SIndexIIData* entry = nullptr;
    ASSERT_TRUE(tree.Find({1001, 0}, kIndexAscending, entry));
    // 100299 was the last entry inserted with key 1001, so it is the newest and comes first in
    // ascending mode.
    EXPECT_EQ(entry->payload, 100299u);
    ASSERT_TRUE(tree.Find({1001, 0}, kIndexDescending, entry));
    // In descending mode the walk starts at the oldest entry of the run, the one InsertRange put
    // there before the 300 extras.
    EXPECT_EQ(entry->payload, 1001u);
    ASSERT_TRUE(tree.Find({1001, 0}, kIndexFindAny, entry));
    EXPECT_EQ(entry->key, 1001u);

    int run = 1;
    ASSERT_TRUE(tree.Find({1001, 0}, kIndexDescending, entry));
    while (tree.NextEqual(entry))
        ++run;
    EXPECT_EQ(run, 301);
    // Walking down past the run leaves the cursor on 999, the next smaller key present.
    EXPECT_EQ(entry->key, 999u);
    // No entry with key 1002 exists, so the find-any search fails.
    EXPECT_FALSE(tree.Find({1002, 0}, kIndexFindAny, entry));
}

TEST(FixedKeyIndexSearch, SavedCursorSurvivesANestedSearch) {
    Tree tree;
    InsertRange(tree, 1, 500);
    for (std::uint32_t p = 0; p < 5; ++p)
        tree.Insert({42, 1000 + p});
    SIndexIIData* entry = nullptr;
    ASSERT_TRUE(tree.Find({42, 0}, kIndexAscending, entry));
    // The payloads of key 42 read 1004, 1003, ... newest first. The cursor saved here sits on
    // 1003.
    ASSERT_TRUE(tree.NextEqual(entry));
    const Tree::Cursor saved = tree.GetCursor();
    ASSERT_TRUE(tree.Find({400, 0}, kIndexFindAny, entry));
    tree.SetCursor(saved);
    std::vector<std::uint32_t> rest;
    while (tree.NextEqual(entry))
        rest.push_back(entry->payload);
    // After SetCursor restores the cursor, the walk resumes after 1003 and ends with the entry of
    // key 42 that InsertRange added.
    EXPECT_EQ(rest, (std::vector<std::uint32_t>{1002, 1001, 1000, 42}));
}

// A cursor made stale by a change is never followed: its page may have been freed.
TEST(FixedKeyIndexSearch, StaleCursorNeverSteps) {
    Tree tree;
    InsertRange(tree, 1, 2000);
    SIndexIIData* entry = nullptr;
    ASSERT_TRUE(tree.Find({1500, 0}, kIndexAscending, entry));
    const Tree::Cursor saved = tree.GetCursor();
    // Any insertion marks the saved cursor as stale, even one far from its page.
    tree.Insert({7, 7});
    EXPECT_FALSE(tree.Next(entry));

    std::int32_t deleted = 0;
    // DeleteAll adds the number it deletes to the counter, so the total must come to 1001, one for
    // each key from 1000 to 2000.
    for (std::uint32_t k = 1000; k <= 2000; ++k)
        tree.DeleteAll({k, 0}, deleted);
    ASSERT_EQ(deleted, 1001);
    tree.SetCursor(saved); // its page is gone
    EXPECT_FALSE(tree.Next(entry));
    EXPECT_FALSE(tree.NextEqual(entry));

    // A payload overwritten in place is no change of structure: the cursor goes on.
    ASSERT_TRUE(tree.Find({10, 0}, kIndexAscending, entry));
    // Writing through the entry pointer leaves the structure unchanged, so Next still steps from
    // key 10 to 11.
    entry->payload = 99;
    ASSERT_TRUE(tree.Next(entry));
    EXPECT_EQ(entry->key, 11u);
}

TEST(FixedKeyIndexSearch, LookupLeavesTheCursorAlone) {
    Tree tree;
    InsertRange(tree, 1, 1000);
    tree.Insert({500, 7});
    SIndexIIData* entry = nullptr;
    ASSERT_TRUE(tree.Find({20, 0}, kIndexAscending, entry));
    SIndexIIData found;
    // Lookup copies the entry into found. In ascending mode that is the newest of key 500 (payload
    // 7); in descending mode it is the oldest (payload 500).
    ASSERT_TRUE(tree.Lookup({500, 0}, kIndexAscending, found));
    EXPECT_EQ(found.payload, 7u);
    ASSERT_TRUE(tree.Lookup({500, 0}, kIndexDescending, found));
    EXPECT_EQ(found.payload, 500u);
    EXPECT_FALSE(tree.Lookup({5000, 0}, kIndexFindAny, found));
    // The cursor set by Find on key 20 is still in place, so Next gives 21.
    ASSERT_TRUE(tree.Next(entry));
    EXPECT_EQ(entry->key, 21u);
}

// No operation keeps working values outside the call: trees on different threads do not
// disturb each other, and const lookups of one tree run on several threads at once.
TEST(FixedKeyIndexSearch, TreesAndLookupsOnSeveralThreads) {
    Tree shared;
    InsertRange(shared, 0, 20000, 3);
    std::vector<std::thread> threads;
    // Each thread writes only its own element of faults, so the threads never share a counter.
    std::vector<int> faults(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            // Even-numbered threads only read the shared tree. Odd-numbered threads build, delete
            // from and check a tree of their own.
            if (t % 2 == 0) {
                for (std::uint32_t k = 0; k < 20000; k += 3) {
                    SIndexIIData found;
                    if (!shared.Lookup({k, 0}, kIndexFindAny, found) || found.payload != k)
                        ++faults[t];
                }
                return;
            }
            Tree own;
            for (std::uint32_t i = 0; i < 6000; ++i)
                own.Insert({(i * 40503u) % 3001u, i});
            std::int32_t n = 0;
            for (std::uint32_t k = 0; k < 3001; k += 2)
                own.DeleteAll({k, 0}, n);
            // CheckStructure returns a message when it finds a fault, so a non-empty optional
            // counts as a fault. The size left must equal 6000 minus the number that DeleteAll
            // reported.
            if (own.CheckStructure() || own.Size() != 6000u - static_cast<std::size_t>(n))
                ++faults[t];
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(faults, std::vector<int>(8, 0));
}

TEST(FixedKeyIndexSearch, PointerPayloadKind) {
    SIndex_t<SIndexIPData> tree;
    std::vector<std::string> texts = {"alpha", "beta", "gamma"};
    for (std::uint32_t i = 0; i < texts.size(); ++i)
        tree.Insert({i + 1, reinterpret_cast<std::uintptr_t>(&texts[i])});
    SIndexIPData* entry = nullptr;
    ASSERT_TRUE(tree.Find({2, 0}, kIndexFindAny, entry));
    EXPECT_EQ(*reinterpret_cast<const std::string*>(entry->payload), "beta");
    EXPECT_TRUE(tree.DeleteExact({2, reinterpret_cast<std::uintptr_t>(&texts[1])}));
    EXPECT_FALSE(tree.Find({2, 0}, kIndexFindAny, entry));
    EXPECT_EQ(tree.Size(), 2u);
}

} // namespace
} // namespace varnoth::index_test
