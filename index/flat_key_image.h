// index/flat_key_image.h: the flat image of a fixed-key index of kind I0 (u32 keys, no payload)
// and SIndexP_t<SIndexI0Data>, which searches one in place, read-only.
//
// The image is laid out as that of kind II (index/flat_image.h: pages in level order, the root at
// offset 0, a 6-byte page header of count u8, level u8 and lower-left child u32), with narrower
// entries, numbers little-endian:
//   leaf entry      4 bytes: key u32
//   internal entry  8 bytes: key u32, child u32 (image offset of the page holding the keys after
//                            it)
// A page is 6 + count x entry width bytes. An empty tree is the six bytes 00 00 00 00 00 00.
#pragma once

#include "index/fixed_key_index.h"

#include <cstddef>
#include <cstdint>

namespace varnoth {

inline constexpr std::size_t kFlatKeyLeafEntry = 4;
inline constexpr std::size_t kFlatKeyInternalEntry = 8;
inline constexpr std::size_t kFlatKeyChildAt = 4; // in an internal entry

template <class T> class SIndexP_t;

/// An entry found in a kind I0 image: its key as read from the image, where its bytes are, and
/// the offset of the page that holds them.
struct SIndexPKeyEntry {
    SIndexI0Data data;
    const std::uint8_t* entry = nullptr; ///< the entry's first byte, inside the image
    std::size_t pageOffset = 0;          ///< image offset of the page's count byte
};

/// SIndexP_t<SIndexI0Data>: searches a kind I0 flat image in place. It neither copies nor owns
/// the image, which must stay valid and unchanged while the reader is used.
///
/// A damaged image never leads it outside [image, image + length): a page that does not fit in
/// the image, a child offset that does not lie after its parent page or a level that does not
/// fall by one from parent to child ends the search as "not found". Find writes nothing but its
/// output, so one reader may be searched from several threads at once.
template <> class SIndexP_t<SIndexI0Data> {
  public:
    /// A reader over the length bytes at image (image may be null when length is 0).
    SIndexP_t(const std::uint8_t* image, std::size_t length) : image_(image), length_(length) {}

    /// The leftmost-equal search: the first entry with record.key in the tree's order (whether it
    /// sits in a leaf or an internal page). Keys compare as unsigned numbers. On a hit fills
    /// found and returns true; on a miss (or a damaged image) clears found and returns false.
    bool Find(const SIndexI0Data& record, SIndexPKeyEntry& found) const;

    const std::uint8_t* Image() const { return image_; }
    std::size_t Length() const { return length_; }

  private:
    const std::uint8_t* image_;
    std::size_t length_;
};

} // namespace varnoth
