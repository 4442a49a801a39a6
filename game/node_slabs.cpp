// game/node_slabs.cpp: NodeSlabs. A slab is mapped twice its size and cut down to the aligned
// part; its first bytes count the holds on it, and it is unmapped when the last hold is let go.
#include "game/node_slabs.h"

#include <atomic>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace varnoth {

namespace {

std::atomic<std::size_t> mappedBytes{0};

// The count of holds at the start of every slab, in the bytes before its first piece (which
// keep the pieces aligned to 16 bytes).
using Holds = std::atomic<std::uint32_t>;
constexpr std::size_t kHeaderBytes = 16;
static_assert(sizeof(Holds) <= kHeaderBytes && alignof(Holds) <= kHeaderBytes);

Holds& HoldsOf(std::uint8_t* slab) {
    return *std::launder(reinterpret_cast<Holds*>(slab));
}

// A new slab with one hold (its carver's), or null when none can be had.
std::uint8_t* MapSlab() {
    constexpr std::size_t size = NodeSlabs::kSlabBytes;
    void* mapping =
        ::mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapping);
    const std::uintptr_t aligned = (start + size - 1) & ~(size - 1);
    if (aligned > start)
        ::munmap(mapping, aligned - start);
    if (aligned + size < start + 2 * size)
        ::munmap(reinterpret_cast<void*>(aligned + size), start + 2 * size - (aligned + size));
    auto* slab = reinterpret_cast<std::uint8_t*>(aligned);
    ::madvise(slab, size, MADV_HUGEPAGE); // advice only
    mappedBytes += size;
    new (slab) Holds(1);
    return slab;
}

// Lets go of one hold on slab, unmapping it with the last. The count is released by every
// holder and acquired by the last, so that everything written into the slab happens before the
// unmapping.
void LetGoOfSlab(std::uint8_t* slab) {
    if (HoldsOf(slab).fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    ::munmap(slab, NodeSlabs::kSlabBytes);
    mappedBytes -= NodeSlabs::kSlabBytes;
}

} // namespace

NodeSlabs::Piece::~Piece() {
    if (memory_ != nullptr)
        LetGo(memory_);
}

NodeSlabs::Piece::Piece(Piece&& other) noexcept : memory_(std::exchange(other.memory_, nullptr)) {}

NodeSlabs::Piece& NodeSlabs::Piece::operator=(Piece&& other) noexcept {
    if (this != &other) {
        if (memory_ != nullptr)
            LetGo(memory_);
        memory_ = std::exchange(other.memory_, nullptr);
    }
    return *this;
}

std::uint8_t* NodeSlabs::Piece::Release() {
    return std::exchange(memory_, nullptr);
}

NodeSlabs::~NodeSlabs() {
    GiveBackTail();
    if (slab_ != nullptr)
        LetGoOfSlab(slab_);
}

NodeSlabs::Piece NodeSlabs::Take(std::size_t bytes) {
    const std::size_t rounded = (bytes + 15) & ~std::size_t{15};
    if (bytes == 0 || rounded > kSlabBytes - kHeaderBytes)
        return {};
    const std::lock_guard<std::mutex> lock(mutex_);
    if (rounded > left_) {
        std::uint8_t* const slab = MapSlab();
        if (slab == nullptr)
            return {};
        if (slab_ != nullptr)
            LetGoOfSlab(slab_);
        slab_ = slab;
        next_ = slab + kHeaderBytes;
        left_ = kSlabBytes - kHeaderBytes;
    }
    HoldsOf(slab_).fetch_add(1, std::memory_order_relaxed);
    Piece piece(next_);
    next_ += rounded;
    left_ -= rounded;
    return piece;
}

void NodeSlabs::LetGo(std::uint8_t* memory) {
    LetGoOfSlab(SlabOf(memory));
}

std::uint8_t* NodeSlabs::SlabOf(const std::uint8_t* memory) {
    // A slab is aligned to its size and no piece begins at its start, so every byte of a piece
    // lies in the slab that its address rounded down names.
    return reinterpret_cast<std::uint8_t*>(reinterpret_cast<std::uintptr_t>(memory) &
                                           ~(kSlabBytes - 1));
}

void NodeSlabs::GiveBackTail() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (slab_ == nullptr || left_ == 0)
        return;
    // From the first page boundary at or after the next piece: the page that holds the end of the
    // last piece carved keeps its bytes. A private anonymous page given back reads as zero when
    // touched again, as a piece carved there must. The tail loses its large-page advice first, or
    // the system could later gather the slab into one large page again, tail and all.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto next = reinterpret_cast<std::uintptr_t>(next_);
    const std::uintptr_t from = (next + page - 1) & ~(page - 1);
    const std::uintptr_t until = next + left_; // the slab's end, a page boundary
    if (from < until) {
        ::madvise(reinterpret_cast<void*>(from), until - from, MADV_NOHUGEPAGE);
        ::madvise(reinterpret_cast<void*>(from), until - from, MADV_DONTNEED);
    }
}

std::size_t NodeSlabs::MappedBytes() {
    return mappedBytes.load();
}

} // namespace varnoth
