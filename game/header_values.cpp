// game/header_values.cpp: HeaderValuePool, an open-addressed table of value numbers over entries
// that lie in chunks which never move, with a count of holds on each entry (changed without the
// lock except when a value comes or goes) and a list of the numbers that are free again.
#include "game/header_values.h"

#include "game/game_header.h"

#include <bit>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace varnoth {

namespace {

constexpr std::size_t kFirstTableSize = 64;

std::uint64_t PlaceOf(std::uint32_t hash, std::uint32_t number) {
    return (std::uint64_t{hash} << 32) | (std::uint64_t{number} + 1);
}
std::uint32_t HashIn(std::uint64_t place) {
    return static_cast<std::uint32_t>(place >> 32);
}
std::uint32_t NumberIn(std::uint64_t place) {
    return static_cast<std::uint32_t>(place) - 1;
}

} // namespace

std::uint32_t HeaderValuePool::HashOf(std::string_view value) {
    const std::size_t full = std::hash<std::string_view>{}(value);
    return static_cast<std::uint32_t>(full ^ (full >> 32));
}

void HeaderValuePool::PrefetchPlace(std::uint32_t hash) const {
    const Place* table = table_.load(std::memory_order_acquire);
    if (table != nullptr)
        __builtin_prefetch(&table[1 + (hash & table[0].load(std::memory_order_relaxed))]);
}

void HeaderValuePool::PrefetchEntry(std::uint32_t hash) const {
    const Place* table = table_.load(std::memory_order_acquire);
    if (table == nullptr)
        return;
    const std::size_t mask = table[0].load(std::memory_order_relaxed);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const std::uint64_t place = table[1 + at].load(std::memory_order_acquire);
        if (place == 0)
            return;
        if (HashIn(place) == hash) {
            __builtin_prefetch(&At(NumberIn(place)), 1);
            return;
        }
    }
}

HeaderValuePool::~HeaderValuePool() {
    for (std::uint32_t number = 0; number < used_; ++number) {
        Entry& entry = At(number);
        if (entry.shortLength == kLong)
            delete[] entry.body.longText.bytes;
    }
    for (std::atomic<Entry*>& chunk : chunks_)
        ::operator delete(chunk.load(std::memory_order_relaxed));
    for (const Mapped& mapped : tables_)
        munmap(mapped.table, mapped.bytes);
}

HeaderValuePool::Entry& HeaderValuePool::At(std::uint32_t number) const {
    // Chunk k holds the numbers from (2^k - 1) << kFirstChunkBits on, 1 << (k + kFirstChunkBits)
    // of them: shifting the number up by the first chunk's size makes the chunk its top bit.
    const std::uint64_t shifted = std::uint64_t{number} + (std::uint64_t{1} << kFirstChunkBits);
    const int k = std::bit_width(shifted) - 1 - static_cast<int>(kFirstChunkBits);
    Entry* chunk = chunks_[static_cast<std::size_t>(k)].load(std::memory_order_acquire);
    return chunk[shifted - (std::uint64_t{1} << (k + static_cast<int>(kFirstChunkBits)))];
}

std::string_view HeaderValuePool::Text(std::uint32_t number) const {
    const Entry& entry = At(number);
    if (entry.shortLength == kLong)
        return {entry.body.longText.bytes, entry.body.longText.length};
    return {entry.body.shortText, entry.shortLength};
}

std::uint32_t HeaderValuePool::NewNumber() {
    if (freeHead_ != kLong) {
        const std::uint32_t number = freeHead_;
        freeHead_ = At(number).body.nextFree;
        return number;
    }
    const std::uint64_t shifted = std::uint64_t{used_} + (std::uint64_t{1} << kFirstChunkBits);
    const int k = std::bit_width(shifted) - 1 - static_cast<int>(kFirstChunkBits);
    if (k >= kChunks)
        throw std::bad_alloc();
    const std::uint64_t first = std::uint64_t{1} << (k + static_cast<int>(kFirstChunkBits));
    if (shifted == first) {
        // The first number of a chunk not made yet. Its entries are written one by one as their
        // numbers are handed out, so the chunk's pages are touched only as it fills.
        const std::size_t bytes = sizeof(Entry) * first;
        chunks_[static_cast<std::size_t>(k)].store(static_cast<Entry*>(::operator new(bytes)),
                                                   std::memory_order_release);
        usage_.heapBytes += bytes;
    }
    return used_++;
}

