// index/fixed_key_index_delete_impl.h: the template bodies of SIndex_t for deletion: by key, by
// key and payload and as a whole run, with borrowing, merging and packing. Included at the end of
// fixed_key_index.h after the insertion bodies; not to be included on its own.
#pragma once

#include "index/fixed_key_index_limits.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace varnoth {

// Deletion

template <class T> bool SIndex_t<T>::DeleteOne(const T& record, std::int16_t mode) {
    T* entry = nullptr;
    if (!Find(record, mode, entry))
        return false;
    return DeleteEntry(cursor_);
}

template <class T> bool SIndex_t<T>::DeleteExact(const T& record) {
    std::optional<Pos> found = Search(root_, record.key, kIndexAscending);
    if (!found)
        return false;
    Pos at = *found;
    for (;;) {
        const T& data = at.page->Data(at.slot);
        if (!(data.key == record.key))
            return false;
        if (index_detail::SameEntry(data, record))
            return DeleteEntry(at);
        if (!StepNext(at))
            return false;
    }
}

// Deletes the first equal entry met on the way down (mode 1) until there is none; DeleteRun
// deletes the entry found and, without searching again, the entries the next searches would find
// as long as nothing but one leaf changes.
template <class T> bool SIndex_t<T>::DeleteAll(const T& record, std::int32_t& counter) {
    bool any = false;
    T* entry = nullptr;
    while (Find(record, kIndexFindAny, entry)) {
        const int deleted = DeleteRun(cursor_, record.key);
        if (deleted == 0)
            break; // only in a damaged tree
        counter += deleted;
        any = true;
    }
    return any;
}

// True when removing one entry from a leaf that holds count entries changes nothing but that
// leaf: it is the root, or it stays above its floor and does not pack with its neighbours.
template <class T> bool SIndex_t<T>::QuietRemoval(const Page* leaf, int count) {
    using namespace index_detail;
    if (leaf->parent == nullptr)
        return true;
    if (count <= kLeafFloor)
        return false;
    if (leaf->left == nullptr || leaf->right == nullptr)
        return true;
    return leaf->left->count + (count - 1) + leaf->right->count + 1 >= kPackLimit;
}

// Deletes the entry at `at` and goes on deleting where the next search for key would end. While a
// deletion changes nothing but one leaf (and the internal entry at `at`, which takes its
// successor's key and payload), every page on the way down stays as it was, so the next search
// would end at `at` again. Such deletions are done as one block move; the first deletion that
// reshapes the tree ends the run, and the caller searches again. Returns the number deleted.
template <class T> int SIndex_t<T>::DeleteRun(Pos at, Key key) {
    int deleted = 0;
    for (;;) {
        const bool internal = !at.page->IsLeaf();
        Page* leaf = at.page;
        int from = at.slot;
        if (internal) {
            Pos successor;
            if (!SuccessorOf(at, successor) || !successor.page->IsLeaf())
                return deleted + (DeleteEntry(at) ? 1 : 0); // asserts: a damaged tree
            leaf = successor.page;
            from = 0;
        }
        T* e = leaf->Leaf().entries;
        const int count = leaf->count;
        // Deletion k finds the key at `at`: in a leaf the entry that moved into the slot, in an
        // internal page the successor copied by deletion k - 1.
        auto keyHeld = [&](int k) {
            if (k == 0)
                return true;
            const int slot = internal ? k - 1 : from + k;
            return slot < count && e[slot].key == key;
        };
        int quiet = 0;
        while (from + quiet < count && keyHeld(quiet) && QuietRemoval(leaf, count - quiet))
            ++quiet;
        if (quiet > 0) {
            MarkChanged();
            if (internal)
                at.page->Data(at.slot) = e[quiet - 1];
            std::copy(e + from + quiet, e + count, e + from);
            std::fill(e + count - quiet, e + count, T{});
            leaf->count = static_cast<std::uint8_t>(count - quiet);
            deleted += quiet;
        }
        if (at.slot >= at.page->count || !(at.page->Data(at.slot).key == key))
            return deleted;
        bool reshaped = false;
        if (!DeleteEntry(at, &reshaped))
            return deleted;
        ++deleted;
        if (reshaped)
            return deleted;
    }
}

// reshaped tells whether anything beyond the entry's own leaf (and the internal entry that took
// the successor's place) changed.
template <class T> bool SIndex_t<T>::DeleteEntry(Pos pos, bool* reshaped) {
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
    Page* leaf = pos.page;
    const int before = leaf->count;
    Remove(leaf, pos.slot);
    bool changed = true;
    if (leaf->parent == nullptr)
        changed = false;
    else if (before > index_detail::kLeafFloor)
        changed = PackLeaves(leaf);
    else
        RepairLeaf(leaf);
    if (reshaped != nullptr)
        *reshaped = changed;
    return true;
}

