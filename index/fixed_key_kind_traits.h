// index/fixed_key_kind_traits.h: what the diagnostics of the fixed-key index need to know of each
// key kind: its name, its entry widths in the packed page layout, the bytes of its key for the
// checksum and the text of an entry in the dumps.
#pragma once

#include "index/fixed_key_kinds.h"

#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace varnoth {

namespace index_detail {

inline std::string EntryFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline std::string EntryFormat(const char* format, ...) {
    // Sized by a first pass: "%f" of a large double takes over 300 characters.
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

// Stores the key's bytes little-endian, as the packed page holds them; returns their number.
inline int KeyBytesOf(std::uint32_t key, std::uint8_t* out) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(key >> (8 * i));
    return 4;
}
inline int KeyBytesOf(std::uint16_t key, std::uint8_t* out) {
    out[0] = static_cast<std::uint8_t>(key);
    out[1] = static_cast<std::uint8_t>(key >> 8);
    return 2;
}
inline int KeyBytesOf(const SIndexWordPair& key, std::uint8_t* out) {
    KeyBytesOf(key.first, out);
    return 4 + KeyBytesOf(key.second, out + 4);
}
inline int KeyBytesOf(double key, std::uint8_t* out) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &key, sizeof bits);
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return 8;
}

/// Whether a key has a place in the order (every key but a NaN double).
template <class Key> bool Orderable(const Key&) {
    return true;
}
inline bool Orderable(double key) {
    return !std::isnan(key);
}

} // namespace index_detail

/// Per-kind facts for the diagnostics. kLeafWidth and kInternalWidth are the entry widths of the
/// packed page layout (an internal entry adds a u32 child link); EntryText is the entry as the
/// dumps print it.
template <class T> struct SIndexKindTraits;

#define VARNOTH_INDEX_KIND(Record, leafWidth, name)                                                \
    template <> struct SIndexKindTraits<Record> {                                                  \
        static constexpr const char* kTypeName = name;                                             \
        static constexpr int kLeafWidth = leafWidth;                                               \
        static constexpr int kInternalWidth = leafWidth + 4;                                       \
        static std::string EntryText(const Record& e);                                             \
    }

VARNOTH_INDEX_KIND(SIndexIIData, 8, "SIndexIIData");
VARNOTH_INDEX_KIND(SIndexDIData, 12, "SIndexDIData");
VARNOTH_INDEX_KIND(SIndexIDData, 12, "SIndexIDData");
VARNOTH_INDEX_KIND(SIndexI0Data, 4, "SIndexI0Data");
VARNOTH_INDEX_KIND(SIndexD0Data, 8, "SIndexD0Data");
VARNOTH_INDEX_KIND(SIndexISData, 6, "SIndexISData");
VARNOTH_INDEX_KIND(SIndexSIData, 6, "SIndexSIData");
VARNOTH_INDEX_KIND(SIndexFFData, 16, "SIndexFFData");
VARNOTH_INDEX_KIND(SIndexIPData, 4 + static_cast<int>(sizeof(std::uintptr_t)), "SIndexIPData");

#undef VARNOTH_INDEX_KIND

inline std::string SIndexKindTraits<SIndexIIData>::EntryText(const SIndexIIData& e) {
    return index_detail::EntryFormat("%.8" PRIx32 "/%5d ", e.key, static_cast<int>(e.payload));
}
inline std::string SIndexKindTraits<SIndexDIData>::EntryText(const SIndexDIData& e) {
    return index_detail::EntryFormat("%.8" PRIx32 "/%.8" PRIx32 "/%5d ", e.key.first, e.key.second,
                                     static_cast<int>(e.payload));
}
inline std::string SIndexKindTraits<SIndexIDData>::EntryText(const SIndexIDData& e) {
    return index_detail::EntryFormat("%8d/%.8" PRIx32 "/%.8" PRIx32 " ", static_cast<int>(e.key),
                                     e.payload.first, e.payload.second);
}
inline std::string SIndexKindTraits<SIndexI0Data>::EntryText(const SIndexI0Data& e) {
    return index_detail::EntryFormat("%.8" PRIx32 " ", e.key);
}
inline std::string SIndexKindTraits<SIndexD0Data>::EntryText(const SIndexD0Data& e) {
    return index_detail::EntryFormat("%.8" PRIx32 "/%.8" PRIx32 " ", e.key.first, e.key.second);
}
inline std::string SIndexKindTraits<SIndexISData>::EntryText(const SIndexISData& e) {
    return index_detail::EntryFormat("%.8" PRIx32 "/%.4" PRIx32 " ", e.key,
                                     static_cast<std::uint32_t>(e.payload));
}
inline std::string SIndexKindTraits<SIndexSIData>::EntryText(const SIndexSIData& e) {
    return index_detail::EntryFormat("%.4" PRIx32 "/%5d ", static_cast<std::uint32_t>(e.key),
                                     static_cast<int>(e.payload));
}
inline std::string SIndexKindTraits<SIndexFFData>::EntryText(const SIndexFFData& e) {
    return index_detail::EntryFormat("%f/%f ", e.key, e.payload);
}
inline std::string SIndexKindTraits<SIndexIPData>::EntryText(const SIndexIPData& e) {
    return index_detail::EntryFormat("%.8" PRIx32 "/%" PRIxPTR " ", e.key, e.payload);
}

} // namespace varnoth
