// index/varlen_entries.cpp: the length prefix and the entry operations of the three kinds of the
// variable-length index.
#include "index/varlen_entries.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace varnoth {

namespace {

// Reads the four bytes at p as a little-endian u32, so 01 00 00 80 gives 0x80000001.
std::uint32_t LoadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Writes v little-endian, low byte first, and returns the byte after it so that stores can be
// chained.
std::uint8_t* StoreU32(std::uint32_t v, std::uint8_t* p) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
    return p + 4;
}

// A count of zero or less copies nothing, so an empty key or data with a null pointer is never
// handed to memcpy.
std::uint8_t* StoreBytes(const std::uint8_t* from, int n, std::uint8_t* to) {
    if (n > 0)
        std::memcpy(to, from, static_cast<std::size_t>(n));
    return to + n;
}

// Reads a prefix and the n bytes it announces; false when either runs past end.
bool ReadField(const std::uint8_t*& p, const std::uint8_t* end, const std::uint8_t*& field,
               std::int16_t& length) {
    int n = 0;
    // The field is not copied: field points into the buffer being decoded, so it lives only as
    // long as that buffer.
    if (!ReadLength(p, end, n) || end - p < n)
        return false;
    field = p;
    length = static_cast<std::int16_t>(n);
    p += n;
    return true;
}

// The sign is the reverse of memcmp: positive when a sorts before b. For example, "ab" against
// "ac" gives 'c' - 'b' = 1, and "ab" against "abc" gives 3 - 2 = 1, so a proper prefix sorts
// first.
int CompareBytes(const std::uint8_t* a, int na, const std::uint8_t* b, int nb) {
    const int common = std::min(na, nb);
    for (int i = 0; i < common; ++i)
        if (a[i] != b[i])
            return static_cast<int>(b[i]) - static_cast<int>(a[i]);
    return nb - na;
}

// Stops at the first zero byte or after n bytes, whichever comes first, so a key with a zero byte
// inside prints only what precedes it.
std::string TextUpToZero(const std::uint8_t* p, int n) {
    std::string text;
    for (int i = 0; i < n && p[i] != 0; ++i)
        text.push_back(static_cast<char>(p[i]));
    return text;
}

std::string Number(long long v) {
    // 24 bytes hold any long long in decimal: up to 19 digits, a sign and the terminator.
    char buf[24];
    std::snprintf(buf, sizeof buf, "%lld", v);
    return buf;
}

} // namespace

// Reads a big-endian base-128 prefix of one to three bytes, where a set high bit means another
// group follows. For example, 81 05 gives 1 x 128 + 5 = 133. It fails when the bytes run out, when
// a fourth byte would be needed, or when the value passes kVarMaxLength.
bool ReadLength(const std::uint8_t*& cursor, const std::uint8_t* end, int& value) {
    value = 0;
    for (int taken = 0; taken < 3; ++taken) {
        if (cursor >= end)
            return false;
        const std::uint8_t b = *cursor++;
        value = value * 128 + (b & 0x7F);
        if ((b & 0x80) == 0 || value == 0)
            return value <= kVarMaxLength;
    }
    return false;
}

// Counts the 7-bit groups value needs: 127 takes 1, 128 and 16383 take 2, and 16384 takes 3.
int LengthSize(int value) {
    int n = 1;
    for (int v = value >> 7; v > 0; v >>= 7)
        ++n;
    return n;
}

// Writes the most significant group first and sets the high bit on every group but the last, which
// is the form ReadLength reads back: 133 becomes 81 05.
std::uint8_t* WriteLength(int value, std::uint8_t* cursor) {
    const int n = LengthSize(value);
    for (int i = n - 1; i >= 0; --i) {
        const std::uint8_t group = static_cast<std::uint8_t>((value >> (7 * i)) & 0x7F);
        *cursor++ = i > 0 ? static_cast<std::uint8_t>(group | 0x80) : group;
    }
    return cursor;
}

// Variable key, u32 value

