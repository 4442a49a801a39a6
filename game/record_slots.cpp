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

void* SBranchDetails::operator new(std::size_t size) {
    if (size != sizeof(SBranchDetails))
        return ::operator new(size);
    return SlotPool::Lines().Take();
}

void SBranchDetails::operator delete(void* record, std::size_t size) noexcept {
    if (size != sizeof(SBranchDetails)) {
        ::operator delete(record);
        return;
    }
    SlotPool::Lines().Give(record);
}

void* SGridFrame::operator new(std::size_t size) {
    if (size != sizeof(SGridFrame))
        return ::operator new(size);
    return SlotPool::Games().Take();
}

void SGridFrame::operator delete(void* record, std::size_t size) noexcept {
    if (size != sizeof(SGridFrame)) {
        ::operator delete(record);
        return;
    }
    SlotPool::Games().Give(record);
}

} // namespace varnoth
