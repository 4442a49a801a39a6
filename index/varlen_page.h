// index/varlen_page.h: the page of the variable-length index (links, packed word, 1,024 payload
// bytes) and the page primitives: slot access, insertion and removal of a slot, split, binary
// search and merge, all leaving the page in its canonical form.
#pragma once

#include "index/varlen_entries.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace varnoth {

/// A page of the variable-length index.
///
/// Packed word, 24 bits little-endian:      Payload (used bytes of 1,024):
///   bits 0-11   used   (0..1024)             slot table: count x u16 BIG-endian, the entry's
///   bits 12-22  count                        offset from the payload start, in key order;
///   bit  23     leaf                         then the entries in slot order, no gaps: slot 0
///                                            starts at 2 x count, the last ends at used.
///
/// The packed word and the payload are adjacent, so the bytes from word on are the page's image
/// record (with the spare byte written as 0). An internal entry's 4-byte child field holds the
/// child's page id within its tree; id is this page's own.
struct SIndexVPage {
    SIndexVPage* right = nullptr;  ///< next page of the level, null at its right end
    SIndexVPage* left = nullptr;   ///< previous page of the level, null at its left end
    SIndexVPage* parent = nullptr; ///< null for the root
    std::uint32_t id = 0;
    std::uint8_t word[3] = {};
    std::uint8_t payload[kVarPagePayload] = {};
    std::uint8_t spare = 0;

    int Used() const { return word[0] | (word[1] & 0x0F) << 8; }
    int Count() const { return (word[1] >> 4) | (word[2] & 0x7F) << 4; }
    bool IsLeaf() const { return (word[2] & 0x80) != 0; }
    int Free() const { return kVarPagePayload - Used(); }
    void SetWord(int used, int count, bool leaf) {
        word[0] = static_cast<std::uint8_t>(used);
        word[1] = static_cast<std::uint8_t>((used >> 8 & 0x0F) | (count & 0x0F) << 4);
        word[2] = static_cast<std::uint8_t>((count >> 4 & 0x7F) | (leaf ? 0x80 : 0));
    }
};
static_assert(offsetof(SIndexVPage, payload) == offsetof(SIndexVPage, word) + 3);

namespace varlen_detail {

inline int SlotOffset(const std::uint8_t* payload, int slot) {
    return payload[2 * slot] << 8 | payload[2 * slot + 1];
}
inline void SetSlotOffset(std::uint8_t* payload, int slot, int offset) {
    payload[2 * slot] = static_cast<std::uint8_t>(offset >> 8);
    payload[2 * slot + 1] = static_cast<std::uint8_t>(offset);
}

} // namespace varlen_detail

/// The first byte of the slot's entry.
inline std::uint8_t* EntryAt(SIndexVPage* page, int slot) {
    return page->payload + varlen_detail::SlotOffset(page->payload, slot);
}
inline const std::uint8_t* EntryAt(const SIndexVPage* page, int slot) {
    return page->payload + varlen_detail::SlotOffset(page->payload, slot);
}

/// Decodes the slot's entry with the page's layout; the record points into the page.
template <class Rec> void DecodeSlot(const SIndexVPage* page, int slot, Rec& rec) {
    [[maybe_unused]] const std::size_t n =
        DecodeEntry(rec, page->IsLeaf(), EntryAt(page, slot), page->payload + page->Used());
    assert(n > 0 && "a damaged entry in a page");
}

/// Bytes the slot's entry takes (without its slot).
inline int EntrySizeAt(const SIndexVPage* page, int slot) {
    const int count = page->Count();
    const int end =
        slot + 1 < count ? varlen_detail::SlotOffset(page->payload, slot + 1) : page->Used();
    return end - varlen_detail::SlotOffset(page->payload, slot);
}

/// Inserts rec so that it becomes slot s (0..count). The caller has made sure it fits.
template <class Rec> void InsertSlot(SIndexVPage* page, int s, const Rec& rec) {
    using namespace varlen_detail;
    const int count = page->Count();
    const int used = page->Used();
    const bool leaf = page->IsLeaf();
    const int size = EncodedSize(rec, leaf);
    assert(used + size + 2 <= kVarPagePayload && "an entry inserted into a page without room");
    std::array<std::uint8_t, kVarPagePayload> scratch;
    std::uint8_t* p = scratch.data();
    // Entries before s, then the new one, then the rest, each shifted by the grown slot table.
    const int splitAt = s < count ? SlotOffset(page->payload, s) : used;
    const int before = splitAt - 2 * count;
    std::uint8_t* out = p + 2 * (count + 1);
    std::memcpy(out, page->payload + 2 * count, static_cast<std::size_t>(before));
    out += before;
    EncodeEntry(rec, leaf, out);
    out += size;
    std::memcpy(out, page->payload + splitAt, static_cast<std::size_t>(used - splitAt));
    for (int i = 0; i < s; ++i)
        SetSlotOffset(p, i, SlotOffset(page->payload, i) + 2);
    SetSlotOffset(p, s, splitAt + 2);
    for (int i = s; i < count; ++i)
        SetSlotOffset(p, i + 1, SlotOffset(page->payload, i) + 2 + size);
    const int newUsed = used + size + 2;
    std::memcpy(page->payload, p, static_cast<std::size_t>(newUsed));
    page->SetWord(newUsed, count + 1, leaf);
}

