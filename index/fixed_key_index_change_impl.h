// index/fixed_key_index_change_impl.h: the template bodies of SIndex_t for insertion (rotation
// into a neighbour, the three-leaf spread, splits) and deletion (borrowing, merging, packing).
// Included at the end of fixed_key_index.h; not to be included on its own.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>

namespace varnoth {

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
template <class T> bool SameEntry(const T &a, const T &b) {
    return a.key == b.key && a.payload == b.payload;
}

} // namespace index_detail

// Page operations that change entries

template <class T>
bool SIndex_t<T>::InsertInPage(Page *page, const Page *leftChild, const T &data, Page *child) {
    const int n = page->count;
    if (page->IsLeaf()) {
        if (n >= kIndexLeafCapacity)
            return false;
        T *e = page->Leaf().entries;
        const int slot = LowerBound(page, data.key);
        std::copy_backward(e + slot, e + n, e + n + 1);
        e[slot] = data;
    } else {
        if (n >= kIndexInternalCapacity)
            return false;
        auto *e = page->Internal().entries;
        int slot;
        if (leftChild == nullptr) {
            slot = LowerBound(page, data.key);
        } else if (page->lowerLeft == leftChild) {
            slot = 0;
        } else {
            const int at = SlotOfChild(page, leftChild);
            slot = at >= 0 ? at + 1 : n;
        }
        std::copy_backward(e + slot, e + n, e + n + 1);
        e[slot] = SIndexInternalEntry<T>{data, child};
    }
    page->count = static_cast<std::uint8_t>(n + 1);
    return true;
}

template <class T> bool SIndex_t<T>::InsertFront(Page *page, const T &data, Page *child) {
    const int n = page->count;
    if (page->IsLeaf()) {
        if (n >= kIndexLeafCapacity)
            return false;
        T *e = page->Leaf().entries;
        std::copy_backward(e, e + n, e + n + 1);
        e[0] = data;
    } else {
        if (n >= kIndexInternalCapacity)
            return false;
        auto *e = page->Internal().entries;
        std::copy_backward(e, e + n, e + n + 1);
        e[0] = SIndexInternalEntry<T>{data, child};
    }
    page->count = static_cast<std::uint8_t>(n + 1);
    return true;
}

template <class T> bool SIndex_t<T>::Append(Page *page, const T &data, Page *child) {
    const int n = page->count;
    if (page->IsLeaf()) {
        if (n >= kIndexLeafCapacity)
            return false;
        page->Leaf().entries[n] = data;
    } else {
        if (n >= kIndexInternalCapacity)
            return false;
        page->Internal().entries[n] = SIndexInternalEntry<T>{data, child};
    }
    page->count = static_cast<std::uint8_t>(n + 1);
    return true;
}

// Moves the later entries down one slot, zeroes the last slot and lowers the count.
template <class T> void SIndex_t<T>::Remove(Page *page, int slot) {
    const int n = page->count;
    assert(slot >= 0 && slot < n && "removing a slot not in use");
    if (page->IsLeaf()) {
        T *e = page->Leaf().entries;
        std::copy(e + slot + 1, e + n, e + slot);
        e[n - 1] = T{};
    } else {
        auto *e = page->Internal().entries;
        std::copy(e + slot + 1, e + n, e + slot);
        e[n - 1] = SIndexInternalEntry<T>{};
    }
    page->count = static_cast<std::uint8_t>(n - 1);
}

template <class T> void SIndex_t<T>::Reparent(Page *page, Page *parent) {
    if (page->lowerLeft != nullptr)
        page->lowerLeft->parent = parent;
    auto &internal = page->Internal();
    for (int i = 0; i < page->count; ++i)
        internal.entries[i].child->parent = parent;
}

template <class T> void SIndex_t<T>::LinkAfter(Page *page, Page *newPage) {
    newPage->left = page;
    newPage->right = page->right;
    if (page->right != nullptr)
        page->right->left = newPage;
    page->right = newPage;
}

template <class T> void SIndex_t<T>::Unlink(Page *page) {
    if (page->left != nullptr)
        page->left->right = page->right;
    if (page->right != nullptr)
        page->right->left = page->left;
}

