// bench/index_bench.cpp: the fixed-key index (pointer-payload kind) against
// std::multimap<uint32_t, uintptr_t> in the same run, at 10^4, 10^5 and 10^6 entries: insertion,
// search, in-order walk, walks over runs of equal keys, deletion and memory. Prints the ratios
// (index / multimap) at the end, with heap allocations counted during searches and deletions.
#include "index/fixed_key_index.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace {

// Every allocation of the program goes through these counters (one thread: plain counters).
std::size_t gAllocations = 0;
// Only grows: frees are not subtracted, so a difference of two readings gives the bytes requested
// in between, not the bytes live.
std::size_t gAllocatedBytes = 0;

} // namespace

// Replaces the global allocator: each call bumps both counters before asking malloc, and a request
// of zero bytes asks for one so that a null return always means failure and ends in
// std::bad_alloc.
void* operator new(std::size_t size) {
    ++gAllocations;
    gAllocatedBytes += size;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
// Memory comes from malloc in the replaced operator new, so both delete forms must hand it back
// with free.
void operator delete(void* p) noexcept {
    std::free(p);
}
// The size is not needed, since the counters track only what was requested.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace varnoth {
namespace {

using Index = SIndex_t<SIndexIPData>;
using Multimap = std::multimap<std::uint32_t, std::uintptr_t>;

enum class Pattern { Random, Ascending, Runs };

// N keys: random u32; ascending like node handles (base + 13 i); or N/100 distinct keys in runs.
std::vector<std::uint32_t> MakeKeys(std::size_t n, Pattern pattern) {
    // A fixed seed, so both containers and every run see the same keys.
    std::mt19937 rng(12345);
    std::vector<std::uint32_t> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        switch (pattern) {
        case Pattern::Random:
            // Clearing the low bit makes every stored key even, so the probe k | 1 in BM_Find is
            // always a miss.
            keys[i] = static_cast<std::uint32_t>(rng()) & ~1u; // even: odd keys are misses
            break;
        case Pattern::Ascending:
            // i = 0 gives 0x10000, i = 1 gives 0x1000D; strictly rising, and 13 * 10^6 still fits
            // in 32 bits.
            keys[i] = 0x10000u + 13u * static_cast<std::uint32_t>(i);
            break;
        case Pattern::Runs:
            // Picks among n / 100 even values: at n = 10^4 that is 100 keys, each about 100 times.
            keys[i] = static_cast<std::uint32_t>(rng() % (n / 100)) * 2;
            break;
        }
    }
    return keys;
}

// Takes the vector by value and returns the shuffled copy; seed 99 keeps the order the same each
// run.
std::vector<std::uint32_t> Shuffled(std::vector<std::uint32_t> keys) {
    std::shuffle(keys.begin(), keys.end(), std::mt19937(99));
    return keys;
}

// The payload of the i-th key: stands for the address of a record.
std::uintptr_t PayloadOf(std::size_t i) {
    // i = 0 gives 0x100000, i = 1 gives 0x100010: never 0, which the searches use for a miss, and
    // distinct for each i, which lets DeleteExact tell equal keys apart.
    return 0x100000u + 16u * i;
}

// The payload is cast to the entry type's own payload field, so the same Fill serves the u32
// payload kind measured in main.
template <class T> void Fill(SIndex_t<T>& index, const std::vector<std::uint32_t>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        index.Insert({keys[i], static_cast<decltype(T::payload)>(PayloadOf(i))});
}

// The multimap baseline also puts the newest of equal keys first, as the index does.
void Fill(Multimap& map, const std::vector<std::uint32_t>& keys) {
    // lower_bound is the first entry not below the key, and a hint places the new entry just
    // before it, ahead of older equal keys.
    for (std::size_t i = 0; i < keys.size(); ++i)
        map.emplace_hint(map.lower_bound(keys[i]), keys[i], PayloadOf(i));
}

template <class C> std::unique_ptr<C> Built(const std::vector<std::uint32_t>& keys) {
    auto c = std::make_unique<C>();
    Fill(*c, keys);
    return c;
}

// A fresh container each iteration; its destruction runs with the clock paused, so only insertion
// is timed.
template <class C> void BM_Insert(benchmark::State& state, Pattern pattern) {
    const auto keys = MakeKeys(static_cast<std::size_t>(state.range(0)), pattern);
    for (auto _ : state) {
        auto c = std::make_unique<C>();
        Fill(*c, keys);
        benchmark::DoNotOptimize(c.get());
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class C> struct Searcher;
template <> struct Searcher<Index> {
    static std::uintptr_t Find(Index& index, std::uint32_t key) {
        SIndexIPData* entry = nullptr;
        // kIndexFindAny accepts any entry with the key; a miss adds 0 to the sum.
        return index.Find({key, 0}, kIndexFindAny, entry) ? entry->payload : 0;
    }
};
template <> struct Searcher<Multimap> {
    static std::uintptr_t Find(Multimap& map, std::uint32_t key) {
        auto it = map.find(key);
        return it != map.end() ? it->second : 0;
    }
};

// Every key once in random order, and as many misses.
template <class C> void BM_Find(benchmark::State& state) {
    const auto keys = MakeKeys(static_cast<std::size_t>(state.range(0)), Pattern::Random);
    auto c = Built<C>(keys);
    // Every key once, then every key with its low bit set: 2n probes, half of them misses,
    // shuffled together.
    std::vector<std::uint32_t> probes = keys;
    for (std::uint32_t k : keys)
        probes.push_back(k | 1u);
    probes = Shuffled(probes);
    // Every allocation until the end of the loop is counted, whoever makes it, so a non-zero
    // figure is not necessarily the container's.
    const std::size_t allocations = gAllocations;
    for (auto _ : state) {
        std::uintptr_t sum = 0;
        for (std::uint32_t k : probes)
            sum += Searcher<C>::Find(*c, k);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocs"] = static_cast<double>(gAllocations - allocations);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(probes.size()));
}

template <class C> std::uintptr_t WalkAll(C& c);
template <> std::uintptr_t WalkAll(Index& index) {
    std::uintptr_t sum = 0;
    SIndexIPData* entry = nullptr;
    // First positions on the smallest key and Next steps in ascending order until it returns
    // false.
    for (bool ok = index.First(kIndexAscending, entry); ok; ok = index.Next(entry))
        sum += entry->payload;
    return sum;
}
template <> std::uintptr_t WalkAll(Multimap& map) {
    std::uintptr_t sum = 0;
    // A multimap iterates in ascending key order, the same order as the index walk.
    for (const auto& [key, payload] : map)
        sum += payload;
    return sum;
}

template <class C> void BM_Walk(benchmark::State& state) {
    const auto keys = MakeKeys(static_cast<std::size_t>(state.range(0)), Pattern::Random);
    auto c = Built<C>(keys);
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkAll(*c));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class C> std::uintptr_t WalkRun(C& c, std::uint32_t key);
template <> std::uintptr_t WalkRun(Index& index, std::uint32_t key) {
    std::uintptr_t sum = 0;
    SIndexIPData* entry = nullptr;
    // NextEqual keeps stepping while the key stays the same, so the loop ends at the run's last
    // entry.
    for (bool ok = index.Find({key, 0}, kIndexAscending, entry); ok; ok = index.NextEqual(entry))
        sum += entry->payload;
    return sum;
}
template <> std::uintptr_t WalkRun(Multimap& map, std::uint32_t key) {
    std::uintptr_t sum = 0;
    auto [from, to] = map.equal_range(key);
    for (auto it = from; it != to; ++it)
        sum += it->second;
    return sum;
}

// Runs of about 100 equal keys, each walked from its first entry.
template <class C> void BM_RunWalk(benchmark::State& state) {
    const auto keys = MakeKeys(static_cast<std::size_t>(state.range(0)), Pattern::Runs);
    auto c = Built<C>(keys);
    // The keys sorted and deduplicated give one entry per run, then shuffled so runs are visited
    // in no key order.
    std::vector<std::uint32_t> distinct = keys;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    distinct = Shuffled(distinct);
    for (auto _ : state) {
        std::uintptr_t sum = 0;
        for (std::uint32_t k : distinct)
            sum += WalkRun(*c, k);
        benchmark::DoNotOptimize(sum);
    }
    // Each run is walked once and the runs add up to all n entries, so n items are done an
    // iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class C> bool EraseExact(C& c, std::uint32_t key, std::uintptr_t payload);
template <> bool EraseExact(Index& index, std::uint32_t key, std::uintptr_t payload) {
    // Both key and payload must match; with equal keys only the entry carrying this payload goes.
    return index.DeleteExact({key, payload});
}
template <> bool EraseExact(Multimap& map, std::uint32_t key, std::uintptr_t payload) {
    // A linear scan of the equal range; with random keys most ranges hold one entry.
    auto [from, to] = map.equal_range(key);
    for (auto it = from; it != to; ++it) {
        if (it->second == payload) {
            map.erase(it);
            return true;
        }
    }
    return false;
}

// Every entry deleted by key and payload, in random order.
template <class C> void BM_DeleteExact(benchmark::State& state) {
    const auto keys = MakeKeys(static_cast<std::size_t>(state.range(0)), Pattern::Random);
    // A permutation of entry positions, so each deletion names the key and payload inserted
    // together.
    std::vector<std::size_t> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(5));
    std::size_t allocations = 0;
    for (auto _ : state) {
        // Building is paused, and the allocation reading is taken before the clock resumes, so
        // only deletions are counted.
        state.PauseTiming();
        auto c = Built<C>(keys);
        const std::size_t before = gAllocations;
        state.ResumeTiming();
        for (std::size_t i : order)
            benchmark::DoNotOptimize(EraseExact(*c, keys[i], PayloadOf(i)));
        state.PauseTiming();
        // Summed over all iterations, so the counter is a total, not a figure per iteration.
        allocations += gAllocations - before;
        c.reset();
        state.ResumeTiming();
    }
    state.counters["allocs"] = static_cast<double>(allocations);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class C> std::size_t EraseKey(C& c, std::uint32_t key);
template <> std::size_t EraseKey(Index& index, std::uint32_t key) {
    std::int32_t n = 0;
    // DeleteAll reports through n how many entries it removed.
    index.DeleteAll({key, 0}, n);
    return static_cast<std::size_t>(n);
}
template <> std::size_t EraseKey(Multimap& map, std::uint32_t key) {
    // erase by key removes the whole run and returns its length.
    return map.erase(key);
}

// Runs of about 100 equal keys, each deleted whole.
template <class C> void BM_DeleteAll(benchmark::State& state) {
    const auto keys = MakeKeys(static_cast<std::size_t>(state.range(0)), Pattern::Runs);
    std::vector<std::uint32_t> distinct = keys;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    distinct = Shuffled(distinct);
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto c = Built<C>(keys);
        const std::size_t before = gAllocations;
        state.ResumeTiming();
        for (std::uint32_t k : distinct)
            benchmark::DoNotOptimize(EraseKey(*c, k));
        state.PauseTiming();
        allocations += gAllocations - before;
        c.reset();
        state.ResumeTiming();
    }
    state.counters["allocs"] = static_cast<double>(allocations);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Bytes requested from the heap while the container is filled with random keys (neither frees
// anything while inserting).
template <class C> double BytesPerEntry(std::size_t n) {
    const auto keys = MakeKeys(n, Pattern::Random);
    const std::size_t before = gAllocatedBytes;
    // The container stays alive until the return, so nothing it frees can affect the reading.
    auto c = Built<C>(keys);
    return static_cast<double>(gAllocatedBytes - before) / static_cast<double>(n);
}

// Keeps the median real time of each benchmark for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Prints as usual, then keeps only the median aggregates; the name is built as
    // function_name/args, e.g. search/index plus /10000, matching BenchName.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
                continue;
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            times[name] = run.GetAdjustedRealTime();
            if (run.counters.count("allocs") != 0)
                allocs[name] = run.counters.at("allocs").value;
        }
    }
    std::map<std::string, double> times;
    std::map<std::string, double> allocs;
};

// One table row: a benchmark for each side and a target ratio printed as text, not checked.
struct Operation {
    const char* name;
    void (*index)(benchmark::State&);
    void (*multimap)(benchmark::State&);
    const char* demand;
};

// BM_Insert needs a Pattern, so these wrappers give it the plain State-only signature a table
// entry holds.
void InsertRandomIndex(benchmark::State& s) {
    BM_Insert<Index>(s, Pattern::Random);
}
void InsertRandomMap(benchmark::State& s) {
    BM_Insert<Multimap>(s, Pattern::Random);
}
void InsertAscendingIndex(benchmark::State& s) {
    BM_Insert<Index>(s, Pattern::Ascending);
}
void InsertAscendingMap(benchmark::State& s) {
    BM_Insert<Multimap>(s, Pattern::Ascending);
}

const Operation kOperations[] = {
    {"search", BM_Find<Index>, BM_Find<Multimap>, "<= 1.0; <= 0.5 at 10^6"},
    {"walk", BM_Walk<Index>, BM_Walk<Multimap>, "<= 0.5"},
    {"run-walk", BM_RunWalk<Index>, BM_RunWalk<Multimap>, "-"},
    {"insert-random", InsertRandomIndex, InsertRandomMap, "<= 1.0 at >= 10^5"},
    {"insert-ascending", InsertAscendingIndex, InsertAscendingMap, "<= 1.0 at >= 10^5"},
    {"delete-exact", BM_DeleteExact<Index>, BM_DeleteExact<Multimap>, "<= 1.0 at >= 10^5"},
    {"delete-all", BM_DeleteAll<Index>, BM_DeleteAll<Multimap>, "<= 1.0 at >= 10^5"},
};
// Each operation is registered at each size, and the table prints one column per size.
constexpr std::int64_t kSizes[] = {10000, 100000, 1000000};

// Builds the same name the reporter stores, so the ratio lookups find their runs.
std::string BenchName(const char* operation, const char* side, std::int64_t n) {
    std::string name = operation;
    name += '/';
    name += side;
    name += '/';
    name += std::to_string(n);
    return name;
}

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    using namespace varnoth;
    // Handles the benchmark flags; a benchmark left out by a filter never reaches the reporter and
    // its cell prints as "-".
    benchmark::Initialize(&argc, argv);
    for (const Operation& op : kOperations) {
        for (std::int64_t n : kSizes) {
            for (const auto& [side, fn] :
                 {std::pair{"index", op.index}, {"multimap", op.multimap}}) {
                const std::string name = std::string(op.name) + "/" + side;
                // Three repetitions with aggregates only give the median the reporter keeps; 10^6
                // entries get a longer minimum time.
                benchmark::RegisterBenchmark(name.c_str(), fn)
                    ->Arg(n)
                    ->Unit(benchmark::kMillisecond)
                    ->Repetitions(3)
                    ->ReportAggregatesOnly(true)
                    ->MinTime(n >= 1000000 ? 0.5 : 0.2);
            }
        }
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatios, index / std::multimap<uint32_t, uintptr_t> (median real time; "
                "below 1 the index is faster)\n");
    std::printf("%-18s %10s %10s %10s   %s\n", "operation", "10^4", "10^5", "10^6", "demand");
    for (const Operation& op : kOperations) {
        std::printf("%-18s", op.name);
        for (std::int64_t n : kSizes) {
            const std::string a = BenchName(op.name, "index", n);
            const std::string b = BenchName(op.name, "multimap", n);
            // Both sides must have run; operator[] here only reads entries the count check proved
            // present.
            if (reporter.times.count(a) != 0 && reporter.times.count(b) != 0)
                std::printf(" %10.3f", reporter.times[a] / reporter.times[b]);
            else
                std::printf(" %10s", "-");
        }
        std::printf("   %s\n", op.demand);
    }
    // Memory is measured after all timing, building fresh containers outside any benchmark.
    std::printf("%-18s", "memory");
    for (std::int64_t n : kSizes) {
        const double index = BytesPerEntry<Index>(static_cast<std::size_t>(n));
        const double map = BytesPerEntry<Multimap>(static_cast<std::size_t>(n));
        std::printf(" %10.3f", index / map);
    }
    std::printf("   <= 0.5 (bytes requested from the heap)\n");
    for (std::int64_t n : kSizes) {
        const auto size = static_cast<std::size_t>(n);
        // The u32 payload kind is shown beside the pointer kind to compare entry sizes.
        std::printf("bytes per entry at %7lld: index %.1f (u32 payload kind %.1f), multimap %.1f\n",
                    static_cast<long long>(n), BytesPerEntry<Index>(size),
                    BytesPerEntry<SIndex_t<SIndexIIData>>(size), BytesPerEntry<Multimap>(size));
    }
    std::printf("heap allocations by the index while searching and deleting:");
    double total = 0;
    // Adds the allocs counters of the index runs only, from searches and both deletions; each is a
    // median over three repetitions.
    for (const auto& [name, count] : reporter.allocs)
        if (name.find("/index/") != std::string::npos)
            total += count;
    std::printf(" %.0f\n", total);
    return 0;
}
