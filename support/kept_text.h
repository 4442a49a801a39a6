// support/kept_text.h: KeptText, a loaded file's bytes as a collection keeps them: plain while
// games may still be read from them, or packed (zstd) once every game has been read, when they
// are needed only for saving unchanged games by copying and can be unpacked for that.
#pragma once

#include "support/file_bytes.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

struct ZSTD_CCtx_s; // zstd's packing context

namespace varnoth {

/// A stretch [from, until) of a plain kept text packed on its own (KeptText::PackStretch).
struct PackedStretch {
    std::size_t from = 0;
    std::size_t until = 0;
    FileBytes packed;      // one zstd frame
    bool released = false; // the plain text's pages inside it were given back
};

/// What packing one stretch after another on one thread reuses: the packing context and a working
/// buffer, both in mappings of their own, so that they neither come and go on the heap for every
/// stretch nor leave holes among the blocks that stay there. Used by one thread at a time.
class StretchPacker {
  public:
    StretchPacker() = default;
    ~StretchPacker();
    StretchPacker(const StretchPacker&) = delete;
    StretchPacker& operator=(const StretchPacker&) = delete;

  private:
    friend class KeptText;
    ::ZSTD_CCtx_s* context_ = nullptr; // made at the first stretch
    FileBytes work_;                   // grown to the largest stretch's bound
};

class KeptText {
  public:
    KeptText() = default;
    explicit KeptText(FileBytes bytes) : plain_(std::move(bytes)), size_(plain_.size()) {}

    /// The size of the text (packed or not).
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool packed() const { return !parts_.empty(); }

    /// The plain text; empty when packed (see Text).
    std::string_view view() const { return packed() ? std::string_view() : plain_.view(); }

    /// The whole text: the plain bytes, or, when packed, the bytes unpacked into scratch, which
    /// must outlive the view. Empty when unpacking fails (the packed bytes are checked) or the
    /// memory cannot be had.
    std::string_view Text(FileBytes& scratch) const;

    /// Packs the text and lets the plain bytes go. False, with the text left plain, when packing
    /// fails or would not make it smaller.
    bool Pack();

    /// The bytes the text takes in memory now.
    std::size_t HeldBytes() const { return packed() ? packedSize_ : plain_.size(); }

    // Packing while the text is read, a stretch at a time, so that the plain text and what is
    // read from it are never held in full at once.

    /// Packs the stretch [from, until) of the plain text and then gives back the memory of the
    /// whole pages of the plain text inside [releaseFrom, releaseUntil) (an empty range gives
    /// nothing back): their bytes read as zero until Restore puts them back. Nothing, with no
    /// memory given back, when the text is packed, the stretch lies outside the text, or the
    /// memory cannot be had (a stretch too small to pack smaller is packed all the same, a few
    /// bytes larger), held in a block of their exact size. Changes no member: several threads may
    /// pack stretches at once, each with a packer of its own, as long as none of them reads what
    /// another gives back.
    std::optional<PackedStretch> PackStretch(StretchPacker& packer, std::size_t from,
                                             std::size_t until, std::size_t releaseFrom,
                                             std::size_t releaseUntil);
    /// As above, with a packer for this stretch alone.
    std::optional<PackedStretch> PackStretch(std::size_t from, std::size_t until,
                                             std::size_t releaseFrom, std::size_t releaseUntil);
    /// Gives back the memory of the whole pages of the plain text inside [stretch.from, until)
    /// (until no further than the stretch's end), as PackStretch does with its range, and marks
    /// the stretch given back: Restore puts the whole of it back. Nothing when the text is packed
    /// or the stretch lies outside it. Changes no member, as PackStretch.
    void GiveBack(PackedStretch& stretch, std::size_t until);
    /// Puts the bytes of stretch back into the plain text when its pages were given back. False
    /// when the packed bytes do not unpack to the stretch (they are checked).
    bool Restore(PackedStretch& stretch);
    /// Takes stretches that cover the whole plain text in order, one after the other, as its
    /// packed form and lets the plain bytes go. False, with nothing changed, when they do not
    /// cover it exactly or the text is packed already.
    bool AdoptPackedStretches(std::vector<PackedStretch>& stretches);

  private:
    // Packed forms of consecutive stretches of the text, each with its plain size.
    struct PackedPart {
        FileBytes bytes;
        std::size_t size = 0;
    };

    FileBytes plain_;               // the text while plain
    std::vector<PackedPart> parts_; // its packed form, empty while plain
    std::size_t size_ = 0;          // the text's size
    std::size_t packedSize_ = 0;    // the packed form's size, 0 while plain
};

} // namespace varnoth
