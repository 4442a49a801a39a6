// game/header_values.h: HeaderValues, the store of the header values of every game, each
// distinct value kept once with the count of headers that hold it: the games of a collection
// repeat their events, sites, dates, players and results many times over.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace varnoth {

/// A store of byte strings, each named by a 32-bit id while at least one holder has it. Any
/// thread may acquire and release values at once: finding or filing a value locks the mutex of
/// its shard (one of sixteen, chosen by the value's hash); counting holders is atomic, and Value
/// needs no lock, for its caller holds the id. A store made with threadCaches lets each thread
/// keep, for the values it acquired last, a few holds of its own to hand out without locking
/// (the values every game repeats, such as results and dates, would otherwise keep the threads
/// that read games waiting for one another); a thread's holds go when it ends.
class HeaderValues {
  public:
    using Id = std::uint32_t;

    /// A store; with threadCaches each thread keeps holds of its own (see above). Such a store
    /// must outlive every thread that used it (the store of game headers is never destroyed).
    explicit HeaderValues(bool threadCaches = false) : threadCaches_(threadCaches) {}
    ~HeaderValues();
    HeaderValues(const HeaderValues&) = delete;
    HeaderValues& operator=(const HeaderValues&) = delete;

    /// The id of value (which must not be empty), for one more holder: the id an equal value
    /// already has, else a new one holding a copy of value. value may be the value of an id
    /// the caller holds. Throws std::bad_alloc when the memory cannot be had.
    Id Acquire(std::string_view value);
    /// One more holder of id, which the caller holds.
    void AddHolder(Id id);
    /// One holder fewer of id; the value goes with its last holder. id must be held.
    void Release(Id id) noexcept { ReleaseMany(id, 1); }
    /// The value of id, which the caller holds; it stays as it is while the id is held.
    std::string_view Value(Id id) const;

    /// Distinct values held, over all shards (the calling thread's own holds included).
    std::size_t size() const;

    /// The store of game headers (SSGFDetails); never destroyed, so that headers destroyed
    /// while the program ends still have it.
    static HeaderValues& Headers();

  private:
    // One value: how many hold it, its hash, its length, then its bytes. Only holders is ever
    // changed: it goes to 0 (and the entry away) only under the shard's mutex.
    struct Entry {
        std::atomic<std::uint32_t> holders;
        std::uint32_t hash;
        std::uint32_t length;
        char* bytes() { return reinterpret_cast<char*>(this + 1); }
        const char* bytes() const { return reinterpret_cast<const char*>(this + 1); }
    };
    static constexpr unsigned kShardBits = 4;
    static constexpr std::size_t kShards = std::size_t{1} << kShardBits;
    // An id is (index << kShardBits | shard); the entries of a shard by index sit in chunks of
    // kChunk, which never move, so that Value can read them while other entries are added. A
    // shard holds at most kChunk * kMaxChunks values (4M).
    static constexpr std::size_t kChunk = 8192;
    static constexpr std::size_t kMaxChunks = 512;

    struct Shard {
        mutable std::mutex mutex;
        std::array<Entry**, kMaxChunks> chunks{}; // read without the mutex only for held ids
        std::size_t indexes = 0;                  // indexes handed out so far
        std::vector<std::uint32_t> freeIndexes;
        // Open addressing with linear probing: index + 1 of an entry, 0 for an empty place.
        std::vector<std::uint32_t> table;
        std::size_t count = 0; // entries in the table
    };

    // The holds a thread keeps of one value: at least one while the slot names an entry.
    struct CachedHold {
        const HeaderValues* store = nullptr;
        Entry* entry = nullptr;
        Id id = 0;
        std::uint32_t holds = 0;
    };
    static constexpr std::size_t kCacheSlots = 256;
    static constexpr std::uint32_t kHoldBatch = 64;
    struct ThreadCache {
        std::array<CachedHold, kCacheSlots> slots{};
        ~ThreadCache();
    };
    static ThreadCache& Cache();

    static std::uint32_t HashOf(std::string_view value);
    /// Finds or files value under its shard's mutex, for count more holders.
    Id AcquireLocked(std::string_view value, std::uint32_t hash, std::uint32_t count,
                     Entry** found);
    void ReleaseMany(Id id, std::uint32_t count) noexcept;
    static void AddHolds(Entry* entry, std::uint32_t count);
    Entry*& Slot(Shard& shard, std::size_t index) const;
    void Grow(Shard& shard);
    void Forget(Shard& shard, std::uint32_t index, std::uint32_t hash);

    const bool threadCaches_;
    std::array<Shard, kShards> shards_;
};

} // namespace varnoth
