// index/fixed_key_index_impl.h: the template bodies of SIndex_t for pages, search and the cursor.
// Included at the end of fixed_key_index.h; not to be included on its own.
#pragma once

#include <cassert>

namespace varnoth {

template <class T> SIndexLeafPage<T>& SIndex00Page<T>::Leaf() {
    assert(IsLeaf() && "leaf access to an internal page");
    return static_cast<SIndexLeafPage<T>&>(*this);
}

template <class T> const SIndexLeafPage<T>& SIndex00Page<T>::Leaf() const {
    assert(IsLeaf() && "leaf access to an internal page");
    return static_cast<const SIndexLeafPage<T>&>(*this);
}

template <class T> SIndexInternalPage<T>& SIndex00Page<T>::Internal() {
    assert(!IsLeaf() && "internal access to a leaf");
    return static_cast<SIndexInternalPage<T>&>(*this);
}

template <class T> const SIndexInternalPage<T>& SIndex00Page<T>::Internal() const {
    assert(!IsLeaf() && "internal access to a leaf");
    return static_cast<const SIndexInternalPage<T>&>(*this);
}

template <class T> T& SIndex00Page<T>::Data(int i) {
    return IsLeaf() ? Leaf().entries[i] : Internal().entries[i].data;
}

template <class T> const T& SIndex00Page<T>::Data(int i) const {
    return IsLeaf() ? Leaf().entries[i] : Internal().entries[i].data;
}

template <class T> SIndex00Page<T>* SIndex00Page<T>::ChildBefore(int i) const {
    return i == 0 ? lowerLeft : Internal().entries[i - 1].child;
}

// Page allocation. Pages are value-initialised, so every link, the count and every slot start
// as zero.

template <class T> auto SIndex_t<T>::NewPage(std::uint8_t level) -> Page* {
    Page* page = level == 0 ? static_cast<Page*>(new LeafPage()) : new InternalPage();
    page->level = level;
    return page;
}

template <class T> void SIndex_t<T>::FreePage(Page* page) {
    if (page->IsLeaf())
        delete &page->Leaf();
    else
        delete &page->Internal();
}

// Children before parents; each freed link in the parent is cleared.
template <class T> void SIndex_t<T>::FreeSubtree(Page* page) {
    if (page->IsLeaf())
        return;
    auto release = [](Page*& child) {
        if (child == nullptr)
            return;
        FreeSubtree(child);
        FreePage(child);
        child = nullptr;
    };
    release(page->lowerLeft);
    auto& internal = page->Internal();
    for (int i = 0; i < page->count; ++i)
        release(internal.entries[i].child);
}

template <class T> SIndex_t<T>::SIndex_t() : root_(NewPage(0)) {}

template <class T> SIndex_t<T>::~SIndex_t() {
    FreeSubtree(root_);
    FreePage(root_);
}

template <class T> void SIndex_t<T>::Clear() {
    FreeSubtree(root_);
    FreePage(root_);
    root_ = NewPage(0);
    direction_ = 0;
    cursor_ = {};
    MarkChanged();
}

template <class T> void SIndex_t<T>::MarkChanged() {
    ++changeCount_;
}

// In-page search: keys are sorted within a page, so a binary search gives the same slot as the
// linear scan from the first entry that the search rules describe. The loop has no data-dependent
// branch (the compiler turns the step into a conditional move).
namespace index_detail {

/// The first slot whose key is not below key (upper: whose key is above key).
template <bool upper, class Entry, class KeyOf, class Key>
int BoundIn(const Entry* entries, int count, Key key, KeyOf keyOf) {
    auto before = [&](const Entry& e) { return upper ? !(key < keyOf(e)) : keyOf(e) < key; };
    // Keys past either end of the page are common (ascending or descending insertions).
    if (count == 0 || !before(entries[0]))
        return 0;
    if (before(entries[count - 1]))
        return count;
    int lo = 0;
    int n = count;
    while (n > 1) {
        const int half = n >> 1;
        lo = before(entries[lo + half - 1]) ? lo + half : lo;
        n -= half;
    }
    return n == 1 && before(entries[lo]) ? lo + 1 : lo;
}

} // namespace index_detail

template <class T> int SIndex_t<T>::LowerBound(const Page* page, Key key) {
    if (page->IsLeaf())
        return index_detail::BoundIn<false>(page->Leaf().entries, page->count, key,
                                            [](const T& e) { return e.key; });
    return index_detail::BoundIn<false>(page->Internal().entries, page->count, key,
                                        [](const SIndexInternalEntry<T>& e) { return e.data.key; });
}

template <class T> int SIndex_t<T>::UpperBound(const Page* page, Key key) {
    if (page->IsLeaf())
        return index_detail::BoundIn<true>(page->Leaf().entries, page->count, key,
                                           [](const T& e) { return e.key; });
    return index_detail::BoundIn<true>(page->Internal().entries, page->count, key,
                                       [](const SIndexInternalEntry<T>& e) { return e.data.key; });
}

// The descent shared by Find, Lookup and the deletions. Mode 2 remembers an equal internal entry
// and goes on to its left, mode 3 goes on to its right; any other mode stops at the first equal
// entry met.
template <class T>
auto SIndex_t<T>::Search(const Page* root, Key key, std::int16_t mode) -> std::optional<Pos> {
    using index_detail::BoundIn;
    auto internalKey = [](const SIndexInternalEntry<T>& e) { return e.data.key; };
    auto leafKey = [](const T& e) { return e.key; };
    Page* page = const_cast<Page*>(root);
    std::optional<Pos> best;
    while (!page->IsLeaf()) {
        const SIndexInternalEntry<T>* e = page->Internal().entries;
        int slot;
        if (mode == kIndexDescending) {
            slot = BoundIn<true>(e, page->count, key, internalKey);
            if (slot > 0 && e[slot - 1].data.key == key)
                best = Pos{page, slot - 1};
        } else {
            slot = BoundIn<false>(e, page->count, key, internalKey);
            if (slot < page->count && e[slot].data.key == key) {
                if (mode != kIndexAscending)
                    return Pos{page, slot};
                best = Pos{page, slot};
            }
        }
        page = slot == 0 ? page->lowerLeft : e[slot - 1].child;
        if (page == nullptr) {
            assert(false && "internal page without a child");
            return std::nullopt;
        }
    }
    const T* e = page->Leaf().entries;
    if (mode == kIndexDescending) {
        const int slot = BoundIn<true>(e, page->count, key, leafKey);
        if (slot > 0 && e[slot - 1].key == key)
            return Pos{page, slot - 1};
        return best;
    }
    const int slot = BoundIn<false>(e, page->count, key, leafKey);
    if (slot < page->count) {
        if (e[slot].key == key)
            return Pos{page, slot};
        // Below an equal internal entry every key is at most that key.
        assert(!best && "a greater key below an equal separator");
        return std::nullopt;
    }
    return best;
}

template <class T> bool SIndex_t<T>::Output(T*& entry, Page*& page) {
    entry = &cursor_.page->Data(cursor_.slot);
    page = cursor_.page;
    return true;
}

template <class T>
bool SIndex_t<T>::Find(const T& record, std::int16_t mode, T*& entry, Page*& page) {
    direction_ = 0;
    cursor_ = {};
    cursorChangeCount_ = changeCount_;
    const std::optional<Pos> found = Search(root_, record.key, mode);
    if (!found)
        return false;
    direction_ = mode;
    cursor_ = *found;
    return Output(entry, page);
}

template <class T> bool SIndex_t<T>::Find(const T& record, std::int16_t mode, T*& entry) {
    Page* page = nullptr;
    return Find(record, mode, entry, page);
}

template <class T> bool SIndex_t<T>::Lookup(const T& record, std::int16_t mode, T& out) const {
    const std::optional<Pos> found = Search(root_, record.key, mode);
    if (!found)
        return false;
    out = found->page->Data(found->slot);
    return true;
}

template <class T> bool SIndex_t<T>::First(std::int16_t direction, T*& entry, Page*& page) {
    if ((direction != kIndexAscending && direction != kIndexDescending) || IsEmpty())
        return false;
    Page* at = root_;
    while (!at->IsLeaf())
        at = direction == kIndexAscending ? at->lowerLeft : at->ChildBefore(at->count);
    if (at->count == 0) {
        assert(false && "empty leaf under a non-empty root");
        return false;
    }
    direction_ = direction;
    cursor_ = Pos{at, direction == kIndexAscending ? 0 : at->count - 1};
    cursorChangeCount_ = changeCount_;
    return Output(entry, page);
}

template <class T> bool SIndex_t<T>::First(std::int16_t direction, T*& entry) {
    Page* page = nullptr;
    return First(direction, entry, page);
}

// The in-order successor. In an internal page it is the first entry of the leftmost leaf under
// the entry's child; at the end of a leaf it is the separator between the leaf and its right
// neighbour, in their lowest common ancestor.
template <class T> bool SIndex_t<T>::StepNext(Pos& pos) {
    Page* page = pos.page;
    if (pos.slot < 0 || pos.slot >= page->count)
        return false;
    if (!page->IsLeaf())
        return SuccessorOf(pos, pos);
    if (pos.slot + 1 < page->count) {
        ++pos.slot;
        return true;
    }
    if (page->right == nullptr)
        return false;
    Pos separator;
    if (!FindSeparator(page, page->right, separator)) {
        assert(false && "no separator between two neighbouring leaves");
        return false;
    }
    pos = separator;
    return true;
}

template <class T> bool SIndex_t<T>::StepPrev(Pos& pos) {
    Page* page = pos.page;
    if (pos.slot < 0 || pos.slot >= page->count)
        return false;
    if (!page->IsLeaf())
        return PredecessorOf(pos, pos);
    if (pos.slot > 0) {
        --pos.slot;
        return true;
    }
    if (page->left == nullptr)
        return false;
    Pos separator;
    if (!FindSeparator(page->left, page, separator)) {
        assert(false && "no separator between two neighbouring leaves");
        return false;
    }
    pos = separator;
    return true;
}

template <class T> bool SIndex_t<T>::SuccessorOf(const Pos& pos, Pos& out) {
    Page* page = pos.page->Internal().entries[pos.slot].child;
    assert(page != nullptr && "internal entry without a child");
    if (page == nullptr)
        return false;
    while (!page->IsLeaf()) {
        Page* next = page->lowerLeft;
        if (next == nullptr || next->count == 0)
            break;
        page = next;
    }
    if (page->count == 0)
        return false;
    out = Pos{page, 0};
    return true;
}

template <class T> bool SIndex_t<T>::PredecessorOf(const Pos& pos, Pos& out) {
    Page* page = pos.page->ChildBefore(pos.slot);
    while (page != nullptr && !page->IsLeaf())
        page = page->ChildBefore(page->count);
    assert(page != nullptr && "internal entry without a child");
    if (page == nullptr || page->count == 0)
        return false;
    out = Pos{page, page->count - 1};
    return true;
}

// Climbs from two neighbouring pages of one level, one parent at a time on each side, to their
// lowest common ancestor; the separator is its entry whose child is the page of the right side.
template <class T>
bool SIndex_t<T>::FindSeparator(Page* leftSide, Page* rightSide, Pos& separator) {
    Page* a = leftSide;
    Page* b = rightSide;
    for (;;) {
        Page* pa = a->parent;
        Page* pb = b->parent;
        if (pa == nullptr || pb == nullptr)
            return false;
        if (pa == pb) {
            const int slot = SlotOfChild(pa, b);
            if (slot < 0)
                return false;
            separator = Pos{pa, slot};
            return true;
        }
        a = pa;
        b = pb;
    }
}

// Scans from the end: the page at the right end of a level is the one most often asked for.
template <class T> int SIndex_t<T>::SlotOfChild(const Page* page, const Page* child) {
    const auto& internal = page->Internal();
    for (int i = page->count - 1; i >= 0; --i)
        if (internal.entries[i].child == child)
            return i;
    return -1;
}

// The general step of Next and NextEqual: across pages, and every refusal.
template <class T> bool SIndex_t<T>::Step(T*& entry, Page*& page, bool equal) {
    if ((direction_ != kIndexAscending && direction_ != kIndexDescending) ||
        cursor_.page == nullptr || cursorChangeCount_ != changeCount_)
        return false;
    const Key key = cursor_.page->Data(cursor_.slot).key;
    Pos at = cursor_;
    const bool stepped = direction_ == kIndexAscending ? StepNext(at) : StepPrev(at);
    if (stepped)
        cursor_ = at;
    Output(entry, page);
    return stepped && (!equal || cursor_.page->Data(cursor_.slot).key == key);
}

template <class T> auto SIndex_t<T>::GetCursor() const -> Cursor {
    Cursor cursor;
    cursor.direction = direction_;
    cursor.page = cursor_.page;
    if (cursor_.page != nullptr && cursorChangeCount_ == changeCount_)
        cursor.entry = &cursor_.page->Data(cursor_.slot);
    cursor.tree = this;
    cursor.changeCount = cursorChangeCount_;
    return cursor;
}

template <class T> void SIndex_t<T>::SetCursor(const Cursor& cursor) {
    assert((cursor.tree == this || cursor.tree == nullptr) && "a cursor of another tree");
    direction_ = cursor.direction;
    cursor_ = {};
    cursorChangeCount_ = cursor.changeCount;
    if (cursor.tree != this || cursor.page == nullptr || cursor.entry == nullptr ||
        cursor.changeCount != changeCount_)
        return; // cleared or stale: it never steps, and its page is never read
    for (int i = 0; i < cursor.page->count; ++i) {
        if (&cursor.page->Data(i) == cursor.entry) {
            cursor_ = Pos{cursor.page, i};
            return;
        }
    }
    assert(false && "a restored cursor whose entry is not in its page");
}

} // namespace varnoth