// Replaces a leaf's entries by count entries from a scratch run; slots beyond are zeroed.
template <class T> void SIndex_t<T>::SetLeafEntries(Page *page, const T *from, int count) {
    T *e = page->Leaf().entries;
    const int old = page->count;
    std::copy(from, from + count, e);
    if (old > count)
        std::fill(e + count, e + old, T{});
    page->count = static_cast<std::uint8_t>(count);
}

// The link of holder just before the separator in separatorSlot now points to page.
template <class T> void SIndex_t<T>::RelinkChild(Page *holder, int separatorSlot, Page *page) {
    if (separatorSlot == 0)
        holder->lowerLeft = page;
    else
        holder->Internal().entries[separatorSlot - 1].child = page;
}

// Insertion

template <class T> bool SIndex_t<T>::Insert(const T &record) {
    MarkChanged();
    Page *page = root_;
    while (!page->IsLeaf())
        page = page->ChildBefore(LowerBound(page, record.key));
    return InsertInLeaf(page, record);
}

template <class T> bool SIndex_t<T>::InsertInLeaf(Page *leaf, const T &record) {
    using namespace index_detail;
    if (leaf->count < kIndexLeafCapacity)
        return InsertInPage(leaf, nullptr, record, nullptr);
    if (leaf->parent == nullptr) {
        SplitLeaf(leaf, record);
        return true;
    }
    Page *right = leaf->right;
    Page *left = leaf->left;
    const bool rightRoom = right != nullptr && right->count < kRotateRoom;
    const bool leftRoom = left != nullptr && left->count < kRotateRoom;
    if (rightRoom && (!leftRoom || right->count < left->count))
        return RotateRight(leaf, right, record);
    if (leftRoom)
        return RotateLeft(leaf, left, record);
    if (right != nullptr && right->right != nullptr && right->right->parent == leaf->parent &&
        right->right->count < kSpreadRoom) {
        SpreadRight(leaf, record);
        return true;
    }
    if (left != nullptr && left->left != nullptr && left->left->parent == leaf->parent &&
        left->left->count < kSpreadRoom) {
        SpreadLeft(leaf, record);
        return true;
    }
    SplitLeaf(leaf, record);
    return true;
}

// The full leaf's last entry goes up into the separator, whose old value opens the right
// neighbour.
template <class T> bool SIndex_t<T>::RotateRight(Page *leaf, Page *right, const T &record) {
    Pos separator;
    if (!FindSeparator(leaf, right, separator)) {
        assert(false && "no separator between two neighbouring leaves");
        return false;
    }
    T &s = separator.page->Data(separator.slot);
    InsertFront(right, s, nullptr);
    s = leaf->Leaf().entries[leaf->count - 1];
    Remove(leaf, leaf->count - 1);
    return InsertInPage(s.key < record.key ? right : leaf, nullptr, record, nullptr);
}

template <class T> bool SIndex_t<T>::RotateLeft(Page *leaf, Page *left, const T &record) {
    Pos separator;
    if (!FindSeparator(left, leaf, separator)) {
        assert(false && "no separator between two neighbouring leaves");
        return false;
    }
    T &s = separator.page->Data(separator.slot);
    Append(left, s, nullptr);
    s = leaf->Leaf().entries[0];
    Remove(leaf, 0);
    return InsertInPage(s.key < record.key ? leaf : left, nullptr, record, nullptr);
}

