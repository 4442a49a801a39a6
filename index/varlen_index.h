// index/varlen_index.h: SIndexV_t, the ordered map with unique keys whose entries have keys or
// data of variable length, kept as a B-tree of 1,024-byte pages; with its flat image writer and
// its diagnostics.
#pragma once

#include "index/varlen_entries.h"
#include "index/varlen_page.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace varnoth {

/// The figures of SIndexV_t::Statistics (and of the CountPages report).
struct SVarStatistics {
    int levels = 0;
    int pages = 0;
    int keys = 0;
    int emptySpace = 0;     ///< 1,024 - used, summed over all pages
    int unusedPercent = -1; ///< emptySpace x 100 / (pages x 1,039); -1 without pages
    bool valid = false;     ///< Validate's result
    int comparisons = 0;    ///< Validate's count
};

/// SIndexV_t<IndexData>: an ordered map with unique keys over one of the entry records
/// SIndexVI_Data, SIndexIV_Data, SIndexVV_Data. Pages hold 1,024 payload bytes of entries packed
/// as in SIndexVPage. All leaves are on one level; each level is a doubly linked chain across
/// parents; an internal page holds one entry per child, whose key is the smallest key under that
/// child.
///
/// Example (keys "ab", "abc", "b", ... "z" inserted until the root leaf splits): the root becomes
/// an internal page [("ab", left leaf), ("m", right leaf)] and the two leaves hold the lower and
/// upper half of the keys.
///
/// A full page first passes its last entry to its right neighbour or its first entry to its left
/// neighbour (same parent), else splits in two by count; when the half that should take the new
/// entry would still not hold it, the split cuts nearest the middle by bytes. Removal merges two
/// neighbours whose used bytes together stay below 1,024; a page that empties leaves its parent
/// through the same path, and an internal root with one entry gives way to its child.
///
/// Records returned by First, Next and Find point into the tree's pages and stay valid until the
/// tree is next changed. No operation keeps working values outside the call; one tree belongs to
/// one thread at a time, and its const members may run on several threads while none changes it.
template <class IndexData> class SIndexV_t {
  public:
    SIndexV_t();
    ~SIndexV_t();
    SIndexV_t(const SIndexV_t&) = delete;
    SIndexV_t& operator=(const SIndexV_t&) = delete;

    // Walk and search

    /// The smallest entry and its leaf page (its slot is 0); false for an empty tree.
    bool First(IndexData& rec, const SIndexVPage*& page) const;
    /// The entry after (page, slot), moving the position there; false after the last entry.
    bool Next(const SIndexVPage*& page, int& slot, IndexData& rec) const;
    /// Looks up rec's key (only the key is read, never the data fields); when present overwrites
    /// rec with the stored entry, sets its position and returns true. A key longer than
    /// kVarEntryMaxBytes is never present.
    bool Find(IndexData& rec, const SIndexVPage*& page, int& slot) const;
    bool Find(IndexData& rec) const;

    // Changes

    /// Inserts a copy of rec's key and data (or value). False, with the tree unchanged, when the
    /// key is present or the variable bytes exceed kVarEntryMaxBytes (callers cut keys first).
    bool Insert(const IndexData& rec);
    /// Removes the entry with rec's key (only the key is read); false when absent.
    bool Remove(const IndexData& rec);

    // Checks and reports

    /// Compares every entry of every page with the one before it in the same page; false at the
    /// first pair that is not strictly increasing. comparisons counts the pairs compared.
    bool Validate(int& comparisons) const;
    /// Checks every invariant (page form, levels, parents, chains, separators, key order across
    /// leaves). Returns nothing when sound, else the first fault found.
    std::optional<std::string> CheckStructure() const;
    /// The figures of the page count report.
    SVarStatistics Statistics() const;
    /// Prints the page count report; nothing without a stream.
    void CountPages(std::FILE* out) const;
    /// Prints the page tree report (pages by their numbers, 1 on), then CountPages. Returns the
    /// bad flag: true when a page's parent link is not the page above it.
    bool PrintTree(std::FILE* out, bool verbose);
    /// Prints the data tree report, level by level: each level's heading and its count of keys,
    /// and, when verbose, the keys themselves. Bad parent links are reported in either case.
    void PrintData(std::FILE* out, bool verbose);
    static constexpr int PageSize() { return kVarPagePayload; }

    // Flat image

    /// The flat image of the tree: its page records level by level from the root, each as the
    /// packed word, the used payload and a 0 byte, with child fields holding record offsets.
    std::vector<std::uint8_t> Image(int* pageCount = nullptr) const;
    /// Writes Image() to path through the program's save-and-replace (ReplaceFileContents). False,
    /// with any old file kept, when the file cannot be written; totalBytes and pageCount are set on
    /// success.
    bool CreateDBFile(const std::string& path, int& totalBytes, int& pageCount) const;

    const SIndexVPage* Root() const { return root_; }

  private:
    SIndexVPage* NewPage(bool leaf, SIndexVPage* parent);
    void FreePage(SIndexVPage* page);
    SIndexVPage* PageOf(std::uint32_t id) const { return pages_[id]; }
    SIndexVPage* ChildAt(const SIndexVPage* page, int slot) const;
    static IndexData InternalEntry(const IndexData& key, std::uint32_t child);
    static int IndexInParent(const SIndexVPage* page);

    bool AddToPage(SIndexVPage* page, const IndexData& rec);
    void SplitAndAdd(SIndexVPage* page, int target, const IndexData& rec);
    void Rekey(SIndexVPage* page);
    void DropFromPage(SIndexVPage* page, int slot);
    void MergeWithNeighbour(SIndexVPage* page);
    void CollapseRoot();
    void Reparent(SIndexVPage* from, SIndexVPage* to);

    void PrintPage(std::FILE* out, bool verbose, const SIndexVPage* page,
                   const SIndexVPage* expectedParent, int depth, bool& bad);
    void Print(std::FILE* out, bool verbose, const SIndexVPage* page, int levels);
    int Number(const SIndexVPage* page) const;

    SIndexVPage* root_ = nullptr;
    int recordsCounted_ = 0; ///< read only by the printed reports
    std::vector<SIndexVPage*> pages_;
    std::vector<std::uint32_t> freeIds_;
};

extern template class SIndexV_t<SIndexVI_Data>;
extern template class SIndexV_t<SIndexIV_Data>;
extern template class SIndexV_t<SIndexVV_Data>;

} // namespace varnoth
