// support/base64_coder.h: Base64Coder, the Base64 coder (RFC 4648 alphabet, standard padding, no
// line breaks) through which binary settings values are kept as text in the settings file.
#pragma once

#include <cstddef>
#include <vector>

namespace varnoth {

/// Two buffers, bytes and text, owned by the coder. Encode fills both (the bytes are a copy of
/// the input); Decode fills both (the text is the input without the characters it skips). Each
/// buffer is zero-filled whenever it is used for a new operation, so the text is always
/// NUL-terminated and the bytes after the decoded data read as zero. A buffer grows only when an
/// operation needs more than it holds, to the next multiple of 4,096 bytes strictly above the
/// need; lengths are unlimited. The coder keeps no state shared with other coders.
class Base64Coder {
  public:
    // Encoding

    /// Encodes count bytes; the text has 4 characters per 3 bytes, the last group filled with
    /// zero bits and padded with '='.
    void Encode(const void* bytes, std::size_t count);
    /// Encodes the text up to its NUL; nothing happens for a null pointer.
    void Encode(const char* text);

    // Decoding

    /// Decodes count characters. The characters 7 to 13 and the blank are skipped, and so is
    /// every character outside the alphabet and '=' (a character with bit 7 set counts as the
    /// same character without it). Each group of 4 gives 3 bytes, '=' counting as zero bits; a
    /// final group of 1 to 3 characters is decoded as if filled with zero bits.
    void Decode(const char* text, std::size_t count);
    /// Decodes the text up to its NUL; nothing happens for a null pointer.
    void Decode(const char* text);

    // Results

    /// The byte buffer (null before the first operation).
    const unsigned char* GetBytes() const { return bytes_.data(); }
    /// The text buffer, always NUL-terminated ("" before the first operation).
    const char* GetText() const { return text_.empty() ? "" : text_.data(); }
    /// Bytes after Encode: the input's count. Bytes after Decode: the data the text encodes,
    /// that is 3 per group, less one per '=' of the last group (a final group of k < 4 characters
    /// gives k - 1 bytes, none for k = 1). A caller expecting a record of n bytes compares this
    /// with n before it copies.
    std::size_t GetByteLength() const { return byteLength_; }
    /// Characters in the text buffer, without its NUL.
    std::size_t GetTextLength() const { return textLength_; }

  private:
    std::vector<unsigned char> bytes_;
    std::vector<char> text_;
    std::size_t byteLength_ = 0;
    std::size_t textLength_ = 0;
};

} // namespace varnoth