/// Removes the entry of slot s.
inline void RemoveSlot(SIndexVPage* page, int s) {
    using namespace varlen_detail;
    const int count = page->Count();
    const int used = page->Used();
    const int size = EntrySizeAt(page, s);
    const int at = SlotOffset(page->payload, s);
    std::array<std::uint8_t, kVarPagePayload> scratch;
    std::uint8_t* p = scratch.data();
    for (int i = 0; i < s; ++i)
        SetSlotOffset(p, i, SlotOffset(page->payload, i) - 2);
    for (int i = s + 1; i < count; ++i)
        SetSlotOffset(p, i - 1, SlotOffset(page->payload, i) - 2 - size);
    std::uint8_t* out = p + 2 * (count - 1);
    std::memcpy(out, page->payload + 2 * count, static_cast<std::size_t>(at - 2 * count));
    out += at - 2 * count;
    std::memcpy(out, page->payload + at + size, static_cast<std::size_t>(used - at - size));
    const int newUsed = used - size - 2;
    std::memcpy(page->payload, p, static_cast<std::size_t>(newUsed));
    page->SetWord(newUsed, count - 1, page->IsLeaf());
}

/// Moves the last m entries of page, in order, into the empty page to (same leaf flag); page
/// keeps the others. With m = count / 2 an odd count leaves the extra entry in page.
inline void SplitPage(SIndexVPage* page, int m, SIndexVPage* to) {
    using namespace varlen_detail;
    const int count = page->Count();
    const int used = page->Used();
    const int keep = count - m;
    const bool leaf = page->IsLeaf();
    const int cut = keep < count ? SlotOffset(page->payload, keep) : used;
    // The moved entries, behind a table of m slots.
    const int movedBytes = used - cut;
    std::memcpy(to->payload + 2 * m, page->payload + cut, static_cast<std::size_t>(movedBytes));
    for (int i = 0; i < m; ++i)
        SetSlotOffset(to->payload, i, SlotOffset(page->payload, keep + i) - cut + 2 * m);
    to->SetWord(2 * m + movedBytes, m, leaf);
    // The kept entries, moved down behind a table of keep slots.
    const int keptBytes = cut - 2 * count;
    std::memmove(page->payload + 2 * keep, page->payload + 2 * count,
                 static_cast<std::size_t>(keptBytes));
    for (int i = 0; i < keep; ++i)
        SetSlotOffset(page->payload, i, SlotOffset(page->payload, i) - 2 * m);
    page->SetWord(2 * keep + keptBytes, keep, leaf);
}

/// Result of SearchPage: with sign 0, slot holds the key; otherwise slot is the greatest key
/// below it, or -1 when the key is below every key of the page (also for an empty page), and the
/// key belongs at slot + 1.
struct SVarSearch {
    int slot = -1;
    int sign = -1;
};

/// Binary search of key in the page.
template <class Rec> SVarSearch SearchPage(const SIndexVPage* page, const Rec& key) {
    int lo = -1;
    int hi = page->Count() - 1;
    SVarSearch r;
    while (hi > lo) {
        r.slot = lo + (hi - lo + 1) / 2;
        Rec entry;
        DecodeSlot(page, r.slot, entry);
        r.sign = CompareEntries(entry, key);
        if (r.sign == 0)
            break;
        if (r.sign > 0) {
            lo = r.slot;
            if (hi == lo)
                break;
        } else {
            hi = r.slot - 1;
            if (hi == lo) {
                r.slot = hi;
                break;
            }
        }
    }
    return r;
}

/// Appends every entry of right to left; right is left unchanged. The caller has made sure the
/// two fit in one page.
inline void MergePages(SIndexVPage* left, const SIndexVPage* right) {
    using namespace varlen_detail;
    const int nl = left->Count();
    const int nr = right->Count();
    const int ul = left->Used();
    const int ur = right->Used();
    assert(ul + ur <= kVarPagePayload && "a merge that does not fit in one page");
    std::array<std::uint8_t, kVarPagePayload> scratch;
    std::uint8_t* p = scratch.data();
    const int n = nl + nr;
    std::uint8_t* out = p + 2 * n;
    std::memcpy(out, left->payload + 2 * nl, static_cast<std::size_t>(ul - 2 * nl));
    out += ul - 2 * nl;
    std::memcpy(out, right->payload + 2 * nr, static_cast<std::size_t>(ur - 2 * nr));
    for (int i = 0; i < nl; ++i)
        SetSlotOffset(p, i, SlotOffset(left->payload, i) + 2 * nr);
    for (int i = 0; i < nr; ++i)
        SetSlotOffset(p, nl + i, SlotOffset(right->payload, i) + ul - 2 * nl + 2 * nl);
    std::memcpy(left->payload, p, static_cast<std::size_t>(ul + ur));
    left->SetWord(ul + ur, n, left->IsLeaf());
}

/// Prints each used payload byte with "%c".
inline void PrintPageBytes(const SIndexVPage* page, std::FILE* out) {
    for (int i = 0; i < page->Used(); ++i)
        std::fprintf(out, "%c", page->payload[i]);
}

} // namespace varnoth
