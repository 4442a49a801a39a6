// support/long_runs.h: BreakLongRuns, which puts line breaks into runs of text without blanks
// (a path, above all) that are too wide for a message box, which itself wraps lines at blanks
// only and would otherwise grow as wide as the longest run, beyond the screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace varnoth {

/// The width of one character (a UTF-8 sequence of one to four bytes) in the units of maxWidth.
using CharacterWidth = std::function<int(std::string_view character)>;

/// text with "\n" put into every run of characters other than blanks, tabs and line ends whose
/// width (the sum of its characters' widths) exceeds maxWidth, so that each of its pieces is at
/// most maxWidth wide: each piece ends after the last '/' that leaves it within maxWidth and at
/// least half as wide, or, where there is none, after the last character that fits; a
/// character wider than maxWidth alone is a piece of its own. A break never falls inside a UTF-8
/// character; everything else stays as it is. A maxWidth below 1 leaves text unchanged.
std::string BreakLongRuns(std::string_view text, int maxWidth, const CharacterWidth& width);

} // namespace varnoth
