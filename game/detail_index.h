// game/detail_index.h: the model's detail indexes, ordered multimaps from a 32-bit key (a node, or
// a game's serial number) to records of type T, held in the program's B-tree index. DetailIndex
// owns its records: filing one takes it over and removing an entry deletes it. DetailRefIndex
// files records that another index owns (the side lines of a node, whose records the line index
// owns). Among entries with one key the most recently filed comes first.
#pragma once

#include "index/fixed_key_index.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace varnoth {

/// The lookups and the filing shared by both kinds of detail index; never used on its own.
template <typename T> class DetailIndexBase {
  public:
    DetailIndexBase() = default;
    DetailIndexBase(const DetailIndexBase&) = delete;
    DetailIndexBase& operator=(const DetailIndexBase&) = delete;

    /// The most recently filed record under key, or null. Moves no cursor, so it may run on a
    /// reader thread while no thread changes the index.
    T* FindFirst(std::uint32_t key) const {
        SIndexIPData found;
        if (!index_.Lookup(Entry(key, nullptr), kIndexAscending, found))
            return nullptr;
        return RecordOf(found);
    }

    /// The earliest filed record under key that is still there, or null. Moves no cursor, as
    /// FindFirst; found in the time of one search, however many records the key holds.
    T* FindOldest(std::uint32_t key) const {
        SIndexIPData found;
        if (!index_.Lookup(Entry(key, nullptr), kIndexDescending, found))
            return nullptr;
        return RecordOf(found);
    }

    /// Every record under key, the most recently filed first.
    std::vector<T*> FindAll(std::uint32_t key) const {
        std::vector<T*> out;
        SIndexIPData* entry = nullptr;
        if (!index_.Find(Entry(key, nullptr), kIndexAscending, entry))
            return out;
        do
            out.push_back(RecordOf(*entry));
        while (index_.NextEqual(entry));
        return out;
    }

    std::size_t size() const { return index_.Size(); }

    /// Moves every entry to target (an index of the same kind, on another context), each filed
    /// there under rekey(key), and calls fix(record) once for each record moved; this index is
    /// left empty. Entries under one key keep their order. An owning index hands its records'
    /// ownership over with them. False when target refused an entry (a damaged tree); the
    /// entries not yet moved then stay here.
    template <typename Rekey, typename Fix>
    bool MoveEntriesTo(DetailIndexBase& target, Rekey rekey, Fix fix) {
        std::vector<SIndexIPData> entries;
        entries.reserve(index_.Size());
        SIndexIPData* entry = nullptr;
        if (index_.First(kIndexAscending, entry)) {
            do
                entries.push_back(*entry);
            while (index_.Next(entry));
        }
        // Under one key the newest entry comes first, and target puts each entry it files before
        // those already there: a run of equal keys is filed from its oldest entry on. The entries
        // leave this index all at once at the end; should target refuse one, only those filed
        // there leave.
        for (std::size_t run = 0; run < entries.size();) {
            std::size_t end = run + 1;
            while (end < entries.size() && entries[end].key == entries[run].key)
                ++end;
            for (std::size_t i = end; i-- > run;) {
                if (!target.File(rekey(entries[i].key), RecordOf(entries[i]))) {
                    // Those filed there go: the runs before and the newer part of this one.
                    for (std::size_t j = 0; j < end; ++j)
                        if (j < run || j > i)
                            Unfile(entries[j].key, RecordOf(entries[j]));
                    return false;
                }
                fix(RecordOf(entries[i]));
            }
            run = end;
        }
        index_.Clear();
        return true;
    }

  protected:
    ~DetailIndexBase() = default;

    static SIndexIPData Entry(std::uint32_t key, const T* record) {
        return SIndexIPData{key, reinterpret_cast<std::uintptr_t>(record)};
    }
    static T* RecordOf(const SIndexIPData& entry) { return reinterpret_cast<T*>(entry.payload); }

    bool File(std::uint32_t key, const T* record) { return index_.Insert(Entry(key, record)); }
    bool Unfile(std::uint32_t key, const T* record) {
        return index_.DeleteExact(Entry(key, record));
    }
    int UnfileAll(std::uint32_t key) {
        std::int32_t count = 0;
        index_.DeleteAll(Entry(key, nullptr), count);
        return count;
    }
    /// Every record filed, in key order.
    std::vector<T*> AllRecords() const {
        std::vector<T*> out;
        SIndexIPData* entry = nullptr;
        if (!index_.First(kIndexAscending, entry))
            return out;
        do
            out.push_back(RecordOf(*entry));
        while (index_.Next(entry));
        return out;
    }

  private:
    // The index's cursor is working state of a search, not part of the map's value.
    mutable SIndex_t<SIndexIPData> index_;
};

/// A detail index that owns its records.
template <typename T> class DetailIndex : public DetailIndexBase<T> {
  public:
    DetailIndex() = default;
    /// Deletes every record still filed.
    ~DetailIndex() {
        for (T* record : this->AllRecords())
            delete record;
    }

    /// Files record under key (an equal key never blocks it) and returns it, now owned by the
    /// index. Null only when a damaged tree refuses the entry; the record is then deleted.
    T* Insert(std::uint32_t key, std::unique_ptr<T> record) {
        if (record == nullptr || !this->File(key, record.get()))
            return nullptr;
        return record.release();
    }

    /// Removes the one entry (key, record) and deletes the record; true when there was one (a
    /// record not found is left alone).
    bool Erase(std::uint32_t key, const T* record) {
        if (!this->Unfile(key, record))
            return false;
        delete record;
        return true;
    }

    /// Removes the entries under key whose records doomed holds (a set of const T*, with
    /// count) and deletes those records; the others keep their order. One pass over the
    /// entries under key, where Erase looks through them for each record. Returns how many
    /// went.
    template <typename Set> int EraseSome(std::uint32_t key, const Set& doomed) {
        const std::vector<T*> records = this->FindAll(key);
        this->UnfileAll(key);
        int erased = 0;
        // Filed again from the oldest on, as each entry filed comes before the equal ones.
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            if (doomed.count(*it) != 0) {
                delete *it;
                ++erased;
            } else {
                // Refused only by a damaged tree; the record is then left out of the index but
                // not deleted, as others may still refer to it.
                this->File(key, *it);
            }
        }
        return erased;
    }

    /// Removes every entry under key and deletes their records; returns how many there were.
    int EraseAll(std::uint32_t key) {
        const std::vector<T*> records = this->FindAll(key);
        this->UnfileAll(key);
        for (T* record : records)
            delete record;
        return static_cast<int>(records.size());
    }
};

/// A detail index of records owned elsewhere: removing an entry never touches its record, and
/// the owner must remove the entry before it deletes the record.
template <typename T> class DetailRefIndex : public DetailIndexBase<T> {
  public:
    /// Files record under key; an equal key never blocks it. False only in a damaged tree.
    bool Insert(std::uint32_t key, T* record) { return this->File(key, record); }

    /// Removes the one entry (key, record); true when there was one.
    bool Erase(std::uint32_t key, const T* record) { return this->Unfile(key, record); }

    /// Removes every entry under key; returns how many there were.
    int EraseAll(std::uint32_t key) { return this->UnfileAll(key); }
};

} // namespace varnoth
