// game/node_pools.h: the node pools. SMemoryAllocation is one block of 200 node slots of one
// size (13 or 77 bytes); NodePools keeps the two ordered lists of blocks and turns a NodeRef
// into its node.
#pragma once

#include "game/move_node.h"
#include "game/node_slabs.h"
#include "support/ui_services.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace varnoth {

inline constexpr int kSlotsPerBlock = 200;

/// Obtains the zero-filled memory of a block (released with std::free), or null when there is
/// none to be had.
using BlockAllocator = std::function<void*(std::size_t)>;

/// One block of slots. A slot is free when bit 0 of its first byte (the node's inUse bit) is
/// clear; the block never writes into a slot, the node's owner sets and clears that bit. The
/// next-free hint only moves forward: slots freed behind it are found again after Recount.
class SMemoryAllocation {
  public:
    /// Allocates count zero-filled slots of size bytes. When the memory cannot be had, tells the
    /// user through ui and leaves the block empty (it then yields no slot).
    SMemoryAllocation(int count, int size, std::uint32_t serial, UiServices& ui,
                      const BlockAllocator& allocate);
    /// count slots of size bytes at memory (count * size + 2 zero-filled bytes), which lives as
    /// long as owner does (a slab of NodeSlabs).
    SMemoryAllocation(int count, int size, std::uint32_t serial, std::uint8_t* memory,
                      std::shared_ptr<void> owner);
    ~SMemoryAllocation();
    SMemoryAllocation(const SMemoryAllocation&) = delete;
    SMemoryAllocation& operator=(const SMemoryAllocation&) = delete;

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
    int slotCount() const { return slotCount_; }
    int freeCount() const { return freeCount_; }
    bool hasHint() const { return hint_ != nullptr; }
    std::uint8_t* first() const { return first_; }

  private:
    std::uint8_t* NextFreeFrom(std::uint8_t* slot) const;

    std::uint32_t serial_;
    std::shared_ptr<void> owner_; // what holds the memory when it was not allocated for the block
    std::uint8_t* first_ = nullptr;
    std::uint8_t* hint_ = nullptr;
    std::uint8_t* end_ = nullptr;
    int slotSize_;
    int slotCount_;
    int freeCount_;
};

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
    SMoveNode& Node(NodeRef ref) const;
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
        std::vector<std::uint32_t> ids; // list order (ascending serial)
        // Blocks with a next-free hint, by serial: the ones a search from the head can use.
        std::set<std::pair<std::uint32_t, std::uint32_t>> withHint; // (serial, id)
    };

    SizeList& ListOf(int size) { return size == static_cast<int>(kBoardNodeBytes) ? big_ : small_; }
    std::uint32_t AddBlock(SizeList& list);
    std::uint32_t FileBlock(SizeList& list, std::unique_ptr<SMemoryAllocation> block);
    NodeRef TakeFrom(SizeList& list, std::uint32_t id);
    void FreeEmpty(SizeList& list);

    UiServices& ui_;
    BlockAllocator allocate_;
    std::shared_ptr<NodeSlabs> slabs_;                       // null: blocks use allocate_
    std::vector<std::unique_ptr<SMemoryAllocation>> blocks_; // by id; null once deleted
    std::vector<std::uint32_t> freeIds_;
    std::uint32_t serialCounter_ = 0;
    SizeList big_{static_cast<int>(kBoardNodeBytes), {}, {}};
    SizeList small_{static_cast<int>(kSmallNodeBytes), {}, {}};
};

} // namespace varnoth
