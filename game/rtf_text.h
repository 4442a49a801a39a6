// game/rtf_text.h: text as it goes into an RTF document: braces and backslashes escaped, every
// character outside ASCII as a Unicode escape, and the assessment signs of move text.
#pragma once

#include <string>
#include <string_view>

namespace varnoth {

/// Appends text to out as RTF text. The stored bytes are read as UTF-8 when they are valid
/// UTF-8, else as Windows-1252; "\", "{" and "}" are escaped; each character above U+007F is
/// written as "\uN?" (N the signed 16-bit UTF-16 unit, a surrogate pair for characters above
/// U+FFFF); every other byte is copied. With moveText the text is a move or variation line
/// built for the document: its "\tab" control words are kept, and the assessment signs " +/-",
/// " -/+", " +/=" and " =/+" become the signs U+00B1, U+2213, U+2A72 and U+2A71 (" =" stays).
void AppendRtfText(std::string& out, std::string_view text, bool moveText);

/// text escaped as AppendRtfText does without moveText.
std::string RtfText(std::string_view text);

} // namespace varnoth
