// game/node_slabs.h: NodeSlabs, zero-filled memory for node blocks carved from large slabs, so
// that the thousands of blocks a read of many games fills cost a page fault for every large page
// (two megabytes) instead of one for every small one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

namespace varnoth {

/// Several threads may take memory from one NodeSlabs at once: the pools of the threads that read
/// games share one, so that only one slab at a time is partly carved.
class NodeSlabs {
  public:
    NodeSlabs() = default;
    /// Gives back the memory past what was carved of the current slab (see GiveBackTail).
    ~NodeSlabs();
    NodeSlabs(const NodeSlabs&) = delete;
    NodeSlabs& operator=(const NodeSlabs&) = delete;

    /// Memory carved from a slab: the slab lives as long as some owner of it does.
    struct Piece {
        std::uint8_t* memory = nullptr;
        std::shared_ptr<void> owner;
    };

    /// The size of a slab: one large page, in a mapping of its own aligned to it and advised
    /// for large pages (without them the slab works the same, page by page).
    static constexpr std::size_t kSlabBytes = std::size_t{2} << 20;

    /// bytes of zero-filled memory, aligned to 16 bytes, from the current slab or a new one;
    /// nothing when bytes is 0 or larger than a slab, or the memory cannot be had.
    Piece Take(std::size_t bytes);

    /// Gives back the memory of the whole pages of the current slab past the last piece carved
    /// from it, which a large page made resident at its first touch. Pieces carved from them
    /// later are zero-filled all the same. For when no more pieces are likely to be taken.
    void GiveBackTail();

    /// The bytes of every slab mapped now, by all NodeSlabs together.
    static std::size_t MappedBytes();

  private:
    std::mutex mutex_; // guards the members below
    std::shared_ptr<void> slab_;
    std::uint8_t* next_ = nullptr;
    std::size_t left_ = 0;
};

} // namespace varnoth
