// game/slot_pool.h: SlotPool, where the game records and line records of every collection live:
// slots of one small size carved from shared slabs, so that a record costs its own bytes and not
// a heap chunk of its own (a collection holds many games, and every game has at least one line).
#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

namespace varnoth {

/// A pool of fixed-size slots for records made on one thread and freed on any other. The pool
/// has several arenas, each with a mutex, slabs and free slots of its own; a thread takes its
/// slots from the arena it was given (threads are given arenas in turn), so that the records
/// of threads that work at once do not share cache lines (each thread keeps writing to its
/// records, and sharing would make the cores fight over them). A slot goes back to the arena of
/// its slab, found from the slab's first slot; an arena gives its slabs back when its last slot
/// in use is.
class SlotPool {
  public:
    /// Slots of slotSize bytes (a multiple of alignof(void*), at least a pointer's size) in
    /// slabs of slabBytes (a power of two, many slots long).
    SlotPool(std::size_t slotSize, std::size_t slabBytes);
    ~SlotPool();
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;

    /// A slot of slotSize bytes, uninitialised, from the calling thread's arena. Throws
    /// std::bad_alloc when no slab can be had.
    void* Take();
    /// Gives back a slot that Take returned, on any thread (null is ignored).
    void Give(void* slot) noexcept;

    /// Slots in use, and slabs held, over all arenas.
    std::size_t used() const;
    std::size_t slabs() const;

    /// The pools of the program's line records (SBranchDetails) and game records (SGridFrame);
    /// never destroyed, so that records freed while the program ends still have them.
    static SlotPool& Lines();
    static SlotPool& Games();

  private:
    struct FreeSlot {
        FreeSlot* next;
    };
    // Each on cache lines of its own, for the same reason as the slabs.
    struct alignas(64) Arena {
        mutable std::mutex mutex;
        std::vector<std::byte*> slabs; // each begins with a slot naming this arena
        FreeSlot* free = nullptr;
        std::size_t used = 0;
    };
    static constexpr std::size_t kArenas = 16;

    Arena& ThreadArena();
    void ReleaseSlabs(Arena& arena) noexcept;

    const std::size_t slotSize_;
    const std::size_t slabBytes_;
    std::array<Arena, kArenas> arenas_;
};

} // namespace varnoth
