// index/fixed_key_kinds.h: the key records of the fixed-key index (II, the in-memory IP, and DI,
// ID, I0, D0, IS, SI, FF): their key and payload types and kind codes.
#pragma once

#include <cstdint>

namespace varnoth {

/// Key record of kind II: an unsigned 32-bit key and a 32-bit payload. Only the key orders
/// entries; the payload is carried along and never compared for ordering.
struct SIndexIIData {
    using Key = std::uint32_t;
    static constexpr std::int16_t kKindCode = 0;
    std::uint32_t key = 0;
    std::uint32_t payload = 0;
};

/// Key record of the in-memory kind IP: an unsigned 32-bit key (a node handle or a serial number)
/// and a pointer-sized payload, for indexes that file the addresses of records and texts. It is
/// never written to a flat image.
struct SIndexIPData {
    using Key = std::uint32_t;
    static constexpr std::int16_t kKindCode = 8;
    std::uint32_t key = 0;
    std::uintptr_t payload = 0;
};

/// A key of two u32 words, ordered by the first word, then by the second (the word stored first
/// decides; this is not the order of a little-endian 64-bit number).
struct SIndexWordPair {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    friend bool operator==(const SIndexWordPair&, const SIndexWordPair&) = default;
    friend bool operator<(const SIndexWordPair& a, const SIndexWordPair& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    }
};

/// The payload of the kinds that carry none (I0, D0): it takes no room and is always equal.
struct SIndexNoPayload {
    friend bool operator==(SIndexNoPayload, SIndexNoPayload) { return true; }
};

/// Kind DI: a word-pair key and a u32 payload.
struct SIndexDIData {
    using Key = SIndexWordPair;
    static constexpr std::int16_t kKindCode = 1;
    SIndexWordPair key;
    std::uint32_t payload = 0;
};

/// Kind ID: a u32 key and a word-pair payload.
struct SIndexIDData {
    using Key = std::uint32_t;
    static constexpr std::int16_t kKindCode = 2;
    std::uint32_t key = 0;
    SIndexWordPair payload;
};

/// Kind I0: a u32 key alone.
struct SIndexI0Data {
    using Key = std::uint32_t;
    static constexpr std::int16_t kKindCode = 3;
    std::uint32_t key = 0;
    [[no_unique_address]] SIndexNoPayload payload;
};

/// Kind D0: a word-pair key alone.
struct SIndexD0Data {
    using Key = SIndexWordPair;
    static constexpr std::int16_t kKindCode = 4;
    SIndexWordPair key;
    [[no_unique_address]] SIndexNoPayload payload;
};

/// Kind IS: a u32 key and a u16 payload.
struct SIndexISData {
    using Key = std::uint32_t;
    static constexpr std::int16_t kKindCode = 5;
    std::uint32_t key = 0;
    std::uint16_t payload = 0;
};

/// Kind SI: a u16 key and a u32 payload.
struct SIndexSIData {
    using Key = std::uint16_t;
    static constexpr std::int16_t kKindCode = 6;
    std::uint16_t key = 0;
    std::uint32_t payload = 0;
};

/// Kind FF: a double key in numeric order (-0.0 and +0.0 are one key) and a double payload. A NaN
/// key has no place in the order and is refused by Insert.
struct SIndexFFData {
    using Key = double;
    static constexpr std::int16_t kKindCode = 7;
    double key = 0;
    double payload = 0;
};

} // namespace varnoth