// A leaf under its floor borrows from its right neighbour, else its left one; failing both it
// merges with its right neighbour under the same parent, else its left one.
template <class T> void SIndex_t<T>::RepairLeaf(Page* leaf) {
    using namespace index_detail;
    Page* right = leaf->right;
    Page* left = leaf->left;
    Page* parent = leaf->parent;
    Pos sep2;
    Pos sep1;
    const bool hasSep2 = right != nullptr && FindSeparator(leaf, right, sep2);
    const bool hasSep1 = left != nullptr && FindSeparator(left, leaf, sep1);
    assert((right == nullptr || hasSep2) && (left == nullptr || hasSep1) &&
           "no separator between two neighbouring leaves");

    if (hasSep2 && right->count > kLeafFloor) {
        T& s = sep2.page->Data(sep2.slot);
        Append(leaf, s, nullptr);
        s = right->Leaf().entries[0];
        Remove(right, 0);
        PackLeaves(leaf);
        return;
    }
    if (hasSep1 && left->count > kLeafFloor) {
        T& s = sep1.page->Data(sep1.slot);
        InsertFront(leaf, s, nullptr);
        s = left->Leaf().entries[left->count - 1];
        Remove(left, left->count - 1);
        PackLeaves(leaf);
        return;
    }
    if (hasSep2 && sep2.page == parent) {
        Append(leaf, sep2.page->Data(sep2.slot), nullptr);
        T* e = leaf->Leaf().entries;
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
        T* e = leaf->Leaf().entries;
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
template <class T> bool SIndex_t<T>::PackLeaves(Page* leaf) {
    using namespace index_detail;
    Page* left = leaf->left;
    Page* right = leaf->right;
    if (left == nullptr || right == nullptr)
        return false;
    const int all = left->count + leaf->count + right->count + 1;
    if (all >= kPackLimit)
        return false;
    Pos sep1;
    Pos sep2;
    if (!FindSeparator(left, leaf, sep1) || !FindSeparator(leaf, right, sep2)) {
        assert(false && "no separator between two neighbouring leaves");
        return false;
    }
    T& s1 = sep1.page->Data(sep1.slot);
    T& s2 = sep2.page->Data(sep2.slot);

    std::array<T, kScratchRun> run;
    T* out = run.data();
    out = std::copy(left->Leaf().entries, left->Leaf().entries + left->count, out);
    *out++ = s1;
    out = std::copy(leaf->Leaf().entries, leaf->Leaf().entries + leaf->count, out);
    *out++ = s2;
    out = std::copy(right->Leaf().entries, right->Leaf().entries + right->count, out);
    assert(out - run.data() == all + 1);

    const int half = all / 2;
    Page* holder;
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
    return true;
}

// An internal page under its floor borrows from its left neighbour under the same parent, else
// its right one; failing both it merges with the right one, else the left one.
template <class T> void SIndex_t<T>::FixUnderflow(Page* page) {
    using namespace index_detail;
    Page* parent = page->parent;
    if (parent == nullptr)
        return;
    Page* left = page->left != nullptr && page->left->parent == parent ? page->left : nullptr;
    Page* right = page->right != nullptr && page->right->parent == parent ? page->right : nullptr;
    if (left == nullptr && right == nullptr) {
        assert(false && "an internal page alone under its parent");
        return;
    }
    auto* pe = parent->Internal().entries;

    if (left != nullptr && left->count > kInternalFloor) {
        T& s = pe[SlotOfChild(parent, page)].data;
        InsertFront(page, s, page->lowerLeft);
        auto& last = left->Internal().entries[left->count - 1];
        s = last.data;
        page->lowerLeft = last.child;
        last.child->parent = page;
        Remove(left, left->count - 1);
        return;
    }
    if (right != nullptr && right->count > kInternalFloor) {
        T& s = pe[SlotOfChild(parent, right)].data;
        Append(page, s, right->lowerLeft);
        right->lowerLeft->parent = page;
        auto& first = right->Internal().entries[0];
        s = first.data;
        right->lowerLeft = first.child;
        Remove(right, 0);
        return;
    }
    auto* e = page->Internal().entries;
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
template <class T> void SIndex_t<T>::AfterMerge(Page* parent, Page* survivor) {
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
