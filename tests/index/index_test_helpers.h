// tests/index/index_test_helpers.h: small helpers shared by the index tests: walks over a tree
// through its cursor and views of its page levels.
#pragma once

#include "index/fixed_key_index.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace varnoth::index_test {

using Tree = SIndex_t<SIndexIIData>;
using Page = Tree::Page;
using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

/// Every entry by the cursor, ascending (direction 2) or descending (3).
template <class T>
std::vector<std::pair<std::uint32_t, std::uint64_t>> WalkAll(SIndex_t<T>& tree,
                                                             std::int16_t direction) {
    std::vector<std::pair<std::uint32_t, std::uint64_t>> out;
    T* entry = nullptr;
    for (bool ok = tree.First(direction, entry); ok; ok = tree.Next(entry))
        out.emplace_back(entry->key, entry->payload);
    return out;
}

inline Pairs Walk(Tree& tree, std::int16_t direction = kIndexAscending) {
    Pairs out;
    for (const auto& [key, payload] : WalkAll(tree, direction))
        out.emplace_back(key, static_cast<std::uint32_t>(payload));
    return out;
}

/// The pages of one level, left to right along the level's list.
inline std::vector<const Page*> Level(const Tree& tree, int level) {
    const Page* page = tree.Root();
    while (page->level > level)
        page = page->lowerLeft;
    std::vector<const Page*> pages;
    for (; page != nullptr; page = page->right)
        pages.push_back(page);
    return pages;
}

/// The entry counts of the pages of one level, left to right.
inline std::vector<int> Counts(const Tree& tree, int level = 0) {
    std::vector<int> counts;
    for (const Page* page : Level(tree, level))
        counts.push_back(page->count);
    return counts;
}

/// The keys of one page in slot order.
inline std::vector<std::uint32_t> Keys(const Page* page) {
    std::vector<std::uint32_t> keys;
    for (int i = 0; i < page->count; ++i)
        keys.push_back(page->Data(i).key);
    return keys;
}

/// Every page, level by level from the root, as (level, entries in slot order): two trees with the
/// same shape have the same pages, counts and entries in the same places.
inline std::vector<std::pair<int, Pairs>> Shape(const Tree& tree) {
    std::vector<std::pair<int, Pairs>> pages;
    for (int level = tree.Root()->level; level >= 0; --level) {
        for (const Page* page : Level(tree, level)) {
            Pairs entries;
            for (int i = 0; i < page->count; ++i)
                entries.emplace_back(page->Data(i).key, page->Data(i).payload);
            pages.emplace_back(level, entries);
        }
    }
    return pages;
}

inline void InsertRange(Tree& tree, std::uint32_t from, std::uint32_t to, std::uint32_t step = 1) {
    for (std::uint32_t k = from; k <= to; k += step)
        tree.Insert({k, k});
}

} // namespace varnoth::index_test
