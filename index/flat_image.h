// index/flat_image.h: the flat image of a fixed-key index of kind II: CreateDBFile writes a
// SIndex_t<SIndexIIData> as one byte image of its pages, and SIndexP_t searches such an image in
// place, read-only, without building a tree from it.
//
// Image format: no header, trailer or padding; numbers little-endian. Pages in level order: the
// root at offset 0, then each lower level from left to right (smallest keys first).
//
//   page +0   u8   count of entries
//        +1   u8   level: 0 for a leaf, the root has the highest
//        +2   u32  lower-left child: image offset of the page holding the keys before entry 0
//                  (0 in a leaf)
//        +6   count entries: leaf 8 bytes (key u32, payload u32), internal 12 bytes (key u32,
//             payload u32, child u32: image offset of the page holding the keys after it)
//
// A page is 6 + count x entry width bytes; the image length is the sum of the page sizes. The
// root is at offset 0, so 0 never names a child. An empty tree is the six bytes 00 00 00 00 00 00.
#pragma once

#include "index/fixed_key_index.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace varnoth {

inline constexpr std::size_t kFlatPageHeader = 6;
inline constexpr std::size_t kFlatLeafEntry = 8;
inline constexpr std::size_t kFlatInternalEntry = 12;
inline constexpr std::size_t kFlatCountAt = 0;
inline constexpr std::size_t kFlatLevelAt = 1;
inline constexpr std::size_t kFlatLowerLeftAt = 2;
inline constexpr std::size_t kFlatKeyAt = 0;     // in an entry
inline constexpr std::size_t kFlatPayloadAt = 4; // in an entry
inline constexpr std::size_t kFlatChildAt = 8;   // in an internal entry

/// Lays out tree as a flat image in out (replacing its contents). Offsets are assigned by a walk
/// of the level lists and looked up by page identity, never by a truncated address. False, with
/// out emptied, when a child page is not among the pages the level walk reaches (a damaged tree)
/// or when the image would pass 4 GiB, so that an offset no longer fits its u32 field.
/// pageCount receives the number of pages laid out.
bool BuildFlatImage(const SIndex_t<SIndexIIData>& tree, std::vector<std::uint8_t>& out,
                    std::int32_t& pageCount);

/// Writes tree's flat image to fileName (created or replaced, binary) through the program's
/// save-and-replace (support/replacing_file.h): the new file takes fileName's place only once it
/// is whole and on the disk; on any failure (reported on the error stream) nothing is left behind,
/// an existing fileName is untouched and the result is false. On success stores the bytes and pages
/// written, prints "CreateDBFile  '<name>'  statbuf.st_size  = <size>" on the standard output (a
/// failed size query is reported on the error stream by file name; the write still succeeded) and
/// returns true.
bool CreateDBFile(const SIndex_t<SIndexIIData>& tree, const std::filesystem::path& fileName,
                  std::int32_t& totalBytes, std::int32_t& pageCount);

template <class T> class SIndexP_t;

/// An entry found in a flat image: its key and payload as read from the image, where its bytes
/// are, and the offset of the page that holds them.
struct SIndexPEntry {
    SIndexIIData data;
    const std::uint8_t* entry = nullptr; ///< the entry's first byte, inside the image
    std::size_t pageOffset = 0;          ///< image offset of the page's count byte
};

/// SIndexP_t<SIndexIIData>: searches a flat image in place. It neither copies nor owns the
/// image, which must stay valid and unchanged while the reader is used.
///
/// A damaged image never leads it outside [image, image + length): a page that does not fit in
/// the image, a child offset that does not lie after its parent page or a level that does not
/// fall by one from parent to child ends the search as "not found". Find writes nothing but its
/// output, so one reader may be searched from several threads at once.
template <> class SIndexP_t<SIndexIIData> {
  public:
    /// A reader over the length bytes at image (image may be null when length is 0).
    SIndexP_t(const std::uint8_t* image, std::size_t length) : image_(image), length_(length) {}

    /// The leftmost-equal search: the first entry with record.key in the tree's order (the newest
    /// of a run of equal keys, whether it sits in a leaf or an internal page). Only record.key is
    /// read; keys compare as unsigned numbers. On a hit fills found and returns true; on a miss
    /// (or a damaged image) clears found and returns false.
    bool Find(const SIndexIIData& record, SIndexPEntry& found) const;

    const std::uint8_t* Image() const { return image_; }
    std::size_t Length() const { return length_; }

  private:
    const std::uint8_t* image_;
    std::size_t length_;
};

} // namespace varnoth
