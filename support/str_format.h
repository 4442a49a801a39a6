// support/str_format.h: printf-style formatting into a std::string, so that the program's
// message formats keep their exact text and conversions.
#pragma once

#include <cstdarg>
#include <string>

namespace varnoth {

/// Formats as snprintf does and returns the whole result, however long.
std::string strformat(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// The same over a va_list; args is consumed.
std::string vstrformat(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

} // namespace varnoth
