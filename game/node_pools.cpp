// game/node_pools.cpp: SMemoryAllocation and NodePools.
#include "game/node_pools.h"

#include "support/str_format.h"

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace varnoth {

SMemoryAllocation::SMemoryAllocation(int size, std::uint32_t serial, UiServices& ui,
                                     const BlockAllocator& allocate)
    : serial_(serial), slotSize_(static_cast<std::uint8_t>(size)),
      freeCount_(static_cast<std::uint8_t>(kSlotsPerBlock)) {
    assert(size >= 1 && size <= kLargestSlot);
    // errno is cleared first so that an allocator that fails without setting an error is reported
    // as ENOMEM rather than with a stale code.
    errno = 0;
    first_ = static_cast<std::uint8_t*>(allocate(Bytes(size)));
    // On failure a message box shows the error and the block keeps no memory; hint_ is set to 0
    // only on success.
    if (first_ == nullptr) {
        const int error = errno != 0 ? errno : ENOMEM;
        ui.MessageBox(strformat("%s\nError Code is  %d", std::strerror(error), error),
                      "GlobalAlloc()", MB_OK | MB_TASKMODAL);
        return;
    }
    hint_ = 0;
}

// Takes over the memory of a slab piece. hint_ is 0 when the piece brought memory and kNoHint
// otherwise, so a block without memory never yields a slot.
SMemoryAllocation::SMemoryAllocation(int size, std::uint32_t serial, NodeSlabs::Piece piece)
    : first_(piece.Release()), serial_(serial), slotSize_(static_cast<std::uint8_t>(size)),
      fromSlab_(true), freeCount_(static_cast<std::uint8_t>(kSlotsPerBlock)),
      hint_(first_ != nullptr ? 0 : kNoHint) {
    assert(size >= 1 && size <= kLargestSlot);
}

SMemoryAllocation::~SMemoryAllocation() {
    Free();
}

// Delegates to the move assignment.
SMemoryAllocation::SMemoryAllocation(SMemoryAllocation&& other) noexcept {
    *this = std::move(other);
}

SMemoryAllocation& SMemoryAllocation::operator=(SMemoryAllocation&& other) noexcept {
    // The self check keeps a block from freeing the memory it is about to keep. The moved-from
    // block ends with no memory and slot size 0, so its destructor frees nothing.
    if (this != &other) {
        Free();
        first_ = other.first_;
        serial_ = other.serial_;
        slotSize_ = other.slotSize_;
        fromSlab_ = other.fromSlab_;
        freeCount_ = other.freeCount_;
        hint_ = other.hint_;
        other.first_ = nullptr;
        other.slotSize_ = 0;
    }
    return *this;
}

void SMemoryAllocation::Free() {
    if (first_ == nullptr)
        return;
    // Memory goes back to where it came from: slab pieces to NodeSlabs, allocator memory to
    // std::free. Clearing first_ afterwards makes a second call do nothing.
    if (fromSlab_)
        NodeSlabs::LetGo(first_);
    else
        std::free(first_);
    first_ = nullptr;
}

std::uint8_t SMemoryAllocation::NextFreeFrom(int slot) const {
    // Bit 0 of a slot's first byte is its in-use mark. The scan returns the first clear slot at or
    // after slot, or kNoHint when none is left.
    for (; slot < kSlotsPerBlock; ++slot)
        if (!(SlotAt(slot)[0] & 0x01))
            return static_cast<std::uint8_t>(slot);
    return kNoHint;
}

// hint_ is the lowest slot that may be free. After a take it moves to the next clear slot past the
// one found; the caller sets the taken slot's mark.
std::uint8_t* SMemoryAllocation::TakeSlot() {
    if (hint_ == kNoHint)
        return nullptr;
    const std::uint8_t found = NextFreeFrom(hint_);
    if (found == kNoHint)
        return nullptr;
    --freeCount_;
    hint_ = NextFreeFrom(found + 1);
    return SlotAt(found);
}

// Rebuilds freeCount_ and hint_ from the in-use marks, for use after nodes were marked free
// elsewhere. A block without memory counts no free slots, so it reports wholly used and never
// wholly free.
void SMemoryAllocation::Recount(bool* whollyFree, bool* whollyUsed) {
    hint_ = kNoHint;
    freeCount_ = 0;
    if (first_ != nullptr) {
        for (int slot = 0; slot < kSlotsPerBlock; ++slot) {
            if (SlotAt(slot)[0] & 0x01)
                continue;
            ++freeCount_;
            if (hint_ == kNoHint)
                hint_ = static_cast<std::uint8_t>(slot);
        }
    }
    if (whollyFree)
        *whollyFree = freeCount_ == kSlotsPerBlock;
    if (whollyUsed)
        *whollyUsed = freeCount_ == 0;
}

std::string SMemoryAllocation::DumpUsage() const {
    std::string out;
    for (int i = 0; i < kSlotsPerBlock; ++i) {
        if (first_ == nullptr)
            out += '?';
        else
            out += (SlotAt(i)[0] & 0x01) ? '1' : '0';
        // A line break follows every 50 slots.
        if ((i + 1) % 50 == 0)
            out += "\r\n";
    }
    return out;
}

bool SMemoryAllocation::Contains(const void* address) const {
    const auto* p = static_cast<const std::uint8_t*>(address);
    // The end bound is the address one past the last slot.
    return first_ != nullptr && p >= first_ && p < SlotAt(kSlotsPerBlock);
}

// A free count of zero is checked against the marks, so a slot freed since the last count makes
// the block not full.
bool SMemoryAllocation::IsFull() const {
    if (freeCount_ != 0)
        return false;
    for (int slot = 0; first_ != nullptr && slot < kSlotsPerBlock; ++slot)
        if (!(SlotAt(slot)[0] & 0x01))
            return false;
    return true;
}

NodePools::NodePools(UiServices& ui)
    : ui_(ui), allocate_([](std::size_t bytes) { return std::calloc(bytes, 1); }) {
    AddBlock(big_);
    AddBlock(small_);
}

void NodePools::UseSlabs(std::shared_ptr<NodeSlabs> slabs) {
    // A null argument installs a fresh NodeSlabs rather than none.
    slabs_ = slabs != nullptr ? std::move(slabs) : std::make_shared<NodeSlabs>();
}

std::uint32_t NodePools::AddBlock(SizeList& list) {
    // A slab piece is tried first; with no slabs, or a piece without memory, the allocator is
    // used. Every block gets the next serial.
    if (slabs_ != nullptr) {
        NodeSlabs::Piece piece = slabs_->Take(SMemoryAllocation::Bytes(list.size));
        if (piece.memory() != nullptr)
            return FileBlock(list,
                             SMemoryAllocation(list.size, serialCounter_++, std::move(piece)));
    }
    return FileBlock(list, SMemoryAllocation(list.size, serialCounter_++, ui_, allocate_));
}

std::uint32_t NodePools::NewId() {
    // Freed ids are reused, last in first out, before any new id is made.
    if (!freeIds_.empty()) {
        const std::uint32_t id = freeIds_.back();
        freeIds_.pop_back();
        return id;
    }
    // A NodeRef holds id + 1 above its low 8 bits, so ids are limited to 2^24.
    assert(idCount_ < (1u << 24) && "node pools: more blocks than a NodeRef can name");
    // Blocks live in chunks of kChunkMask + 1 entries. Adding a chunk never moves blocks already
    // stored, so references returned by Block stay valid.
    if (((idCount_ + 1) >> kChunkBits) == chunks_.size())
        chunks_.push_back(std::make_unique<SMemoryAllocation[]>(std::size_t{kChunkMask} + 1));
    return idCount_++;
}

std::uint32_t NodePools::FileBlock(SizeList& list, SMemoryAllocation&& block) {
    const std::uint32_t id = NewId();
    SMemoryAllocation& filed = Block(id);
    filed = std::move(block);
    list.ids.push_back(id);
    // withHint is ordered by (serial, id) and lists the blocks that have a free-slot hint.
    if (filed.hasHint())
        list.withHint.insert({filed.serial(), id});
    return id;
}

bool NodePools::IsValid(NodeRef ref) const {
    // A NodeRef is (id + 1) shifted left by 8, plus the slot index: 0x0305 names slot 5 of block
    // 2.
    const std::uint32_t id = (ref >> 8) - 1;
    return ref != kNoNode && IsBlockId(id) && Block(id).first() != nullptr &&
           static_cast<int>(ref & 0xFF) < kSlotsPerBlock;
}

NodeRef NodePools::TakeFrom(SizeList& list, std::uint32_t id) {
    SMemoryAllocation& block = Block(id);
    const bool hadHint = block.hasHint();
    std::uint8_t* slot = block.TakeSlot();
    // When this take used the block's last free slot, the block leaves withHint.
    if (hadHint && !block.hasHint())
        list.withHint.erase({block.serial(), id});
    if (slot == nullptr)
        return kNoNode;
    slot[0] |= 0x01;
    // The slot index comes from the byte offset: the slot 3 x slotSize bytes into block 4 gives (5
    // << 8) | 3.
    const auto index = static_cast<std::uint32_t>((slot - block.first()) / block.slotSize());
    return (id + 1) << 8 | index;
}

NodeRef NodePools::TakeNode(int size, RememberedBlock& remembered) {
    SizeList& list = ListOf(size);
    NodeRef node = kNoNode;
    if (remembered.set()) {
        const std::uint32_t id = remembered.id;
        // The remembered id may have been reused for another block after FreeEmpty, so the serial
        // and slot size must match as well.
        const bool alive = IsBlockId(id) && Block(id).serial() == remembered.serial &&
                           Block(id).slotSize() == size;
        if (alive)
            node = TakeFrom(list, id);
        // A remembered block that yields nothing is forgotten.
        if (node == kNoNode)
            remembered = {};
    }
    // Searching the list from its head, a block without a hint yields nothing: only blocks with
    // one are tried, the first in list order (blocks are appended, so list order is serial order).
    if (node == kNoNode && !list.withHint.empty()) {
        const std::uint32_t id = list.withHint.begin()->second;
        node = TakeFrom(list, id);
        if (node != kNoNode)
            remembered = {id, Block(id).serial()};
    }
    if (node == kNoNode) {
        // A new block is added only when no listed block has a free slot, and remembered then
        // points to it for the next take.
        const std::uint32_t id = AddBlock(list);
        node = TakeFrom(list, id);
        if (node != kNoNode)
            remembered = {id, Block(id).serial()};
    }
    // This is reached only when even a new block gave no slot, as when its allocation failed.
    if (node == kNoNode)
        ui_.MessageBox("Unable to find a free segment", "list_insert()", MB_OK | MB_TASKMODAL);
    return node;
}

void NodePools::FreeEmpty(SizeList& list) {
    // The kept ids move up in place, so that no second list is made.
    list.withHint.clear();
    std::size_t kept = 0;
    for (const std::uint32_t id : list.ids) {
        SMemoryAllocation& block = Block(id);
        bool whollyFree = false;
        block.Recount(&whollyFree, nullptr);
        if (whollyFree) {
            // Assigning an empty block frees the memory through the move assignment, and the id is
            // put up for reuse.
            block = SMemoryAllocation();
            freeIds_.push_back(id);
            continue;
        }
        list.ids[kept++] = id;
        if (block.hasHint())
            list.withHint.insert({block.serial(), id});
    }
    list.ids.resize(kept);
}

void NodePools::FreeEmptyPools() {
    FreeEmpty(small_);
    FreeEmpty(big_);
}

int NodePools::CountUsedSlots() const {
    int used = 0;
    for (const SizeList* list : {&big_, &small_})
        for (std::uint32_t id : list->ids)
            used += Block(id).slotCount() - Block(id).freeCount();
    return used;
}

std::vector<const SMemoryAllocation*> NodePools::Blocks(int size) const {
    // Any size other than kBoardNodeBytes is answered from the small list.
    const SizeList& list = size == static_cast<int>(kBoardNodeBytes) ? big_ : small_;
    std::vector<const SMemoryAllocation*> out;
    out.reserve(list.ids.size());
    for (std::uint32_t id : list.ids)
        out.push_back(&Block(id));
    return out;
}

std::vector<std::uint32_t> NodePools::AdoptBlocks(NodePools& other) {
    // newIds maps each of other's ids to the id it gets here; ids under which other listed no
    // block stay kNoBlock.
    std::vector<std::uint32_t> newIds(other.idCount_, kNoBlock);
    std::vector<std::uint32_t> adopted;
    adopted.reserve(other.big_.ids.size() + other.small_.ids.size());
    for (SizeList* from : {&other.big_, &other.small_}) {
        SizeList& to = ListOf(from->size);
        for (const std::uint32_t id : from->ids) {
            SMemoryAllocation& block = other.Block(id);
            // New serials from this pool's counter place the adopted blocks after this pool's own
            // blocks in withHint order.
            block.SetSerial(serialCounter_++);
            newIds[id] = FileBlock(to, std::move(block));
            adopted.push_back(newIds[id]);
        }
        from->ids.clear();
        from->withHint.clear();
    }
    // other is left empty: no chunks, no ids, and its slab tail given back.
    other.chunks_.clear();
    other.idCount_ = 0;
    other.freeIds_.clear();
    if (other.slabs_ != nullptr)
        other.slabs_->GiveBackTail();
    // Only the links need new names: every other field of a node is the same wherever it lies.
    for (const std::uint32_t id : adopted) {
        const SMemoryAllocation& block = Block(id);
        if (block.first() == nullptr)
            continue;
        for (int i = 0; i < block.slotCount(); ++i) {
            // Slots are reached at byte offset i x slotSize from the block start, and only nodes
            // in use get their next and prev rewritten to the new block ids.
            auto& node = *reinterpret_cast<SMoveNode*>(block.first() + static_cast<std::size_t>(i) *
                                                                           block.slotSize());
            if (!node.inUse())
                continue;
            node.setNext(RenameNode(node.next(), newIds));
            node.setPrev(RenameNode(node.prev(), newIds));
        }
    }
    return newIds;
}

} // namespace varnoth
