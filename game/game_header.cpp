// game/game_header.cpp: SSGFDetails, reading a field out of the packed header string and
// rebuilding that string, exactly sized, when a field changes.
#include "game/game_header.h"

#include <cstddef>
#include <cstdint>

namespace varnoth {

namespace {

/// One field of a packed header: its number and its bytes (a view into the packed string).
struct PackedField {
    int field = 0;
    std::string_view value;
};

/// Reads the field that starts at *pos into *out and moves *pos past it. Returns false at the end
/// of the string, or when the bytes there do not form a whole field: every length is checked
/// against what is left, so a read never goes past the string.
bool NextField(std::string_view packed, std::size_t* pos, PackedField* out) {
    std::size_t at = *pos;
    if (at >= packed.size())
        return false;
    out->field = static_cast<unsigned char>(packed[at++]);
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (at >= packed.size() || shift >= 64)
            return false;
        const auto byte = static_cast<unsigned char>(packed[at++]);
        length |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            break;
    }
    if (length > packed.size() - at)
        return false;
    out->value = packed.substr(at, static_cast<std::size_t>(length));
    *pos = at + static_cast<std::size_t>(length);
    return true;
}

std::size_t VarintSize(std::size_t value) {
    std::size_t bytes = 1;
    for (; value >= 0x80; value >>= 7)
        ++bytes;
    return bytes;
}

std::size_t EncodedSize(std::string_view value) {
    return 1 + VarintSize(value.size()) + value.size();
}

/// Writes one field at out[*pos] (the space is already there) and moves *pos past it.
void PutField(std::string& out, std::size_t* pos, int field, std::string_view value) {
    out[(*pos)++] = static_cast<char>(field);
    std::size_t length = value.size();
    for (; length >= 0x80; length >>= 7)
        out[(*pos)++] = static_cast<char>((length & 0x7F) | 0x80);
    out[(*pos)++] = static_cast<char>(length);
    value.copy(out.data() + *pos, value.size());
    *pos += value.size();
}

} // namespace

std::string_view SSGFDetails::operator[](Field f) const {
    std::size_t pos = 0;
    PackedField entry;
    while (NextField(packed_, &pos, &entry)) {
        if (entry.field == f)
            return entry.value;
        if (entry.field > f)
            break;
    }
    return {};
}

void SSGFDetails::Set(Field f, std::string_view value) {
    if (f < 0 || f >= kCount)
        return;
    // value may point into packed_, so the new string is built beside it and only then replaces
    // it. Building it at its final size keeps the capacity equal to the contents, and swapping
    // (not move-assigning, which would copy a short string into the old, larger buffer) lets the
    // old buffer go.
    std::size_t size = value.empty() ? 0 : EncodedSize(value);
    std::size_t pos = 0;
    PackedField entry;
    while (NextField(packed_, &pos, &entry))
        if (entry.field != f)
            size += EncodedSize(entry.value);

    std::string rebuilt(size, '\0');
    std::size_t out = 0;
    bool placed = value.empty();
    pos = 0;
    while (NextField(packed_, &pos, &entry)) {
        if (!placed && entry.field >= f) {
            PutField(rebuilt, &out, f, value);
            placed = true;
        }
        if (entry.field != f)
            PutField(rebuilt, &out, entry.field, entry.value);
    }
    if (!placed)
        PutField(rebuilt, &out, f, value);
    packed_.swap(rebuilt);
}

void SSGFDetails::Assign(const std::array<std::string_view, kCount>& values) {
    std::size_t size = 0;
    for (const std::string_view value : values)
        if (!value.empty())
            size += EncodedSize(value);
    std::string rebuilt(size, '\0');
    std::size_t out = 0;
    for (int f = 0; f < kCount; ++f)
        if (!values[f].empty())
            PutField(rebuilt, &out, f, values[f]);
    packed_.swap(rebuilt);
}

void SSGFDetails::Clear() {
    std::string().swap(packed_);
}

} // namespace varnoth
