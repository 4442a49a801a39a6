// tests/index/flat_key_image_builder.h: lays out a fixed-key index of kind I0 as a flat image, for
// the tests and the fuzz seeds of its reader (the program itself only reads such images).
#pragma once

#include "index/fixed_key_index.h"
#include "index/flat_key_image.h"

#include <cstdint>
#include <map>
#include <vector>

namespace varnoth::index_test {

using KeyTree = SIndex_t<SIndexI0Data>;
using KeyPage = KeyTree::Page;

/// The pages of tree in image order: the root, then each lower level left to right.
inline std::vector<const KeyPage*> KeyPagesInImageOrder(const KeyTree& tree) {
    std::vector<const KeyPage*> order;
    for (const KeyPage* first = tree.Root(); first != nullptr;
         first = first->IsLeaf() ? nullptr : first->lowerLeft)
        for (const KeyPage* page = first; page != nullptr; page = page->right)
            order.push_back(page);
    return order;
}

/// tree's kind I0 image: pages in level order, leaf entries key u32, internal entries key u32 and
/// child offset u32, all little-endian. offsets, when given, receives each page's offset.
inline std::vector<std::uint8_t>
KeyImageOf(const KeyTree& tree, std::map<const KeyPage*, std::size_t>* offsets = nullptr) {
    std::vector<std::uint8_t> image;
    if (tree.Root() == nullptr)
        return std::vector<std::uint8_t>(kFlatKeyLeafEntry + 2, 0);
    std::map<const KeyPage*, std::size_t> at;
    const std::vector<const KeyPage*> order = KeyPagesInImageOrder(tree);
    std::size_t running = 0;
    for (const KeyPage* page : order) {
        at[page] = running;
        running += 6 + page->count * (page->IsLeaf() ? kFlatKeyLeafEntry : kFlatKeyInternalEntry);
    }
    const auto put = [&](std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            image.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    for (const KeyPage* page : order) {
        image.push_back(page->count);
        image.push_back(page->level);
        put(page->IsLeaf() ? 0 : static_cast<std::uint32_t>(at[page->lowerLeft]));
        for (int i = 0; i < page->count; ++i) {
            put(page->Data(i).key);
            if (!page->IsLeaf())
                put(static_cast<std::uint32_t>(at[page->Internal().entries[i].child]));
        }
    }
    if (offsets != nullptr)
        *offsets = at;
    return image;
}

} // namespace varnoth::index_test