std::size_t DecodeEntry(SIndexVI_Data& rec, bool, const std::uint8_t* p, const std::uint8_t* end) {
    const std::uint8_t* start = p;
    // Returns 0 for a truncated entry; on success it returns the bytes consumed, which is prefix
    // plus key plus 4.
    if (!ReadField(p, end, rec.key, rec.keyLength) || end - p < 4)
        return 0;
    rec.value = LoadU32(p);
    return static_cast<std::size_t>(p + 4 - start);
}

std::uint8_t* EncodeEntry(const SIndexVI_Data& rec, bool, std::uint8_t* cursor) {
    // Mirrors DecodeEntry byte for byte; cursor needs room for EncodedSize(rec) bytes.
    cursor = WriteLength(rec.keyLength, cursor);
    cursor = StoreBytes(rec.key, rec.keyLength, cursor);
    return StoreU32(rec.value, cursor);
}

int EncodedSize(const SIndexVI_Data& rec, bool) {
    // A 5-byte key takes 1 + 5 + 4 = 10 bytes.
    return LengthSize(rec.keyLength) + rec.keyLength + 4;
}

int EntrySpace(const SIndexVI_Data& rec, bool leaf) {
    // The larger of keyLength + 9 and the encoded size plus 2. For a 5-byte key this is max(14,
    // 12) = 14.
    return std::max(rec.keyLength + 9, EncodedSize(rec, leaf) + 2);
}

int EntryPayload(const SIndexVI_Data& rec, bool) {
    return rec.keyLength + 4;
}

int CompareEntries(const SIndexVI_Data& a, const SIndexVI_Data& b) {
    // Only the key bytes decide the order; the value is never compared.
    return CompareBytes(a.key, a.keyLength, b.key, b.keyLength);
}

bool WithinCap(const SIndexVI_Data& rec) {
    return rec.keyLength >= 0 && rec.keyLength <= kVarEntryMaxBytes;
}

bool KeyWithinCap(const SIndexVI_Data& rec) {
    return WithinCap(rec);
}

std::string KeyText(const SIndexVI_Data& rec) {
    return TextUpToZero(rec.key, rec.keyLength);
}
std::string ValueText(const SIndexVI_Data& rec) {
    // The value prints as a signed int, so values of 2^31 and above appear negative.
    return Number(static_cast<int>(rec.value));
}

// u32 key, variable data

std::size_t DecodeEntry(SIndexIV_Data& rec, bool leaf, const std::uint8_t* p,
                        const std::uint8_t* end) {
    const std::uint8_t* start = p;
    if (end - p < 4)
        return 0;
    rec.key = LoadU32(p);
    p += 4;
    // An internal entry is a fixed 8 bytes (key, then child u32) with no data field. The data is
    // cleared so that it holds nothing left from an earlier decode.
    if (!leaf) {
        if (end - p < 4)
            return 0;
        rec.child = LoadU32(p);
        rec.data = nullptr;
        rec.dataLength = 0;
        return 8;
    }
    if (!ReadField(p, end, rec.data, rec.dataLength))
        return 0;
    return static_cast<std::size_t>(p - start);
}

std::uint8_t* EncodeEntry(const SIndexIV_Data& rec, bool leaf, std::uint8_t* cursor) {
    cursor = StoreU32(rec.key, cursor);
    if (!leaf)
        return StoreU32(rec.child, cursor);
    cursor = WriteLength(rec.dataLength, cursor);
    return StoreBytes(rec.data, rec.dataLength, cursor);
}

int EncodedSize(const SIndexIV_Data& rec, bool leaf) {
    // A leaf with 3 data bytes takes 4 + 1 + 3 = 8 bytes; an internal entry always takes 8.
    return leaf ? 4 + LengthSize(rec.dataLength) + rec.dataLength : 8;
}

int EntrySpace(const SIndexIV_Data& rec, bool leaf) {
    return leaf ? std::max(rec.dataLength + 9, EncodedSize(rec, leaf) + 2) : 10;
}

int EntryPayload(const SIndexIV_Data& rec, bool leaf) {
    return leaf ? rec.dataLength + 4 : 8;
}

