// index/flat_image_search.cpp: FindInFlatImage, the leftmost-equal search of a flat image in
// place, with every offset and count checked against the image's length.
#include "index/flat_image_search.h"

#include "index/flat_image.h"

namespace varnoth::flat_image_detail {

bool FindInFlatImage(const std::uint8_t* image, std::size_t length, std::uint32_t key,
                     const EntryLayout& layout, FlatHit& hit) {
    hit = FlatHit{};
    FlatHit remembered;
    bool haveRemembered = false;
    std::size_t offset = 0;
    int expectedLevel = -1; // the level the next page must have; -1 for the root

    for (;;) {
        // The page must lie inside the image, header and entries.
        if (image == nullptr || offset >= length || length - offset < kFlatPageHeader)
            return false;
        const std::uint8_t* page = image + offset;
        const int count = page[kFlatCountAt];
        const int level = page[kFlatLevelAt];
        if (expectedLevel >= 0 && level != expectedLevel)
            return false;
        const std::size_t width = level == 0 ? layout.leafEntry : layout.internalEntry;
        if (static_cast<std::size_t>(count) * width > length - offset - kFlatPageHeader)
            return false;
        const std::uint8_t* entries = page + kFlatPageHeader;

        if (level == 0) {
            for (int i = 0; i < count; ++i) {
                const std::uint8_t* entry = entries + i * width;
                const std::uint32_t entryKey = U32At(entry);
                if (entryKey == key) {
                    hit = FlatHit{entry, offset};
                    return true;
                }
                if (entryKey > key)
                    return false;
            }
            if (haveRemembered)
                hit = remembered;
            return haveRemembered;
        }

        // An internal page: descend left of the first entry not below the key, remembering an
        // equal one; past the last entry, into its child.
        std::uint32_t child = U32At(page + kFlatLowerLeftAt);
        for (int i = 0; i < count; ++i) {
            const std::uint8_t* entry = entries + i * width;
            const std::uint32_t entryKey = U32At(entry);
            if (entryKey > key)
                break;
            if (entryKey == key) {
                remembered = FlatHit{entry, offset};
                haveRemembered = true;
                break;
            }
            child = U32At(entry + layout.childAt);
        }
        // Children follow their parents in level order, so a child offset that does not lie past
        // this page would loop or read back; both mean a damaged image.
        if (child <= offset)
            return false;
        offset = child;
        expectedLevel = level - 1;
    }
}

} // namespace varnoth::flat_image_detail
