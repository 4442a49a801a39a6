// support/text_encoding.h: the encoding of stored text as the screens and the clipboard see it:
// UTF-8 when the bytes are valid UTF-8, else Windows-1252; and the one conversion made on load, of
// a UTF-16 file to UTF-8. The stored bytes themselves are never changed by the display functions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varnoth {

/// True when text is well-formed UTF-8: no stray continuation bytes, no truncated sequences,
/// no overlong forms, no surrogates and nothing above U+10FFFF. The empty text is valid.
bool IsValidUtf8(std::string_view text);

/// text read as Windows-1252, written as UTF-8. Bytes 0x00-0x7F stay as they are; the five
/// bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control
/// characters of the same number, so that no byte is lost.
std::string Windows1252ToUtf8(std::string_view text);

/// text itself when it is valid UTF-8, else text read as Windows-1252 (Windows1252ToUtf8).
std::string TextAsUtf8(std::string_view text);

/// Like TextAsUtf8, but decided line by line (each line with its LF, if any): a text that mixes
/// UTF-8 lines with Windows-1252 lines keeps both readable.
std::string LinesAsUtf8(std::string_view text);

/// The largest cut <= limit at which text may be shortened for display without splitting a
/// character: text.size() when limit reaches the end; for valid UTF-8 the start of the sequence
/// that holds byte limit; for any other text (one byte per character) limit itself.
std::size_t CharacterCut(std::string_view text, std::size_t limit);

/// When bytes begin with a UTF-16 byte-order mark (FF FE little-endian, FE FF big-endian), the
/// text after the mark converted to UTF-8, without a mark; otherwise nothing (the bytes are not
/// UTF-16 text and stay as they are). A surrogate without its partner and an odd last byte each
/// become U+FFFD, so that no character is dropped unseen.
std::optional<std::string> Utf16TextToUtf8(std::string_view bytes);

} // namespace varnoth