// Full leaf N, its right neighbour R and R's right neighbour F under the same parent: F gets 58
// entries, R 57 and N the rest, the two separators moving with the run.
template <class T> void SIndex_t<T>::SpreadRight(Page *leaf, const T &record) {
    using namespace index_detail;
    Page *middle = leaf->right;
    Page *far = middle->right;
    Page *parent = leaf->parent;
    const int s1 = SlotOfChild(parent, middle);
    assert(s1 >= 0 && s1 + 1 < parent->count && parent->Internal().entries[s1 + 1].child == far &&
           "spread pages not side by side under one parent");
    T &sep1 = parent->Internal().entries[s1].data;
    T &sep2 = parent->Internal().entries[s1 + 1].data;

    std::array<T, kScratchRun> run;
    T *out = run.data();
    out = std::copy(leaf->Leaf().entries, leaf->Leaf().entries + leaf->count, out);
    *out++ = sep1;
    out = std::copy(middle->Leaf().entries, middle->Leaf().entries + middle->count, out);
    *out++ = sep2;
    out = std::copy(far->Leaf().entries, far->Leaf().entries + far->count, out);
    const int total = leaf->count + middle->count + far->count;
    assert(out - run.data() == total + 2);

    const int keep = total - kSpreadMiddle - kIndexLeafCapacity;
    SetLeafEntries(leaf, run.data(), keep);
    sep1 = run[keep];
    SetLeafEntries(middle, run.data() + keep + 1, kSpreadMiddle);
    sep2 = run[keep + 1 + kSpreadMiddle];
    SetLeafEntries(far, run.data() + keep + 2 + kSpreadMiddle, kIndexLeafCapacity);
    InsertInPage(sep1.key < record.key ? middle : leaf, nullptr, record, nullptr);
}

template <class T> void SIndex_t<T>::SpreadLeft(Page *leaf, const T &record) {
    using namespace index_detail;
    Page *middle = leaf->left;
    Page *far = middle->left;
    Page *parent = leaf->parent;
    const int s1 = SlotOfChild(parent, middle);
    assert(s1 >= 0 && s1 + 1 < parent->count && parent->Internal().entries[s1 + 1].child == leaf &&
           parent->ChildBefore(s1) == far && "spread pages not side by side under one parent");
    T &sep1 = parent->Internal().entries[s1].data;
    T &sep2 = parent->Internal().entries[s1 + 1].data;

    std::array<T, kScratchRun> run;
    T *out = run.data();
    out = std::copy(far->Leaf().entries, far->Leaf().entries + far->count, out);
    *out++ = sep1;
    out = std::copy(middle->Leaf().entries, middle->Leaf().entries + middle->count, out);
    *out++ = sep2;
    out = std::copy(leaf->Leaf().entries, leaf->Leaf().entries + leaf->count, out);
    const int total = leaf->count + middle->count + far->count;
    assert(out - run.data() == total + 2);

    const int keep = total - kSpreadMiddle - kIndexLeafCapacity;
    SetLeafEntries(far, run.data(), kIndexLeafCapacity);
    sep1 = run[kIndexLeafCapacity];
    SetLeafEntries(middle, run.data() + kIndexLeafCapacity + 1, kSpreadMiddle);
    sep2 = run[kIndexLeafCapacity + 1 + kSpreadMiddle];
    SetLeafEntries(leaf, run.data() + kIndexLeafCapacity + 2 + kSpreadMiddle, keep);
    InsertInPage(sep2.key < record.key ? leaf : middle, nullptr, record, nullptr);
}

template <class T> void SIndex_t<T>::SplitLeaf(Page *leaf, const T &record) {
    using namespace index_detail;
    Page *sibling = NewPage(0);
    const T up = leaf->Leaf().entries[kLeafSplitKeep];
    T *e = leaf->Leaf().entries;
    std::copy(e + kLeafSplitKeep + 1, e + leaf->count, sibling->Leaf().entries);
    sibling->count = static_cast<std::uint8_t>(leaf->count - kLeafSplitKeep - 1);
    std::fill(e + kLeafSplitKeep, e + leaf->count, T{});
    leaf->count = kLeafSplitKeep;
    InsertInPage(up.key < record.key ? sibling : leaf, nullptr, record, nullptr);

    if (leaf->parent != nullptr) {
        sibling->parent = InsertInParent(leaf->parent, leaf, up, sibling);
    } else {
        Page *root = NewRootAbove(leaf);
        sibling->parent = InsertInParent(root, nullptr, up, sibling);
    }
    LinkAfter(leaf, sibling);
}

template <class T> auto SIndex_t<T>::NewRootAbove(Page *page) -> Page * {
    Page *root = NewPage(static_cast<std::uint8_t>(page->level + 1));
    root->lowerLeft = page;
    page->parent = root;
    root_ = root;
    return root;
}

