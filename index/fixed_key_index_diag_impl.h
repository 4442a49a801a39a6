// index/fixed_key_index_diag_impl.h: the diagnostics of SIndex_t: entry count and checksum by the
// cursor, page sizes, and the printed type line, level counts, statistics, page tree and data
// tree. Included at the end of fixed_key_index.h; not to be included on its own.
#pragma once

#include "index/fixed_key_kind_traits.h"
#include "support/hashes.h"

#include <string>
#include <unordered_map>

namespace varnoth {

// Counts by stepping the cursor through every entry with First and Next. This moves the cursor,
// which is why the method is not const.
template <class T> std::int32_t SIndex_t<T>::Count() {
    std::int32_t n = 0;
    T* entry = nullptr;
    for (bool ok = First(kIndexAscending, entry); ok; ok = Next(entry))
        ++n;
    return n;
}

template <class T> std::int32_t SIndex_t<T>::Checksum() {
    std::int32_t h = 5381;
    T* entry = nullptr;
    // Only the key bytes of each entry go into the hash, in ascending order. Payloads do not
    // change the result, but key order and duplicate keys do.
    for (bool ok = First(kIndexAscending, entry); ok; ok = Next(entry)) {
        std::uint8_t bytes[8];
        // KeyBytesOf fills at most the 8 bytes given and returns how many it used, so only those
        // bytes are hashed.
        const int n = index_detail::KeyBytesOf(entry->key, bytes);
        HashBytesContinue(&h, bytes, static_cast<std::size_t>(n));
    }
    return h;
}

template <class T> void SIndex_t<T>::PageSizes(int& internalSize, int& leafSize) const {
    using Traits = SIndexKindTraits<T>;
    // Both sizes come from the capacities and the per-kind entry widths, not from any page in the
    // tree.
    internalSize = 18 + kIndexInternalCapacity * Traits::kInternalWidth + 1;
    leafSize = 18 + kIndexLeafCapacity * Traits::kLeafWidth + 1;
}

template <class T> void SIndex_t<T>::PrintType(std::FILE* out) const {
    if (out == nullptr)
        return;
    std::fprintf(out, "%d     DataType is %s\n__MAX_KEYS_TREE = %d\n", T::kKindCode,
                 SIndexKindTraits<T>::kTypeName, kIndexInternalCapacity);
}

template <class T> void SIndex_t<T>::PrintLevelCount(std::FILE* out) const {
    // An empty root prints nothing. Each pass follows lowerLeft to reach the leftmost page of the
    // next level down, then sums pages and entries along the right links. The root's level is
    // printed first.
    if (out == nullptr || root_->count == 0)
        return;
    std::fprintf(out, "\n\nLevel Count\n~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n");
    for (const Page* first = root_; first != nullptr; first = first->lowerLeft) {
        int pages = 0;
        int keys = 0;
        for (const Page* page = first; page != nullptr; page = page->right) {
            ++pages;
            keys += page->count;
        }
        std::fprintf(out, "Level %2d.  Pages, Keys = %5d, %6d\n", first->level, pages, keys);
    }
}

namespace index_detail {

// The figures of the statistics, from one in-order walk over all pages.
template <class T> struct IndexStatistics {
    int pages = 0;
    int keys = 0;
    int leafKeys = 0;
    int leafPages = 0;
    bool order = true;
    T last{};
    bool started = false;

    // Every entry is counted, but once a key is out of order, last stops moving. LASTKEY then
    // shows the last entry before the first descent.
    void Entry(const T& e) {
        ++keys;
        if (!order)
            return;
        if (started && e.key < last.key) {
            order = false;
            return;
        }
        started = true;
        last = e;
    }

    // In-order walk: lowerLeft first, then each entry followed by the child to its right. This
    // matches the order StructureCheck uses.
    void Walk(const SIndex00Page<T>* page) {
        ++pages;
        if (page->IsLeaf()) {
            ++leafPages;
            leafKeys += page->count;
            for (int i = 0; i < page->count; ++i)
                Entry(page->Leaf().entries[i]);
            return;
        }
        Walk(page->lowerLeft);
        for (int i = 0; i < page->count; ++i) {
            Entry(page->Internal().entries[i].data);
            Walk(page->Internal().entries[i].child);
        }
    }
};

} // namespace index_detail

template <class T> void SIndex_t<T>::PrintStatistics(std::FILE* out) const {
    if (out == nullptr)
        return;
    index_detail::IndexStatistics<T> s;
    // A tree whose root holds no entry counts no pages and no keys.
    if (root_->count > 0)
        s.Walk(root_);
    std::fprintf(out, "\n\n");
    std::fprintf(out, "PAGES        = %d\n", s.pages);
    std::fprintf(out, "KEYS         = %d\n", s.keys);
    std::fprintf(out, "LFKEYS,PAGES = %d %d\n", s.leafKeys, s.leafPages);
    std::fprintf(out, "ORDER        = %s\n", s.order ? "YES" : "NO");
    std::fprintf(out, "LASTKEY      = %s", SIndexKindTraits<T>::EntryText(s.last).c_str());
    // inLeaf is the share of all keys that sit in leaves; usage is leaf keys over leaf slots. For
    // example, 60 leaf keys out of 80 keys gives an inLeaf of 75.0. When keys > 0, the walk has
    // reached at least one leaf, so leafPages is never zero in the division.
    const double inLeaf = s.keys > 0 ? s.leafKeys * 100.0 / s.keys : 0.0;
    const double usage =
        s.keys > 0 ? s.leafKeys * 100.0 / (s.leafPages * double(kIndexLeafCapacity)) : 0.0;
    std::fprintf(out, "\npcInLeaf     = %0.1f \n", inLeaf);
    std::fprintf(out, "pcLeafUsage  = %0.1f \n", usage);
}

namespace index_detail {

// Pages are printed by number (pre-order from 1 at the root; 0 for no page), never by address.
template <class T> class PageTreePrinter {
  public:
    using Page = SIndex00Page<T>;

    // Numbers every reachable page before printing, so each parent, child or sibling link can be
    // printed as a number.
    PageTreePrinter(std::FILE* out, const Page* root) : out_(out) { Number(root); }

    void Print(const Page* page, const Page* from, int depth) {
        // A parent link that disagrees with the page above is marked, but printing goes on.
        if (page->parent != from)
            std::fprintf(out_, "\nBadPage\n");
        for (int i = 0; i < 3 * depth; ++i)
            std::fprintf(out_, " ");
        std::fprintf(out_, "%s ", SIndexKindTraits<T>::EntryText(page->Data(0)).c_str());
        std::fprintf(out_, "%5d%12d%12d%12d%12d%12d\n", page->count, Of(page), Of(page->parent),
                     Of(page->lowerLeft), Of(page->left), Of(page->right));
        if (page->IsLeaf())
            return;
        Print(page->lowerLeft, page, depth + 1);
        for (int i = 0; i < page->count; ++i)
            Print(page->Internal().entries[i].child, page, depth + 1);
    }

  private:
    void Number(const Page* page) {
        // The size is read before insertion, so the root gets 1. A page met twice keeps its first
        // number.
        numbers_.emplace(page, static_cast<int>(numbers_.size()) + 1);
        if (page->IsLeaf())
            return;
        Number(page->lowerLeft);
        for (int i = 0; i < page->count; ++i)
            Number(page->Internal().entries[i].child);
    }
    int Of(const Page* page) const {
        const auto it = numbers_.find(page);
        return it == numbers_.end() ? 0 : it->second;
    }

    std::FILE* out_;
    std::unordered_map<const Page*, int> numbers_;
};

// Pages above the wanted level print their count, then recurse into each child with the separators
// between them. A page at that level, or any leaf, prints its own entries.
template <class T> void PrintDataLevel(std::FILE* out, const SIndex00Page<T>* page, int level) {
    using Traits = SIndexKindTraits<T>;
    if (page->IsLeaf() || page->level == level) {
        std::fprintf(out, page->IsLeaf() ? " -3   %2d  " : " -7   %2d  ", page->count);
        for (int i = 0; i < page->count; ++i)
            std::fprintf(out, "%s", Traits::EntryText(page->Data(i)).c_str());
    } else {
        std::fprintf(out, " -2   %2d\n     -4        ", page->count);
        PrintDataLevel(out, page->lowerLeft, level);
        for (int i = 0; i < page->count; ++i) {
            std::fprintf(out, "%s", Traits::EntryText(page->Internal().entries[i].data).c_str());
            PrintDataLevel(out, page->Internal().entries[i].child, level);
        }
    }
    std::fprintf(out, "\n");
}

} // namespace index_detail

template <class T> void SIndex_t<T>::PrintPageTree(std::FILE* out) const {
    if (out == nullptr)
        return;
    std::fprintf(out, "\nPage Tree\n~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n");
    std::fprintf(out,
                 "                  KEYS        THIS      PARENT   LOWERLEFT        LEFT       "
                 "RIGHT\n");
    // The temporary printer numbers the pages again on each call, so the numbers always match the
    // current tree.
    index_detail::PageTreePrinter<T>(out, root_).Print(root_, nullptr, 0);
    PrintStatistics(out);
}

template <class T> void SIndex_t<T>::PrintDataTree(std::FILE* out) const {
    if (out == nullptr)
        return;
    std::fprintf(out, "\n");
    // Prints one block per level, from the root's level down to 0. Each block walks the whole tree
    // from the root.
    for (int level = root_->level; level >= 0; --level) {
        std::fprintf(out, "\nData Tree  Level %d\n~~~~~~~~~~~~~~~~~~~~~~~~\n", level);
        std::fprintf(out, "               ");
        index_detail::PrintDataLevel(out, root_, level);
    }
}

} // namespace varnoth
