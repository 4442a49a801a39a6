// game/record_slots.cpp: the pools of game records and line records, and the allocation
// functions of SGridFrame and SBranchDetails that take their records from them.
#include "game/game_record.h"
#include "game/slot_pool.h"

#include <new>

namespace varnoth {

SlotPool& SlotPool::Lines() {
    // 4095 records of 8 bytes to a 32 KB slab.
    static SlotPool* const pool = new SlotPool(sizeof(SBranchDetails), 32768);
    return *pool;
}

SlotPool& SlotPool::Games() {
    // 340 records of 96 bytes to a 32 KB slab, against a 112-byte heap chunk each.
    static SlotPool* const pool = new SlotPool(sizeof(SGridFrame), 32768);
    return *pool;
}

namespace {

// A record of the pool's own size is a slot of it; any other size (a class derived from the
// record's) is a heap block.
void* TakeRecord(SlotPool& pool, std::size_t size, std::size_t recordSize) {
    return size == recordSize ? pool.Take() : ::operator new(size);
}

void GiveRecord(SlotPool& pool, void* record, std::size_t size, std::size_t recordSize) noexcept {
    if (size == recordSize)
        pool.Give(record);
    else
        ::operator delete(record);
}

} // namespace

void* SBranchDetails::operator new(std::size_t size) {
    return TakeRecord(SlotPool::Lines(), size, sizeof(SBranchDetails));
}

void SBranchDetails::operator delete(void* record, std::size_t size) noexcept {
    GiveRecord(SlotPool::Lines(), record, size, sizeof(SBranchDetails));
}

void* SGridFrame::operator new(std::size_t size) {
    return TakeRecord(SlotPool::Games(), size, sizeof(SGridFrame));
}

void SGridFrame::operator delete(void* record, std::size_t size) noexcept {
    GiveRecord(SlotPool::Games(), record, size, sizeof(SGridFrame));
}

} // namespace varnoth
