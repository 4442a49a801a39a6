// game/ech_writer.h: EscapeText, the escaping of ECH property values. The writer itself is
// SGridFrame::WriteSGF, WriteSGFHeader and WriteSGFNodes (game/ech_writer.cpp).
#pragma once

#include "game/ech_tokens.h"

#include <string>
#include <string_view>

namespace varnoth {

/// text with a backslash before every backslash and every "]", so that it reads back as one
/// property value; a NUL or 0x1A byte (where readers take a text to end) is written as the
/// escape "\\x00" or "\\x1A", and a CR or LF that is not part of a CR LF pair gets a backslash
/// before it, so that the ECH reader gives back exactly the bytes of text. CR LF and every other
/// byte are kept.
std::string EscapeText(std::string_view text);

/// text, a value kept raw (escapes included, as "AR" values are), made fit to be written as one
/// property value that reads back raw as text: a "]" that no backslash escapes gets one, a
/// backslash without a partner (as one at the end, which would escape the closing bracket) is
/// written as the escape "\\x5C", and NUL and 0x1A as EscapeText writes them. A value read from
/// ECH comes back unchanged.
std::string RawValue(std::string_view text);

} // namespace varnoth
