// support/str_format.cpp: strformat and vstrformat.
#include "support/str_format.h"

#include <cstdio>

namespace varnoth {

// vsnprintf uses up args, so a copy is taken first for a second pass when the 256-byte buffer
// turns out too small.
std::string vstrformat(const char* format, va_list args) {
    va_list again;
    va_copy(again, args);
    char small[256];
    // needed is the full length without the terminator. A 300-character result returns 300 while
    // only 255 characters land in small.
    const int needed = std::vsnprintf(small, sizeof small, format, args);
    if (needed < 0) {
        va_end(again);
        return {};
    }
    if (static_cast<std::size_t>(needed) < sizeof small) {
        va_end(again);
        return std::string(small, static_cast<std::size_t>(needed));
    }
    std::string out(static_cast<std::size_t>(needed), '\0');
    // Passing size()+1 lets vsnprintf put its terminator in the string's own trailing null, so all
    // needed characters are written.
    std::vsnprintf(out.data(), out.size() + 1, format, again);
    va_end(again);
    return out;
}

std::string strformat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = vstrformat(format, args);
    va_end(args);
    return out;
}

} // namespace varnoth