void HeaderValuePool::Grow() {
    Place* old = table_.load(std::memory_order_relaxed);
    const std::size_t oldSize = old == nullptr ? 0 : old[0].load(std::memory_order_relaxed) + 1;
    const std::size_t size = old == nullptr ? kFirstTableSize : oldSize * 2;
    tables_.reserve(tables_.size() + 1);
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t bytes = ((size + 1) * sizeof(Place) + page - 1) / page * page;
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    Place* grown = static_cast<Place*>(memory);
    std::uninitialized_value_construct_n(grown, size + 1); // every place empty
    const std::size_t mask = size - 1;
    grown[0].store(mask, std::memory_order_relaxed);
    for (std::size_t i = 1; i <= oldSize; ++i) {
        const std::uint64_t place = old[i].load(std::memory_order_relaxed);
        if (place == 0)
            continue;
        std::size_t at = HashIn(place) & mask;
        while (grown[1 + at].load(std::memory_order_relaxed) != 0)
            at = (at + 1) & mask;
        grown[1 + at].store(place, std::memory_order_relaxed);
    }
    tables_.push_back(Mapped{grown, bytes});
    usage_.heapBytes += bytes;
    table_.store(grown, std::memory_order_release);
    if (old != nullptr) {
        // A reader without the lock that still looks in the old table finds its places empty
        // once its pages are given back, and then looks again under the lock.
        const Mapped& retired = tables_[tables_.size() - 2];
        if (madvise(retired.table, retired.bytes, MADV_DONTNEED) == 0)
            usage_.heapBytes -= retired.bytes;
    }
}

bool HeaderValuePool::TryHoldHeld(std::string_view value, std::uint32_t hash,
                                  std::uint32_t* number) {
    const Place* table = table_.load(std::memory_order_acquire);
    if (table == nullptr)
        return false;
    const std::size_t mask = table[0].load(std::memory_order_relaxed);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const std::uint64_t place = table[1 + at].load(std::memory_order_acquire);
        if (place == 0)
            return false;
        if (HashIn(place) != hash)
            continue;
        // A hold is taken only on a value that still has one: a value whose last hold went is
        // going (under the lock), and the lock decides whether it is made anew. Once the hold is
        // taken the entry cannot change, so its text says whether it is this value or another
        // that took the number meanwhile.
        const std::uint32_t candidate = NumberIn(place);
        if (!AddHold(At(candidate).holds))
            return false;
        if (Text(candidate) == value) {
            *number = candidate;
            return true;
        }
        LetGo(candidate);
        return false;
    }
}

bool HeaderValuePool::AddHold(std::uint32_t& holds) {
    std::atomic_ref<std::uint32_t> count(holds);
    // Acquire: a hold taken without the lock reads the entry the count was set up after.
    std::uint32_t now = count.load(std::memory_order_acquire);
    for (;;) {
        if (now == 0)
            return false;
        if (now == kKept)
            return true;
        const std::uint32_t next = now + 1 >= kKeepAt ? kKept : now + 1;
        if (count.compare_exchange_weak(now, next, std::memory_order_acquire,
                                        std::memory_order_acquire)) {
            if (next == kKept)
                kept_.fetch_add(1, std::memory_order_relaxed);
            return true;
        }
    }
}

std::uint32_t HeaderValuePool::Hold(std::string_view value, std::uint32_t hash) {
    std::uint32_t number = 0;
    if (TryHoldHeld(value, hash, &number))
        return number;

    const std::lock_guard<std::mutex> guard(lock_);
    Place* table = table_.load(std::memory_order_relaxed);
    if (table == nullptr || (usage_.values + 1) * 4 > (table[0].load() + 1) * 3) {
        Grow();
        table = table_.load(std::memory_order_relaxed);
    }
    const std::size_t mask = table[0].load(std::memory_order_relaxed);
    std::size_t at = hash & mask;
    for (std::uint64_t place; (place = table[1 + at].load(std::memory_order_relaxed)) != 0;
         at = (at + 1) & mask) {
        // Under the lock every value in the table has a hold (the last one goes with the value),
        // so AddHold cannot fail.
        if (HashIn(place) == hash && Text(NumberIn(place)) == value &&
            AddHold(At(NumberIn(place)).holds))
            return NumberIn(place);
    }

    // A new value: its text is copied and its entry written whole before its number is in the
    // table or handed out, which is what lets Text read it without the lock.
    std::unique_ptr<char[]> longBytes;
    if (value.size() > kShort) {
        longBytes.reset(new char[value.size()]);
        std::memcpy(longBytes.get(), value.data(), value.size());
    }
    number = NewNumber();
    Entry& entry = At(number);
    if (longBytes) {
        entry.body.longText = LongText{longBytes.release(), value.size()};
        entry.shortLength = kLong;
        usage_.heapBytes += value.size();
    } else {
        std::memcpy(entry.body.shortText, value.data(), value.size());
        entry.shortLength = static_cast<std::uint32_t>(value.size());
    }
    std::atomic_ref<std::uint32_t>(entry.holds).store(1, std::memory_order_release);
    table[1 + at].store(PlaceOf(hash, number), std::memory_order_release);
    ++usage_.values;
    usage_.textBytes += value.size();
    return number;
}