// Inserts data with its child into an internal page after the reference to leftChild (by key
// when leftChild is null), splitting the page 19 / 1 / 19 when it is full. Returns the page
// where the entry landed, which becomes the parent of child.
template <class T>
auto SIndex_t<T>::InsertInParent(Page *parent, Page *leftChild, const T &data, Page *child)
    -> Page * {
    using namespace index_detail;
    if (parent->count < kIndexInternalCapacity) {
        InsertInPage(parent, leftChild, data, child);
        return parent;
    }
    Page *sibling = NewPage(parent->level);
    auto *e = parent->Internal().entries;
    SIndexInternalEntry<T> up = e[kInternalSplitKeep];
    auto *moved = sibling->Internal().entries;
    std::copy(e + kInternalSplitKeep + 1, e + parent->count, moved);
    sibling->count = static_cast<std::uint8_t>(parent->count - kInternalSplitKeep - 1);
    for (int i = 0; i < sibling->count; ++i)
        moved[i].child->parent = sibling;
    sibling->lowerLeft = up.child;
    up.child->parent = sibling;
    up.child = sibling;
    std::fill(e + kInternalSplitKeep, e + parent->count, SIndexInternalEntry<T>{});
    parent->count = kInternalSplitKeep;

    auto refersTo = [](const Page *page, const Page *c) {
        return page->lowerLeft == c || SlotOfChild(page, c) >= 0;
    };
    Page *target;
    if (leftChild == nullptr) {
        target = up.data.key < data.key ? sibling : parent;
    } else if (refersTo(parent, leftChild)) {
        target = parent;
    } else if (refersTo(sibling, leftChild)) {
        target = sibling;
    } else {
        assert(false && "the left page of a new entry is not a child of its parent");
        target = up.data.key < data.key ? sibling : parent;
    }
    InsertInPage(target, leftChild, data, child);

    if (parent->parent != nullptr) {
        sibling->parent = InsertInParent(parent->parent, parent, up.data, sibling);
    } else {
        Page *root = NewRootAbove(parent);
        sibling->parent = InsertInParent(root, nullptr, up.data, sibling);
    }
    LinkAfter(parent, sibling);
    return target;
}

template <class T> bool SIndex_t<T>::SetPayload(const T &record, decltype(T::payload) payload) {
    T *entry = nullptr;
    bool found = Find(record, kIndexAscending, entry);
    bool any = false;
    while (found) {
        entry->payload = payload;
        any = true;
        found = NextEqual(entry);
    }
    return any;
}

template <class T> bool SIndex_t<T>::CopyEqual(const T &record, SIndex_t &other) {
    // Copying a run into its own tree would grow the run being walked.
    if (&other == this)
        return false;
    T *entry = nullptr;
    bool found = Find(record, kIndexAscending, entry);
    bool any = false;
    while (found) {
        other.Insert(*entry);
        any = true;
        found = NextEqual(entry);
    }
    return any;
}

// Deletion

template <class T> bool SIndex_t<T>::DeleteOne(const T &record, std::int16_t mode) {
    T *entry = nullptr;
    if (!Find(record, mode, entry))
        return false;
    return DeleteEntry(cursor_);
}

template <class T> bool SIndex_t<T>::DeleteExact(const T &record) {
    std::optional<Pos> found = Search(root_, record.key, kIndexAscending);
    if (!found)
        return false;
    Pos at = *found;
    for (;;) {
        const T &data = at.page->Data(at.slot);
        if (!(data.key == record.key))
            return false;
        if (index_detail::SameEntry(data, record))
            return DeleteEntry(at);
        if (!StepNext(at))
            return false;
    }
}

template <class T> bool SIndex_t<T>::DeleteAll(const T &record, std::int32_t &counter) {
    bool any = false;
    while (DeleteOne(record, kIndexFindAny)) {
        ++counter;
        any = true;
    }
    return any;
}

