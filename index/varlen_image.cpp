// index/varlen_image.cpp: the bounded record view and the search and load of SIndexVP_t.
#include "index/varlen_image.h"

namespace varnoth {

std::optional<SVarRecord> ReadVarRecord(const std::uint8_t* image, std::size_t length,
                                        std::size_t offset) {
    if (offset >= length || length - offset < 4)
        return std::nullopt;
    const std::uint8_t* p = image + offset;
    SVarRecord r;
    r.offset = offset;
    r.used = p[0] | (p[1] & 0x0F) << 8;
    r.count = (p[1] >> 4) | (p[2] & 0x7F) << 4;
    r.leaf = (p[2] & 0x80) != 0;
    r.payload = p + 3;
    if (r.used > kVarPagePayload || 2 * r.count > r.used || length - offset < r.Size())
        return std::nullopt;
    return r;
}

namespace {

// Decodes the slot's entry of a checked record; false when its offset or bytes stray outside
// the record's used payload.
template <class IndexData> bool DecodeRecordSlot(const SVarRecord& r, int slot, IndexData& rec) {
    const int offset = r.payload[2 * slot] << 8 | r.payload[2 * slot + 1];
    if (offset < 2 * r.count || offset >= r.used)
        return false;
    return DecodeEntry(rec, r.leaf, r.payload + offset, r.payload + r.used) > 0;
}

// SearchPage over a record: the slot of the key (found true) or of the greatest key below it
// (-1 when below all). False when an entry is damaged.
template <class IndexData>
bool SearchRecord(const SVarRecord& r, const IndexData& key, int& slot, bool& found) {
    int lo = -1;
    int hi = r.count - 1;
    found = false;
    while (hi > lo) {
        const int mid = lo + (hi - lo + 1) / 2;
        IndexData entry;
        if (!DecodeRecordSlot(r, mid, entry))
            return false;
        const int sign = CompareEntries(entry, key);
        if (sign == 0) {
            slot = mid;
            found = true;
            return true;
        }
        if (sign > 0)
            lo = mid;
        else
            hi = mid - 1;
    }
    slot = lo;
    return true;
}

} // namespace

template <class IndexData> bool SIndexVP_t<IndexData>::Find(IndexData& rec) const {
    std::optional<SVarRecord> r = ReadVarRecord(image_, length_, 0);
    if (!r || r->count == 0)
        return false;
    while (!r->leaf) {
        int slot = -1;
        bool found = false;
        if (r->count == 0 || !SearchRecord(*r, rec, slot, found) || slot < 0)
            return false;
        IndexData entry;
        if (!DecodeRecordSlot(*r, slot, entry))
            return false;
        // Children follow their parents in the image, so an offset that does not move forward
        // is damage (and no cycle can be followed).
        const std::size_t child = ChildOf(entry);
        if (child <= r->offset)
            return false;
        r = ReadVarRecord(image_, length_, child);
        if (!r)
            return false;
    }
    int slot = -1;
    bool found = false;
    if (!SearchRecord(*r, rec, slot, found) || !found)
        return false;
    return DecodeRecordSlot(*r, slot, rec);
}

template <class IndexData>
int SIndexVP_t<IndexData>::LoadInto(SIndexV_t<IndexData>& tree, const std::uint8_t* start,
                                    std::size_t length, int& pageCount, int& entryCount) const {
    pageCount = 0;
    entryCount = 0;
    std::size_t offset = 0;
    while (offset < length) {
        const std::optional<SVarRecord> r = ReadVarRecord(start, length, offset);
        if (!r)
            return -1;
        ++pageCount;
        entryCount += r->count;
        if (r->leaf) {
            for (int i = 0; i < r->count; ++i) {
                IndexData entry;
                if (!DecodeRecordSlot(*r, i, entry))
                    return -1;
                tree.Insert(entry);
            }
        }
        offset += r->Size();
    }
    return pageCount;
}

template class SIndexVP_t<SIndexVI_Data>;
template class SIndexVP_t<SIndexIV_Data>;
template class SIndexVP_t<SIndexVV_Data>;

} // namespace varnoth
