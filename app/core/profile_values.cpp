// app/core/profile_values.cpp: switches and Base64 records of the settings file.
#include "app/core/profile_values.h"

#include "support/base64_coder.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace varnoth {

namespace {

// Marks a missing key; a stored value that is literally NULL therefore also reads as missing.
constexpr std::string_view kMissing = "NULL";

bool IsBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/' || c == '=';
}

} // namespace

bool ReadProfileRecord(const ProfileFile& file, std::string_view section, std::string_view key,
                       void* out, std::size_t size) {
    const std::string value = file.GetString(section, key, kMissing);
    // An empty value fails here too, as does a blank inside it; '=' padding is allowed.
    if (value == kMissing || value.empty() ||
        !std::all_of(value.begin(), value.end(), IsBase64Character)) {
        return false;
    }
    Base64Coder coder;
    coder.Decode(value.data(), value.size());
    // Any decoded length other than size is refused before the copy, so out is written only in
    // full.
    if (coder.GetByteLength() != size) {
        return false;
    }
    std::memcpy(out, coder.GetBytes(), size);
    return true;
}

void WriteProfileRecord(ProfileFile& file, std::string_view section, std::string_view key,
                        const void* record, std::size_t size) {
    Base64Coder coder;
    coder.Encode(record, size);
    // Base64 text has no blanks or quotes at its ends, so WriteString stores it unquoted.
    file.WriteString(section, key, std::string_view(coder.GetText(), coder.GetTextLength()));
}

bool ReadProfileBool(const ProfileFile& file, std::string_view section, std::string_view key,
                     bool fallback) {
    // The comparison is exact, so yes or Yes reads as off. A missing key returns the fallback's
    // own spelling, so it reads back as fallback.
    return file.GetString(section, key, fallback ? "YES" : "NO") == "YES";
}

void WriteProfileBool(ProfileFile& file, std::string_view section, std::string_view key,
                      bool value) {
    file.WriteString(section, key, value ? "YES" : "NO");
}

} // namespace varnoth
