// index/varlen_entries.h: the entry records of the variable-length index (variable key to u32,
// u32 key to variable data, variable key to variable data), their length prefix and the entry
// operations (decode, encode, sizes, key order, text) shared by the tree and the image reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnoth {

/// The most variable bytes one entry may carry: the key of the variable-key kinds, the data of
/// the u32-key kind, key and data together for the variable-key, variable-data kind. With this cap
/// an encoded entry takes at most 263 bytes with its slot, so any page that overflows can be
/// split into two pages that fit. Callers cut longer keys to this length before every look-up
/// and insertion; two keys equal in their first 255 bytes are then one key.
inline constexpr int kVarEntryMaxBytes = 255;

/// The payload bytes of a variable-length page.
inline constexpr int kVarPagePayload = 1024;

// Length prefix: a big-endian base-128 number; every byte but the last has bit 7 set.
//   0 -> 00   5 -> 05   127 -> 7F   128 -> 81 00   1000 -> 87 68   16383 -> FF 7F
//   16384 -> 81 80 00

/// The largest length a prefix may carry (lengths are signed 16-bit values).
inline constexpr int kVarMaxLength = 32767;

/// Reads the length prefix at cursor, never past end. Reading stops after a byte with bit 7
/// clear, or as soon as the value read so far is 0 (a lone 80 byte reads as 0). Returns false,
/// with cursor and value unspecified, when the prefix runs past end, takes more than 3 bytes or
/// exceeds kVarMaxLength; else moves cursor past the prefix.
bool ReadLength(const std::uint8_t*& cursor, const std::uint8_t* end, int& value);
/// Writes the prefix of value (0..kVarMaxLength) at cursor; returns the cursor after it.
std::uint8_t* WriteLength(int value, std::uint8_t* cursor);
/// Bytes the prefix of value takes.
int LengthSize(int value);

/// Entry record of the variable-key, u32-value kind. Leaf and internal entries share the layout
/// [prefix of keyLength][key bytes][u32 LE]; the u32 is the value in a leaf and the child in an
/// internal page. Decoded records point into the page or image they were read from.
struct SIndexVI_Data {
    const std::uint8_t* key = nullptr;
    std::int16_t keyLength = 0;
    std::uint32_t value = 0;
};

/// Entry record of the u32-key, variable-data kind. Leaf entry: [u32 LE key][prefix of
/// dataLength][data bytes]; internal entry: [u32 LE key][u32 LE child].
struct SIndexIV_Data {
    std::uint32_t key = 0;
    const std::uint8_t* data = nullptr;
    std::int16_t dataLength = 0;
    std::uint32_t child = 0; ///< the child of a decoded internal entry
};

/// Entry record of the variable-key, variable-data kind. Leaf entry: [prefix of keyLength][key]
/// [prefix of dataLength][data]; internal entry: [prefix of keyLength][key][u32 LE child].
struct SIndexVV_Data {
    const std::uint8_t* key = nullptr;
    std::int16_t keyLength = 0;
    const std::uint8_t* data = nullptr;
    std::int16_t dataLength = 0;
    std::uint32_t child = 0; ///< the child of a decoded internal entry
};

// Entry operations, one overload per kind.
//
// DecodeEntry reads the entry at p, never past end, into rec (pointers into the bytes); returns
// its encoded size, or 0 when the entry is malformed or runs past end. EncodeEntry writes the
// entry at cursor and returns the cursor after it; the caller provides EncodedSize bytes.
// EntrySpace is the room a page must have free to take the entry: its payload size plus 5 bytes
// per length prefix, never less than the encoded size plus the 2 slot bytes. EntryPayload is the
// entry's size without its length prefixes. CompareEntries is positive when b's key is greater
// than a's, 0 when equal, negative when smaller: variable keys compare as unsigned bytes, the
// shorter key first on a common start; u32 keys compare unsigned.

std::size_t DecodeEntry(SIndexVI_Data& rec, bool leaf, const std::uint8_t* p,
                        const std::uint8_t* end);
std::size_t DecodeEntry(SIndexIV_Data& rec, bool leaf, const std::uint8_t* p,
                        const std::uint8_t* end);
std::size_t DecodeEntry(SIndexVV_Data& rec, bool leaf, const std::uint8_t* p,
                        const std::uint8_t* end);
std::uint8_t* EncodeEntry(const SIndexVI_Data& rec, bool leaf, std::uint8_t* cursor);
std::uint8_t* EncodeEntry(const SIndexIV_Data& rec, bool leaf, std::uint8_t* cursor);
std::uint8_t* EncodeEntry(const SIndexVV_Data& rec, bool leaf, std::uint8_t* cursor);
int EncodedSize(const SIndexVI_Data& rec, bool leaf);
int EncodedSize(const SIndexIV_Data& rec, bool leaf);
int EncodedSize(const SIndexVV_Data& rec, bool leaf);
int EntrySpace(const SIndexVI_Data& rec, bool leaf);
int EntrySpace(const SIndexIV_Data& rec, bool leaf);
int EntrySpace(const SIndexVV_Data& rec, bool leaf);
int EntryPayload(const SIndexVI_Data& rec, bool leaf);
int EntryPayload(const SIndexIV_Data& rec, bool leaf);
int EntryPayload(const SIndexVV_Data& rec, bool leaf);
int CompareEntries(const SIndexVI_Data& a, const SIndexVI_Data& b);
int CompareEntries(const SIndexIV_Data& a, const SIndexIV_Data& b);
int CompareEntries(const SIndexVV_Data& a, const SIndexVV_Data& b);

/// True when the record's variable bytes stay within kVarEntryMaxBytes (and no length is
/// negative).
bool WithinCap(const SIndexVI_Data& rec);
bool WithinCap(const SIndexIV_Data& rec);
bool WithinCap(const SIndexVV_Data& rec);
/// True when the record's key could be stored: a variable key within kVarEntryMaxBytes (any u32
/// key). Look-ups read the key alone, whatever the data fields hold.
bool KeyWithinCap(const SIndexVI_Data& rec);
bool KeyWithinCap(const SIndexIV_Data& rec);
bool KeyWithinCap(const SIndexVV_Data& rec);

/// The child page of a decoded internal entry, and setting it (a page id in a tree, an image
/// offset in an image).
inline std::uint32_t ChildOf(const SIndexVI_Data& rec) {
    return rec.value;
}
inline std::uint32_t ChildOf(const SIndexIV_Data& rec) {
    return rec.child;
}
inline std::uint32_t ChildOf(const SIndexVV_Data& rec) {
    return rec.child;
}
inline void SetChild(SIndexVI_Data& rec, std::uint32_t child) {
    rec.value = child;
}
inline void SetChild(SIndexIV_Data& rec, std::uint32_t child) {
    rec.child = child;
}
inline void SetChild(SIndexVV_Data& rec, std::uint32_t child) {
    rec.child = child;
}

/// The key as text: the key bytes up to the first zero byte, or "%08X" of a u32 key.
std::string KeyText(const SIndexVI_Data& rec);
std::string KeyText(const SIndexIV_Data& rec);
std::string KeyText(const SIndexVV_Data& rec);
/// "%d" of the value.
std::string ValueText(const SIndexVI_Data& rec);
/// In a leaf the data bytes up to the first zero byte; in an internal entry "%d" of the child.
std::string DataText(const SIndexIV_Data& rec, bool leaf);
std::string DataText(const SIndexVV_Data& rec, bool leaf);

} // namespace varnoth
