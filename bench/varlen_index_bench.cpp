// bench/varlen_index_bench.cpp: the variable-length index against its peers in the same run:
// look-ups in a flat image (u32 keys, variable data) against binary search in a sorted vector,
// and the tree of names (insert, find, walk) against std::map<std::string, uint32_t>, at 10^4
// and 10^5 entries. Prints the ratios at the end.
#include "index/varlen_image.h"
#include "index/varlen_index.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace varnoth {
namespace {

// The two entry counts each pair runs at. Main walks them in this order both to register the
// benchmarks and to fill the table, so they must stay in step with its "10^4" and "10^5" columns.
constexpr std::int64_t kSizes[] = {10000, 100000};

// Player-like names of 6 to 24 letters, distinct.
std::vector<std::string> MakeNames(std::size_t n) {
    // A fixed seed gives every benchmark, on both sides of a pair, the same names.
    std::mt19937 rng(4242);
    std::vector<std::string> names;
    names.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The letter count is 6 + rng() % 19, so 6 to 24. The decimal index added below makes
        // every name distinct whatever the letters are, and its digits come on top: i = 12345
        // gives up to 29 characters.
        std::string name(6 + rng() % 19, ' ');
        for (char& c : name)
            c = static_cast<char>('a' + rng() % 26);
        // Shifts the first letter from 'a'..'z' to 'A'..'Z'.
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        names.push_back(name + std::to_string(i));
    }
    return names;
}

// Takes its own copy and shuffles it with a fixed seed. Tree and map probes then meet the names in
// the same order, which differs from the insertion order.
std::vector<std::string> Shuffled(std::vector<std::string> names) {
    std::shuffle(names.begin(), names.end(), std::mt19937(99));
    return names;
}

// The record points at the name's bytes, with their length in keyLength, and does not own them.
// The string must outlive every use of the record. keyLength is an int16_t, and the names here
// stay under 30 bytes.
SIndexVI_Data Rec(const std::string& name, std::uint32_t value = 0) {
    SIndexVI_Data rec;
    rec.key = reinterpret_cast<const std::uint8_t*>(name.data());
    rec.keyLength = static_cast<std::int16_t>(name.size());
    rec.value = value;
    return rec;
}