void HeaderValuePool::HoldAgain(std::uint32_t number) {
    AddHold(At(number).holds);
}

void HeaderValuePool::Unlink(Place* table, std::uint32_t number, std::uint32_t hash) {
    const std::size_t mask = table[0].load(std::memory_order_relaxed);
    std::size_t hole = hash & mask;
    while (table[1 + hole].load(std::memory_order_relaxed) != PlaceOf(hash, number))
        hole = (hole + 1) & mask;
    // Moves back each later value of the run that may sit in the hole (one whose first place is
    // not between the hole and where it sits), so that every lookup still finds its value before
    // reaching an empty place. A lookup without the lock may miss a value while it moves, and
    // then looks again under the lock.
    for (std::size_t next = (hole + 1) & mask;; next = (next + 1) & mask) {
        const std::uint64_t place = table[1 + next].load(std::memory_order_relaxed);
        if (place == 0)
            break;
        const std::size_t home = HashIn(place) & mask;
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            table[1 + hole].store(place, std::memory_order_release);
            hole = next;
        }
    }
    table[1 + hole].store(0, std::memory_order_release);
}

void HeaderValuePool::LetGo(std::uint32_t number) {
    Entry& entry = At(number);
    std::atomic_ref<std::uint32_t> holds(entry.holds);
    // A hold that is not the last goes without the lock; a value kept for good counts none.
    std::uint32_t count = holds.load(std::memory_order_relaxed);
    for (;;) {
        if (count == kKept)
            return;
        if (count <= 1)
            break;
        if (holds.compare_exchange_weak(count, count - 1, std::memory_order_release,
                                        std::memory_order_relaxed))
            return;
    }
    // What may be the last hold goes under the lock: a hold taken meanwhile keeps the value, and
    // once the count is 0 no hold is taken without the lock, so the value cannot come back while
    // it goes.
    const std::lock_guard<std::mutex> guard(lock_);
    count = holds.load(std::memory_order_relaxed);
    for (;;) {
        if (count == kKept)
            return;
        if (holds.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel,
                                        std::memory_order_relaxed))
            break;
    }
    if (count != 1)
        return;
    const std::string_view text = Text(number);
    Unlink(table_.load(std::memory_order_relaxed), number, HashOf(text));
    --usage_.values;
    usage_.textBytes -= text.size();
    if (entry.shortLength == kLong) {
        usage_.heapBytes -= text.size();
        delete[] entry.body.longText.bytes;
    }
    entry.shortLength = 0;
    entry.body.nextFree = freeHead_;
    freeHead_ = number;
}

HeaderValuePool::Usage HeaderValuePool::CurrentUsage() const {
    const std::lock_guard<std::mutex> guard(lock_);
    Usage usage = usage_;
    usage.keptValues = kept_.load(std::memory_order_relaxed);
    return usage;
}

HeaderValuePool& SharedHeaderValues(int field) {
    // Never destroyed: a header destroyed by another static's destructor at exit still finds it.
    static HeaderValuePool* const pools = new HeaderValuePool[SSGFDetails::kCount];
    return pools[field];
}

HeaderValuePool::Usage SharedHeaderValueUsage() {
    HeaderValuePool::Usage total;
    for (int field = 0; field < SSGFDetails::kCount; ++field) {
        const HeaderValuePool::Usage usage = SharedHeaderValues(field).CurrentUsage();
        total.values += usage.values;
        total.keptValues += usage.keptValues;
        total.textBytes += usage.textBytes;
        total.heapBytes += usage.heapBytes;
    }
    return total;
}

} // namespace varnoth
