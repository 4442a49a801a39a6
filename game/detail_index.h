// game/detail_index.h: DetailIndex<T>, one of the model's detail indexes: an ordered multimap
// from a 32-bit key (a node, or a game's serial number) to records of type T that the caller
// owns. Among entries with one key the most recently filed comes first.
#pragma once

#include <cstdint>
#include <iterator>
#include <map>
#include <vector>

namespace varnoth {

template <typename T> class DetailIndex {
  public:
    /// Files record under key; an equal key never blocks it.
    void Insert(std::uint32_t key, T* record) { map_.emplace(key, record); }

    /// The most recently filed record under key, or null.
    T* FindFirst(std::uint32_t key) const {
        auto [begin, end] = map_.equal_range(key);
        return begin == end ? nullptr : std::prev(end)->second;
    }

    /// Every record under key, the most recently filed first.
    std::vector<T*> FindAll(std::uint32_t key) const {
        std::vector<T*> out;
        auto [begin, end] = map_.equal_range(key);
        for (auto it = end; it != begin;)
            out.push_back((--it)->second);
        return out;
    }

    /// Removes the one entry (key, record); true when there was one.
    bool DeleteExact(std::uint32_t key, const T* record) {
        auto [begin, end] = map_.equal_range(key);
        for (auto it = begin; it != end; ++it) {
            if (it->second == record) {
                map_.erase(it);
                return true;
            }
        }
        return false;
    }

    /// Removes every entry under key; returns how many there were. The records are not touched.
    int DeleteAll(std::uint32_t key) { return static_cast<int>(map_.erase(key)); }

    std::size_t size() const { return map_.size(); }

  private:
    std::multimap<std::uint32_t, T*> map_;
};

} // namespace varnoth