// Removes one entry. An internal entry takes its in-order successor's key and payload and the
// successor is removed from its leaf instead. A leaf left at or under its floor borrows from a
// neighbour or merges; otherwise three neighbouring leaves that fit into two are packed.
template <class T> bool SIndex_t<T>::DeleteEntry(Pos pos) {
    MarkChanged();
    if (!pos.page->IsLeaf()) {
        Pos successor;
        if (!SuccessorOf(pos, successor) || !successor.page->IsLeaf()) {
            assert(false && "internal entry without a successor in a leaf");
            return false;
        }
        pos.page->Data(pos.slot) = successor.page->Data(successor.slot);
        pos = successor;
    }
    Page *leaf = pos.page;
    if (leaf->parent == nullptr) {
        Remove(leaf, pos.slot);
        return true;
    }
    const int before = leaf->count;
    Remove(leaf, pos.slot);
    if (before > index_detail::kLeafFloor)
        PackLeaves(leaf);
    else
        RepairLeaf(leaf);
    return true;
}

// A leaf under its floor borrows from its right neighbour, else its left one; failing both it
// merges with its right neighbour under the same parent, else its left one.
template <class T> void SIndex_t<T>::RepairLeaf(Page *leaf) {
    using namespace index_detail;
    Page *right = leaf->right;
    Page *left = leaf->left;
    Page *parent = leaf->parent;
    Pos sep2;
    Pos sep1;
    const bool hasSep2 = right != nullptr && FindSeparator(leaf, right, sep2);
    const bool hasSep1 = left != nullptr && FindSeparator(left, leaf, sep1);
    assert((right == nullptr || hasSep2) && (left == nullptr || hasSep1) &&
           "no separator between two neighbouring leaves");

    if (hasSep2 && right->count > kLeafFloor) {
        T &s = sep2.page->Data(sep2.slot);
        Append(leaf, s, nullptr);
        s = right->Leaf().entries[0];
        Remove(right, 0);
        PackLeaves(leaf);
        return;
    }
    if (hasSep1 && left->count > kLeafFloor) {
        T &s = sep1.page->Data(sep1.slot);
        InsertFront(leaf, s, nullptr);
        s = left->Leaf().entries[left->count - 1];
        Remove(left, left->count - 1);
        PackLeaves(leaf);
        return;
    }
    if (hasSep2 && sep2.page == parent) {
        Append(leaf, sep2.page->Data(sep2.slot), nullptr);
        T *e = leaf->Leaf().entries;
        std::copy(right->Leaf().entries, right->Leaf().entries + right->count, e + leaf->count);
        leaf->count = static_cast<std::uint8_t>(leaf->count + right->count);
        Remove(parent, sep2.slot);
        Unlink(right);
        FreePage(right);
        AfterMerge(parent, leaf);
        return;
    }
    if (hasSep1 && sep1.page == parent) {
        // The merged page takes the left page's place: its entries, the separator, then ours.
        T *e = leaf->Leaf().entries;
        const int moved = left->count + 1;
        std::copy_backward(e, e + leaf->count, e + leaf->count + moved);
        std::copy(left->Leaf().entries, left->Leaf().entries + left->count, e);
        e[left->count] = sep1.page->Data(sep1.slot);
        leaf->count = static_cast<std::uint8_t>(leaf->count + moved);
        RelinkChild(parent, sep1.slot, leaf);
        Remove(parent, sep1.slot);
        Unlink(left);
        FreePage(left);
        AfterMerge(parent, leaf);
        return;
    }
    assert(false && "a leaf under its floor with no neighbour to merge with");
}

// Leaves L, P, R whose counts plus one stay below 116 become two leaves, halving the run; the
// right page goes when it shares P's parent, else the left one.
template <class T> void SIndex_t<T>::PackLeaves(Page *leaf) {
    using namespace index_detail;
    Page *left = leaf->left;
    Page *right = leaf->right;
    if (left == nullptr || right == nullptr)
        return;
    const int all = left->count + leaf->count + right->count + 1;
    if (all >= kPackLimit)
        return;
    Pos sep1;
    Pos sep2;
    if (!FindSeparator(left, leaf, sep1) || !FindSeparator(leaf, right, sep2)) {
        assert(false && "no separator between two neighbouring leaves");
        return;
    }
    T &s1 = sep1.page->Data(sep1.slot);
    T &s2 = sep2.page->Data(sep2.slot);

    std::array<T, kScratchRun> run;
    T *out = run.data();
    out = std::copy(left->Leaf().entries, left->Leaf().entries + left->count, out);
    *out++ = s1;
    out = std::copy(leaf->Leaf().entries, leaf->Leaf().entries + leaf->count, out);
    *out++ = s2;
    out = std::copy(right->Leaf().entries, right->Leaf().entries + right->count, out);
    assert(out - run.data() == all + 1);

    const int half = all / 2;
    Page *holder;
    if (right->parent == leaf->parent) {
        SetLeafEntries(left, run.data(), half);
        s1 = run[half];
        SetLeafEntries(leaf, run.data() + half + 1, all - half);
        holder = sep2.page;
        Remove(holder, sep2.slot);
        Unlink(right);
        FreePage(right);
    } else {
        assert(sep1.page == leaf->parent && "a leaf alone under its parent");
        SetLeafEntries(leaf, run.data(), half);
        s2 = run[half];
        SetLeafEntries(right, run.data() + half + 1, all - half);
        holder = sep1.page;
        RelinkChild(holder, sep1.slot, leaf);
        Remove(holder, sep1.slot);
        Unlink(left);
        FreePage(left);
    }
    assert(holder->count > 0 && "packing emptied a page");
    if (holder->parent != nullptr && holder->count < kInternalFloor)
        FixUnderflow(holder);
}

