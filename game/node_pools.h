// game/node_pools.h: the node pools. SMemoryAllocation is one block of 200 node slots of one
// size (13 or 77 bytes); NodePools keeps the two ordered lists of blocks and turns a NodeRef
// into its node.
#pragma once

#include "game/move_node.h"
#include "game/node_slabs.h"
#include "support/ui_services.h"

#include <cassert>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace varnoth {

inline constexpr int kSlotsPerBlock = 200;
// A NodeRef names a slot in 8 bits, and a block's next-free hint keeps 255 for "none".
static_assert(kSlotsPerBlock <= 255);

/// Obtains the zero-filled memory of a block (released with std::free), or null when there is
/// none to be had.
using BlockAllocator = std::function<void*(std::size_t)>;

/// One block of kSlotsPerBlock slots, a record of 16 bytes: the pools keep tens of thousands of
/// them side by side. A slot is free when bit 0 of its first byte (the node's inUse bit) is clear;
/// the block never writes into a slot, the node's owner sets and clears that bit. The next-free
/// hint only moves forward: slots freed behind it are found again after Recount. A record made by
/// the default constructor (or moved from) is no block at all; the block's memory goes with it.
class SMemoryAllocation {
  public:
    /// The largest slot.
    static constexpr int kLargestSlot = 255;

    /// No block.
    SMemoryAllocation() = default;
    /// Allocates zero-filled slots of size (1..kLargestSlot) bytes. When the memory cannot be
    /// had, tells the user through ui and leaves the block empty (it then yields no slot).
    SMemoryAllocation(int size, std::uint32_t serial, UiServices& ui,
                      const BlockAllocator& allocate);
    /// Slots of size bytes in piece (Bytes(size) zero-filled bytes), which the block takes over
    /// with its hold on its slab.
    SMemoryAllocation(int size, std::uint32_t serial, NodeSlabs::Piece piece);
    ~SMemoryAllocation();
    SMemoryAllocation(SMemoryAllocation&& other) noexcept;
    SMemoryAllocation& operator=(SMemoryAllocation&& other) noexcept;

    /// The bytes of a block of slots of size bytes: two beyond the last slot, as every block
    /// has always had.
    static std::size_t Bytes(int size) {
        return static_cast<std::size_t>(kSlotsPerBlock) * static_cast<std::size_t>(size) + 2;
    }

    /// Whether the record is a block (with or without memory).
    bool IsBlock() const { return slotSize_ != 0; }

    /// A free slot from the hint on, or null when none is known; the caller sets its inUse bit.
    std::uint8_t* TakeSlot();

    /// Counts the free slots again from the first and puts the hint on the first free one.
    void Recount(bool* whollyFree, bool* whollyUsed);

    /// One character per slot, "1" used and "0" free ("?" for all slots of a block without
    /// memory), with CR LF after every 50.
    std::string DumpUsage() const;
    bool Contains(const void* address) const;
    /// False when the free count is not 0; otherwise whether every slot is in use.
    bool IsFull() const;

    std::uint32_t serial() const { return serial_; }
    /// Gives the block the serial of the pools that take it over from other pools.
    void SetSerial(std::uint32_t serial) { serial_ = serial; }
    int slotSize() const { return slotSize_; }
    int slotCount() const { return kSlotsPerBlock; }
    int freeCount() const { return freeCount_; }
    bool hasHint() const { return hint_ != kNoHint; }
    std::uint8_t* first() const { return first_; }

  private:
    static constexpr std::uint8_t kNoHint = 0xFF;

    // The first free slot from slot on, or kNoHint.
    std::uint8_t NextFreeFrom(int slot) const;
    std::uint8_t* SlotAt(int slot) const {
        return first_ + static_cast<std::size_t>(slot) * slotSize_;
    }
    // Gives the memory back to where it came from.
    void Free();

    std::uint8_t* first_ = nullptr;
    std::uint32_t serial_ = 0;
    std::uint8_t slotSize_ = 0; // 0: no block
    bool fromSlab_ = false;     // the memory is a piece of a slab, not the allocator's
    std::uint8_t freeCount_ = 0;
    std::uint8_t hint_ = kNoHint; // the slot the next search for a free one starts from
};
static_assert(sizeof(SMemoryAllocation) == 16, "a block record is a pointer and 8 bytes");

/// Which block a game took its last node of one size from: a block id with the block's serial,
/// so that a block deleted meanwhile (and an id reused) is recognised and never used. No block
/// has the id kNone (ids stay below 2^24, as a NodeRef names them), which marks "none yet".
struct RememberedBlock {
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;
    std::uint32_t id = kNone;
    std::uint32_t serial = 0;
    /// Whether a block is remembered.
    bool set() const { return id != kNone; }
};
// Every game holds two.
static_assert(sizeof(RememberedBlock) == 8, "a remembered block is two 32-bit numbers");

