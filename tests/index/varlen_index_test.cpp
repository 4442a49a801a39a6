// Tests of SIndexV_t: insertion, look-up, walks, moves, splits, removal and merges, checked
// against std::map and the tree's own structure check.
#include "index/varlen_index.h"
#include "varlen_test_helpers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace varnoth {
namespace {

using varlen_test::IV;
using varlen_test::IVTree;
using varlen_test::KeyOf;
using varlen_test::Levels;
using varlen_test::VI;
using varlen_test::VITree;
using varlen_test::Walk;

void ExpectSound(const VITree& tree) {
    const auto fault = tree.CheckStructure();
    EXPECT_FALSE(fault.has_value()) << *fault;
    int comparisons = 0;
    EXPECT_TRUE(tree.Validate(comparisons));
}

std::string Name(int i, int width = 8) {
    std::string s = std::to_string(i);
    return std::string(static_cast<std::size_t>(width) - s.size(), '0') + s;
}

TEST(VarIndex, EmptyTreeHasNothingToFindOrWalk) {
    VITree tree;
    SIndexVI_Data rec;
    const SIndexVPage* page = nullptr;
    EXPECT_FALSE(tree.First(rec, page));
    const std::string k = "k";
    rec = VI(k);
    EXPECT_FALSE(tree.Find(rec));
    EXPECT_FALSE(tree.Remove(rec));
    ExpectSound(tree);
}

TEST(VarIndex, WalkFollowsByteOrderAndNextEndsAfterTheLast) {
    VITree tree;
    const std::vector<std::string> keys = {"b", "abc", "ab", "\xE9", "e"};
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_TRUE(tree.Insert(VI(keys[i], static_cast<std::uint32_t>(i))));
    const auto walk = Walk(tree);
    ASSERT_EQ(walk.size(), 5u);
    EXPECT_EQ(walk[0].first, "ab");
    EXPECT_EQ(walk[1].first, "abc");
    EXPECT_EQ(walk[2].first, "b");
    EXPECT_EQ(walk[3].first, "e");
    EXPECT_EQ(walk[4].first, "\xE9");
    SIndexVI_Data rec = VI(keys[1]);
    const SIndexVPage* page = nullptr;
    int slot = -1;
    ASSERT_TRUE(tree.Find(rec, page, slot));
    EXPECT_EQ(rec.value, 1u);
    SIndexVI_Data last;
    int lastSlot = 4;
    const SIndexVPage* lastPage = page;
    EXPECT_FALSE(tree.Next(lastPage, lastSlot, last));
}

TEST(VarIndex, RootLeafSplitGivesTwoLeavesUnderARootOfTheirFirstKeys) {
    VITree tree;
    std::vector<std::string> keys;
    int n = 0;
    // 20-byte keys: an entry takes 25 bytes with its slot, so 40 fill 1,000 bytes.
    while (Levels(tree) == 1) {
        keys.push_back(Name(n, 20));
        ASSERT_TRUE(tree.Insert(VI(keys.back(), static_cast<std::uint32_t>(n))));
        ++n;
    }
    ExpectSound(tree);
    const SIndexVPage* root = tree.Root();
    ASSERT_EQ(root->Count(), 2);
    SIndexVI_Data a;
    SIndexVI_Data b;
    DecodeSlot(root, 0, a);
    DecodeSlot(root, 1, b);
    EXPECT_EQ(KeyOf(a), keys.front());
    // The full leaf held 2m + 1 = 41 entries after the new one came in: m + 1 stay.
    const int total = static_cast<int>(keys.size());
    EXPECT_EQ(KeyOf(b), keys[static_cast<std::size_t>((total - 1) - (total - 1) / 2)]);
}

TEST(VarIndex, DuplicateKeysAreRefusedAlsoWhenFoundAtAnInternalPage) {
    VITree tree;
    std::vector<std::string> keys;
    for (int i = 0; i < 300; ++i)
        keys.push_back(Name(i * 2, 12));
    for (std::size_t i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(tree.Insert(VI(keys[i], static_cast<std::uint32_t>(i))));
    ASSERT_GE(Levels(tree), 2);
    // The first key of the second leaf is the key of the root's slot 1.
    SIndexVI_Data separator;
    DecodeSlot(tree.Root(), 1, separator);
    const std::string key = KeyOf(separator);
    const auto before = Walk(tree);
    EXPECT_FALSE(tree.Insert(VI(key, 999)));
    EXPECT_FALSE(tree.Insert(VI(keys.front(), 999)));
    EXPECT_EQ(Walk(tree), before);
}

TEST(VarIndex, KeyBelowEveryKeyReKeysTheAncestors) {
    VITree tree;
    std::vector<std::string> keys;
    for (int i = 0; i < 3000; ++i)
        keys.push_back(Name(1000 + i, 30));
    for (std::size_t i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(tree.Insert(VI(keys[i], static_cast<std::uint32_t>(i))));
    ASSERT_GE(Levels(tree), 3);
    const std::string low = "0";
    ASSERT_TRUE(tree.Insert(VI(low, 7)));
    ExpectSound(tree);
    // The structure check compares every separator with its child's first key; the root's first
    // key shows that the change reached the top.
    SIndexVI_Data rootFirst;
    DecodeSlot(tree.Root(), 0, rootFirst);
    EXPECT_EQ(KeyOf(rootFirst), "0");
    SIndexVI_Data rec;
    const SIndexVPage* leaf = nullptr;
    ASSERT_TRUE(tree.First(rec, leaf));
    EXPECT_EQ(KeyOf(rec), "0");
    EXPECT_EQ(leaf->left, nullptr);
}

TEST(VarIndex, FullLeafPassesItsLastEntryToTheRightNeighbour) {
    VITree tree;
    // Fill until the root splits, then refill the left leaf to the brim from below its keys.
    std::vector<std::string> keys;
    for (int i = 0; Levels(tree) == 1; ++i) {
        keys.push_back("m" + Name(i, 20));
        ASSERT_TRUE(tree.Insert(VI(keys.back())));
    }
    const SIndexVPage* left = nullptr;
    SIndexVI_Data rec;
    ASSERT_TRUE(tree.First(rec, left));
    const SIndexVPage* right = left->right;
    ASSERT_NE(right, nullptr);
    const int rightCount = right->Count();
    SIndexVI_Data lastOfLeft;
    // Keys "a..." sort below everything: add until the left leaf has no room for one more.
    int i = 0;
    std::vector<std::string> low;
    low.reserve(100);
    while (left->Free() >= EntrySpace(VI(Name(0, 21)), true)) {
        low.push_back("a" + Name(i++, 20));
        ASSERT_TRUE(tree.Insert(VI(low.back())));
    }
    DecodeSlot(left, left->Count() - 1, lastOfLeft);
    const std::string moved = KeyOf(lastOfLeft);
    low.push_back("a" + Name(i++, 20));
    ASSERT_TRUE(tree.Insert(VI(low.back())));
    ExpectSound(tree);
    EXPECT_EQ(Levels(tree), 2);
    EXPECT_EQ(tree.Root()->Count(), 2);
    EXPECT_EQ(right->Count(), rightCount + 1);
    SIndexVI_Data separator;
    DecodeSlot(tree.Root(), 1, separator);
    EXPECT_EQ(KeyOf(separator), moved);
}

TEST(VarIndex, EntriesOverTheCapAreRefused) {
    VITree tree;
    const std::string longest(kVarEntryMaxBytes, 'x');
    const std::string tooLong(kVarEntryMaxBytes + 1, 'x');
    EXPECT_TRUE(tree.Insert(VI(longest)));
    EXPECT_FALSE(tree.Insert(VI(tooLong)));
    SIndexVI_Data rec = VI(tooLong);
    EXPECT_FALSE(tree.Find(rec));
    IVTree data;
    const std::string big(kVarEntryMaxBytes + 1, 'd');
    EXPECT_FALSE(data.Insert(IV(1, big)));
}

// Three long names and two short ones fill the root leaf; a count split would keep the three long
// ones and leave no room for a fourth.
TEST(VarIndex, PageNeverOverflowsWithLongKeys) {
    VITree tree;
    const std::string a(kVarEntryMaxBytes, 'a');
    const std::string b(kVarEntryMaxBytes, 'b');
    const std::string c(kVarEntryMaxBytes, 'c');
    const std::string y = "y", z = "z";
    const std::string d = "d" + std::string(kVarEntryMaxBytes - 1, 'd');
    for (const std::string* k : {&a, &b, &c, &y, &z})
        ASSERT_TRUE(tree.Insert(VI(*k)));
    ASSERT_TRUE(tree.Insert(VI(d)));
    ExpectSound(tree);
    EXPECT_EQ(Walk(tree).size(), 6u);
}

// After a split, empty the right leaf while the left one is too full to merge, then empty the
// left one: the tree must stay searchable and extendable.
TEST(VarIndex, RemovalNeverLeavesAnUnusableRoot) {
    VITree tree;
    std::vector<std::string> keys;
    for (int i = 0; Levels(tree) == 1; ++i) {
        keys.push_back("m" + Name(i, 20));
        ASSERT_TRUE(tree.Insert(VI(keys.back())));
    }
    const SIndexVPage* left = nullptr;
    SIndexVI_Data rec;
    ASSERT_TRUE(tree.First(rec, left));
    std::vector<std::string> low;
    for (int i = 0; left->Free() >= 40; ++i) {
        low.push_back("a" + Name(i, 20));
        ASSERT_TRUE(tree.Insert(VI(low.back())));
        ASSERT_EQ(Levels(tree), 2);
    }
    // Remove every key of the right leaf, then every key of the left one.
    std::vector<std::string> all;
    for (const auto& [key, value] : Walk(tree))
        all.push_back(key);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        ASSERT_TRUE(tree.Remove(VI(*it)));
        ExpectSound(tree);
    }
    EXPECT_EQ(Levels(tree), 1);
    EXPECT_TRUE(Walk(tree).empty());
    const std::string again = "again";
    EXPECT_TRUE(tree.Insert(VI(again, 5)));
    SIndexVI_Data found = VI(again);
    EXPECT_TRUE(tree.Find(found));
    ExpectSound(tree);
}

TEST(VarIndex, MergeOfTheLastTwoLeavesLosesALevel) {
    VITree tree;
    std::vector<std::string> keys;
    for (int i = 0; Levels(tree) == 1; ++i) {
        keys.push_back(Name(i, 20));
        ASSERT_TRUE(tree.Insert(VI(keys.back())));
    }
    const int pagesBefore = tree.Statistics().pages;
    EXPECT_EQ(pagesBefore, 3);
    // The first removal brings the pair below 1,024 bytes.
    ASSERT_TRUE(tree.Remove(VI(keys[3])));
    ExpectSound(tree);
    EXPECT_EQ(Levels(tree), 1);
    EXPECT_EQ(tree.Statistics().pages, 1);
    EXPECT_EQ(Walk(tree).size(), keys.size() - 1);
}

// Find and Remove read the key of the record they are given; whatever its data fields hold
// (such as the data of an entry found before) does not hide a present key.
TEST(VarIndex, LookUpsReadTheKeyAlone) {
    const std::string key(100, 'k');
    const std::string data(150, 'd');
    for (const std::int16_t leftOver : {std::int16_t{0}, std::int16_t{200}, std::int16_t{-1}}) {
        SCOPED_TRACE(leftOver);
        SIndexV_t<SIndexVV_Data> vv;
        SIndexVV_Data rec;
        rec.key = reinterpret_cast<const std::uint8_t*>(key.data());
        rec.keyLength = static_cast<std::int16_t>(key.size());
        rec.data = reinterpret_cast<const std::uint8_t*>(data.data());
        rec.dataLength = static_cast<std::int16_t>(data.size());
        ASSERT_TRUE(vv.Insert(rec));
        rec.dataLength = leftOver;
        SIndexVV_Data found = rec;
        EXPECT_TRUE(vv.Find(found));
        EXPECT_EQ(found.dataLength, 150);
        EXPECT_TRUE(vv.Remove(rec));

        IVTree iv;
        ASSERT_TRUE(iv.Insert(IV(7, data)));
        SIndexIV_Data byKey = IV(7, data);
        byKey.dataLength = leftOver == 200 ? std::int16_t{300} : leftOver;
        SIndexIV_Data foundIV = byKey;
        EXPECT_TRUE(iv.Find(foundIV));
        EXPECT_EQ(foundIV.dataLength, 150);
        EXPECT_TRUE(iv.Remove(byKey));
    }
}

TEST(VarIndex, ValidateRejectsDescendingNeighbours) {
    VITree tree;
    const std::string a = "a", b = "b", c = "c";
    for (const std::string* k : {&a, &b, &c})
        ASSERT_TRUE(tree.Insert(VI(*k)));
    int comparisons = 0;
    EXPECT_TRUE(tree.Validate(comparisons));
    EXPECT_EQ(comparisons, 2);
    // Put "a" after "c" in the root leaf.
    auto* root = const_cast<SIndexVPage*>(tree.Root());
    RemoveSlot(root, 0);
    InsertSlot(root, 2, VI(a));
    EXPECT_FALSE(tree.Validate(comparisons));
    EXPECT_TRUE(tree.CheckStructure().has_value());
}

// Random insertions, look-ups and removals with keys of 1 to 255 bytes, against std::map; every
// invariant is checked after each change.
TEST(VarIndex, RandomOperationsMatchStdMap) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        VITree tree;
        std::map<std::string, std::uint32_t> model;
        std::vector<std::string> pool;
        int deepest = 0;
        auto randomKey = [&] {
            // Mostly short keys, with long ones often enough to stress the splits.
            const int length = rng() % 4 == 0 ? 1 + static_cast<int>(rng() % 255)
                                              : 1 + static_cast<int>(rng() % 12);
            std::string key(static_cast<std::size_t>(length), ' ');
            for (char& ch : key)
                ch = static_cast<char>("abcz\x80\xE9"[rng() % 6]);
            return key;
        };
        for (int step = 0; step < 1500; ++step) {
            const unsigned op = rng() % 10;
            std::string key =
                !pool.empty() && rng() % 3 == 0 ? pool[rng() % pool.size()] : randomKey();
            if (op < 6) {
                const std::uint32_t value = rng();
                const bool inserted = tree.Insert(VI(key, value));
                const bool expected = model.emplace(key, value).second;
                ASSERT_EQ(inserted, expected);
                if (inserted)
                    pool.push_back(key);
            } else if (op < 8) {
                ASSERT_EQ(tree.Remove(VI(key)), model.erase(key) == 1);
            } else {
                SIndexVI_Data rec = VI(key);
                const auto it = model.find(key);
                ASSERT_EQ(tree.Find(rec), it != model.end());
                if (it != model.end()) {
                    EXPECT_EQ(KeyOf(rec), key);
                    EXPECT_EQ(rec.value, it->second);
                }
                continue;
            }
            const auto fault = tree.CheckStructure();
            ASSERT_FALSE(fault.has_value()) << *fault << " at step " << step;
            deepest = std::max(deepest, Levels(tree));
        }
        EXPECT_GE(deepest, 3); // the run reached internal splits and merges
        const auto walk = Walk(tree);
        ASSERT_EQ(walk.size(), model.size());
        EXPECT_EQ(walk,
                  (std::vector<std::pair<std::string, std::uint32_t>>(model.begin(), model.end())));
        // Drain: the tree must shrink back to an empty leaf root.
        for (const auto& [key, value] : model) {
            ASSERT_TRUE(tree.Remove(VI(key)));
            const auto fault = tree.CheckStructure();
            ASSERT_FALSE(fault.has_value()) << *fault;
        }
        EXPECT_EQ(Levels(tree), 1);
        EXPECT_EQ(tree.Root()->Count(), 0);
    }
}

