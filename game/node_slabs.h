// game/node_slabs.h: NodeSlabs, zero-filled memory for node blocks carved from large slabs, so
// that the thousands of blocks a read of many games fills cost a page fault for every large page
// (two megabytes) instead of one for every small one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace varnoth {

/// Several threads may take memory from one NodeSlabs at once: the pools of the threads that read
/// games share one, so that only one slab at a time is partly carved. A slab counts the holds on
/// it (one for each piece carved from it and not let go, one for the NodeSlabs carving it) in its
/// first bytes, and goes when the last hold is let go, on whichever thread that is.
class NodeSlabs {
  public:
    NodeSlabs() = default;
    /// Gives back the memory past what was carved of the current slab (see GiveBackTail) and lets
    /// go of its hold on that slab.
    ~NodeSlabs();
    NodeSlabs(const NodeSlabs&) = delete;
    NodeSlabs& operator=(const NodeSlabs&) = delete;

    /// Memory carved from a slab, with a hold on the slab: the slab lives at least as long as the
    /// piece, or until whoever took the piece's memory over (Release) lets go of it (LetGo).
    class Piece {
      public:
        Piece() = default;
        ~Piece();
        Piece(Piece&& other) noexcept;
        Piece& operator=(Piece&& other) noexcept;

        /// The piece's memory, or null for no piece.
        std::uint8_t* memory() const { return memory_; }
        /// Hands the memory and its hold on the slab to the caller, who lets go of it with
        /// NodeSlabs::LetGo; the piece is then empty.
        std::uint8_t* Release();

      private:
        friend class NodeSlabs;
        explicit Piece(std::uint8_t* memory) : memory_(memory) {}
        std::uint8_t* memory_ = nullptr;
    };

    /// The size of a slab: one large page, in a mapping of its own aligned to it and advised
    /// for large pages (without them the slab works the same, page by page).
    static constexpr std::size_t kSlabBytes = std::size_t{2} << 20;

    /// bytes of zero-filled memory, aligned to 16 bytes, from the current slab or a new one;
    /// an empty piece when bytes is 0 or more than a slab holds, or the memory cannot be had.
    Piece Take(std::size_t bytes);

    /// Lets go of the hold that memory (a piece's, taken over with Piece::Release) has on its
    /// slab; the slab goes with its last hold. Any thread may call it.
    static void LetGo(std::uint8_t* memory);

    /// The start of the slab that holds memory (memory of a piece).
    static std::uint8_t* SlabOf(const std::uint8_t* memory);

    /// Gives back the memory of the whole pages of the current slab past the last piece carved
    /// from it, which a large page made resident at its first touch. Pieces carved from them
    /// later are zero-filled all the same. For when no more pieces are likely to be taken.
    void GiveBackTail();

    /// The bytes of every slab mapped now, by all NodeSlabs together.
    static std::size_t MappedBytes();

  private:
    std::mutex mutex_;             // guards the members below
    std::uint8_t* slab_ = nullptr; // the slab being carved, held by this NodeSlabs
    std::uint8_t* next_ = nullptr;
    std::size_t left_ = 0;
};

} // namespace varnoth