/// The two ordered lists of blocks (77-byte and 13-byte slots) and the table that names them.
/// A NodeRef is (block id + 1) << 8 | slot.
class NodePools {
  public:
    /// Starts with one block of 77-byte slots, then one of 13-byte slots.
    explicit NodePools(UiServices& ui);
    NodePools(const NodePools&) = delete;
    NodePools& operator=(const NodePools&) = delete;

    /// The node a ref names; the ref must name a slot of a living block.
    SMoveNode& Node(NodeRef ref) const {
        assert(IsValid(ref) && "node pools: a NodeRef names no living block");
        const SMemoryAllocation& block = At(ref >> 8);
        return *reinterpret_cast<SMoveNode*>(block.first() +
                                             static_cast<std::size_t>(ref & 0xFF) *
                                                 static_cast<std::size_t>(block.slotSize()));
    }
    /// Whether ref names a slot of a living block (whatever the slot holds).
    bool IsValid(NodeRef ref) const;

    /// A free slot of the given size (13 or 77), marked in use, trying the remembered block,
    /// then every block of that size from the head of its list, then a new block appended to
    /// it; remembered is updated. kNoNode when no memory can be had (after telling the user).
    NodeRef TakeNode(int size, RememberedBlock& remembered);

    /// Replaces how blocks obtain their memory (tests use it to make allocation fail).
    void SetBlockAllocator(BlockAllocator allocate) { allocate_ = std::move(allocate); }
    /// New blocks take their memory from slabs (NodeSlabs) shared by many blocks, a slab going
    /// when the last of its blocks does, rather than from the block allocator: for pools that
    /// fill many blocks at once and keep them, as those of a thread that reads games do. The
    /// slabs are those given, which the pools of other threads may share, or the pools' own.
    void UseSlabs(std::shared_ptr<NodeSlabs> slabs = nullptr);

    /// Deletes every block whose slots are all free, 13-byte list first, and recounts the rest.
    void FreeEmptyPools();

    /// Used slots over every block (77-byte list first), as of each block's last count.
    int CountUsedSlots() const;

    /// The blocks of one size, in list order.
    std::vector<const SMemoryAllocation*> Blocks(int size) const;

    /// Takes over every block of other (which is left without blocks), appending them to the
    /// lists of their size in other's list order, and rewrites the links of every node in them
    /// to the blocks' new ids. Returns, for each id of other, the id the block now has here
    /// (kNoBlock for an id that named no block): RenameNode turns a NodeRef of other into the
    /// same node's NodeRef here. Used to bring together trees read on other threads; other's
    /// slabs give back the tail of their current slab (NodeSlabs::GiveBackTail).
    std::vector<std::uint32_t> AdoptBlocks(NodePools& other);

    static constexpr std::uint32_t kNoBlock = 0xFFFFFFFF;
    /// The NodeRef that ref of the adopted pools has now (kNoNode stays kNoNode).
    static NodeRef RenameNode(NodeRef ref, const std::vector<std::uint32_t>& newIds) {
        return ref == kNoNode ? kNoNode : (newIds[(ref >> 8) - 1] + 1) << 8 | (ref & 0xFF);
    }

  private:
    struct SizeList {
        int size;
        // List order (ascending serial); in pieces, never copied whole as it grows.
        std::deque<std::uint32_t> ids;
        // Blocks with a next-free hint, by serial: the ones a search from the head can use.
        std::set<std::pair<std::uint32_t, std::uint32_t>> withHint; // (serial, id)
    };

    SizeList& ListOf(int size) { return size == static_cast<int>(kBoardNodeBytes) ? big_ : small_; }
    std::uint32_t AddBlock(SizeList& list);
    std::uint32_t FileBlock(SizeList& list, SMemoryAllocation&& block);
    NodeRef TakeFrom(SizeList& list, std::uint32_t id);
    void FreeEmpty(SizeList& list);

    // The records in chunks that never move, so that the table grows without copying; the
    // record of block id is at id + 1, the number a NodeRef's upper bits give.
    static constexpr unsigned kChunkBits = 9;
    static constexpr std::uint32_t kChunkMask = (1u << kChunkBits) - 1;
    SMemoryAllocation& At(std::uint32_t at) const {
        return chunks_[at >> kChunkBits][at & kChunkMask];
    }
    SMemoryAllocation& Block(std::uint32_t id) const { return At(id + 1); }
    // Whether id names a block (with or without memory).
    bool IsBlockId(std::uint32_t id) const { return id < idCount_ && Block(id).IsBlock(); }
    std::uint32_t NewId();

    UiServices& ui_;
    BlockAllocator allocate_;
    std::shared_ptr<NodeSlabs> slabs_; // null: blocks use allocate_
    std::vector<std::unique_ptr<SMemoryAllocation[]>> chunks_;
    std::uint32_t idCount_ = 0; // the ids given out: each names a block or is in freeIds_
    std::vector<std::uint32_t> freeIds_;
    std::uint32_t serialCounter_ = 0;
    SizeList big_{static_cast<int>(kBoardNodeBytes), {}, {}};
    SizeList small_{static_cast<int>(kSmallNodeBytes), {}, {}};
};

} // namespace varnoth
