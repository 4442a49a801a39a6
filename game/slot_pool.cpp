// game/slot_pool.cpp: SlotPool, slots of one size in slabs shared by threads, with an arena for
// each thread that works at once.
#include "game/slot_pool.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Slots not in use are poisoned, so that a record used after it was freed is still caught.
#define VARNOTH_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define VARNOTH_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define VARNOTH_POISON(address, size) ((void)(address), (void)(size))
#define VARNOTH_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace varnoth {

SlotPool::SlotPool(std::size_t slotSize, std::size_t slabBytes)
    : slotSize_(slotSize < sizeof(FreeSlot) ? sizeof(FreeSlot) : slotSize), slabBytes_(slabBytes) {}

SlotPool::~SlotPool() {
    for (Arena& arena : arenas_)
        ReleaseSlabs(arena);
}

SlotPool::Arena& SlotPool::ThreadArena() {
    static std::atomic<unsigned> nextArena{0};
    thread_local const unsigned arena = nextArena.fetch_add(1, std::memory_order_relaxed);
    return arenas_[arena % kArenas];
}

void* SlotPool::Take() {
    Arena& arena = ThreadArena();
    const std::lock_guard<std::mutex> lock(arena.mutex);
    if (arena.free == nullptr) {
        // A new slab: its first slot names the arena, every other slot goes on the free list.
        auto* slab = static_cast<std::byte*>(std::aligned_alloc(slabBytes_, slabBytes_));
        if (slab == nullptr)
            throw std::bad_alloc();
        try {
            arena.slabs.push_back(slab);
        } catch (...) {
            std::free(slab);
            throw;
        }
        *reinterpret_cast<Arena**>(slab) = &arena;
        for (std::size_t at = slabBytes_ / slotSize_ * slotSize_; (at -= slotSize_) != 0;) {
            auto* slot = reinterpret_cast<FreeSlot*>(slab + at);
            slot->next = arena.free;
            arena.free = slot;
        }
        VARNOTH_POISON(slab + slotSize_, slabBytes_ - slotSize_);
    }
    FreeSlot* slot = arena.free;
    VARNOTH_UNPOISON(slot, slotSize_);
    arena.free = slot->next;
    ++arena.used;
    return slot;
}

void SlotPool::Give(void* memory) noexcept {
    if (memory == nullptr)
        return;
    auto* slab = reinterpret_cast<std::byte*>(reinterpret_cast<std::uintptr_t>(memory) &
                                              ~static_cast<std::uintptr_t>(slabBytes_ - 1));
    Arena& arena = **reinterpret_cast<Arena**>(slab);
    const std::lock_guard<std::mutex> lock(arena.mutex);
    if (--arena.used == 0) {
        // The arena's last slot in use went: its slabs go with it.
        ReleaseSlabs(arena);
        return;
    }
    auto* slot = static_cast<FreeSlot*>(memory);
    slot->next = arena.free;
    arena.free = slot;
    VARNOTH_POISON(slot, slotSize_);
}

void SlotPool::ReleaseSlabs(Arena& arena) noexcept {
    for (std::byte* slab : arena.slabs) {
        VARNOTH_UNPOISON(slab, slabBytes_);
        std::free(slab);
    }
    std::vector<std::byte*>().swap(arena.slabs);
    arena.free = nullptr;
}

std::size_t SlotPool::used() const {
    std::size_t total = 0;
    for (const Arena& arena : arenas_) {
        const std::lock_guard<std::mutex> lock(arena.mutex);
        total += arena.used;
    }
    return total;
}

std::size_t SlotPool::slabs() const {
    std::size_t total = 0;
    for (const Arena& arena : arenas_) {
        const std::lock_guard<std::mutex> lock(arena.mutex);
        total += arena.slabs.size();
    }
    return total;
}

} // namespace varnoth