TEST(VarIndex, CountPagesReportsLevelsAndTotals) {
    VITree tree;
    for (int i = 0; i < 200; ++i) {
        const std::string key = Name(i, 16);
        ASSERT_TRUE(tree.Insert(VI(key, static_cast<std::uint32_t>(i))));
    }
    const SVarStatistics s = tree.Statistics();
    EXPECT_EQ(s.keys - (s.pages - 1), 200); // the root holds one entry per leaf
    EXPECT_TRUE(s.valid);
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    tree.CountPages(out);
    EXPECT_FALSE(tree.PrintTree(out, /*verbose=*/true));
    tree.PrintData(out, /*verbose=*/true);
    std::fclose(out);
    const std::string report(text, size);
    std::free(text);
    EXPECT_NE(report.find("\nCount Pages\n~~~~~~~~~~~\n"), std::string::npos);
    EXPECT_NE(report.find("Level 1  ( tree )   Pages =     1"), std::string::npos);
    EXPECT_NE(report.find("Keys       = " + std::to_string(s.keys) + "\n"), std::string::npos);
    EXPECT_NE(report.find("Valid      = YES"), std::string::npos);
    EXPECT_NE(report.find("Unused     = " + std::to_string(s.unusedPercent) + "%\n"),
              std::string::npos);
    EXPECT_NE(report.find("Records Counted = 200\n"), std::string::npos);
}

