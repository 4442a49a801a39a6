// support/derived_names.h: the names of the files a save makes beside the file it saves, derived
// from that file's name: the temporary file it writes and the copy it keeps when it cannot put
// the new file in place. Each fits the file system's limit on the length of a name.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace varnoth {

/// The most bytes a name in folder may have: the file system's own limit, or NAME_MAX when it
/// cannot be had.
std::size_t NameLimit(const std::filesystem::path& folder);

/// The longest start of text of at most bytes bytes that does not end inside a UTF-8 character
/// (any other byte counts as a character of its own).
std::string_view CutOnCharacter(std::string_view text, std::size_t bytes);

/// The start of the temporary file names made for saving a file named name, each completed by
/// randomLength letters or digits: ".<name>.tmp-", or, where such a name would be longer than
/// limit bytes, ".<start of name>~<8 hex digits>.tmp-", the digits the CRC-32 of the whole name
/// (so that the temporary files of two long names that start alike stay apart), the start cut
/// on a character boundary to fit.
std::string TemporaryNamePrefix(std::string_view name, std::size_t randomLength, std::size_t limit);

/// The name of the copy kept beside a file named name when a save at stamp could not put it in
/// place: "<name without extension> unsaved <stamp><extension>", and with a count above 1
/// "_<count>" before the extension. The extension is the text from the name's last '.' (not a
/// leading one); the part before it is cut on a character boundary so that the whole name fits
/// limit bytes (an extension too long to leave room counts as part of the name).
std::string UnsavedCopyName(std::string_view name, std::string_view stamp, unsigned count,
                            std::size_t limit);

} // namespace varnoth
