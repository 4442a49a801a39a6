// app/core/profile_values.h: values of the settings file that more than one section stores in
// the same way: YES/NO switches and fixed-size records written as Base64.
#pragma once

#include "app/core/profile_file.h"

#include <cstddef>
#include <string_view>

namespace varnoth {

/// Decodes a record of exactly size bytes from section/key into out. A missing key, text outside
/// the Base64 alphabet or data of any other length counts as missing (false, out untouched):
/// the coder would skip the one and the copy would read past the other.
bool ReadProfileRecord(const ProfileFile& file, std::string_view section, std::string_view key,
                       void* out, std::size_t size);
/// Writes size bytes of record as Base64.
void WriteProfileRecord(ProfileFile& file, std::string_view section, std::string_view key,
                        const void* record, std::size_t size);

/// A switch stored as "YES" or "NO"; anything but "YES" reads as off, a missing key as fallback.
bool ReadProfileBool(const ProfileFile& file, std::string_view section, std::string_view key,
                     bool fallback);
void WriteProfileBool(ProfileFile& file, std::string_view section, std::string_view key,
                      bool value);

} // namespace varnoth
