// tests/index/varlen_test_helpers.h: helpers shared by the variable-length index tests: records
// over strings and a walk of a tree into (key, value) pairs.
#pragma once

#include "index/varlen_index.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace varnoth::varlen_test {

using VITree = SIndexV_t<SIndexVI_Data>;
using IVTree = SIndexV_t<SIndexIV_Data>;

inline SIndexVI_Data VI(const std::string& key, std::uint32_t value = 0) {
    SIndexVI_Data rec;
    rec.key = reinterpret_cast<const std::uint8_t*>(key.data());
    rec.keyLength = static_cast<std::int16_t>(key.size());
    rec.value = value;
    return rec;
}

inline SIndexIV_Data IV(std::uint32_t key, const std::string& data = {}) {
    SIndexIV_Data rec;
    rec.key = key;
    rec.data = reinterpret_cast<const std::uint8_t*>(data.data());
    rec.dataLength = static_cast<std::int16_t>(data.size());
    return rec;
}

inline std::string KeyOf(const SIndexVI_Data& rec) {
    return std::string(reinterpret_cast<const char*>(rec.key), rec.keyLength);
}

inline std::string DataOf(const SIndexIV_Data& rec) {
    return std::string(reinterpret_cast<const char*>(rec.data), rec.dataLength);
}

/// Every entry by First and Next, in order.
inline std::vector<std::pair<std::string, std::uint32_t>> Walk(const VITree& tree) {
    std::vector<std::pair<std::string, std::uint32_t>> out;
    SIndexVI_Data rec;
    const SIndexVPage* page = nullptr;
    int slot = 0;
    for (bool ok = tree.First(rec, page); ok; ok = tree.Next(page, slot, rec))
        out.emplace_back(KeyOf(rec), rec.value);
    return out;
}

inline std::vector<std::pair<std::uint32_t, std::string>> Walk(const IVTree& tree) {
    std::vector<std::pair<std::uint32_t, std::string>> out;
    SIndexIV_Data rec;
    const SIndexVPage* page = nullptr;
    int slot = 0;
    for (bool ok = tree.First(rec, page); ok; ok = tree.Next(page, slot, rec))
        out.emplace_back(rec.key, DataOf(rec));
    return out;
}

/// Levels of the tree (1 for a lone root).
template <class T> int Levels(const SIndexV_t<T>& tree) {
    return tree.Statistics().levels;
}

} // namespace varnoth::varlen_test
