// game/collection_file_bytes.h: a collection file's bytes made ready for reading (UTF-16 text
// without a byte-order mark turned into UTF-8), and the check for a file that holds nothing a
// reader could take for games.
#pragma once

#include "support/file_bytes.h"

#include <string_view>

namespace varnoth {

/// bytes as a collection is read from them: UTF-16 text without a byte-order mark (told by where
/// its NUL bytes stand) becomes UTF-8, as text with one already has. Any other file is kept byte
/// for byte, stray NUL, 0xFE and 0xFF bytes too (0xFE and 0xFF are the letters "þ" and "ÿ" in
/// Latin-1): saving copies every game that was not changed as it stood in the file.
FileBytes CleanCollectionText(FileBytes bytes);

/// Whether text holds nothing but NUL, 0xFE and 0xFF bytes (the padding and byte-order marks of
/// wide text): no game collection of either format.
bool OnlyPadding(std::string_view text);

} // namespace varnoth
