// index/varlen_index_image_impl.h: the flat image writer of SIndexV_t (Image, CreateDBFile).
// Included only by varlen_index.cpp.
#pragma once

#include "index/varlen_index.h"
#include "support/replacing_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace varnoth {

template <class IndexData>
std::vector<std::uint8_t> SIndexV_t<IndexData>::Image(int* pageCount) const {
    // Record offsets, by page id, in the order the records are written: level by level from the
    // root, each level along its chain.
    std::vector<const SIndexVPage*> order;
    for (const SIndexVPage* level = root_; level != nullptr;
         level = level->IsLeaf() || level->Count() == 0 ? nullptr : ChildAt(level, 0))
        for (const SIndexVPage* page = level; page != nullptr; page = page->right)
            order.push_back(page);
    std::vector<std::uint32_t> offsetOf(pages_.size(), 0);
    std::size_t total = 0;
    for (const SIndexVPage* page : order) {
        offsetOf[page->id] = static_cast<std::uint32_t>(total);
        total += static_cast<std::size_t>(page->Used()) + 4;
    }
    std::vector<std::uint8_t> image;
    image.reserve(total);
    for (const SIndexVPage* page : order) {
        const std::size_t at = image.size();
        image.insert(image.end(), page->word, page->word + 3 + page->Used());
        image.push_back(0); // the filler byte, written as 0 so that images are reproducible
        if (page->IsLeaf())
            continue;
        std::uint8_t* payload = image.data() + at + 3;
        for (int i = 0; i < page->Count(); ++i) {
            IndexData entry;
            const std::uint8_t* p = EntryAt(page, i);
            const std::size_t n = DecodeEntry(entry, false, p, page->payload + page->Used());
            // The child field is the last 4 bytes of every internal entry.
            std::uint8_t* child = payload + (p - page->payload) + n - 4;
            const std::uint32_t offset = offsetOf[ChildOf(entry)];
            for (int b = 0; b < 4; ++b)
                child[b] = static_cast<std::uint8_t>(offset >> (8 * b));
        }
    }
    if (pageCount != nullptr)
        *pageCount = static_cast<int>(order.size());
    return image;
}

template <class IndexData>
bool SIndexV_t<IndexData>::CreateDBFile(const std::string& path, int& totalBytes,
                                        int& pageCount) const {
    int pages = 0;
    const std::vector<std::uint8_t> image = Image(&pages);
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    if (ReplaceFileContents(path, bytes).has_value())
        return false;
    totalBytes = static_cast<int>(image.size());
    pageCount = pages;
    return true;
}

} // namespace varnoth
