// game/header_values.cpp: HeaderValues, a sharded, counted store of distinct byte strings, with
// per-thread holds for the values a thread uses over and over.
#include "game/header_values.h"

#include <climits>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

namespace varnoth {

HeaderValues::~HeaderValues() {
    for (Shard& shard : shards_) {
        for (std::size_t index = 0; index < shard.indexes; ++index)
            ::operator delete(Slot(shard, index));
        for (Entry** chunk : shard.chunks)
            delete[] chunk;
    }
}

std::uint32_t HeaderValues::HashOf(std::string_view value) {
    const std::size_t hash = std::hash<std::string_view>()(value);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

HeaderValues::Entry*& HeaderValues::Slot(Shard& shard, std::size_t index) const {
    return shard.chunks[index / kChunk][index % kChunk];
}

void HeaderValues::AddHolds(Entry* entry, std::uint32_t count) {
    // The caller holds the entry (or its shard's mutex), so it cannot go meanwhile.
    std::uint32_t holders = entry->holders.load(std::memory_order_relaxed);
    do {
        if (holders > UINT32_MAX - count)
            throw std::bad_alloc();
    } while (
        !entry->holders.compare_exchange_weak(holders, holders + count, std::memory_order_relaxed));
}

HeaderValues::ThreadCache& HeaderValues::Cache() {
    thread_local ThreadCache cache;
    return cache;
}

HeaderValues::ThreadCache::~ThreadCache() {
    for (CachedHold& hold : slots)
        if (hold.entry != nullptr)
            const_cast<HeaderValues*>(hold.store)->ReleaseMany(hold.id, hold.holds);
}

HeaderValues::Id HeaderValues::Acquire(std::string_view value) {
    const std::uint32_t hash = HashOf(value);
    if (!threadCaches_) {
        Entry* found = nullptr;
        return AcquireLocked(value, hash, 1, &found);
    }
    CachedHold& hold = Cache().slots[(hash >> kShardBits) % kCacheSlots];
    if (hold.store == this && hold.entry->hash == hash &&
        std::string_view(hold.entry->bytes(), hold.entry->length) == value) {
        // The slot keeps one hold at least, so that its entry stays while it names it.
        if (hold.holds == 1) {
            AddHolds(hold.entry, kHoldBatch);
            hold.holds += kHoldBatch;
        }
        --hold.holds;
        return hold.id;
    }
    // One hold for the caller and a batch for the slot, which lets its old value go.
    Entry* found = nullptr;
    const Id id = AcquireLocked(value, hash, 1 + kHoldBatch, &found);
    const CachedHold old = std::exchange(hold, CachedHold{this, found, id, kHoldBatch});
    if (old.entry != nullptr)
        const_cast<HeaderValues*>(old.store)->ReleaseMany(old.id, old.holds);
    return id;
}

HeaderValues::Id HeaderValues::AcquireLocked(std::string_view value, std::uint32_t hash,
                                             std::uint32_t count, Entry** found) {
    const std::size_t shardNumber = hash & (kShards - 1);
    Shard& shard = shards_[shardNumber];
    const std::lock_guard<std::mutex> lock(shard.mutex);

    if (!shard.table.empty()) {
        const std::size_t mask = shard.table.size() - 1;
        for (std::size_t at = (hash >> kShardBits) & mask;; at = (at + 1) & mask) {
            const std::uint32_t filed = shard.table[at];
            if (filed == 0)
                break;
            Entry* entry = Slot(shard, filed - 1);
            if (entry->hash == hash && std::string_view(entry->bytes(), entry->length) == value) {
                AddHolds(entry, count);
                *found = entry;
                return (filed - 1) << kShardBits | static_cast<std::uint32_t>(shardNumber);
            }
        }
    }

    // A new entry. Everything that may fail comes before anything changes.
    if (value.size() > UINT32_MAX - sizeof(Entry))
        throw std::bad_alloc();
    if ((shard.count + 1) * 2 > shard.table.size())
        Grow(shard);
    const bool reuse = !shard.freeIndexes.empty();
    std::uint32_t index;
    if (reuse) {
        index = shard.freeIndexes.back();
    } else {
        if (shard.indexes == kChunk * kMaxChunks)
            throw std::bad_alloc();
        index = static_cast<std::uint32_t>(shard.indexes);
        if (shard.chunks[index / kChunk] == nullptr)
            shard.chunks[index / kChunk] = new Entry*[kChunk];
    }
    void* memory = ::operator new(sizeof(Entry) + value.size());
    auto* entry = new (memory) Entry{{count}, hash, static_cast<std::uint32_t>(value.size())};
    value.copy(entry->bytes(), value.size());
    if (reuse)
        shard.freeIndexes.pop_back();
    else
        ++shard.indexes;
    Slot(shard, index) = entry;

    const std::size_t mask = shard.table.size() - 1;
    std::size_t at = (hash >> kShardBits) & mask;
    while (shard.table[at] != 0)
        at = (at + 1) & mask;
    shard.table[at] = index + 1;
    ++shard.count;
    *found = entry;
    return index << kShardBits | static_cast<std::uint32_t>(shardNumber);
}

void HeaderValues::Grow(Shard& shard) {
    std::vector<std::uint32_t> table(shard.table.empty() ? 64 : shard.table.size() * 2, 0);
    const std::size_t mask = table.size() - 1;
    for (const std::uint32_t filed : shard.table) {
        if (filed == 0)
            continue;
        std::size_t at = (Slot(shard, filed - 1)->hash >> kShardBits) & mask;
        while (table[at] != 0)
            at = (at + 1) & mask;
        table[at] = filed;
    }
    shard.table.swap(table);
}

void HeaderValues::AddHolder(Id id) {
    Shard& shard = shards_[id & (kShards - 1)];
    AddHolds(shard.chunks[(id >> kShardBits) / kChunk][(id >> kShardBits) % kChunk], 1);
}

void HeaderValues::ReleaseMany(Id id, std::uint32_t count) noexcept {
    Shard& shard = shards_[id & (kShards - 1)];
    const std::uint32_t index = id >> kShardBits;
    Entry* entry = Slot(shard, index);
    // While other holders remain the count drops without the mutex; the last holds are let go
    // under it, so that no search finds the entry between its count reaching 0 and its removal.
    std::uint32_t holders = entry->holders.load(std::memory_order_relaxed);
    while (holders > count)
        if (entry->holders.compare_exchange_weak(holders, holders - count,
                                                 std::memory_order_acq_rel))
            return;
    const std::lock_guard<std::mutex> lock(shard.mutex);
    if (entry->holders.fetch_sub(count, std::memory_order_acq_rel) != count)
        return;
    Forget(shard, index, entry->hash);
    entry->~Entry();
    ::operator delete(entry);
    Slot(shard, index) = nullptr;
    if (shard.count == 0) {
        // The shard's last value went: its memory goes too.
        for (Entry**& chunk : shard.chunks) {
            delete[] chunk;
            chunk = nullptr;
        }
        shard.indexes = 0;
        std::vector<std::uint32_t>().swap(shard.freeIndexes);
        std::vector<std::uint32_t>().swap(shard.table);
        return;
    }
    // Should the list not grow, the index is only lost for reuse.
    try {
        shard.freeIndexes.push_back(index);
    } catch (...) {
    }
}

void HeaderValues::Forget(Shard& shard, std::uint32_t index, std::uint32_t hash) {
    // Linear probing with deletion by shifting back: the entries after the hole that may move
    // into it do, so that every search still finds its entry before an empty place.
    const std::size_t mask = shard.table.size() - 1;
    std::size_t hole = (hash >> kShardBits) & mask;
    while (shard.table[hole] != index + 1)
        hole = (hole + 1) & mask;
    for (std::size_t at = (hole + 1) & mask; shard.table[at] != 0; at = (at + 1) & mask) {
        const std::size_t home = (Slot(shard, shard.table[at] - 1)->hash >> kShardBits) & mask;
        // The entry at `at` may fill the hole unless its home lies cyclically in (hole, at].
        const bool homeAfterHole =
            hole <= at ? (home > hole && home <= at) : (home > hole || home <= at);
        if (!homeAfterHole) {
            shard.table[hole] = shard.table[at];
            hole = at;
        }
    }
    shard.table[hole] = 0;
    --shard.count;
}

std::string_view HeaderValues::Value(Id id) const {
    const Shard& shard = shards_[id & (kShards - 1)];
    const std::size_t index = id >> kShardBits;
    const Entry* entry = shard.chunks[index / kChunk][index % kChunk];
    return {entry->bytes(), entry->length};
}

std::size_t HeaderValues::size() const {
    std::size_t total = 0;
    for (const Shard& shard : shards_) {
        const std::lock_guard<std::mutex> lock(shard.mutex);
        total += shard.count;
    }
    return total;
}

HeaderValues& HeaderValues::Headers() {
    static HeaderValues* const store = new HeaderValues(/*threadCaches=*/true);
    return *store;
}

} // namespace varnoth
