// Tests of HeaderValues, the counted store of header values: one id per distinct value, values
// kept while held, found again after others have gone, and used by many threads at once.
#include "game/header_values.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace varnoth {
namespace {

std::string ValueNumber(int n) {
    return "Player " + std::to_string(n);
}

TEST(HeaderValues, EqualValuesShareOneIdThatLastsWhileHeld) {
    HeaderValues store;
    const std::string withNul("a\0b", 3);
    const HeaderValues::Id first = store.Acquire("Wijk aan Zee");
    EXPECT_EQ(store.Acquire(std::string("Wijk aan Zee")), first);
    EXPECT_NE(store.Acquire("wijk aan zee"), first) << "values differing in case";
    const HeaderValues::Id nul = store.Acquire(withNul);
    EXPECT_NE(store.Acquire(std::string("a")), nul) << "a value cut at its NUL byte";
    EXPECT_EQ(store.Value(nul), withNul);
    EXPECT_EQ(store.size(), 4u);

    // Acquired twice: the first release keeps it, with its bytes where they were.
    const char* bytes = store.Value(first).data();
    store.Release(first);
    EXPECT_EQ(store.Value(first), "Wijk aan Zee");
    EXPECT_EQ(store.Value(first).data(), bytes);
    store.Release(first);
    EXPECT_EQ(store.size(), 3u);

    // A value acquired through a view of a held value.
    EXPECT_EQ(store.Acquire(store.Value(nul)), nul);
    const std::string longValue(70000, 'x');
    EXPECT_EQ(store.Value(store.Acquire(longValue)), longValue);
}

// Many values in few shards fill their tables closely, so removals must keep every remaining
// value findable: each is acquired again (the same id) after a random half has gone.
TEST(HeaderValues, ValuesStayFindableAfterOthersAreReleased) {
    HeaderValues store;
    std::map<int, HeaderValues::Id> held;
    for (int n = 0; n < 5000; ++n)
        held[n] = store.Acquire(ValueNumber(n));
    std::mt19937 random(7);
    std::vector<int> order;
    for (int n = 0; n < 5000; ++n)
        order.push_back(n);
    std::shuffle(order.begin(), order.end(), random);
    for (std::size_t i = 0; i < order.size() / 2; ++i) {
        store.Release(held[order[i]]);
        held.erase(order[i]);
    }
    EXPECT_EQ(store.size(), held.size());
    for (const auto& [n, id] : held) {
        ASSERT_EQ(store.Value(id), ValueNumber(n));
        ASSERT_EQ(store.Acquire(ValueNumber(n)), id) << "value " << n << " was lost";
        store.Release(id);
    }
    // The released values come back (under ids that may be reused), and all can go.
    for (std::size_t i = 0; i < order.size() / 2; ++i)
        held[order[i]] = store.Acquire(ValueNumber(order[i]));
    EXPECT_EQ(store.size(), 5000u);
    for (const auto& [n, id] : held) {
        ASSERT_EQ(store.Value(id), ValueNumber(n));
        store.Release(id);
    }
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(store.Value(store.Acquire("after everything went")), "after everything went");
}

// Threads acquire and release overlapping values at once, as the threads that read games do
// while their headers are built; the program's store is the one they share.
TEST(HeaderValues, ThreadsShareValuesSafely) {
    HeaderValues& store = HeaderValues::Headers();
    const std::size_t before = store.size();
    constexpr int kThreads = 6, kValues = 300, kRounds = 20;
    std::vector<std::vector<HeaderValues::Id>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&store, &kept, t] {
            for (int round = 0; round < kRounds; ++round) {
                std::vector<HeaderValues::Id> ids;
                for (int n = 0; n < kValues; ++n)
                    ids.push_back(store.Acquire("threads " + std::to_string((n + t) % kValues)));
                for (int n = 0; n < kValues; ++n) {
                    if (store.Value(ids[n]) != "threads " + std::to_string((n + t) % kValues))
                        ADD_FAILURE() << "thread " << t << " read a wrong value";
                    if (round + 1 < kRounds || n % 2 == 1)
                        store.Release(ids[n]);
                    else
                        kept[t].push_back(ids[n]);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Every thread kept the values of its even places: all 300 values, each id alike for all.
    EXPECT_EQ(store.size(), before + kValues);
    for (int t = 0; t < kThreads; ++t)
        for (HeaderValues::Id id : kept[t])
            store.Release(id);
    EXPECT_EQ(store.size(), before);
}

} // namespace
} // namespace varnoth
