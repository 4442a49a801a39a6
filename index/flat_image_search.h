// index/flat_image_search.h: the leftmost-equal search that the flat image readers of every key
// kind share. The kinds differ only in the widths of their entries and where an internal entry
// keeps its child; the page header and the bounds checks are the same for all.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnoth::flat_image_detail {

/// Where a kind keeps its fields: entry widths in leaves and internal pages, and the offset of
/// the child in an internal entry. Every entry begins with its u32 key.
struct EntryLayout {
    std::size_t leafEntry;
    std::size_t internalEntry;
    std::size_t childAt;
};

/// The entry a search found: its first byte inside the image and the offset of its page.
struct FlatHit {
    const std::uint8_t* entry = nullptr;
    std::size_t pageOffset = 0;
};

/// The little-endian u32 at at (four readable bytes).
inline std::uint32_t U32At(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

/// Searches the length bytes at image (null when length is 0) for the first entry with key in
/// the tree's order. True with hit set on a hit. False on a miss and whenever the image is
/// damaged: a page that does not fit in the image, a child offset that does not lie after its
/// parent page or a level that does not fall by one from parent to child ends the search, so that
/// no byte outside the image is ever read.
bool FindInFlatImage(const std::uint8_t* image, std::size_t length, std::uint32_t key,
                     const EntryLayout& layout, FlatHit& hit);

} // namespace varnoth::flat_image_detail
