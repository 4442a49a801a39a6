// game/ech_writer.h: EscapeText, the escaping of ECH property values. The writer itself is
// SGridFrame::WriteSGF, WriteSGFHeader and WriteSGFNodes (game/ech_writer.cpp).
#pragma once

#include <string>
#include <string_view>

namespace varnoth {

/// text with a backslash before every backslash and every "]", so that it reads back as one
/// property value. Line ends and every other byte are kept.
std::string EscapeText(std::string_view text);

} // namespace varnoth
