// index/varlen_image.h: SIndexVP_t, the read-only reader of a flat variable-length image: it
// searches the image in place or loads its entries into a tree. Every offset and length prefix
// is checked against the image's length, so a damaged image reads as "not found".
#pragma once

#include "index/varlen_index.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace varnoth {

/// One page record of an image, checked to lie inside it.
///
///   +0..+2        packed word (used bits 0-11, count 12-22, leaf 23), little-endian
///   +3..          used payload bytes: BE slot table, then the entries
///   +3+used       filler byte (written as 0, never read)
///
/// Internal entries end in the u32 LE image offset of the child's record.
struct SVarRecord {
    std::size_t offset = 0;
    const std::uint8_t* payload = nullptr;
    int used = 0;
    int count = 0;
    bool leaf = false;
    std::size_t Size() const { return static_cast<std::size_t>(used) + 4; }
};

/// The record at offset, or nothing when it does not lie inside the image of length bytes or
/// its packed word is impossible (used above 1,024, a slot table longer than used).
std::optional<SVarRecord> ReadVarRecord(const std::uint8_t* image, std::size_t length,
                                        std::size_t offset);

/// SIndexVP_t<IndexData>: a reader over an image made by SIndexV_t<IndexData>::Image. The image
/// belongs to the caller and must outlive the reader and every record Find fills.
template <class IndexData> class SIndexVP_t {
  public:
    /// A reader over the length bytes at image; nothing is copied.
    SIndexVP_t(const std::uint8_t* image, std::size_t length) : image_(image), length_(length) {}

    /// Looks up rec's key. When present fills rec from the image (its key and data pointers point
    /// into the image) and returns true. False for an absent key and for any damage met on the
    /// way: a record or entry outside the image, a bad slot or length prefix, a child offset not
    /// beyond the record naming it.
    bool Find(IndexData& rec) const;

    /// Inserts every leaf entry of the image of length bytes at start into tree (which copies
    /// them), walking the records one after the other. pageCount gets the records read and
    /// entryCount the entries of all of them, leaf and internal. Returns the page count, or -1
    /// when a record is damaged (the entries before it are then in the tree).
    int LoadInto(SIndexV_t<IndexData>& tree, const std::uint8_t* start, std::size_t length,
                 int& pageCount, int& entryCount) const;

  private:
    const std::uint8_t* image_;
    std::size_t length_;
};

extern template class SIndexVP_t<SIndexVI_Data>;
extern template class SIndexVP_t<SIndexIV_Data>;
extern template class SIndexVP_t<SIndexVV_Data>;

} // namespace varnoth