// The tree is made and dropped inside each iteration, so the time covers building it from empty,
// as MapInsert's does for its map.
void TreeInsert(benchmark::State& state) {
    const auto names = MakeNames(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        SIndexV_t<SIndexVI_Data> tree;
        std::uint32_t i = 0;
        for (const std::string& name : names)
            tree.Insert(Rec(name, i++));
        benchmark::DoNotOptimize(tree.Root());
    }
    // Counting one item per entry makes the items-per-second of ours and peer comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void MapInsert(benchmark::State& state) {
    const auto names = MakeNames(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::map<std::string, std::uint32_t> map;
        std::uint32_t i = 0;
        for (const std::string& name : names)
            map.emplace(name, i++);
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The tree is built once, outside the timed loop, so only the finds are measured. Every probe is a
// stored name, so every find should hit.
void TreeFind(benchmark::State& state) {
    const auto names = MakeNames(static_cast<std::size_t>(state.range(0)));
    SIndexV_t<SIndexVI_Data> tree;
    std::uint32_t i = 0;
    for (const std::string& name : names)
        tree.Insert(Rec(name, i++));
    const auto probes = Shuffled(names);
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (const std::string& name : probes) {
            SIndexVI_Data rec = Rec(name);
            // The sum reads rec.value after a successful Find, so the found value is used, as the
            // map side uses it->second.
            if (tree.Find(rec))
                sum += rec.value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void MapFind(benchmark::State& state) {
    const auto names = MakeNames(static_cast<std::size_t>(state.range(0)));
    std::map<std::string, std::uint32_t> map;
    std::uint32_t i = 0;
    for (const std::string& name : names)
        map.emplace(name, i++);
    const auto probes = Shuffled(names);
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (const std::string& name : probes) {
            const auto it = map.find(name);
            if (it != map.end())
                sum += it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// First sets the walk's page, and Next goes on with page and slot as its cursor until it returns
// false. Each record's key length is added, as MapWalk adds name.size(), so both sides read key
// and value.
void TreeWalk(benchmark::State& state) {
    const auto names = MakeNames(static_cast<std::size_t>(state.range(0)));
    SIndexV_t<SIndexVI_Data> tree;
    std::uint32_t i = 0;
    for (const std::string& name : names)
        tree.Insert(Rec(name, i++));
    for (auto _ : state) {
        std::uint32_t sum = 0;
        SIndexVI_Data rec;
        const SIndexVPage* page = nullptr;
        int slot = 0;
        for (bool ok = tree.First(rec, page); ok; ok = tree.Next(page, slot, rec))
            sum += rec.value + static_cast<std::uint32_t>(rec.keyLength);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void MapWalk(benchmark::State& state) {
    const auto names = MakeNames(static_cast<std::size_t>(state.range(0)));
    std::map<std::string, std::uint32_t> map;
    std::uint32_t i = 0;
    for (const std::string& name : names)
        map.emplace(name, i++);
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (const auto& [name, value] : map)
            sum += value + static_cast<std::uint32_t>(name.size());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Position-like records: random u32 keys, 7 to 40 data bytes each.
struct Positions {
    // Parallel to data: keys[i] goes with data[i].
    std::vector<std::uint32_t> keys;
    std::vector<std::string> data;
};

Positions MakePositions(std::size_t n) {
    std::mt19937 rng(777);
    Positions p;
    for (std::size_t i = 0; i < n; ++i) {
        // Clearing bit 0 makes every stored key even, so any odd probe is a sure miss.
        p.keys.push_back(static_cast<std::uint32_t>(rng()) & ~1u); // even: odd keys miss
        // Each record is 7 + rng() % 34 (7 to 40) copies of one random byte.
        p.data.emplace_back(7 + rng() % 34, static_cast<char>(rng()));
    }
    return p;
}

// Half the probes hit, half miss, shuffled.
std::vector<std::uint32_t> Probes(const Positions& p) {
    // The n stored keys (hits) plus each key with bit 0 set (misses), so 2n probes: 20,000 at n =
    // 10,000.
    std::vector<std::uint32_t> probes = p.keys;
    for (std::uint32_t k : p.keys)
        probes.push_back(k | 1u);
    std::shuffle(probes.begin(), probes.end(), std::mt19937(5));
    return probes;
}

// Records are put into a tree and its Image() bytes are taken. The timed finds go through a reader
// over those bytes, and the image stays in scope for the whole benchmark.
void ImageFind(benchmark::State& state) {
    const Positions p = MakePositions(static_cast<std::size_t>(state.range(0)));
    SIndexV_t<SIndexIV_Data> tree;
    for (std::size_t i = 0; i < p.keys.size(); ++i) {
        SIndexIV_Data rec;
        rec.key = p.keys[i];
        rec.data = reinterpret_cast<const std::uint8_t*>(p.data[i].data());
        rec.dataLength = static_cast<std::int16_t>(p.data[i].size());
        tree.Insert(rec);
    }
    const std::vector<std::uint8_t> image = tree.Image();
    const SIndexVP_t<SIndexIV_Data> reader(image.data(), image.size());
    const auto probes = Probes(p);
    for (auto _ : state) {
        std::size_t sum = 0;
        for (std::uint32_t k : probes) {
            SIndexIV_Data rec;
            rec.key = k;
            if (reader.Find(rec))
                sum += static_cast<std::size_t>(rec.dataLength) + rec.data[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    // Items are counted per probe (2n), not per entry, on both sides of this pair.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(probes.size()));
}

// The peer: (key, offset, length) sorted by key over one blob of data, binary search.
void VectorFind(benchmark::State& state) {
    // Each entry records its data's offset and length in one blob. Sorting afterwards moves only
    // the entries, so their offsets stay valid.
    const Positions p = MakePositions(static_cast<std::size_t>(state.range(0)));
    struct Entry {
        std::uint32_t key;
        std::uint32_t offset;
        std::uint16_t length;
    };
    std::vector<Entry> entries;
    std::string blob;
    for (std::size_t i = 0; i < p.keys.size(); ++i) {
        entries.push_back({p.keys[i], static_cast<std::uint32_t>(blob.size()),
                           static_cast<std::uint16_t>(p.data[i].size())});
        blob += p.data[i];
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    const auto probes = Probes(p);
    for (auto _ : state) {
        std::size_t sum = 0;
        for (std::uint32_t k : probes) {
            const auto it =
                std::lower_bound(entries.begin(), entries.end(), k,
                                 [](const Entry& e, std::uint32_t v) { return e.key < v; });
            // lower_bound gives the first key not below k. Only an equal key is a hit; an odd
            // probe lands on a neighbour or on end().
            if (it != entries.end() && it->key == k)
                sum += it->length + static_cast<std::uint8_t>(blob[it->offset]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(probes.size()));
}

// name forms both the registered names ("name/ours", "name/peer") and the table row. demand is
// only printed.
struct Pair {
    const char* name;
    void (*ours)(benchmark::State&);
    void (*peer)(benchmark::State&);
    const char* demand;
};

const Pair kPairs[] = {
    {"image find", ImageFind, VectorFind, "<= 3 (image / sorted vector)"},
    {"tree insert", TreeInsert, MapInsert, "<= 2 (tree / std::map)"},
    {"tree find", TreeFind, MapFind, "<= 2 (tree / std::map)"},
    {"tree walk", TreeWalk, MapWalk, "<= 2 (tree / std::map)"},
};

// Prints as the console reporter does, then keeps each benchmark's median-of-repetitions real time
// under "function/args", for example "tree find/ours/10000".
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    using namespace varnoth;
    // Initialize runs before registration, so command-line flags such as a filter apply to the
    // benchmarks registered below.
    benchmark::Initialize(&argc, argv);
    for (const Pair& pair : kPairs)
        for (std::int64_t n : kSizes)
            for (const auto& [side, fn] : {std::pair{"ours", pair.ours}, {"peer", pair.peer}})
                benchmark::RegisterBenchmark((std::string(pair.name) + "/" + side).c_str(), fn)
                    ->Arg(n)
                    ->Unit(benchmark::kMillisecond)
                    ->Repetitions(5)
                    ->ReportAggregatesOnly(true);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatios, ours / peer (median real time; below 1 ours is faster)\n");
    std::printf("%-12s %10s %10s   %s\n", "operation", "10^4", "10^5", "demand");
    for (const Pair& pair : kPairs) {
        std::printf("%-12s", pair.name);
        for (std::int64_t n : kSizes) {
            const std::string a = std::string(pair.name) + "/ours/" + std::to_string(n);
            const std::string b = std::string(pair.name) + "/peer/" + std::to_string(n);
            // A side that did not run, for example one left out by a filter, has no time, and its
            // cell prints "-". The count checks keep operator[] from adding empty entries.
            if (reporter.times.count(a) != 0 && reporter.times.count(b) != 0)
                std::printf(" %10.3f", reporter.times[a] / reporter.times[b]);
            else
                std::printf(" %10s", "-");
        }
        std::printf("   %s\n", pair.demand);
    }
    // The demand column is only printed: the exit status is 0 whatever the ratios are.
    return 0;
}