// An internal page under its floor borrows from its left neighbour under the same parent, else
// its right one; failing both it merges with the right one, else the left one.
template <class T> void SIndex_t<T>::FixUnderflow(Page *page) {
    using namespace index_detail;
    Page *parent = page->parent;
    if (parent == nullptr)
        return;
    Page *left = page->left != nullptr && page->left->parent == parent ? page->left : nullptr;
    Page *right = page->right != nullptr && page->right->parent == parent ? page->right : nullptr;
    if (left == nullptr && right == nullptr) {
        assert(false && "an internal page alone under its parent");
        return;
    }
    auto *pe = parent->Internal().entries;

    if (left != nullptr && left->count > kInternalFloor) {
        T &s = pe[SlotOfChild(parent, page)].data;
        InsertFront(page, s, page->lowerLeft);
        auto &last = left->Internal().entries[left->count - 1];
        s = last.data;
        page->lowerLeft = last.child;
        last.child->parent = page;
        Remove(left, left->count - 1);
        return;
    }
    if (right != nullptr && right->count > kInternalFloor) {
        T &s = pe[SlotOfChild(parent, right)].data;
        Append(page, s, right->lowerLeft);
        right->lowerLeft->parent = page;
        auto &first = right->Internal().entries[0];
        s = first.data;
        right->lowerLeft = first.child;
        Remove(right, 0);
        return;
    }
    auto *e = page->Internal().entries;
    if (right != nullptr) {
        const int slot = SlotOfChild(parent, right);
        Reparent(right, page);
        Append(page, pe[slot].data, right->lowerLeft);
        std::copy(right->Internal().entries, right->Internal().entries + right->count,
                  e + page->count);
        page->count = static_cast<std::uint8_t>(page->count + right->count);
        Remove(parent, slot);
        Unlink(right);
        FreePage(right);
    } else {
        const int slot = SlotOfChild(parent, page);
        Reparent(left, page);
        const int moved = left->count + 1;
        std::copy_backward(e, e + page->count, e + page->count + moved);
        std::copy(left->Internal().entries, left->Internal().entries + left->count, e);
        e[left->count] = SIndexInternalEntry<T>{pe[slot].data, page->lowerLeft};
        page->lowerLeft = left->lowerLeft;
        page->count = static_cast<std::uint8_t>(page->count + moved);
        RelinkChild(parent, slot, page);
        Remove(parent, slot);
        Unlink(left);
        FreePage(left);
    }
    AfterMerge(parent, page);
}

// After a merge under parent: repair the parent, or, when it is a root left without entries,
// make the merged page the root.
template <class T> void SIndex_t<T>::AfterMerge(Page *parent, Page *survivor) {
    if (parent->parent != nullptr) {
        if (parent->count < index_detail::kInternalFloor)
            FixUnderflow(parent);
        return;
    }
    if (parent->count != 0)
        return;
    assert(parent == root_ && parent->lowerLeft == survivor);
    FreePage(parent);
    root_ = survivor;
    survivor->parent = nullptr;
    survivor->left = nullptr;
    survivor->right = nullptr;
}

} // namespace varnoth
