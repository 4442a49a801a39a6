// game/node_slabs.cpp: NodeSlabs. A slab is mapped twice its size and cut down to the aligned
// part, then unmapped when the last piece carved from it goes.
#include "game/node_slabs.h"

#include <atomic>
#include <sys/mman.h>
#include <unistd.h>

namespace varnoth {

namespace {

std::atomic<std::size_t> mappedBytes{0};

// A new slab, or null when none can be had.
std::shared_ptr<void> MapSlab() {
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
    void* slab = reinterpret_cast<void*>(aligned);
    ::madvise(slab, size, MADV_HUGEPAGE); // advice only
    mappedBytes += size;
    try {
        return std::shared_ptr<void>(slab, [](void* s) {
            ::munmap(s, NodeSlabs::kSlabBytes);
            mappedBytes -= NodeSlabs::kSlabBytes;
        });
    } catch (...) {
        ::munmap(slab, size);
        mappedBytes -= size;
        return nullptr;
    }
}

} // namespace

NodeSlabs::~NodeSlabs() {
    GiveBackTail();
}

NodeSlabs::Piece NodeSlabs::Take(std::size_t bytes) {
    const std::size_t rounded = (bytes + 15) & ~std::size_t{15};
    if (bytes == 0 || rounded > kSlabBytes)
        return {};
    const std::lock_guard<std::mutex> lock(mutex_);
    if (rounded > left_) {
        std::shared_ptr<void> slab = MapSlab();
        if (slab == nullptr)
            return {};
        slab_ = std::move(slab);
        next_ = static_cast<std::uint8_t*>(slab_.get());
        left_ = kSlabBytes;
    }
    Piece piece{next_, slab_};
    next_ += rounded;
    left_ -= rounded;
    return piece;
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
