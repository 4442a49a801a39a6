// support/quoted_printable.h: quoted-printable text (every control byte, '=' and byte above 126
// as "=XX"), as the program's network texts use it.
#pragma once

#include "support/ui_services.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace varnoth {

/// 0-15 for '0'-'9', 'A'-'F' and 'a'-'f'; -1 for any other character.
int HexDigitValue(char c);

/// The number of bytes ToQP writes for text: 3 for each encoded byte, 1 for each copied one.
std::size_t QPEncodedLength(std::string_view text);

/// Encodes text into out, which holds capacity bytes, and returns the bytes written. No line
/// breaks are added. A byte that would not fit stops the encoding after showing "Insufficient
/// allocate length\nEstimated %d, got %d" (capacity, bytes written so far; caption "ToQP()"):
/// nothing is ever written past capacity.
std::size_t ToQP(UiServices& ui, std::string_view text, char* out, std::size_t capacity);

/// Decodes text: "=XX" becomes the byte XX (either case), other characters are copied; a text
/// ending inside an "=XX" ends there. An '=' not followed by two hexadecimal digits is copied as
/// it stands rather than turned into a wrong byte. Soft line breaks are not recognised.
std::string FromQP(std::string_view text);

} // namespace varnoth
