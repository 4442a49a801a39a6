// game/header_values.h: HeaderValuePool, each distinct value of one header field kept once for the
// whole process and named by a small number, so that the many games of a collection that share a
// player, a site or a date share one copy of its text.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

namespace varnoth {

/// The distinct values of one field, each with a count of the holds on it. Holding a value gives
/// its number; numbers are dense (a number whose value went is handed out again) and, while held,
/// stand for exactly one text, so equal numbers mean equal texts. Any thread may hold, hold again
/// and let go at once. Taking or letting go of a hold on a value that others hold too takes no
/// lock (only a count changes); adding a value and letting go of its last hold take the pool's
/// lock. Reading a held value's text takes no lock: a value's entry never moves and is written
/// before its number is handed out. A value that comes to have kKeepAt holds at once (a result,
/// a round, a rating shared by many games) is kept for good and counts no more holds, so that the
/// threads reading many games do not all write to its count.
class alignas(64) HeaderValuePool {
  public:
    /// The number of holds at once from which a value is kept for as long as the pool.
    static constexpr std::uint32_t kKeepAt = 256;

    HeaderValuePool() = default;
    /// Frees every entry, text and table; no value may still be held.
    ~HeaderValuePool();
    HeaderValuePool(const HeaderValuePool&) = delete;
    HeaderValuePool& operator=(const HeaderValuePool&) = delete;

    /// Takes a hold on value (non-empty; any bytes, any length), copying it in when the pool does
    /// not have it yet, and returns its number.
    std::uint32_t Hold(std::string_view value) { return Hold(value, HashOf(value)); }
    /// The same, with hash = HashOf(value) worked out already.
    std::uint32_t Hold(std::string_view value, std::uint32_t hash);

    /// The hash of value that the pool's table goes by.
    static std::uint32_t HashOf(std::string_view value);
    /// Asks the processor to fetch where a value of hash would be found, so that holding several
    /// values of several pools waits for their memory once rather than once for each in turn:
    /// call it for each value, then PrefetchEntry for each, then Hold each. Only a hint: it
    /// changes nothing and takes no lock.
    void PrefetchPlace(std::uint32_t hash) const;
    /// Asks the processor to fetch the entry of the first value of hash in the table.
    void PrefetchEntry(std::uint32_t hash) const;

    /// Takes one more hold on number, which the caller holds already.
    void HoldAgain(std::uint32_t number);
    /// Lets go of one of the caller's holds on number. The value goes with its last hold (unless
    /// it is kept for good), and its number may then be handed out for another value.
    void LetGo(std::uint32_t number);

    /// The text of number, which the caller holds: valid while the hold lasts. Takes no lock.
    std::string_view Text(std::uint32_t number) const;

    /// What the pool holds now.
    struct Usage {
        std::size_t values = 0;     ///< distinct values held
        std::size_t keptValues = 0; ///< of those, the values kept for good
        std::size_t textBytes = 0;  ///< the bytes of their texts
        std::size_t heapBytes = 0;  ///< the memory the pool holds: entries, table, long texts
    };
    Usage CurrentUsage() const;

  private:
    // Texts of up to this many bytes lie in the entry itself; longer ones in an exact block.
    static constexpr std::size_t kShort = 16;
    static constexpr std::uint32_t kLong = 0xFFFFFFFF;
    // The count of holds of a value kept for good.
    static constexpr std::uint32_t kKept = 0xFFFFFFFF;
    // Chunk k holds kFirstChunk << k entries, so 24 chunks cover every 32-bit number.
    static constexpr std::uint32_t kFirstChunkBits = 8;
    static constexpr int kChunks = 24;

    struct LongText {
        char* bytes;
        std::size_t length;
    };
    struct Entry {
        union {
            char shortText[kShort];
            LongText longText;
            std::uint32_t nextFree;
        } body;
        std::uint32_t holds; // changed and read through std::atomic_ref only
        // 1 to kShort: the text is body.shortText; kLong: body.longText; 0: a free entry.
        std::uint32_t shortLength;
    };
    // The open-addressed table: element 0 holds its mask (its size less one, a power of two less
    // one), then each place holds a value's hash in its upper half and its number + 1 in its lower
    // half, 0 for an empty place. Places change under the lock and are read with or without it.
    using Place = std::atomic<std::uint64_t>;

    Entry& At(std::uint32_t number) const;
    std::uint32_t NewNumber();
    void Grow();
    void Unlink(Place* table, std::uint32_t number, std::uint32_t hash);
    /// Takes a hold on value if the table shows it held already, without the lock; false when
    /// it does not (or the value is just going), for the caller to look again under the lock.
    bool TryHoldHeld(std::string_view value, std::uint32_t hash, std::uint32_t* number);
    /// Adds a hold to a count that is not 0 (a value kept for good stays so); false for 0.
    bool AddHold(std::uint32_t& holds);

    struct Mapped {
        Place* table;
        std::size_t bytes;
    };

    // What every thread reads without the lock lies on cache lines of its own, so that taking the
    // lock and changing what it guards does not make the other threads fetch these again.
    // Written under the lock before any number in the chunk is handed out.
    alignas(64) std::array<std::atomic<Entry*>, kChunks> chunks_{};
    // The table in use. A table lies in whole pages of its own; one that the table grew out of
    // stays mapped until the pool goes, since a reader without the lock may still be looking in
    // it, but its pages are given back (and read as empty places from then).
    std::atomic<Place*> table_{nullptr};

    alignas(64) mutable std::mutex lock_;
    std::vector<Mapped> tables_;
    std::uint32_t used_ = 0; // numbers handed out so far, free ones included
    std::uint32_t freeHead_ = kLong;
    std::atomic<std::size_t> kept_{0}; // values kept for good
    Usage usage_;
};

/// The pool of field's values (0 to 15) shared by every game header of the process. The pools are
/// made on first use and never destroyed, so headers that outlive other statics at exit still let
/// go of their values safely.
HeaderValuePool& SharedHeaderValues(int field);

/// The usage of all sixteen shared pools together.
HeaderValuePool::Usage SharedHeaderValueUsage();

} // namespace varnoth