// The unused share of a large tree: over 40,000 pages, every other leaf holding one of its three
// entries, so that 100 times the empty bytes passes the range of an int.
TEST(VarIndex, UnusedShareOfALargeTree) {
    IVTree tree;
    const std::string data(kVarEntryMaxBytes, 'd');
    std::uint32_t key = 0;
    for (; key < 132000; ++key)
        ASSERT_TRUE(tree.Insert(IV(key, data)));
    // Ascending insertions fill every leaf with three entries; take two out of every other one.
    std::vector<std::uint32_t> drop;
    SIndexIV_Data rec;
    const SIndexVPage* leaf = nullptr;
    ASSERT_TRUE(tree.First(rec, leaf));
    for (int i = 0; leaf != nullptr; leaf = leaf->right, ++i) {
        ASSERT_TRUE(leaf->Count() == 3 || leaf->right == nullptr);
        for (int slot = 1; i % 2 == 0 && slot < leaf->Count(); ++slot) {
            DecodeSlot(leaf, slot, rec);
            drop.push_back(rec.key);
        }
    }
    for (const std::uint32_t k : drop)
        ASSERT_TRUE(tree.Remove(IV(k)));
    const SVarStatistics s = tree.Statistics();
    EXPECT_GT(s.pages, 40000);
    ASSERT_GT(std::int64_t{s.emptySpace} * 100, std::int64_t{INT32_MAX});
    EXPECT_EQ(s.unusedPercent, std::int64_t{s.emptySpace} * 100 / (std::int64_t{s.pages} * 1039));
    EXPECT_GT(s.unusedPercent, 40);
}

// Without the verbose flag the data tree report still gives every level's heading and count;
// only the keys are left out.
TEST(VarIndex, QuietDataReportKeepsHeadingsAndCounts) {
    VITree tree;
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(tree.Insert(VI(Name(i, 16))));
    ASSERT_EQ(Levels(tree), 2);
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    tree.PrintData(out, /*verbose=*/false);
    std::fclose(out);
    const std::string report(text, size);
    std::free(text);
    std::string expected = "\n";
    const int counts[] = {tree.Root()->Count(), 200};
    for (int level = 0; level < 2; ++level)
        expected += "\nData Tree  Level " + std::to_string(level) + "\n" + std::string(24, '~') +
                    "\n" + std::string(12, ' ') +
                    "\nRecords Counted = " + std::to_string(counts[level]) + "\n";
    EXPECT_EQ(report, expected);
}

} // namespace
} // namespace varnoth
