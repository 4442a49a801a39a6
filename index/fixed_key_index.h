// index/fixed_key_index.h: SIndex_t, the ordered in-memory multimap of the program: a B-tree of
// fixed-capacity pages over a key record type, with its search modes, one cursor, insertion and
// deletion. The page layouts are public so that the flat-image writer and the diagnostics can walk
// them.
#pragma once

#include "index/fixed_key_index_limits.h"
#include "index/fixed_key_kinds.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <type_traits>

namespace varnoth {

/// Search modes of SIndex_t::Find and directions of SIndex_t::First. Mode 2 finds the first entry
/// of a run of equal keys (the newest) and leaves the cursor ascending; mode 3 finds the last one
/// and leaves it descending; any other mode (callers pass 1) finds the first equal entry met on
/// the way down and leaves a cursor that cannot step.
inline constexpr std::int16_t kIndexFindAny = 1;
inline constexpr std::int16_t kIndexAscending = 2;
inline constexpr std::int16_t kIndexDescending = 3;

template <class T> struct SIndex00Page;
template <class T> struct SIndexLeafPage;
template <class T> struct SIndexInternalPage;

/// An entry of an internal page: key and payload (members of the map like a leaf's entries) and
/// the child page holding the entries that sort after this one and before the next.
template <class T> struct SIndexInternalEntry {
    T data;
    SIndex00Page<T>* child;
};

/// The header shared by leaf and internal pages. A page of level 0 is a SIndexLeafPage, any
/// other a SIndexInternalPage; Leaf() and Internal() give the full page.
///
/// Every page of one level is on that level's doubly linked list (left, right), across parents,
/// from the page holding the smallest keys to the page holding the largest. The in-order sequence
/// of an internal page is: the subtree of lowerLeft, entry 0, the subtree of entry 0's child,
/// entry 1, and so on. For an internal entry with key K, every key before it is at most K and
/// every key after it at least K.
template <class T> struct SIndex00Page {
    SIndex00Page* parent;    ///< null for the root
    SIndex00Page* right;     ///< next page of the same level, null for the last
    SIndex00Page* left;      ///< previous page of the same level, null for the first
    SIndex00Page* lowerLeft; ///< child before entry 0; null in a leaf
    std::uint8_t count;      ///< entries in use, from slot 0 on
    std::uint8_t level;      ///< 0 for a leaf; a parent's level is its children's plus 1

    bool IsLeaf() const { return level == 0; }
    SIndexLeafPage<T>& Leaf();
    const SIndexLeafPage<T>& Leaf() const;
    SIndexInternalPage<T>& Internal();
    const SIndexInternalPage<T>& Internal() const;
    /// The key record of entry i, in a leaf or an internal page.
    T& Data(int i);
    const T& Data(int i) const;
    /// The child before entry i (lowerLeft for 0); i == count gives the last entry's child.
    SIndex00Page* ChildBefore(int i) const;
};

template <class T> struct SIndexLeafPage : SIndex00Page<T> { T entries[kIndexLeafCapacity]; };

template <class T> struct SIndexInternalPage : SIndex00Page<T> {
    SIndexInternalEntry<T> entries[kIndexInternalCapacity];
};

/// A saved cursor (SIndex_t::GetCursor). It remembers the tree's change count: once the tree has
/// been changed by an insertion or deletion, a restored cursor no longer steps.
template <class T> struct SIndexCursor {
    std::int16_t direction = 0;
    T* entry = nullptr;
    SIndex00Page<T>* page = nullptr;
    const void* tree = nullptr;
    std::uint64_t changeCount = 0;
};

/// SIndex_t<T>: an ordered multimap from T::key to T::payload, stored as a B-tree (not a B+ tree:
/// entries of internal pages are members of the map). Equal keys stand side by side, the most
/// recently inserted first. Leaves hold up to 58 entries, internal pages up to 39; a full leaf
/// first hands an entry to a neighbour, then spreads over three leaves, and only then splits.
///
/// Example, ascending keys 1..59 inserted in order: the 59th insertion splits the root leaf into
/// [1..28] and [30..59] under a new root [29].
///
/// Entries are returned as pointers into their page, valid until the next insertion or deletion.
/// A caller may overwrite the payload of a returned entry, never its key.
///
/// Threading: no operation keeps working values outside the call, so different trees may be used
/// on different threads at once. One tree: every member that is not const (searches included,
/// since they move the cursor) belongs to one thread at a time; Lookup() and the other const
/// members write nothing and may run on several threads at once while no thread changes the tree.
template <class T> class SIndex_t {
  public:
    using Page = SIndex00Page<T>;
    using LeafPage = SIndexLeafPage<T>;
    using InternalPage = SIndexInternalPage<T>;
    using Key = typename T::Key;
    using Cursor = SIndexCursor<T>;

    /// An empty tree: one empty leaf root, a cleared cursor.
    SIndex_t();
    /// Frees every page; payloads are never touched.
    ~SIndex_t();
    SIndex_t(const SIndex_t&) = delete;
    SIndex_t& operator=(const SIndex_t&) = delete;

    // Search and cursor

    /// Searches record.key in a mode (kIndexFindAny, kIndexAscending, kIndexDescending). On a hit
    /// sets the cursor to (mode, entry, page), stores the entry and its page and returns true. On a
    /// miss returns false with the cursor cleared and the outputs untouched.
    bool Find(const T& record, std::int16_t mode, T*& entry, Page*& page);
    bool Find(const T& record, std::int16_t mode, T*& entry);
    /// Find without the cursor: writes nothing in the tree, so readers on other threads may call it
    /// while no thread changes the tree. Copies the entry found into out.
    bool Lookup(const T& record, std::int16_t mode, T& out) const;
    /// Puts the cursor on the smallest entry (direction 2) or the largest (3). False, with the
    /// cursor unchanged, for another direction or an empty tree.
    bool First(std::int16_t direction, T*& entry, Page*& page);
    bool First(std::int16_t direction, T*& entry);
    /// Moves the cursor one entry on in its direction. False, leaving the cursor on the last entry
    /// reached, at the end of the map, when the cursor cannot step (mode other than 2 or 3,
    /// cleared) or when it was made stale by a change of the tree.
    bool Next(T*& entry, Page*& page) {
        if (!CanStepInLeaf())
            return Step(entry, page, /*equal=*/false);
        cursor_.slot += direction_ == kIndexAscending ? 1 : -1;
        entry = &cursor_.page->Leaf().entries[cursor_.slot];
        page = cursor_.page;
        return true;
    }
    bool Next(T*& entry) {
        Page* page = nullptr;
        return Next(entry, page);
    }
    /// Next, true only while the key stays the one of the entry left; a step onto a different key
    /// still moves the cursor there.
    bool NextEqual(T*& entry, Page*& page) {
        if (!CanStepInLeaf())
            return Step(entry, page, /*equal=*/true);
        T* entries = cursor_.page->Leaf().entries;
        const Key key = entries[cursor_.slot].key;
        cursor_.slot += direction_ == kIndexAscending ? 1 : -1;
        entry = &entries[cursor_.slot];
        page = cursor_.page;
        return entry->key == key;
    }
    bool NextEqual(T*& entry) {
        Page* page = nullptr;
        return NextEqual(entry, page);
    }
    /// Saves the cursor, to be restored with SetCursor around a nested search on the same tree.
    Cursor GetCursor() const;
    /// Restores a cursor saved from this tree. One saved before a change of the tree is kept but
    /// never steps again.
    void SetCursor(const Cursor& cursor);
    bool IsEmpty() const { return root_ == nullptr || root_->count == 0; }

    // Changes

    /// Adds an entry in front of the entries with its key. False only in a damaged tree (a
    /// separator that cannot be found) and for a NaN key of kind FF, where nothing is inserted.
    bool Insert(const T& record);
    /// Overwrites the payload of every entry with record.key by payload; true if there was one.
    bool SetPayload(const T& record, decltype(T::payload) payload);
    /// The form for the kinds without payload (I0, D0): changes nothing; true if the key is
    /// present.
    bool
    SetPayload(const T& record) requires std::is_same_v<decltype(T::payload), SIndexNoPayload> {
        return SetPayload(record, decltype(T::payload){});
    }
    /// Inserts into other a copy of every entry with record.key; true if at least one was copied.
    /// Refuses (false) when other is this tree.
    bool CopyEqual(const T& record, SIndex_t& other);
    /// Finds record.key in a mode and deletes the entry found; false if there is none.
    bool DeleteOne(const T& record, std::int16_t mode);
    /// Deletes one entry whose key and payload both equal the record's; false if there is none.
    /// Leaves the cursor as it was (stale once something was deleted).
    bool DeleteExact(const T& record);
    /// Deletes every entry with record.key, adding 1 to counter for each; true if one was deleted.
    bool DeleteAll(const T& record, std::int32_t& counter);
    /// Frees every page and starts again with an empty leaf root and a cleared cursor.
    void Clear();

    // Structure, for the image writer, the diagnostics and the tests

    const Page* Root() const { return root_; }
    std::int16_t KindCode() const { return T::kKindCode; }
    /// Checks every invariant of the tree (links, levels, parents, counts, fill floors, key order,
    /// level lists). Returns nothing when sound, else a description of the first fault found.
    std::optional<std::string> CheckStructure() const;
    /// Number of entries, counted without the cursor.
    std::size_t Size() const;

    // Diagnostics. The printing members write to out and do nothing when it is null; pages are
    // printed by number (pre-order from 1), never by address.

    /// Number of entries by an ascending walk of the cursor (which it moves); 0 when empty.
    std::int32_t Count();
    /// h = 5381, then for each key in ascending order and each byte of the key as the page holds
    /// it (little-endian): h = h * 33 XOR the byte widened with its sign. Moves the cursor.
    std::int32_t Checksum();
    /// The allocation of an internal page and of a leaf page in the packed layout: 18 header
    /// bytes, the capacity times the entry width, and one spare byte (II: 487 and 483).
    void PageSizes(int& internalSize, int& leafSize) const;
    /// "%d     DataType is %s\n__MAX_KEYS_TREE = %d\n": the kind code, the key record's name, 39.
    void PrintType(std::FILE* out) const;
    /// Pages and keys per level from the root down; nothing for a tree whose root is empty.
    void PrintLevelCount(std::FILE* out) const;
    /// Pages, keys, leaf keys and pages, whether the in-order walk is ordered, the last entry
    /// before any disorder, and the leaf shares.
    void PrintStatistics(std::FILE* out) const;
    /// Every page in pre-order with its links, then the statistics.
    void PrintPageTree(std::FILE* out) const;
    /// The entries level by level.
    void PrintDataTree(std::FILE* out) const;

  private:
    struct Pos {
        Page* page = nullptr;
        int slot = 0;
    };

    // Page operations
    static Page* NewPage(std::uint8_t level);
    static void FreePage(Page* page);
    static void FreeSubtree(Page* page);
    static bool StepNext(Pos& pos);
    static bool StepPrev(Pos& pos);
    static bool SuccessorOf(const Pos& pos, Pos& out);
    static bool PredecessorOf(const Pos& pos, Pos& out);
    static bool FindSeparator(Page* leftSide, Page* rightSide, Pos& separator);
    static int SlotOfChild(const Page* page, const Page* child);
    static bool InsertInPage(Page* page, const Page* leftChild, const T& data, Page* child);
    static bool InsertFront(Page* page, const T& data, Page* child);
    static bool Append(Page* page, const T& data, Page* child);
    static void Remove(Page* page, int slot);
    static void Reparent(Page* page, Page* parent);
    static void LinkAfter(Page* page, Page* newPage);
    static void SetLeafEntries(Page* page, const T* from, int count);
    static void RelinkChild(Page* holder, int separatorSlot, Page* page);
    static void Unlink(Page* page);
    static int LowerBound(const Page* page, Key key);
    static int UpperBound(const Page* page, Key key);
    static std::optional<Pos> Search(const Page* root, Key key, std::int16_t mode);

    // Insertion and deletion steps
    bool InsertInLeaf(Page* leaf, const T& record);
    bool RotateRight(Page* leaf, Page* right, const T& record);
    bool RotateLeft(Page* leaf, Page* left, const T& record);
    void SpreadRight(Page* leaf, const T& record);
    void SpreadLeft(Page* leaf, const T& record);
    void SplitLeaf(Page* leaf, const T& record);
    Page* InsertInParent(Page* parent, Page* leftChild, const T& data, Page* child);
    Page* NewRootAbove(Page* page);
    bool DeleteEntry(Pos pos, bool* reshaped = nullptr);
    int DeleteRun(Pos at, Key key);
    static bool QuietRemoval(const Page* leaf, int count);
    void RepairLeaf(Page* leaf);
    bool PackLeaves(Page* leaf);
    void FixUnderflow(Page* page);
    void AfterMerge(Page* parent, Page* survivor);
    void MarkChanged();

    bool Output(T*& entry, Page*& page);
    bool Step(T*& entry, Page*& page, bool equal);
    /// True when the cursor is current and its next step stays inside its leaf (the common case,
    /// kept inline for walks).
    bool CanStepInLeaf() const {
        const Page* page = cursor_.page;
        if (page == nullptr || !page->IsLeaf() || cursorChangeCount_ != changeCount_)
            return false;
        if (direction_ == kIndexAscending)
            return cursor_.slot + 1 < page->count;
        return direction_ == kIndexDescending && cursor_.slot > 0 && cursor_.slot < page->count;
    }

    Page* root_ = nullptr;
    std::int16_t direction_ = 0;
    Pos cursor_;
    std::uint64_t cursorChangeCount_ = 0; ///< the change count when the cursor was set
    std::uint64_t changeCount_ = 0;       ///< raised by every insertion and deletion
};

extern template class SIndex_t<SIndexIIData>;
extern template class SIndex_t<SIndexIPData>;
extern template class SIndex_t<SIndexDIData>;
extern template class SIndex_t<SIndexIDData>;
extern template class SIndex_t<SIndexI0Data>;
extern template class SIndex_t<SIndexD0Data>;
extern template class SIndex_t<SIndexISData>;
extern template class SIndex_t<SIndexSIData>;
extern template class SIndex_t<SIndexFFData>;

} // namespace varnoth

#include "index/fixed_key_index_check_impl.h"
#include "index/fixed_key_index_delete_impl.h"
#include "index/fixed_key_index_diag_impl.h"
#include "index/fixed_key_index_impl.h"
#include "index/fixed_key_index_insert_impl.h"
