// Tests of the detail indexes' ownership: an owning index deletes a record when its entry goes
// and every record still filed when it is destroyed; a referring index never deletes one.
#include "game/detail_index.h"

#include <gtest/gtest.h>
#include <memory>
#include <unordered_set>
#include <vector>

namespace varnoth {
namespace {

// A record that counts its deletions.
struct Counted {
    explicit Counted(int& deleted) : deleted(deleted) {}
    ~Counted() { ++deleted; }
    int& deleted;
};

TEST(DetailIndex, OwnsItsRecordsFromInsertToErase) {
    int deleted = 0;
    {
        DetailIndex<Counted> index;
        Counted* a = index.Insert(7, std::make_unique<Counted>(deleted));
        Counted* b = index.Insert(7, std::make_unique<Counted>(deleted));
        index.Insert(9, std::make_unique<Counted>(deleted));
        index.Insert(9, std::make_unique<Counted>(deleted));
        index.Insert(11, std::make_unique<Counted>(deleted));
        EXPECT_EQ(index.FindFirst(7), b); // the newest first
        EXPECT_EQ(index.size(), 5u);

        EXPECT_TRUE(index.Erase(7, a));
        EXPECT_EQ(deleted, 1);
        EXPECT_FALSE(index.Erase(7, a)); // gone: nothing is deleted twice
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(index.FindAll(7), std::vector<Counted*>{b});

        EXPECT_EQ(index.EraseAll(9), 2);
        EXPECT_EQ(deleted, 3);
        EXPECT_EQ(index.EraseAll(9), 0);
        EXPECT_EQ(index.size(), 2u);
    }
    EXPECT_EQ(deleted, 5); // the records still filed go with the index
}

// EraseSome deletes the records of one key that the set names, and only those: the others keep
// their order (newest first) and other keys keep theirs.
TEST(DetailIndex, EraseSomeDeletesTheNamedRecordsAndKeepsTheOrderOfTheRest) {
    int deleted = 0;
    DetailIndex<Counted> index;
    std::vector<Counted*> filed; // oldest first
    for (int i = 0; i < 12; ++i)
        filed.push_back(index.Insert(7, std::make_unique<Counted>(deleted)));
    Counted* other = index.Insert(8, std::make_unique<Counted>(deleted));
    Counted* elsewhere = index.Insert(6, std::make_unique<Counted>(deleted));

    // Every third record, and one filed under another key, which stays.
    std::unordered_set<const Counted*> doomed{other};
    std::vector<Counted*> kept; // newest first
    for (int i = 11; i >= 0; --i) {
        if (i % 3 == 0)
            doomed.insert(filed[i]);
        else
            kept.push_back(filed[i]);
    }
    EXPECT_EQ(index.EraseSome(7, doomed), 4);
    EXPECT_EQ(deleted, 4);
    EXPECT_EQ(index.FindAll(7), kept);
    EXPECT_EQ(index.FindAll(8), std::vector<Counted*>{other});
    EXPECT_EQ(index.FindAll(6), std::vector<Counted*>{elsewhere});

    EXPECT_EQ(index.EraseSome(7, std::unordered_set<const Counted*>{}), 0);
    EXPECT_EQ(index.FindAll(7), kept);
    const std::unordered_set<const Counted*> all(kept.begin(), kept.end());
    EXPECT_EQ(index.EraseSome(7, all), 8);
    EXPECT_TRUE(index.FindAll(7).empty());
    EXPECT_EQ(deleted, 12);
    EXPECT_EQ(index.size(), 2u);
}

// FindOldest gives the earliest filed record of a key still there, whether the key's entries
// share a page with their neighbours' or run over many pages.
TEST(DetailIndex, FindOldestGivesTheEarliestRecordStillFiled) {
    for (const int count : {1, 2, 58, 59, 3000}) {
        SCOPED_TRACE(count);
        int deleted = 0;
        DetailIndex<Counted> index;
        std::vector<Counted*> filed; // under key 7, oldest first
        Counted* before = nullptr;
        Counted* after = nullptr;
        for (int i = 0; i < count; ++i) {
            filed.push_back(index.Insert(7, std::make_unique<Counted>(deleted)));
            Counted* six = index.Insert(6, std::make_unique<Counted>(deleted));
            Counted* eight = index.Insert(8, std::make_unique<Counted>(deleted));
            before = before ? before : six;
            after = after ? after : eight;
        }
        EXPECT_EQ(index.FindOldest(7), filed.front());
        EXPECT_EQ(index.FindOldest(6), before);
        EXPECT_EQ(index.FindOldest(8), after);
        EXPECT_EQ(index.FindOldest(5), nullptr);
        EXPECT_EQ(index.FindOldest(9), nullptr);
        EXPECT_TRUE(index.Erase(7, filed.front()));
        EXPECT_EQ(index.FindOldest(7), count > 1 ? filed[1] : nullptr);
    }
}

TEST(DetailIndex, AReferringIndexNeverDeletes) {
    int deleted = 0;
    DetailIndex<Counted> owner;
    {
        DetailRefIndex<Counted> refs;
        Counted* a = owner.Insert(1, std::make_unique<Counted>(deleted));
        Counted* b = owner.Insert(1, std::make_unique<Counted>(deleted));
        EXPECT_TRUE(refs.Insert(5, a));
        EXPECT_TRUE(refs.Insert(5, b));
        EXPECT_TRUE(refs.Erase(5, a));
        EXPECT_EQ(refs.FindAll(5), std::vector<Counted*>{b});
        EXPECT_EQ(refs.EraseAll(5), 1);
        refs.Insert(6, a);
    }
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(owner.EraseAll(1), 2);
    EXPECT_EQ(deleted, 2);
}

TEST(DetailIndex, ManyRecordsSpreadOverPagesAreAllReleased) {
    int deleted = 0;
    {
        DetailIndex<Counted> index;
        for (std::uint32_t key = 0; key < 5000; ++key)
            index.Insert(key % 611, std::make_unique<Counted>(deleted));
        EXPECT_EQ(index.EraseAll(5), 9);
    }
    EXPECT_EQ(deleted, 5000);
}

TEST(DetailIndex, MovingEntriesHandsEveryRecordOverInOrder) {
    int deleted = 0;
    DetailIndex<Counted> target;
    target.Insert(1000 + 3, std::make_unique<Counted>(deleted)); // older than those moved in
    Counted* older = target.FindFirst(1003);
    std::vector<std::vector<Counted*>> filed(40); // the records under each key, newest first
    {
        DetailIndex<Counted> source;
        for (std::uint32_t i = 0; i < 3000; ++i) {
            const std::uint32_t key = i * 7 % 40;
            Counted* record = source.Insert(key, std::make_unique<Counted>(deleted));
            filed[key].insert(filed[key].begin(), record);
        }
        int fixed = 0;
        EXPECT_TRUE(source.MoveEntriesTo(
            target, [](std::uint32_t key) { return 1000 + key; }, [&](Counted*) { ++fixed; }));
        EXPECT_EQ(fixed, 3000);
        EXPECT_EQ(source.size(), 0u);
        EXPECT_EQ(source.FindFirst(3), nullptr);
    }
    EXPECT_EQ(deleted, 0); // the records went with the entries
    EXPECT_EQ(target.size(), 3001u);
    for (std::uint32_t key = 0; key < 40; ++key) {
        std::vector<Counted*> expected = filed[key];
        if (key == 3)
            expected.push_back(older);
        EXPECT_EQ(target.FindAll(1000 + key), expected) << key;
    }
}

} // namespace
} // namespace varnoth
