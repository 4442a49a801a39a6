// game/game_header.cpp: SSGFDetails, reading a field out of the packed header block and
// rebuilding that block, exactly sized, when a field changes.
#include "game/game_header.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace varnoth {

namespace {

/// One field of a packed header: its number and its bytes (a view into the packed block).
struct PackedField {
    int field = 0;
    std::string_view value;
};

/// Reads the field that starts at *pos into *out and moves *pos past it. Returns false at the end
/// of the fields, or when the bytes there do not form a whole field: every length is checked
/// against what is left, so a read never goes past the fields.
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

/// Writes value as a varint at out[*pos] (the space is already there) and moves *pos past it.
void PutVarint(char* out, std::size_t* pos, std::size_t value) {
    for (; value >= 0x80; value >>= 7)
        out[(*pos)++] = static_cast<char>((value & 0x7F) | 0x80);
    out[(*pos)++] = static_cast<char>(value);
}

/// Writes one field at out[*pos] (the space is already there) and moves *pos past it.
void PutField(char* out, std::size_t* pos, int field, std::string_view value) {
    out[(*pos)++] = static_cast<char>(field);
    PutVarint(out, pos, value.size());
    value.copy(out + *pos, value.size());
    *pos += value.size();
}

/// A new block for fields of fieldsSize bytes, its length written, with *pos where the fields
/// go; null (and nothing to write) for no fields.
char* NewBlock(std::size_t fieldsSize, std::size_t* pos) {
    *pos = 0;
    if (fieldsSize == 0)
        return nullptr;
    char* block = new char[VarintSize(fieldsSize) + fieldsSize];
    PutVarint(block, pos, fieldsSize);
    return block;
}

/// A new block holding fields as they stand (null for none).
char* CopyBlock(std::string_view fields) {
    std::size_t pos = 0;
    char* block = NewBlock(fields.size(), &pos);
    fields.copy(block + pos, fields.size());
    return block;
}

} // namespace

std::string_view SSGFDetails::Fields() const {
    if (block_ == nullptr)
        return {};
    // The block's own length, written whole by NewBlock.
    std::size_t at = 0;
    std::size_t length = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const auto byte = static_cast<unsigned char>(block_[at++]);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            break;
    }
    return {block_ + at, length};
}

void SSGFDetails::Replace(char* block) {
    delete[] std::exchange(block_, block);
}

SSGFDetails::SSGFDetails(const SSGFDetails& other) : block_(CopyBlock(other.Fields())) {}

SSGFDetails& SSGFDetails::operator=(const SSGFDetails& other) {
    if (this != &other)
        Replace(CopyBlock(other.Fields()));
    return *this;
}

SSGFDetails& SSGFDetails::operator=(SSGFDetails&& other) noexcept {
    if (this != &other)
        Replace(std::exchange(other.block_, nullptr));
    return *this;
}

std::string_view SSGFDetails::operator[](Field f) const {
    const std::string_view fields = Fields();
    std::size_t pos = 0;
    PackedField entry;
    while (NextField(fields, &pos, &entry)) {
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
    // value may point into the block, so the new block is built beside it and only then
    // replaces it.
    const std::string_view fields = Fields();
    std::size_t size = value.empty() ? 0 : EncodedSize(value);
    std::size_t pos = 0;
    PackedField entry;
    while (NextField(fields, &pos, &entry))
        if (entry.field != f)
            size += EncodedSize(entry.value);

    std::size_t out = 0;
    char* rebuilt = NewBlock(size, &out);
    bool placed = value.empty();
    pos = 0;
    while (NextField(fields, &pos, &entry)) {
        if (!placed && entry.field >= f) {
            PutField(rebuilt, &out, f, value);
            placed = true;
        }
        if (entry.field != f)
            PutField(rebuilt, &out, entry.field, entry.value);
    }
    if (!placed)
        PutField(rebuilt, &out, f, value);
    Replace(rebuilt);
}

void SSGFDetails::Assign(const std::array<std::string_view, kCount>& values) {
    std::size_t size = 0;
    for (const std::string_view value : values)
        if (!value.empty())
            size += EncodedSize(value);
    std::size_t out = 0;
    char* rebuilt = NewBlock(size, &out);
    for (int f = 0; f < kCount; ++f)
        if (!values[f].empty())
            PutField(rebuilt, &out, f, values[f]);
    Replace(rebuilt);
}

void SSGFDetails::Clear() {
    Replace(nullptr);
}

} // namespace varnoth
