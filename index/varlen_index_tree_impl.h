// index/varlen_index_tree_impl.h: the tree operations of SIndexV_t: pages, walk, search,
// insertion with moves and splits, removal with merges. Included only by varlen_index.cpp,
// which instantiates the three kinds.
#pragma once

#include "index/varlen_index.h"

#include <algorithm>
#include <cassert>

namespace varnoth {

template <class IndexData> SIndexV_t<IndexData>::SIndexV_t() {
    root_ = NewPage(/*leaf=*/true, nullptr);
}

template <class IndexData> SIndexV_t<IndexData>::~SIndexV_t() {
    for (SIndexVPage* page : pages_)
        delete page;
}

template <class IndexData>
SIndexVPage* SIndexV_t<IndexData>::NewPage(bool leaf, SIndexVPage* parent) {
    auto* page = new SIndexVPage;
    page->parent = parent;
    page->SetWord(0, 0, leaf);
    if (freeIds_.empty()) {
        page->id = static_cast<std::uint32_t>(pages_.size());
        pages_.push_back(page);
    } else {
        page->id = freeIds_.back();
        freeIds_.pop_back();
        pages_[page->id] = page;
    }
    return page;
}

template <class IndexData> void SIndexV_t<IndexData>::FreePage(SIndexVPage* page) {
    pages_[page->id] = nullptr;
    freeIds_.push_back(page->id);
    delete page;
}

template <class IndexData>
SIndexVPage* SIndexV_t<IndexData>::ChildAt(const SIndexVPage* page, int slot) const {
    IndexData entry;
    DecodeSlot(page, slot, entry);
    return PageOf(ChildOf(entry));
}

template <class IndexData>
IndexData SIndexV_t<IndexData>::InternalEntry(const IndexData& key, std::uint32_t child) {
    IndexData entry = key;
    SetChild(entry, child);
    return entry;
}

// The page's slot in its parent: the pages to its left under the same parent.
template <class IndexData> int SIndexV_t<IndexData>::IndexInParent(const SIndexVPage* page) {
    int index = 0;
    for (const SIndexVPage* at = page->left; at != nullptr && at->parent == page->parent;
         at = at->left)
        ++index;
    return index;
}

// Walk and search

template <class IndexData>
bool SIndexV_t<IndexData>::First(IndexData& rec, const SIndexVPage*& page) const {
    const SIndexVPage* at = root_;
    if (at->Count() == 0)
        return false;
    while (!at->IsLeaf())
        at = ChildAt(at, 0);
    DecodeSlot(at, 0, rec);
    page = at;
    return true;
}

template <class IndexData>
bool SIndexV_t<IndexData>::Next(const SIndexVPage*& page, int& slot, IndexData& rec) const {
    const SIndexVPage* at = page;
    int s = slot + 1;
    // Pages of a tree are never empty apart from an empty root, so one step right suffices.
    if (at != nullptr && s >= at->Count()) {
        at = at->right;
        s = 0;
    }
    if (at == nullptr || s >= at->Count())
        return false;
    DecodeSlot(at, s, rec);
    page = at;
    slot = s;
    return true;
}

template <class IndexData>
bool SIndexV_t<IndexData>::Find(IndexData& rec, const SIndexVPage*& page, int& slot) const {
    if (!KeyWithinCap(rec))
        return false;
    const SIndexVPage* at = root_;
    if (at->Count() == 0)
        return false;
    while (!at->IsLeaf()) {
        if (at->Count() == 0)
            return false;
        const SVarSearch r = SearchPage(at, rec);
        if (r.slot < 0)
            return false;
        at = ChildAt(at, r.slot);
    }
    const SVarSearch r = SearchPage(at, rec);
    if (r.sign != 0)
        return false;
    DecodeSlot(at, r.slot, rec);
    page = at;
    slot = r.slot;
    return true;
}

template <class IndexData> bool SIndexV_t<IndexData>::Find(IndexData& rec) const {
    const SIndexVPage* page = nullptr;
    int slot = 0;
    return Find(rec, page, slot);
}

// Insertion

template <class IndexData> bool SIndexV_t<IndexData>::Insert(const IndexData& rec) {
    if (!WithinCap(rec))
        return false;
    SIndexVPage* at = root_;
    while (!at->IsLeaf()) {
        const SVarSearch r = SearchPage(at, rec);
        if (r.sign == 0)
            return false;
        at = ChildAt(at, r.slot < 0 ? 0 : r.slot);
    }
    return AddToPage(at, rec);
}

template <class IndexData>
bool SIndexV_t<IndexData>::AddToPage(SIndexVPage* page, const IndexData& rec) {
    const SVarSearch r = SearchPage(page, rec);
    if (r.sign == 0)
        return false;
    const int t = r.slot + 1;
    const bool leaf = page->IsLeaf();
    const int space = EntrySpace(rec, leaf);
    if (page->Free() >= space) {
        InsertSlot(page, t, rec);
        if (t == 0 && page->parent != nullptr)
            Rekey(page);
        return true;
    }
    const int count = page->Count();
    SIndexVPage* right = page->right;
    SIndexVPage* left = page->left;
    if (page->parent != nullptr) {
        // Move the last entry right. The entry must go in front of the moved one (t below
        // count - 1), otherwise it would land past the end of the shortened page.
        if ((count < 3 || t < count - 3) && t < count - 1 && right != nullptr &&
            right->parent == page->parent) {
            IndexData last;
            DecodeSlot(page, count - 1, last);
            if (EntrySpace(last, leaf) < right->Free() &&
                space < EntryPayload(last, leaf) + page->Free()) {
                InsertSlot(right, 0, last);
                if (!leaf)
                    PageOf(ChildOf(last))->parent = right;
                RemoveSlot(page, count - 1);
                Rekey(right);
                InsertSlot(page, t, rec);
                if (t == 0)
                    Rekey(page);
                return true;
            }
        }
        if (t >= 2 && left != nullptr && left->parent == page->parent) {
            IndexData first;
            DecodeSlot(page, 0, first);
            if (EntrySpace(first, leaf) < left->Free() &&
                space < EntryPayload(first, leaf) + page->Free()) {
                InsertSlot(left, left->Count(), first);
                if (!leaf)
                    PageOf(ChildOf(first))->parent = left;
                RemoveSlot(page, 0);
                Rekey(page);
                InsertSlot(page, SearchPage(page, rec).slot + 1, rec);
                return true;
            }
        }
    }
    SplitAndAdd(page, t, rec);
    return true;
}

// Splits a full page and places rec, which belongs at slot t, in one of the halves. The count
// split (the upper half moves, an odd count keeps the extra entry) is kept whenever the half that
// takes rec then holds it; otherwise the cut nearest the middle by bytes, over the entries with
// rec among them, is taken. With entries capped at kVarEntryMaxBytes both halves then fit.
template <class IndexData>
void SIndexV_t<IndexData>::SplitAndAdd(SIndexVPage* page, int t, const IndexData& rec) {
    const int count = page->Count();
    const bool leaf = page->IsLeaf();
    const int recSize = EncodedSize(rec, leaf) + 2;
    // Bytes of the first k entries of the page.
    auto prefixBytes = [&](int k) {
        return k == count ? page->Used()
                          : varlen_detail::SlotOffset(page->payload, k) - 2 * count + 2 * k;
    };
    int moved = count / 2;
    bool intoNew = false;
    {
        const int keep = count - moved;
        // The count split sends rec to the new page when it sorts after the first moved entry.
        intoNew = moved > 0 && t > keep;
        const int targetUsed = intoNew ? page->Used() - prefixBytes(keep) : prefixBytes(keep);
        if (moved == 0 || targetUsed + EntrySpace(rec, leaf) > kVarPagePayload) {
            // Byte cut: c items (of the count + 1, rec among them at t) stay on the left.
            const int total = page->Used() + recSize;
            int best = -1;
            int bestWorst = 0;
            for (int c = 1; c <= count; ++c) {
                const int leftBytes = c <= t ? prefixBytes(c) : prefixBytes(c - 1) + recSize;
                const int worst = std::max(leftBytes, total - leftBytes);
                if (best < 0 || worst < bestWorst) {
                    best = c;
                    bestWorst = worst;
                }
            }
            intoNew = t >= best;
            moved = intoNew ? count - best : count - (best - 1);
        }
    }
    SIndexVPage* fresh = NewPage(leaf, page->parent);
    SplitPage(page, moved, fresh);
    fresh->right = page->right;
    if (page->right != nullptr)
        page->right->left = fresh;
    fresh->left = page;
    page->right = fresh;

    SIndexVPage* target = intoNew ? fresh : page;
    const int slot = SearchPage(target, rec).slot + 1;
    InsertSlot(target, slot, rec);
    // The new page has no entry in its parent yet: it is entered below with its first key.
    if (slot == 0 && target == page && page->parent != nullptr)
        Rekey(page);
    if (!leaf)
        Reparent(page, fresh);

    if (page == root_) {
        SIndexVPage* top = NewPage(/*leaf=*/false, nullptr);
        page->parent = top;
        fresh->parent = top;
        IndexData first;
        DecodeSlot(page, 0, first);
        InsertSlot(top, 0, InternalEntry(first, page->id));
        DecodeSlot(fresh, 0, first);
        InsertSlot(top, 1, InternalEntry(first, fresh->id));
        root_ = top;
        return;
    }
    IndexData first;
    DecodeSlot(fresh, 0, first);
    [[maybe_unused]] const bool added = AddToPage(fresh->parent, InternalEntry(first, fresh->id));
    assert(added && "a split page's key already in its parent");
}

// The pages of the level below that hang under `to` but still name `from` as parent: from the
// child of to's slot 0 along the level while the parent is from.
template <class IndexData> void SIndexV_t<IndexData>::Reparent(SIndexVPage* from, SIndexVPage* to) {
    for (SIndexVPage* at = ChildAt(to, 0); at != nullptr && at->parent == from; at = at->right)
        at->parent = to;
}

// The page's first key changed: its entry in the parent is taken out and entered again.
template <class IndexData> void SIndexV_t<IndexData>::Rekey(SIndexVPage* page) {
    SIndexVPage* parent = page->parent;
    RemoveSlot(parent, IndexInParent(page));
    IndexData first;
    DecodeSlot(page, 0, first);
    [[maybe_unused]] const bool added = AddToPage(parent, InternalEntry(first, page->id));
    assert(added && "a page's new first key already in its parent");
}

// Removal

template <class IndexData> bool SIndexV_t<IndexData>::Remove(const IndexData& rec) {
    IndexData found = rec;
    const SIndexVPage* page = nullptr;
    int slot = 0;
    if (!Find(found, page, slot))
        return false;
    DropFromPage(const_cast<SIndexVPage*>(page), slot);
    CollapseRoot();
    return true;
}

template <class IndexData> void SIndexV_t<IndexData>::DropFromPage(SIndexVPage* page, int slot) {
    RemoveSlot(page, slot);
    if (page == root_)
        return;
    SIndexVPage* parent = page->parent;
    if (page->Count() == 0) {
        // An emptied page leaves its level, and its entry leaves the parent through the full
        // path, so that the parent in turn merges or empties and the root stays usable.
        const int index = IndexInParent(page);
        if (page->left != nullptr)
            page->left->right = page->right;
        if (page->right != nullptr)
            page->right->left = page->left;
        FreePage(page);
        DropFromPage(parent, index);
        return;
    }
    if (slot == 0) {
        RemoveSlot(parent, IndexInParent(page));
        IndexData first;
        DecodeSlot(page, 0, first);
        [[maybe_unused]] const bool added = AddToPage(parent, InternalEntry(first, page->id));
        assert(added && "a page's new first key already in its parent");
    }
    MergeWithNeighbour(page);
}

// Merges the page with a neighbour under the same parent when the two fit in one page: with the
// right one when only it fits or fits with fewer bytes, else with the left one.
template <class IndexData> void SIndexV_t<IndexData>::MergeWithNeighbour(SIndexVPage* page) {
    SIndexVPage* left = page->left;
    SIndexVPage* right = page->right;
    const int withLeft = left != nullptr && left->parent == page->parent
                             ? left->Used() + page->Used()
                             : kVarPagePayload;
    const int withRight = right != nullptr && right->parent == page->parent
                              ? right->Used() + page->Used()
                              : kVarPagePayload;
    if (withLeft >= kVarPagePayload && withRight >= kVarPagePayload)
        return;
    const bool mergeRight = withLeft >= kVarPagePayload || withRight < withLeft;
    SIndexVPage* a = mergeRight ? page : left;
    SIndexVPage* b = mergeRight ? right : page;
    IndexData first;
    DecodeSlot(b, 0, first);
    const SVarSearch r = SearchPage(b->parent, first);
    assert(r.sign == 0 && r.slot > 0 && "a page's first key missing from its parent");
    DropFromPage(b->parent, r.slot);
    if (!b->IsLeaf())
        for (SIndexVPage* at = ChildAt(b, 0); at != nullptr && at->parent == b; at = at->right)
            at->parent = a;
    MergePages(a, b);
    a->right = b->right;
    if (b->right != nullptr)
        b->right->left = a;
    FreePage(b);
}

// An internal root with one entry gives way to its child; one with none becomes an empty leaf.
template <class IndexData> void SIndexV_t<IndexData>::CollapseRoot() {
    while (!root_->IsLeaf() && root_->Count() <= 1) {
        if (root_->Count() == 0) {
            root_->SetWord(0, 0, /*leaf=*/true);
            return;
        }
        SIndexVPage* child = ChildAt(root_, 0);
        FreePage(root_);
        root_ = child;
        root_->parent = nullptr;
    }
}

} // namespace varnoth
