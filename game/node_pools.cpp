// game/node_pools.cpp: SMemoryAllocation and NodePools.
#include "game/node_pools.h"

#include "support/str_format.h"

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace varnoth {

SMemoryAllocation::SMemoryAllocation(int count, int size, std::uint32_t serial, UiServices& ui,
                                     const BlockAllocator& allocate)
    : serial_(serial), slotSize_(size), slotCount_(count), freeCount_(count) {
    // Two bytes beyond the last slot, as every block has always had.
    const std::size_t bytes = static_cast<std::size_t>(count) * static_cast<std::size_t>(size) + 2;
    errno = 0;
    first_ = static_cast<std::uint8_t*>(allocate(bytes));
    if (first_ == nullptr) {
        const int error = errno != 0 ? errno : ENOMEM;
        ui.MessageBox(strformat("%s\nError Code is  %d", std::strerror(error), error),
                      "GlobalAlloc()", MB_OK | MB_TASKMODAL);
        return;
    }
    hint_ = first_;
    end_ = first_ + static_cast<std::size_t>(count) * static_cast<std::size_t>(size);
}

SMemoryAllocation::SMemoryAllocation(int count, int size, std::uint32_t serial,
                                     std::uint8_t* memory, std::shared_ptr<void> owner)
    : serial_(serial), owner_(std::move(owner)), first_(memory), hint_(memory),
      end_(memory + static_cast<std::size_t>(count) * static_cast<std::size_t>(size)),
      slotSize_(size), slotCount_(count), freeCount_(count) {}

SMemoryAllocation::~SMemoryAllocation() {
    if (owner_ == nullptr)
        std::free(first_);
}

std::uint8_t* SMemoryAllocation::NextFreeFrom(std::uint8_t* slot) const {
    for (; slot < end_; slot += slotSize_)
        if (!(slot[0] & 0x01))
            return slot;
    return nullptr;
}

std::uint8_t* SMemoryAllocation::TakeSlot() {
    if (hint_ == nullptr)
        return nullptr;
    std::uint8_t* found = NextFreeFrom(hint_);
    if (found == nullptr)
        return nullptr;
    --freeCount_;
    hint_ = NextFreeFrom(found + slotSize_);
    return found;
}

void SMemoryAllocation::Recount(bool* whollyFree, bool* whollyUsed) {
    hint_ = nullptr;
    freeCount_ = 0;
    if (first_ != nullptr) {
        for (std::uint8_t* slot = first_; slot < end_; slot += slotSize_) {
            if (slot[0] & 0x01)
                continue;
            ++freeCount_;
            if (hint_ == nullptr)
                hint_ = slot;
        }
    }
    if (whollyFree)
        *whollyFree = freeCount_ == slotCount_;
    if (whollyUsed)
        *whollyUsed = freeCount_ == 0;
}

std::string SMemoryAllocation::DumpUsage() const {
    std::string out;
    for (int i = 0; i < slotCount_; ++i) {
        if (first_ == nullptr)
            out += '?';
        else
            out += (first_[static_cast<std::size_t>(i) * slotSize_] & 0x01) ? '1' : '0';
        if ((i + 1) % 50 == 0)
            out += "\r\n";
    }
    return out;
}

bool SMemoryAllocation::Contains(const void* address) const {
    const auto* p = static_cast<const std::uint8_t*>(address);
    return first_ != nullptr && p >= first_ && p < end_;
}

bool SMemoryAllocation::IsFull() const {
    if (freeCount_ != 0)
        return false;
    for (const std::uint8_t* slot = first_; slot < end_; slot += slotSize_)
        if (!(slot[0] & 0x01))
            return false;
    return true;
}

NodePools::NodePools(UiServices& ui)
    : ui_(ui), allocate_([](std::size_t bytes) { return std::calloc(bytes, 1); }) {
    AddBlock(big_);
    AddBlock(small_);
}

void NodePools::UseSlabs(std::shared_ptr<NodeSlabs> slabs) {
    slabs_ = slabs != nullptr ? std::move(slabs) : std::make_shared<NodeSlabs>();
}

std::uint32_t NodePools::AddBlock(SizeList& list) {
    if (slabs_ != nullptr) {
        // Two bytes beyond the last slot, as every block has.
        NodeSlabs::Piece piece = slabs_->Take(
            static_cast<std::size_t>(kSlotsPerBlock) * static_cast<std::size_t>(list.size) + 2);
        if (piece.memory != nullptr)
            return FileBlock(list, std::make_unique<SMemoryAllocation>(
                                       kSlotsPerBlock, list.size, serialCounter_++, piece.memory,
                                       std::move(piece.owner)));
    }
    return FileBlock(list, std::make_unique<SMemoryAllocation>(kSlotsPerBlock, list.size,
                                                               serialCounter_++, ui_, allocate_));
}

std::uint32_t NodePools::FileBlock(SizeList& list, std::unique_ptr<SMemoryAllocation> block) {
    std::uint32_t id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
    } else {
        id = static_cast<std::uint32_t>(blocks_.size());
        assert(id < (1u << 24) && "node pools: more blocks than a NodeRef can name");
        blocks_.emplace_back();
    }
    blocks_[id] = std::move(block);
    list.ids.push_back(id);
    if (blocks_[id]->hasHint())
        list.withHint.insert({blocks_[id]->serial(), id});
    return id;
}

