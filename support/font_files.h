// support/font_files.h: the file of the installed font that best matches a face name and style,
// as the font configuration chooses it (a face that is not installed gets its configured
// substitute).
#pragma once

#include <filesystem>
#include <string_view>

namespace varnoth {

/// The font file the font configuration matches to face with the given weight and slant, or an
/// empty path when it finds none.
std::filesystem::path FindFontFile(std::string_view face, bool bold, bool italic);

} // namespace varnoth
