// index/fixed_key_index_insert_impl.h: the template bodies of SIndex_t for the page operations
// that change entries and for insertion (rotation into a neighbour, the three-leaf spread,
// splits), SetPayload and CopyEqual. Included at the end of fixed_key_index.h; not to be included
// on its own.
#pragma once

#include "index/fixed_key_index_limits.h"
#include "index/fixed_key_kind_traits.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace varnoth {

// Page operations that change entries

template <class T>
bool SIndex_t<T>::InsertInPage(Page* page, const Page* leftChild, const T& data, Page* child) {
    // Inserting into a full page changes nothing and returns false; callers with a full page use
    // InsertInLeaf or InsertInParent instead.
    const int n = page->count;
    if (page->IsLeaf()) {
        if (n >= kIndexLeafCapacity)
            return false;
        T* e = page->Leaf().entries;
        // LowerBound gives the first slot whose key is not below the new key, so a duplicate goes
        // in front of the equal keys already there: in keys 10, 20, 20, 30, a new 20 takes slot 1.
        const int slot = LowerBound(page, data.key);
        // The shift writes e[n], which is in range only because the capacity check above rules out
        // n at capacity.
        std::copy_backward(e + slot, e + n, e + n + 1);
        e[slot] = data;
    } else {
        if (n >= kIndexInternalCapacity)
            return false;
        auto* e = page->Internal().entries;
        int slot;
        // Without a left child the slot is chosen by key. Otherwise the entry goes just after the
        // link to leftChild, so its own child becomes the page that follows leftChild: slot 0
        // after lowerLeft, or one past the entry holding leftChild, or the end when leftChild is
        // not found.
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
    // Both capacities, 58 and 39, fit the 8-bit count.
    page->count = static_cast<std::uint8_t>(n + 1);
    return true;
}

// No key is compared: the caller guarantees the data is not above the page's first key, as
// RotateRight does with the old separator.
template <class T> bool SIndex_t<T>::InsertFront(Page* page, const T& data, Page* child) {
    const int n = page->count;
    if (page->IsLeaf()) {
        if (n >= kIndexLeafCapacity)
            return false;
        T* e = page->Leaf().entries;
        std::copy_backward(e, e + n, e + n + 1);
        e[0] = data;
    } else {
        if (n >= kIndexInternalCapacity)
            return false;
        auto* e = page->Internal().entries;
        std::copy_backward(e, e + n, e + n + 1);
        e[0] = SIndexInternalEntry<T>{data, child};
    }
    page->count = static_cast<std::uint8_t>(n + 1);
    return true;
}

// As with InsertFront, order is the caller's duty: RotateLeft appends the old separator, which is
// not below the left leaf's keys.
template <class T> bool SIndex_t<T>::Append(Page* page, const T& data, Page* child) {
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
template <class T> void SIndex_t<T>::Remove(Page* page, int slot) {
    const int n = page->count;
    assert(slot >= 0 && slot < n && "removing a slot not in use");
    if (page->IsLeaf()) {
        T* e = page->Leaf().entries;
        std::copy(e + slot + 1, e + n, e + slot);
        // Zeroing the freed slot keeps every slot past the count zero, as in a newly allocated
        // page.
        e[n - 1] = T{};
    } else {
        auto* e = page->Internal().entries;
        std::copy(e + slot + 1, e + n, e + slot);
        e[n - 1] = SIndexInternalEntry<T>{};
    }
    page->count = static_cast<std::uint8_t>(n - 1);
}

// Only for internal pages, since Internal() asserts on a leaf; every child of page gets parent as
// its parent link.
template <class T> void SIndex_t<T>::Reparent(Page* page, Page* parent) {
    if (page->lowerLeft != nullptr)
        page->lowerLeft->parent = parent;
    auto& internal = page->Internal();
    for (int i = 0; i < page->count; ++i)
        internal.entries[i].child->parent = parent;
}

// newPage takes its links from page before page->right is overwritten; otherwise the old right
// neighbour would be lost.
template <class T> void SIndex_t<T>::LinkAfter(Page* page, Page* newPage) {
    newPage->left = page;
    newPage->right = page->right;
    if (page->right != nullptr)
        page->right->left = newPage;
    page->right = newPage;
}

// page keeps its own left and right links; only its neighbours are joined to each other.
template <class T> void SIndex_t<T>::Unlink(Page* page) {
    if (page->left != nullptr)
        page->left->right = page->right;
    if (page->right != nullptr)
        page->right->left = page->left;
}

// Replaces a leaf's entries by count entries from a scratch run; slots beyond are zeroed.
template <class T> void SIndex_t<T>::SetLeafEntries(Page* page, const T* from, int count) {
    T* e = page->Leaf().entries;
    const int old = page->count;
    std::copy(from, from + count, e);
    // Only the old tail is cleared: going from 58 entries to 29 zeroes slots 29 to 57.
    if (old > count)
        std::fill(e + count, e + old, T{});
    page->count = static_cast<std::uint8_t>(count);
}

// The link of holder just before the separator in separatorSlot now points to page.
template <class T> void SIndex_t<T>::RelinkChild(Page* holder, int separatorSlot, Page* page) {
    // The same rule as ChildBefore: slot 0 means lowerLeft, otherwise the child of the entry
    // before.
    if (separatorSlot == 0)
        holder->lowerLeft = page;
    else
        holder->Internal().entries[separatorSlot - 1].child = page;
}

// Insertion

template <class T> bool SIndex_t<T>::Insert(const T& record) {
    // A NaN key would sit in no place of the order and hide the keys around it from searches.
    if (!index_detail::Orderable(record.key))
        return false;
    // The count rises before any page moves, so every cursor saved earlier stops stepping, even
    // when the insertion then fails.
    MarkChanged();
    Page* page = root_;
    while (!page->IsLeaf())
        page = page->ChildBefore(LowerBound(page, record.key));
    return InsertInLeaf(page, record);
}

template <class T> bool SIndex_t<T>::InsertInLeaf(Page* leaf, const T& record) {
    using namespace index_detail;
    if (leaf->count < kIndexLeafCapacity)
        return InsertInPage(leaf, nullptr, record, nullptr);
    // A full leaf without a parent is the root; splitting it makes a new root above.
    if (leaf->parent == nullptr) {
        SplitLeaf(leaf, record);
        return true;
    }
    Page* right = leaf->right;
    Page* left = leaf->left;
    // A neighbour below 57 entries can take the separator and still have a free slot for the
    // record, reaching at most 58.
    const bool rightRoom = right != nullptr && right->count < kRotateRoom;
    const bool leftRoom = left != nullptr && left->count < kRotateRoom;
    // The emptier neighbour wins and a tie goes left: at 40 and 40 the left one rotates.
    // Neighbours may sit under different parents, because the separator is looked up in their
    // lowest common ancestor.
    if (rightRoom && (!leftRoom || right->count < left->count))
        return RotateRight(leaf, right, record);
    if (leftRoom)
        return RotateLeft(leaf, left, record);
    // A spread needs the page two steps away under the same parent; the page between them then
    // shares that parent too. Both rotations were refused, so the middle page holds 57 or 58.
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
template <class T> bool SIndex_t<T>::RotateRight(Page* leaf, Page* right, const T& record) {
    Pos separator;
    if (!FindSeparator(leaf, right, separator)) {
        assert(false && "no separator between two neighbouring leaves");
        return false;
    }
    // s is a reference into the ancestor page, so it is copied into the right neighbour before it
    // is overwritten.
    T& s = separator.page->Data(separator.slot);
    InsertFront(right, s, nullptr);
    s = leaf->Leaf().entries[leaf->count - 1];
    Remove(leaf, leaf->count - 1);
    // The record belongs in leaf, so it is at most the old separator. It goes right only when it
    // is above the new one: leaf ending 50, separator 60, record 55 puts 55 in front of 60.
    return InsertInPage(s.key < record.key ? right : leaf, nullptr, record, nullptr);
}

template <class T> bool SIndex_t<T>::RotateLeft(Page* leaf, Page* left, const T& record) {
    Pos separator;
    if (!FindSeparator(left, leaf, separator)) {
        assert(false && "no separator between two neighbouring leaves");
        return false;
    }
    T& s = separator.page->Data(separator.slot);
    Append(left, s, nullptr);
    s = leaf->Leaf().entries[0];
    Remove(leaf, 0);
    // A record above the new separator, leaf's old first key, stays in leaf; one equal to it or
    // below goes left.
    return InsertInPage(s.key < record.key ? leaf : left, nullptr, record, nullptr);
}

// Full leaf N, its right neighbour R and R's right neighbour F under the same parent: F gets 58
// entries, R 57 and N the rest, the two separators moving with the run.
template <class T> void SIndex_t<T>::SpreadRight(Page* leaf, const T& record) {
    using namespace index_detail;
    Page* middle = leaf->right;
    Page* far = middle->right;
    Page* parent = leaf->parent;
    // entries[s1] has middle as its child, so its key separates leaf from middle; entries[s1 + 1]
    // separates middle from far.
    const int s1 = SlotOfChild(parent, middle);
    assert(s1 >= 0 && s1 + 1 < parent->count && parent->Internal().entries[s1 + 1].child == far &&
           "spread pages not side by side under one parent");
    T& sep1 = parent->Internal().entries[s1].data;
    T& sep2 = parent->Internal().entries[s1 + 1].data;

    // The run holds the three leaves and both separators in key order, total + 2 entries, at most
    // 58 + 58 + 55 + 2 = 173.
    std::array<T, kScratchRun> run;
    T* out = run.data();
    out = std::copy(leaf->Leaf().entries, leaf->Leaf().entries + leaf->count, out);
    *out++ = sep1;
    out = std::copy(middle->Leaf().entries, middle->Leaf().entries + middle->count, out);
    *out++ = sep2;
    out = std::copy(far->Leaf().entries, far->Leaf().entries + far->count, out);
    const int total = leaf->count + middle->count + far->count;
    assert(out - run.data() == total + 2);

    // Leaf 58, middle 58, far 50: total 166 and keep 51. Leaf keeps run[0..50], sep1 is run[51],
    // middle gets run[52..108], sep2 is run[109] and far gets run[110..167].
    const int keep = total - kSpreadMiddle - kIndexLeafCapacity;
    SetLeafEntries(leaf, run.data(), keep);
    sep1 = run[keep];
    SetLeafEntries(middle, run.data() + keep + 1, kSpreadMiddle);
    sep2 = run[keep + 1 + kSpreadMiddle];
    SetLeafEntries(far, run.data() + keep + 2 + kSpreadMiddle, kIndexLeafCapacity);
    // The record belonged in leaf, so it is at most the old sep1. That key now lies at or before
    // the new sep2, so leaf or middle is always the right page for it.
    InsertInPage(sep1.key < record.key ? middle : leaf, nullptr, record, nullptr);
}

template <class T> void SIndex_t<T>::SpreadLeft(Page* leaf, const T& record) {
    using namespace index_detail;
    Page* middle = leaf->left;
    Page* far = middle->left;
    Page* parent = leaf->parent;
    // entries[s1] has middle as its child, so far is the page before it; the run reads far, sep1,
    // middle, sep2, leaf in key order.
    const int s1 = SlotOfChild(parent, middle);
    assert(s1 >= 0 && s1 + 1 < parent->count && parent->Internal().entries[s1 + 1].child == leaf &&
           parent->ChildBefore(s1) == far && "spread pages not side by side under one parent");
    T& sep1 = parent->Internal().entries[s1].data;
    T& sep2 = parent->Internal().entries[s1 + 1].data;

    std::array<T, kScratchRun> run;
    T* out = run.data();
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
    // The record belonged in leaf, so it is not below the old sep2, which lies at or after the new
    // sep1; that leaves middle or leaf as its page.
    InsertInPage(sep2.key < record.key ? leaf : middle, nullptr, record, nullptr);
}

template <class T> void SIndex_t<T>::SplitLeaf(Page* leaf, const T& record) {
    using namespace index_detail;
    Page* sibling = NewPage(0);
    // With 58 entries, slots 0 to 27 stay, slot 28 goes up and slots 29 to 57 move; the fill below
    // also clears slot 28.
    const T up = leaf->Leaf().entries[kLeafSplitKeep];
    T* e = leaf->Leaf().entries;
    std::copy(e + kLeafSplitKeep + 1, e + leaf->count, sibling->Leaf().entries);
    sibling->count = static_cast<std::uint8_t>(leaf->count - kLeafSplitKeep - 1);
    std::fill(e + kLeafSplitKeep, e + leaf->count, T{});
    leaf->count = kLeafSplitKeep;
    // The record joins the side of the key that goes up, so the halves hold 29 and 29 or 28 and
    // 30.
    InsertInPage(up.key < record.key ? sibling : leaf, nullptr, record, nullptr);

    if (leaf->parent != nullptr) {
        // The entry goes just after leaf's link, so sibling becomes the page right of leaf. If the
        // parent splits, the entry can land in the parent's new sibling, and the returned page is
        // the one that holds it.
        sibling->parent = InsertInParent(leaf->parent, leaf, up, sibling);
    } else {
        Page* root = NewRootAbove(leaf);
        sibling->parent = InsertInParent(root, nullptr, up, sibling);
    }
    // The level list gets the new leaf only after the parent links are settled.
    LinkAfter(leaf, sibling);
}

template <class T> auto SIndex_t<T>::NewRootAbove(Page* page) -> Page* {
    // The new root starts with no entries, only lowerLeft; the caller's insertion gives it its
    // first separator.
    Page* root = NewPage(static_cast<std::uint8_t>(page->level + 1));
    root->lowerLeft = page;
    page->parent = root;
    root_ = root;
    return root;
}

// Inserts data with its child into an internal page after the reference to leftChild (by key
// when leftChild is null), splitting the page 19 / 1 / 19 when it is full. Returns the page
// where the entry landed, which becomes the parent of child.
template <class T>
auto SIndex_t<T>::InsertInParent(Page* parent, Page* leftChild, const T& data, Page* child)
    -> Page* {
    using namespace index_detail;
    if (parent->count < kIndexInternalCapacity) {
        InsertInPage(parent, leftChild, data, child);
        return parent;
    }
    // Entry 19 goes up, entries 0 to 18 stay and 20 to 38 move, 19 on each side.
    Page* sibling = NewPage(parent->level);
    auto* e = parent->Internal().entries;
    SIndexInternalEntry<T> up = e[kInternalSplitKeep];
    auto* moved = sibling->Internal().entries;
    std::copy(e + kInternalSplitKeep + 1, e + parent->count, moved);
    sibling->count = static_cast<std::uint8_t>(parent->count - kInternalSplitKeep - 1);
    for (int i = 0; i < sibling->count; ++i)
        moved[i].child->parent = sibling;
    // Keys under up's old child lie between up and the first moved entry, so that child becomes
    // sibling's lowerLeft, and up's own child becomes sibling for the level above.
    sibling->lowerLeft = up.child;
    up.child->parent = sibling;
    up.child = sibling;
    std::fill(e + kInternalSplitKeep, e + parent->count, SIndexInternalEntry<T>{});
    parent->count = kInternalSplitKeep;

    auto refersTo = [](const Page* page, const Page* c) {
        return page->lowerLeft == c || SlotOfChild(page, c) >= 0;
    };
    Page* target;
    // With a left child, the page that now holds leftChild decides where the entry goes, so it
    // still lands right after it. A leftChild that was up's child now sits as sibling's lowerLeft
    // and takes slot 0 there.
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
    // Both halves hold 19 entries, so this insertion has room.
    InsertInPage(target, leftChild, data, child);

    if (parent->parent != nullptr) {
        // The split can run up to the root, one level per call.
        sibling->parent = InsertInParent(parent->parent, parent, up.data, sibling);
    } else {
        Page* root = NewRootAbove(parent);
        sibling->parent = InsertInParent(root, nullptr, up.data, sibling);
    }
    LinkAfter(parent, sibling);
    // The caller uses the returned page to set child's parent link; InsertInPage does not set it.
    return target;
}

template <class T> bool SIndex_t<T>::SetPayload(const T& record, decltype(T::payload) payload) {
    T* entry = nullptr;
    // Ascending Find stops at the first equal key in order, so the walk covers every entry with
    // that key.
    bool found = Find(record, kIndexAscending, entry);
    bool any = false;
    while (found) {
        // Only the payload changes, never the key or a page, and changeCount_ does not rise, so
        // the cursor stays valid for the next step.
        entry->payload = payload;
        any = true;
        found = NextEqual(entry);
    }
    return any;
}

template <class T> bool SIndex_t<T>::CopyEqual(const T& record, SIndex_t& other) {
    // Copying a run into its own tree would grow the run being walked.
    if (&other == this)
        return false;
    T* entry = nullptr;
    bool found = Find(record, kIndexAscending, entry);
    bool any = false;
    while (found) {
        // Insert raises only the other tree's change count, so this tree's cursor keeps stepping.
        other.Insert(*entry);
        any = true;
        found = NextEqual(entry);
    }
    return any;
}

} // namespace varnoth
