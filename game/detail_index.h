// game/detail_index.h: DetailIndex<T>, one of the model's detail indexes: an ordered multimap
// from a 32-bit key (a node, or a game's serial number) to records of type T that the caller
// owns, held in the program's B-tree index. Among entries with one key the most recently filed
// comes first.
#pragma once

#include "index/fixed_key_index.h"

#include <cstdint>
#include <vector>

namespace varnoth {

template <typename T> class DetailIndex {
  public:
    /// Files record under key; an equal key never blocks it.
    void Insert(std::uint32_t key, T* record) { index_.Insert(Entry(key, record)); }

    /// The most recently filed record under key, or null. Moves no cursor, so it may run on a
    /// reader thread while no thread changes the index.
    T* FindFirst(std::uint32_t key) const {
        SIndexIPData found;
        if (!index_.Lookup(Entry(key, nullptr), kIndexAscending, found))
            return nullptr;
        return reinterpret_cast<T*>(found.payload);
    }

    /// Every record under key, the most recently filed first.
    std::vector<T*> FindAll(std::uint32_t key) const {
        std::vector<T*> out;
        SIndexIPData* entry = nullptr;
        if (!index_.Find(Entry(key, nullptr), kIndexAscending, entry))
            return out;
        do
            out.push_back(reinterpret_cast<T*>(entry->payload));
        while (index_.NextEqual(entry));
        return out;
    }

    /// Removes the one entry (key, record); true when there was one.
    bool DeleteExact(std::uint32_t key, const T* record) {
        return index_.DeleteExact(Entry(key, record));
    }

    /// Removes every entry under key; returns how many there were. The records are not touched.
    int DeleteAll(std::uint32_t key) {
        std::int32_t count = 0;
        index_.DeleteAll(Entry(key, nullptr), count);
        return count;
    }

    std::size_t size() const { return index_.Size(); }

  private:
    static SIndexIPData Entry(std::uint32_t key, const T* record) {
        return SIndexIPData{key, reinterpret_cast<std::uintptr_t>(record)};
    }

    // The index's cursor is working state of a search, not part of the map's value.
    mutable SIndex_t<SIndexIPData> index_;
};

} // namespace varnoth
