// game/node_slabs.h: NodeSlabs, zero-filled memory for node blocks carved from large slabs, so
// that the thousands of blocks a read of many games fills cost a page fault for every large page
// (two megabytes) instead of one for every small one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace varnoth {

class NodeSlabs {
  public:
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

    /// The bytes of every slab mapped now, by all NodeSlabs together.
    static std::size_t MappedBytes();

  private:
    std::shared_ptr<void> slab_;
    std::uint8_t* next_ = nullptr;
    std::size_t left_ = 0;
};

} // namespace varnoth