int CompareEntries(const SIndexIV_Data& a, const SIndexIV_Data& b) {
    // Compares the keys as unsigned numbers, with the same sign rule as CompareBytes: positive
    // when a's key is the smaller.
    return a.key == b.key ? 0 : (b.key > a.key ? 1 : -1);
}

bool WithinCap(const SIndexIV_Data& rec) {
    return rec.dataLength >= 0 && rec.dataLength <= kVarEntryMaxBytes;
}

// The key is a fixed 4 bytes, so no length can exceed the cap.
bool KeyWithinCap(const SIndexIV_Data&) {
    return true;
}

std::string KeyText(const SIndexIV_Data& rec) {
    // Always eight uppercase hex digits, zero-padded.
    char buf[12];
    std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(rec.key));
    return buf;
}

std::string DataText(const SIndexIV_Data& rec, bool leaf) {
    return leaf ? TextUpToZero(rec.data, rec.dataLength) : Number(static_cast<int>(rec.child));
}

// Variable key, variable data

std::size_t DecodeEntry(SIndexVV_Data& rec, bool leaf, const std::uint8_t* p,
                        const std::uint8_t* end) {
    const std::uint8_t* start = p;
    if (!ReadField(p, end, rec.key, rec.keyLength))
        return 0;
    // An internal entry carries the child u32 after the key in place of a data field.
    if (!leaf) {
        if (end - p < 4)
            return 0;
        rec.child = LoadU32(p);
        rec.data = nullptr;
        rec.dataLength = 0;
        return static_cast<std::size_t>(p + 4 - start);
    }
    if (!ReadField(p, end, rec.data, rec.dataLength))
        return 0;
    return static_cast<std::size_t>(p - start);
}

std::uint8_t* EncodeEntry(const SIndexVV_Data& rec, bool leaf, std::uint8_t* cursor) {
    cursor = WriteLength(rec.keyLength, cursor);
    cursor = StoreBytes(rec.key, rec.keyLength, cursor);
    if (!leaf)
        return StoreU32(rec.child, cursor);
    cursor = WriteLength(rec.dataLength, cursor);
    return StoreBytes(rec.data, rec.dataLength, cursor);
}

int EncodedSize(const SIndexVV_Data& rec, bool leaf) {
    // For a leaf with a 3-byte key and 2 data bytes this is 1 + 3 + 1 + 2 = 7 bytes.
    const int key = LengthSize(rec.keyLength) + rec.keyLength;
    return leaf ? key + LengthSize(rec.dataLength) + rec.dataLength : key + 4;
}

int EntrySpace(const SIndexVV_Data& rec, bool leaf) {
    const int estimate = leaf ? rec.keyLength + rec.dataLength + 10 : rec.keyLength + 9;
    return std::max(estimate, EncodedSize(rec, leaf) + 2);
}

int EntryPayload(const SIndexVV_Data& rec, bool leaf) {
    return leaf ? rec.keyLength + rec.dataLength : rec.keyLength + 4;
}

int CompareEntries(const SIndexVV_Data& a, const SIndexVV_Data& b) {
    return CompareBytes(a.key, a.keyLength, b.key, b.keyLength);
}

bool WithinCap(const SIndexVV_Data& rec) {
    // The cap limits key and data together, whereas KeyWithinCap below checks the key length
    // alone.
    return rec.keyLength >= 0 && rec.dataLength >= 0 &&
           rec.keyLength + rec.dataLength <= kVarEntryMaxBytes;
}

bool KeyWithinCap(const SIndexVV_Data& rec) {
    return rec.keyLength >= 0 && rec.keyLength <= kVarEntryMaxBytes;
}

std::string KeyText(const SIndexVV_Data& rec) {
    return TextUpToZero(rec.key, rec.keyLength);
}

std::string DataText(const SIndexVV_Data& rec, bool leaf) {
    return leaf ? TextUpToZero(rec.data, rec.dataLength) : Number(static_cast<int>(rec.child));
}

} // namespace varnoth