SMoveNode& NodePools::Node(NodeRef ref) const {
    assert(IsValid(ref) && "node pools: a NodeRef names no living block");
    const SMemoryAllocation& block = *blocks_[(ref >> 8) - 1];
    return *reinterpret_cast<SMoveNode*>(block.first() +
                                         static_cast<std::size_t>(ref & 0xFF) * block.slotSize());
}

bool NodePools::IsValid(NodeRef ref) const {
    const std::uint32_t id = (ref >> 8) - 1;
    return ref != kNoNode && id < blocks_.size() && blocks_[id] != nullptr &&
           blocks_[id]->first() != nullptr && static_cast<int>(ref & 0xFF) < kSlotsPerBlock;
}

NodeRef NodePools::TakeFrom(SizeList& list, std::uint32_t id) {
    SMemoryAllocation& block = *blocks_[id];
    const bool hadHint = block.hasHint();
    std::uint8_t* slot = block.TakeSlot();
    if (hadHint && !block.hasHint())
        list.withHint.erase({block.serial(), id});
    if (slot == nullptr)
        return kNoNode;
    slot[0] |= 0x01;
    const auto index = static_cast<std::uint32_t>((slot - block.first()) / block.slotSize());
    return (id + 1) << 8 | index;
}

NodeRef NodePools::TakeNode(int size, RememberedBlock& remembered) {
    SizeList& list = ListOf(size);
    NodeRef node = kNoNode;
    if (remembered.set()) {
        const std::uint32_t id = remembered.id;
        const bool alive = id < blocks_.size() && blocks_[id] != nullptr &&
                           blocks_[id]->serial() == remembered.serial &&
                           blocks_[id]->slotSize() == size;
        if (alive)
            node = TakeFrom(list, id);
        if (node == kNoNode)
            remembered = {};
    }
    // Searching the list from its head, a block without a hint yields nothing: only blocks with
    // one are tried, the first in list order (blocks are appended, so list order is serial order).
    if (node == kNoNode && !list.withHint.empty()) {
        const std::uint32_t id = list.withHint.begin()->second;
        node = TakeFrom(list, id);
        if (node != kNoNode)
            remembered = {id, blocks_[id]->serial()};
    }
    if (node == kNoNode) {
        const std::uint32_t id = AddBlock(list);
        node = TakeFrom(list, id);
        if (node != kNoNode)
            remembered = {id, blocks_[id]->serial()};
    }
    if (node == kNoNode)
        ui_.MessageBox("Unable to find a free segment", "list_insert()", MB_OK | MB_TASKMODAL);
    return node;
}

void NodePools::FreeEmpty(SizeList& list) {
    std::vector<std::uint32_t> kept;
    kept.reserve(list.ids.size());
    list.withHint.clear();
    for (std::uint32_t id : list.ids) {
        bool whollyFree = false;
        blocks_[id]->Recount(&whollyFree, nullptr);
        if (whollyFree) {
            blocks_[id].reset();
            freeIds_.push_back(id);
            continue;
        }
        kept.push_back(id);
        if (blocks_[id]->hasHint())
            list.withHint.insert({blocks_[id]->serial(), id});
    }
    list.ids = std::move(kept);
}

void NodePools::FreeEmptyPools() {
    FreeEmpty(small_);
    FreeEmpty(big_);
}

int NodePools::CountUsedSlots() const {
    int used = 0;
    for (const SizeList* list : {&big_, &small_})
        for (std::uint32_t id : list->ids)
            used += blocks_[id]->slotCount() - blocks_[id]->freeCount();
    return used;
}

std::vector<const SMemoryAllocation*> NodePools::Blocks(int size) const {
    const SizeList& list = size == static_cast<int>(kBoardNodeBytes) ? big_ : small_;
    std::vector<const SMemoryAllocation*> out;
    for (std::uint32_t id : list.ids)
        out.push_back(blocks_[id].get());
    return out;
}

std::vector<std::uint32_t> NodePools::AdoptBlocks(NodePools& other) {
    std::vector<std::uint32_t> newIds(other.blocks_.size(), kNoBlock);
    std::vector<std::uint32_t> adopted;
    for (SizeList* from : {&other.big_, &other.small_}) {
        SizeList& to = ListOf(from->size);
        for (const std::uint32_t id : from->ids) {
            std::unique_ptr<SMemoryAllocation> block = std::move(other.blocks_[id]);
            block->SetSerial(serialCounter_++);
            newIds[id] = FileBlock(to, std::move(block));
            adopted.push_back(newIds[id]);
        }
        from->ids.clear();
        from->withHint.clear();
    }
    other.blocks_.clear();
    other.freeIds_.clear();
    if (other.slabs_ != nullptr)
        other.slabs_->GiveBackTail();
    // Only the links need new names: every other field of a node is the same wherever it lies.
    for (const std::uint32_t id : adopted) {
        SMemoryAllocation& block = *blocks_[id];
        if (block.first() == nullptr)
            continue;
        for (int i = 0; i < block.slotCount(); ++i) {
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
