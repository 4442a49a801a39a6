// index/flat_image_reader.cpp: SIndexP_t<SIndexIIData>::Find, the leftmost-equal search of a
// flat image in place, with every offset and count checked against the image's length.
#include "index/flat_image.h"

namespace varnoth {

namespace {

std::uint32_t U32At(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

} // namespace

bool SIndexP_t<SIndexIIData>::Find(const SIndexIIData& record, SIndexPEntry& found) const {
    found = SIndexPEntry{};
    const std::uint32_t key = record.key;
    SIndexPEntry remembered;
    bool haveRemembered = false;
    std::size_t offset = 0;
    int expectedLevel = -1; // the level the next page must have; -1 for the root

    for (;;) {
        // The page must lie inside the image, header and entries.
        if (image_ == nullptr || offset >= length_ || length_ - offset < kFlatPageHeader)
            return false;
        const std::uint8_t* page = image_ + offset;
        const int count = page[kFlatCountAt];
        const int level = page[kFlatLevelAt];
        if (expectedLevel >= 0 && level != expectedLevel)
            return false;
        const std::size_t width = level == 0 ? kFlatLeafEntry : kFlatInternalEntry;
        if (static_cast<std::size_t>(count) * width > length_ - offset - kFlatPageHeader)
            return false;
        const std::uint8_t* entries = page + kFlatPageHeader;

        if (level == 0) {
            for (int i = 0; i < count; ++i) {
                const std::uint8_t* entry = entries + i * width;
                const std::uint32_t entryKey = U32At(entry + kFlatKeyAt);
                if (entryKey == key) {
                    found = SIndexPEntry{{entryKey, U32At(entry + kFlatPayloadAt)}, entry, offset};
                    return true;
                }
                if (entryKey > key)
                    return false;
            }
            if (haveRemembered)
                found = remembered;
            return haveRemembered;
        }

        // An internal page: descend left of the first entry not below the key, remembering an
        // equal one; past the last entry, into its child.
        std::uint32_t child = U32At(page + kFlatLowerLeftAt);
        for (int i = 0; i < count; ++i) {
            const std::uint8_t* entry = entries + i * width;
            const std::uint32_t entryKey = U32At(entry + kFlatKeyAt);
            if (entryKey > key)
                break;
            if (entryKey == key) {
                remembered = SIndexPEntry{{entryKey, U32At(entry + kFlatPayloadAt)}, entry, offset};
                haveRemembered = true;
                break;
            }
            child = U32At(entry + kFlatChildAt);
        }
        // Children follow their parents in level order, so a child offset that does not lie past
        // this page would loop or read back; both mean a damaged image.
        if (child <= offset)
            return false;
        offset = child;
        expectedLevel = level - 1;
    }
}

} // namespace varnoth
