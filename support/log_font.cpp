// support/log_font.cpp: LOGFONT::SetFaceName.
#include "support/log_font.h"

#include <algorithm>

namespace varnoth {

void LOGFONT::SetFaceName(std::string_view face) {
    std::size_t length = std::min<std::size_t>(face.size(), lfFaceName.size() - 1);
    // Only when the name was cut: steps back while the byte at the cut is a UTF-8 continuation
    // byte (10xxxxxx), so a two-byte character at bytes 30-31 leaves 30 bytes.
    if (length < face.size())
        while (length > 0 && (static_cast<unsigned char>(face[length]) & 0xC0) == 0x80)
            --length;
    lfFaceName.fill('\0');
    std::copy_n(face.data(), length, lfFaceName.data());
}

} // namespace varnoth
