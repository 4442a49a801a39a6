// index/fixed_key_index_check_impl.h: the structure check and the entry count of SIndex_t.
// Included at the end of fixed_key_index.h; not to be included on its own.
#pragma once

#include <string>
#include <vector>

namespace varnoth {

namespace index_detail {

// The minimum fill the insertion and deletion rules keep in a page that is not the root: a leaf
// split leaves 28, and a leaf or internal page under its floor borrows or merges at once.
inline constexpr int kLeafMinimum = 28;
inline constexpr int kInternalMinimum = 19;

template <class T> class StructureCheck {
  public:
    using Page = SIndex00Page<T>;

    // Returns no value for a sound tree, else the text of the first fault found. The root checks
    // come first because Walk takes a null parent as the mark of the root. Then Walk checks each
    // page. Then each level's sibling list is checked against the tree order.
    std::optional<std::string> Run(const Page* root) {
        if (root == nullptr)
            return "the tree has no root";
        if (root->parent != nullptr || root->left != nullptr || root->right != nullptr)
            return "the root has a parent or neighbours";
        if (!root->IsLeaf() && root->count == 0)
            return "an internal root without entries";
        // One list per level, from 0 up to the root's level. Walk fails any page whose level falls
        // outside this range.
        levels_.assign(root->level + 1, {});
        if (!Walk(root, nullptr))
            return fault_;
        // Walk visits the pages of a level from left to right, so the right links from the first
        // page must meet them in the same order. For pages A, B on one level: A's left must be
        // null, A's right must be B, B's left must be A, and B's right must be null.
        for (int level = 0; level <= root->level; ++level) {
            const std::vector<const Page*>& pages = levels_[level];
            if (pages.empty())
                return "level " + std::to_string(level) + " has no page";
            const Page* previous = nullptr;
            const Page* at = pages.front();
            // The comma operator sets previous to the old page before at steps right. If the chain
            // ends early, at becomes null and fails the comparison before it is dereferenced.
            for (std::size_t i = 0; i < pages.size(); ++i, previous = at, at = at->right) {
                if (at != pages[i])
                    return "the list of level " + std::to_string(level) +
                           " differs from the tree order at page " + std::to_string(i);
                if (at->left != previous)
                    return "a wrong left link on level " + std::to_string(level) + " at page " +
                           std::to_string(i);
            }
            if (at != nullptr)
                return "the list of level " + std::to_string(level) + " runs past its last page";
        }
        return std::nullopt;
    }

  private:
    bool Fail(std::string text) {
        fault_ = std::move(text);
        return false;
    }

    // Keys must never decrease in walk order, but equal keys pass, so duplicates are allowed. The
    // entry count is used only in the fault text.
    bool Key(const T& entry) {
        if (seen_ && entry.key < last_)
            return Fail("keys out of order after entry " + std::to_string(entries_));
        seen_ = true;
        last_ = entry.key;
        ++entries_;
        return true;
    }

    // Visits pages in key order: internal entry i - 1 is checked after child i - 1 and before
    // child i, so one running key check covers the whole tree. On failure it returns false and
    // leaves the text in fault_.
    bool Walk(const Page* page, const Page* parent) {
        if (page->parent != parent)
            return Fail("a page whose parent link is not the page above it");
        if (page->level >= levels_.size())
            return Fail("a page level out of range");
        levels_[page->level].push_back(page);
        const bool root = parent == nullptr;
        if (page->IsLeaf()) {
            if (page->lowerLeft != nullptr)
                return Fail("a leaf with a lower-left child");
            if (page->count > kIndexLeafCapacity)
                return Fail("a leaf over its capacity");
            // Only the root may fall below the minimum, so a one-page tree may hold any number of
            // entries up to capacity.
            if (!root && page->count < kLeafMinimum)
                return Fail("a leaf with " + std::to_string(page->count) + " entries");
            for (int i = 0; i < page->count; ++i)
                if (!Key(page->Leaf().entries[i]))
                    return false;
            return true;
        }
        if (page->count > kIndexInternalCapacity)
            return Fail("an internal page over its capacity");
        if (!root && page->count < kInternalMinimum)
            return Fail("an internal page with " + std::to_string(page->count) + " entries");
        // An internal page with count entries has count + 1 children, so i runs from 0 to count
        // inclusive.
        for (int i = 0; i <= page->count; ++i) {
            const Page* child = page->ChildBefore(i);
            if (child == nullptr)
                return Fail("an internal page with a missing child");
            if (child->level + 1 != page->level)
                return Fail("a child whose level is not one below its parent's");
            if (i > 0 && !Key(page->Internal().entries[i - 1].data))
                return false;
            if (!Walk(child, page))
                return false;
        }
        return true;
    }

    std::vector<std::vector<const Page*>> levels_;
    std::string fault_;
    // seen_ lets the first key pass without a comparison, since last_ holds no real key until
    // then.
    bool seen_ = false;
    typename T::Key last_{};
    std::size_t entries_ = 0;
};

// Adds the entries of internal pages as well as leaves, because internal entries hold data too.
// The walk is recursive and runs to every leaf.
template <class T> std::size_t CountEntries(const SIndex00Page<T>* page) {
    std::size_t n = page->count;
    if (page->IsLeaf())
        return n;
    for (int i = 0; i <= page->count; ++i)
        n += CountEntries(page->ChildBefore(i));
    return n;
}

} // namespace index_detail

// A fresh checker is made on each call, so no level lists or last key carry over from an earlier
// check.
template <class T> std::optional<std::string> SIndex_t<T>::CheckStructure() const {
    return index_detail::StructureCheck<T>().Run(root_);
}

template <class T> std::size_t SIndex_t<T>::Size() const {
    return index_detail::CountEntries(root_);
}

} // namespace varnoth
