// game/game_header.cpp: SSGFDetails, finding a field's value through the header's block and
// rebuilding that block, exactly sized, when a field changes.
#include "game/game_header.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace varnoth {

namespace {

constexpr std::size_t kMaskBytes = sizeof(std::uint16_t);
constexpr std::size_t kIdBytes = sizeof(HeaderValues::Id);

HeaderValues& Store() {
    return HeaderValues::Headers();
}

/// A block for the fields of mask, its mask written and its ids still to be put; null for no
/// fields.
unsigned char* NewBlock(std::uint16_t mask) {
    if (mask == 0)
        return nullptr;
    auto* block = new unsigned char[kMaskBytes + kIdBytes * std::popcount(mask)];
    std::memcpy(block, &mask, kMaskBytes);
    return block;
}

void PutId(unsigned char* block, int n, HeaderValues::Id id) {
    std::memcpy(block + kMaskBytes + kIdBytes * static_cast<std::size_t>(n), &id, kIdBytes);
}

} // namespace

std::uint16_t SSGFDetails::Mask() const {
    std::uint16_t mask = 0;
    if (block_ != nullptr)
        std::memcpy(&mask, block_, kMaskBytes);
    return mask;
}

HeaderValues::Id SSGFDetails::IdAt(int n) const {
    HeaderValues::Id id = 0;
    std::memcpy(&id, block_ + kMaskBytes + kIdBytes * static_cast<std::size_t>(n), kIdBytes);
    return id;
}

void SSGFDetails::Replace(unsigned char* block) noexcept {
    const int present = std::popcount(Mask());
    for (int n = 0; n < present; ++n)
        Store().Release(IdAt(n));
    delete[] std::exchange(block_, block);
}

SSGFDetails::SSGFDetails(const SSGFDetails& other) {
    *this = other;
}

SSGFDetails& SSGFDetails::operator=(const SSGFDetails& other) {
    if (this == &other)
        return *this;
    const std::uint16_t mask = other.Mask();
    const int present = std::popcount(mask);
    unsigned char* copy = NewBlock(mask);
    int held = 0;
    try {
        for (; held < present; ++held) {
            Store().AddHolder(other.IdAt(held));
            PutId(copy, held, other.IdAt(held));
        }
    } catch (...) {
        for (int n = 0; n < held; ++n)
            Store().Release(other.IdAt(n));
        delete[] copy;
        throw;
    }
    Replace(copy);
    return *this;
}

SSGFDetails& SSGFDetails::operator=(SSGFDetails&& other) noexcept {
    if (this != &other)
        Replace(std::exchange(other.block_, nullptr));
    return *this;
}

bool SSGFDetails::operator==(const SSGFDetails& other) const {
    const std::uint16_t mask = Mask();
    return mask == other.Mask() &&
           (mask == 0 || std::memcmp(block_ + kMaskBytes, other.block_ + kMaskBytes,
                                     kIdBytes * std::popcount(mask)) == 0);
}

std::string_view SSGFDetails::operator[](Field f) const {
    if (f < 0 || f >= kCount)
        return {};
    const std::uint16_t mask = Mask();
    const auto bit = static_cast<std::uint16_t>(1u << f);
    if ((mask & bit) == 0)
        return {};
    // The fields present before f: fewer than those present, so the id lies within the block.
    const int n = std::popcount(static_cast<std::uint16_t>(mask & (bit - 1u)));
    return Store().Value(IdAt(n));
}

void SSGFDetails::Set(Field f, std::string_view value) {
    if (f < 0 || f >= kCount)
        return;
    const std::uint16_t mask = Mask();
    const auto bit = static_cast<std::uint16_t>(1u << f);
    if (value.empty() && (mask & bit) == 0)
        return;
    // The new value is held before the old one is let go: value may be a view of it.
    HeaderValues::Id newId = 0;
    if (!value.empty())
        newId = Store().Acquire(value);
    const auto newMask = static_cast<std::uint16_t>(value.empty() ? mask & ~bit : mask | bit);
    unsigned char* rebuilt = nullptr;
    try {
        rebuilt = NewBlock(newMask);
    } catch (...) {
        if (!value.empty())
            Store().Release(newId);
        throw;
    }
    // Every other field's id moves to the new block; f's old id, if any, stays in the old one,
    // whose ids Replace does not let go here.
    int in = 0, out = 0;
    bool hadOld = false;
    HeaderValues::Id oldId = 0;
    for (int g = 0; g < kCount; ++g) {
        const bool present = (mask >> g & 1u) != 0;
        const HeaderValues::Id id = present ? IdAt(in++) : 0;
        if (g == f) {
            hadOld = present;
            oldId = id;
            if (!value.empty())
                PutId(rebuilt, out++, newId);
        } else if (present) {
            PutId(rebuilt, out++, id);
        }
    }
    delete[] std::exchange(block_, rebuilt);
    if (hadOld)
        Store().Release(oldId);
}

void SSGFDetails::Assign(const std::array<std::string_view, kCount>& values) {
    std::array<HeaderValues::Id, kCount> ids{};
    std::uint16_t mask = 0;
    int held = 0;
    unsigned char* rebuilt = nullptr;
    try {
        for (int f = 0; f < kCount; ++f) {
            if (values[f].empty())
                continue;
            ids[held] = Store().Acquire(values[f]);
            ++held;
            mask = static_cast<std::uint16_t>(mask | 1u << f);
        }
        rebuilt = NewBlock(mask);
    } catch (...) {
        for (int n = 0; n < held; ++n)
            Store().Release(ids[n]);
        throw;
    }
    for (int n = 0; n < held; ++n)
        PutId(rebuilt, n, ids[n]);
    Replace(rebuilt);
}

void SSGFDetails::Clear() {
    Replace(nullptr);
}

} // namespace varnoth
