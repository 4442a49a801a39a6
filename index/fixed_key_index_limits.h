// index/fixed_key_index_limits.h: the page capacities of SIndex_t and the thresholds of its
// insertion and deletion, counted in entries and the same for every key kind, and the entry
// equality of the exact deletion.
#pragma once

namespace varnoth {

/// Capacities and thresholds, counted in entries and the same for every key kind.
inline constexpr int kIndexLeafCapacity = 58;
inline constexpr int kIndexInternalCapacity = 39;

namespace index_detail {

inline constexpr int kLeafSplitKeep = 28;     // 58 = 28 stay + 1 up + 29 move
inline constexpr int kInternalSplitKeep = 19; // 39 = 19 stay + 1 up + 19 move
inline constexpr int kRotateRoom = 57;        // a neighbour with fewer takes one entry
inline constexpr int kSpreadRoom = 56;        // the far page of a spread holds fewer
inline constexpr int kSpreadMiddle = 57;      // the spread fills the middle page to this
inline constexpr int kLeafFloor = 29;         // a leaf that held this many or fewer is repaired
inline constexpr int kPackLimit = 116;        // three leaves whose counts + 1 stay below pack
inline constexpr int kInternalFloor = 19;     // an internal page below this is repaired

// The largest scratch run: the three-leaf spread lays out a full leaf, a middle leaf of 57 or
// 58, a far leaf of at most 55 and the two separators.
inline constexpr int kScratchRun = 2 * kIndexLeafCapacity + (kSpreadRoom - 1) + 2;
static_assert(kScratchRun == 173);

/// Entry equality for the exact deletion: key and payload.
template <class T> bool SameEntry(const T& a, const T& b) {
    return a.key == b.key && a.payload == b.payload;
}

} // namespace index_detail

} // namespace varnoth
