// index/varlen_index_check_impl.h: Validate, the structure check, the statistics and the printed
// reports of SIndexV_t. Included only by varlen_index.cpp.
#pragma once

#include "index/varlen_index.h"

#include <cstdint>
#include <string>
#include <vector>

namespace varnoth {

// Walks each level from its leftmost page, found by descending through slot 0 of the page above,
// then follows the right links. Pairs are compared only inside one page: `before` is declared per
// page, so the last key of one page is never compared with the first key of the next. Empty pages
// add no comparisons.
template <class IndexData> bool SIndexV_t<IndexData>::Validate(int& comparisons) const {
    comparisons = 0;
    for (const SIndexVPage* level = root_; level != nullptr;
         level = level->IsLeaf() || level->Count() == 0 ? nullptr : ChildAt(level, 0)) {
        for (const SIndexVPage* page = level; page != nullptr; page = page->right) {
            IndexData before;
            IndexData entry;
            for (int i = 0; i < page->Count(); ++i) {
                DecodeSlot(page, i, entry);
                if (i > 0) {
                    ++comparisons;
                    // CompareEntries(before, entry) is positive only when entry's key is greater.
                    // For "ab" then "abc" the shorter key sorts first, so the result is positive
                    // and the pair passes. For "b" then "ab" it is negative, and an equal pair
                    // gives 0; both fail.
                    if (CompareEntries(before, entry) <= 0)
                        return false;
                }
                before = entry;
            }
        }
    }
    return true;
}

namespace varlen_detail {

// Checks one page's canonical form: the slot table, entries back to back up to used.
template <class IndexData> std::optional<std::string> CheckPageForm(const SIndexVPage* page) {
    // Rejects the same impossible packed words that ReadVarRecord rejects in an image: used above
    // 1,024, or a slot table of 2 bytes per entry longer than used.
    const int count = page->Count();
    const int used = page->Used();
    if (used > kVarPagePayload || 2 * count > used)
        return "page " + std::to_string(page->id) + " has a bad packed word";
    // In canonical form slot i points just past the slot table plus the sizes of entries 0..i-1.
    // With count 3, slot 0 must hold 6; if entry 0 takes 9 bytes, slot 1 must hold 15.
    int expect = 2 * count;
    for (int i = 0; i < count; ++i) {
        if (SlotOffset(page->payload, i) != expect)
            return "page " + std::to_string(page->id) + " slot " + std::to_string(i) +
                   " is not canonical";
        IndexData rec;
        // Decoding is bounded by used, so an entry that would run into the free space counts as a
        // decode failure.
        const std::size_t n =
            DecodeEntry(rec, page->IsLeaf(), page->payload + expect, page->payload + used);
        if (n == 0)
            return "page " + std::to_string(page->id) + " slot " + std::to_string(i) +
                   " does not decode";
        expect += static_cast<int>(n);
    }
    // Catches a gap, or stray bytes, between the last entry and used.
    if (expect != used)
        return "page " + std::to_string(page->id) + " entries do not end at used";
    return std::nullopt;
}

} // namespace varlen_detail

template <class IndexData> std::optional<std::string> SIndexV_t<IndexData>::CheckStructure() const {
    using varlen_detail::CheckPageForm;
    if (root_->parent != nullptr || root_->left != nullptr || root_->right != nullptr)
        return std::string("the root has a parent or neighbours");
    // An internal root with one entry gives way to its child after a removal, so an internal root
    // with fewer than two entries is a fault.
    if (!root_->IsLeaf() && root_->Count() < 2)
        return std::string("an internal root with fewer than two entries");
    // Walk the tree level by level as the parents list their children, and compare each level
    // with its chain.
    std::vector<const SIndexVPage*> level{root_};
    bool havePrevious = false;
    IndexData previous;
    while (true) {
        // `chain` moves along the right links in step with `level`, which was built from the
        // parents' entries. Each level's chain must list exactly the pages its parents name, in
        // the same order.
        const SIndexVPage* chain = level.front();
        if (chain->left != nullptr)
            return std::string("a level whose first page has a left neighbour");
        for (std::size_t i = 0; i < level.size(); ++i, chain = chain->right) {
            // If the chain ends early, `chain` becomes null and differs from the non-null
            // `level[i]`. The function then returns before the increment would follow a null link.
            if (chain != level[i])
                return "the chain of a level differs from its parents' order at page " +
                       std::to_string(level[i]->id);
            if (i > 0 && chain->left != level[i - 1])
                return "a wrong left link at page " + std::to_string(chain->id);
            if (chain->IsLeaf() != level.front()->IsLeaf())
                return std::string("leaves on different levels");
            // Only the root may hold no entries; that is the empty tree.
            if (chain != root_ && chain->Count() == 0)
                return "an empty page " + std::to_string(chain->id);
            if (auto fault = CheckPageForm<IndexData>(chain))
                return fault;
        }
        // After the loop `chain` is the right link of the level's last page. Anything there but
        // null is a page the parents never name.
        if (chain != nullptr)
            return std::string("a level chain runs past its last page");
        if (level.front()->IsLeaf())
            break;
        // Children are collected in parent order and entry order. This is the order the next
        // level's chain must match.
        std::vector<const SIndexVPage*> below;
        for (const SIndexVPage* page : level) {
            for (int i = 0; i < page->Count(); ++i) {
                IndexData entry;
                DecodeSlot(page, i, entry);
                // The child id is range-checked and tested against a freed (null) slot before
                // PageOf indexes pages_.
                if (ChildOf(entry) >= pages_.size() || pages_[ChildOf(entry)] == nullptr)
                    return "page " + std::to_string(page->id) + " names a missing child";
                const SIndexVPage* child = PageOf(ChildOf(entry));
                if (child->parent != page)
                    return "page " + std::to_string(child->id) + " does not name its parent";
                if (child->Count() == 0)
                    return "an empty page " + std::to_string(child->id);
                IndexData first;
                DecodeSlot(child, 0, first);
                // Each separator must equal its child's first key exactly; a key that is merely
                // smaller does not pass.
                if (CompareEntries(entry, first) != 0)
                    return "the key of page " + std::to_string(child->id) +
                           " in its parent is not its first key";
                below.push_back(child);
            }
        }
        level = std::move(below);
    }
    // `level` now holds every leaf in order. Unlike Validate, `previous` carries over from page to
    // page, so key order is checked across leaf boundaries as well.
    for (const SIndexVPage* leaf : level) {
        for (int i = 0; i < leaf->Count(); ++i) {
            IndexData entry;
            DecodeSlot(leaf, i, entry);
            if (havePrevious && CompareEntries(previous, entry) <= 0)
                return "leaf keys out of order at page " + std::to_string(leaf->id);
            previous = entry;
            havePrevious = true;
        }
    }
    return std::nullopt;
}

template <class IndexData> SVarStatistics SIndexV_t<IndexData>::Statistics() const {
    SVarStatistics s;
    // Uses the same leftmost descent as Validate. Each page counts 1,024 minus its used bytes as
    // empty.
    for (const SIndexVPage* level = root_; level != nullptr;
         level = level->IsLeaf() || level->Count() == 0 ? nullptr : ChildAt(level, 0)) {
        ++s.levels;
        for (const SIndexVPage* page = level; page != nullptr; page = page->right) {
            ++s.pages;
            s.keys += page->Count();
            s.emptySpace += kVarPagePayload - page->Used();
        }
    }
    // Figured in 64 bits: for a tree of more than about 21,000 pages, 100 times its empty bytes
    // can pass the range of an int (the Explorer's games database has over 160,000 pages).
    s.unusedPercent =
        s.pages > 0
            ? static_cast<int>(std::int64_t{s.emptySpace} * 100 / (std::int64_t{s.pages} * 1039))
            : -1;
    // Walks the whole tree a second time, so Statistics costs two passes.
    s.valid = Validate(s.comparisons);
    return s;
}

template <class IndexData> void SIndexV_t<IndexData>::CountPages(std::FILE* out) const {
    if (out == nullptr)
        return;
    std::fprintf(out, "\nCount Pages\n~~~~~~~~~~~\n");
    int number = 0;
    // `empty` is not reset per level, so each level line prints a running total. Levels with 100
    // and 300 empty bytes print 100, then 400.
    int empty = 0;
    for (const SIndexVPage* level = root_; level != nullptr;
         level = level->IsLeaf() || level->Count() == 0 ? nullptr : ChildAt(level, 0)) {
        int pages = 0;
        int keys = 0;
        for (const SIndexVPage* page = level; page != nullptr; page = page->right) {
            ++pages;
            keys += page->Count();
            empty += kVarPagePayload - page->Used();
        }
        std::fprintf(out, "Level %d  ( %s )   Pages = %5d   Keys = %6d   EmptySpace = %8d\n",
                     ++number, level->IsLeaf() ? "leaf" : "tree", pages, keys, empty);
    }
    // The summary comes from a separate full walk, so its EmptySpace equals the last level line's
    // running total.
    const SVarStatistics s = Statistics();
    std::fprintf(out, "\n");
    std::fprintf(out, "Levels     = %d\n", s.levels);
    std::fprintf(out, "Pages      = %d\n", s.pages);
    std::fprintf(out, "Keys       = %d\n", s.keys);
    std::fprintf(out, "EmptySpace = %d\n", s.emptySpace);
    std::fprintf(out, "Valid      = %s   Comparisons  = %d\n", s.valid ? "YES" : "NO",
                 s.comparisons);
    std::fprintf(out, "Unused     = %d%%\n", s.unusedPercent);
}

// Pages are printed by number: the page id + 1, and 0 for no page.
template <class IndexData> int SIndexV_t<IndexData>::Number(const SIndexVPage* page) const {
    return page == nullptr ? 0 : static_cast<int>(page->id) + 1;
}

template <class IndexData> bool SIndexV_t<IndexData>::PrintTree(std::FILE* out, bool verbose) {
    if (out == nullptr)
        return false;
    if (verbose) {
        std::fprintf(out, "\nPage Tree");
        std::fprintf(out, "\n%s\n", std::string(73, '~').c_str());
        std::fprintf(out, "                     KEYS        THIS      PARENT        LEFT       "
                          "RIGHT\n\n");
    }
    // recordsCounted_ is shared with PrintData's report, so each report resets it before counting.
    recordsCounted_ = 0;
    bool bad = false;
    // Prints depth first with each parent before its children. The root passes no expected parent,
    // so its own parent link is not checked here.
    PrintPage(out, verbose, root_, nullptr, 0, bad);
    std::fprintf(out, "\nRecords Counted = %d\n", recordsCounted_);
    CountPages(out);
    return bad;
}

template <class IndexData>
void SIndexV_t<IndexData>::PrintPage(std::FILE* out, bool verbose, const SIndexVPage* page,
                                     const SIndexVPage* expectedParent, int depth, bool& bad) {
    // A child whose parent link is wrong is neither printed, nor counted, nor descended into. Only
    // the BadPage line and the flag mark it.
    if (expectedParent != nullptr && page->parent != expectedParent) {
        std::fprintf(out, "\nBadPage\n");
        bad = true;
        return;
    }
    if (verbose) {
        // Indents three spaces per depth and pads to 20 columns. A longer first key is not cut, so
        // that row's numeric columns shift right.
        std::string line(static_cast<std::size_t>(depth) * 3, ' ');
        if (page->Count() > 0) {
            IndexData first;
            DecodeSlot(page, 0, first);
            line += KeyText(first);
        }
        if (line.size() < 20)
            line.resize(20, ' ');
        std::fprintf(out, "%s%5d%12d%12d%12d%12d\n", line.c_str(), page->Count(), Number(page),
                     Number(page->parent), Number(page->left), Number(page->right));
    }
    ++recordsCounted_;
    if (page->IsLeaf())
        return;
    // Bad parents are reported in a first pass over the children. The recursive pass then prints
    // BadPage for the same children, so each one shows up twice.
    for (int i = 0; i < page->Count(); ++i)
        if (ChildAt(page, i)->parent != page)
            std::fprintf(out, "SIndexV_t< IndexData >::PrintPage.    Bad parent\n");
    for (int i = 0; i < page->Count(); ++i)
        PrintPage(out, verbose, ChildAt(page, i), page, depth + 1, bad);
}

// Counts levels by the same leftmost descent. For each level j, Print starts again at the root and
// descends j levels, so level 0 lists the root's own entries.
template <class IndexData> void SIndexV_t<IndexData>::PrintData(std::FILE* out, bool verbose) {
    if (out == nullptr)
        return;
    int levels = 0;
    for (const SIndexVPage* at = root_; at != nullptr;
         at = at->IsLeaf() || at->Count() == 0 ? nullptr : ChildAt(at, 0))
        ++levels;
    std::fprintf(out, "\n");
    // The headings and the counts are printed in either case; verbose adds the keys.
    for (int j = 0; j < levels; ++j) {
        std::fprintf(out, "\nData Tree  Level %d\n~~~~~~~~~~~~~~~~~~~~~~~~\n", j);
        std::fprintf(out, "            ");
        // Reset for each level, so each count covers only that level's entries.
        recordsCounted_ = 0;
        Print(out, verbose, root_, j);
        std::fprintf(out, "\nRecords Counted = %d\n", recordsCounted_);
    }
}

template <class IndexData>
void SIndexV_t<IndexData>::Print(std::FILE* out, bool verbose, const SIndexVPage* page,
                                 int levels) {
    IndexData entry;
    // Stops at the level asked for, or at a leaf. The marker is " -3" when the page is a leaf and
    // " -7" when it is an internal page at the target level.
    if (page->IsLeaf() || levels == 0) {
        if (verbose)
            std::fprintf(out, page->IsLeaf() ? " -3   %2d  " : " -7   %2d  ", page->Count());
        for (int i = 0; i < page->Count(); ++i) {
            DecodeSlot(page, i, entry);
            if (verbose)
                std::fprintf(out, "%s ", KeyText(entry).c_str());
            ++recordsCounted_;
        }
    } else {
        if (verbose)
            std::fprintf(out, " -2   %2d\n", page->Count());
        for (int k = 0; k < page->Count(); ++k) {
            DecodeSlot(page, k, entry);
            if (verbose)
                std::fprintf(out, "%-12s", KeyText(entry).c_str());
            const SIndexVPage* child = ChildAt(page, k);
            // Unlike PrintPage, a child with a wrong parent link is reported here but still
            // descended into, so its entries are counted.
            if (child->parent != page) {
                std::fprintf(out, "::Print.    Bad parent.  k = %d\n", k);
                std::fprintf(out, "::Print.    LowerPage, parent, pg = %d %d %d\n", Number(child),
                             Number(child->parent), Number(page));
            }
            Print(out, verbose, child, levels - 1);
        }
    }
    if (verbose)
        std::fprintf(out, "\n");
}

} // namespace varnoth
