// game/file_format.h: GetFileFormat, which tells whether a loaded collection text is ECH or PGN
// by looking for an ECH game-type property near its start.
#pragma once

#include <string_view>

namespace varnoth {

// GetFileFormat answers.
inline constexpr int kFormatEch = 0;
inline constexpr int kFormatPgn = 1;
inline constexpr int kFormatEmpty = 2;

/// kFormatEmpty for an empty text (or one that starts with a NUL). Otherwise kFormatEch when,
/// within the first 100 characters looked at, "GM" (upper case) is followed by a bracketed value
/// that reads "Chess" or "3" in any case, CR, LF and blanks inside the brackets left out;
/// kFormatPgn when the text or the budget of 100 characters runs out first. Reads no more than
/// 100 characters.
int GetFileFormat(std::string_view text);

} // namespace varnoth
