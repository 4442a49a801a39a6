// support/kept_text.h: KeptText, a loaded file's bytes as a collection keeps them: plain while
// games may still be read from them, or packed (zstd) once every game has been read, when they
// are needed only for saving unchanged games by copying and can be unpacked for that.
#pragma once

#include "support/file_bytes.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace varnoth {

class KeptText {
  public:
    KeptText() = default;
    explicit KeptText(FileBytes bytes) : plain_(std::move(bytes)), size_(plain_.size()) {}

    /// The size of the text (packed or not).
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool packed() const { return packedSize_ != 0; }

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

  private:
    FileBytes plain_;            // the text, or its packed form
    std::size_t size_ = 0;       // the text's size
    std::size_t packedSize_ = 0; // the packed form's size, 0 while plain
};

} // namespace varnoth
