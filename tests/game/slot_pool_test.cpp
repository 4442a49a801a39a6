// Tests of SlotPool, the slots the game records and line records live in: distinct slots from
// shared slabs, slabs given back with the last slot, and records made on some threads freed on
// another.
#include "game/game_record.h"
#include "game/slot_pool.h"
#include "tests/game/game_builder.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace varnoth {
namespace {

TEST(SlotPool, SlotsAreDistinctAndSlabsGoWithTheLastSlot) {
    SlotPool pool(8, 64); // seven slots to a slab
    std::vector<void*> slots;
    for (int i = 0; i < 10; ++i) {
        slots.push_back(pool.Take());
        std::memset(slots.back(), 0xA5, 8); // the whole slot is the caller's (ASan watches)
    }
    EXPECT_EQ(std::set<void*>(slots.begin(), slots.end()).size(), 10u);
    EXPECT_EQ(pool.used(), 10u);
    EXPECT_EQ(pool.slabs(), 2u);

    // A slot given back is taken again before any new slab.
    pool.Give(slots[3]);
    EXPECT_EQ(pool.Take(), slots[3]);
    EXPECT_EQ(pool.slabs(), 2u);

    pool.Give(nullptr);
    for (void* slot : slots)
        pool.Give(slot);
    EXPECT_EQ(pool.used(), 0u);
    EXPECT_EQ(pool.slabs(), 0u);
    void* again = pool.Take();
    EXPECT_NE(again, nullptr);
    pool.Give(again);
}

#if defined(__SANITIZE_ADDRESS__)
// Reads a line record after deleting it.
NodeRef ReadAfterDelete() {
    auto* record = new SBranchDetails{5, 9};
    delete record;
    volatile NodeRef first = record->first;
    return first;
}

// Slots not in use are poisoned, so that a line record read after it was deleted is still
// caught as the heap's own blocks would be.
TEST(SlotPoolDeathTest, ARecordReadAfterItWasDeletedIsCaught) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto keep = std::make_unique<SBranchDetails>(); // the pool keeps its slabs meanwhile
    EXPECT_DEATH(ReadAfterDelete(), "use-after-poison");
}
#endif

// Records are made on the threads that read games and deleted on the one that holds the
// collection; the pool is shared by all, but threads that work at once take their records from
// slabs of their own, so that no two of them write to one cache line.
TEST(SlotPool, RecordsMadeOnThreadsAreDeletedOnAnother) {
    SlotPool& pool = SlotPool::Lines();
    const std::size_t before = pool.used();
    constexpr int kThreads = 4, kRecords = 5000;
    std::vector<std::vector<SBranchDetails*>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kRecords; ++i) {
                made[t].push_back(
                    new SBranchDetails{static_cast<NodeRef>(t), static_cast<NodeRef>(i)});
                if (i % 3 == 0) { // some go on the thread that made them
                    delete made[t].back();
                    made[t].pop_back();
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::set<const SBranchDetails*> distinct;
    std::map<std::uintptr_t, int> slabThread; // the thread whose records a 32 KB slab holds
    for (int t = 0; t < kThreads; ++t) {
        for (const SBranchDetails* record : made[t]) {
            EXPECT_EQ(record->first, static_cast<NodeRef>(t));
            distinct.insert(record);
            const auto slab = reinterpret_cast<std::uintptr_t>(record) / 32768;
            const int owner = slabThread.emplace(slab, t).first->second;
            EXPECT_EQ(owner, t) << "records of threads " << owner << " and " << t
                                << " share a slab";
        }
    }
    EXPECT_EQ(pool.used(), before + distinct.size());
    for (int t = 0; t < kThreads; ++t)
        for (SBranchDetails* record : made[t])
            delete record;
    EXPECT_EQ(pool.used(), before);
}

// Game records take slots of the game pool, on any thread, each with a context of its own, and
// give them all back.
TEST(SlotPool, GameRecordsLiveInTheGamePool) {
    SlotPool& pool = SlotPool::Games();
    const std::size_t before = pool.used();
    constexpr int kThreads = 3, kGames = 400;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&pool, before] {
            testing::TestModel model;
            std::vector<std::unique_ptr<SGridFrame>> games;
            for (int i = 0; i < kGames; ++i)
                games.push_back(std::make_unique<SGridFrame>(model.app));
            std::set<const SGridFrame*> distinct;
            for (const auto& game : games) {
                EXPECT_EQ(&game->app, &model.app);
                distinct.insert(game.get());
            }
            EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kGames));
            EXPECT_GE(pool.used(), before + kGames);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(pool.used(), before);
}

} // namespace
} // namespace varnoth
