// game/game_header.cpp: SSGFDetails, reading a field's value number out of the packed header block
// and rebuilding that block, exactly sized, when a field changes; the values themselves are held
// in the shared pools.
#include "game/game_header.h"

#include "game/header_values.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace varnoth {

namespace {

constexpr std::size_t kMaskBytes = 2;

/// The value numbers of a header, by field; only the fields in mask are meaningful.
struct Numbers {
    unsigned mask = 0;
    std::array<std::uint32_t, SSGFDetails::kCount> of{};
};

unsigned MaskOf(const char* block) {
    return static_cast<unsigned char>(block[0]) | (static_cast<unsigned char>(block[1]) << 8);
}

/// Reads the varint at *at (written by PutNumber) and moves *at past it.
std::uint32_t ReadNumber(const char** at) {
    std::uint32_t number = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*(*at)++);
        number |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return number;
    }
}

std::size_t NumberSize(std::uint32_t number) {
    std::size_t bytes = 1;
    for (; number >= 0x80; number >>= 7)
        ++bytes;
    return bytes;
}

char* PutNumber(char* out, std::uint32_t number) {
    for (; number >= 0x80; number >>= 7)
        *out++ = static_cast<char>((number & 0x7F) | 0x80);
    *out++ = static_cast<char>(number);
    return out;
}

/// Every number of block (which may be null).
Numbers Unpack(const char* block) {
    Numbers numbers;
    if (block == nullptr)
        return numbers;
    numbers.mask = MaskOf(block);
    const char* at = block + kMaskBytes;
    for (int f = 0; f < SSGFDetails::kCount; ++f)
        if ((numbers.mask >> f) & 1)
            numbers.of[static_cast<std::size_t>(f)] = ReadNumber(&at);
    return numbers;
}

/// A new exact-size block holding numbers; null when no field is present.
char* Pack(const Numbers& numbers) {
    if (numbers.mask == 0)
        return nullptr;
    std::size_t size = kMaskBytes;
    for (int f = 0; f < SSGFDetails::kCount; ++f)
        if ((numbers.mask >> f) & 1)
            size += NumberSize(numbers.of[static_cast<std::size_t>(f)]);
    char* block = new char[size];
    block[0] = static_cast<char>(numbers.mask & 0xFF);
    block[1] = static_cast<char>(numbers.mask >> 8);
    char* out = block + kMaskBytes;
    for (int f = 0; f < SSGFDetails::kCount; ++f)
        if ((numbers.mask >> f) & 1)
            out = PutNumber(out, numbers.of[static_cast<std::size_t>(f)]);
    return block;
}

/// The bytes of block (which is not null).
std::size_t BlockSize(const char* block) {
    const unsigned mask = MaskOf(block);
    const char* at = block + kMaskBytes;
    for (int present = std::popcount(mask); present > 0; --present)
        ReadNumber(&at);
    return static_cast<std::size_t>(at - block);
}

/// A copy of block (null for null) with one more hold on each of its values.
char* CopyBlock(const char* block) {
    if (block == nullptr)
        return nullptr;
    const std::size_t size = BlockSize(block);
    char* copy = new char[size];
    std::memcpy(copy, block, size);
    const Numbers numbers = Unpack(block);
    for (int f = 0; f < SSGFDetails::kCount; ++f)
        if ((numbers.mask >> f) & 1)
            SharedHeaderValues(f).HoldAgain(numbers.of[static_cast<std::size_t>(f)]);
    return copy;
}

/// Lets go of the hold on each value in numbers.
void LetGoAll(const Numbers& numbers) {
    for (int f = 0; f < SSGFDetails::kCount; ++f)
        if ((numbers.mask >> f) & 1)
            SharedHeaderValues(f).LetGo(numbers.of[static_cast<std::size_t>(f)]);
}

} // namespace

void SSGFDetails::Replace(char* block) {
    char* old = std::exchange(block_, block);
    if (old == nullptr)
        return;
    const Numbers numbers = Unpack(old);
    delete[] old;
    LetGoAll(numbers);
}

SSGFDetails::SSGFDetails(const SSGFDetails& other) : block_(CopyBlock(other.block_)) {}

SSGFDetails& SSGFDetails::operator=(const SSGFDetails& other) {
    if (this != &other)
        Replace(CopyBlock(other.block_));
    return *this;
}

SSGFDetails& SSGFDetails::operator=(SSGFDetails&& other) noexcept {
    if (this != &other)
        Replace(std::exchange(other.block_, nullptr));
    return *this;
}

bool SSGFDetails::operator==(const SSGFDetails& other) const {
    if (block_ == nullptr || other.block_ == nullptr)
        return block_ == other.block_;
    const std::size_t size = BlockSize(block_);
    return size == BlockSize(other.block_) && std::memcmp(block_, other.block_, size) == 0;
}

std::string_view SSGFDetails::operator[](Field f) const {
    if (f < 0 || f >= kCount || block_ == nullptr)
        return {};
    const unsigned mask = MaskOf(block_);
    if (((mask >> f) & 1) == 0)
        return {};
    const char* at = block_ + kMaskBytes;
    for (int before = std::popcount(mask & ((1u << f) - 1)); before > 0; --before)
        ReadNumber(&at);
    return SharedHeaderValues(f).Text(ReadNumber(&at));
}

void SSGFDetails::Set(Field f, std::string_view value) {
    if (f < 0 || f >= kCount)
        return;
    // The new value is held before the old one is let go, so a value that views into this
    // header (even into the very value it replaces) is still there when it is copied.
    Numbers numbers = Unpack(block_);
    if (value.empty()) {
        numbers.mask &= ~(1u << f);
    } else {
        numbers.mask |= 1u << f;
        numbers.of[static_cast<std::size_t>(f)] = SharedHeaderValues(f).Hold(value);
    }
    char* rebuilt = nullptr;
    try {
        rebuilt = Pack(numbers);
    } catch (...) {
        if (!value.empty())
            SharedHeaderValues(f).LetGo(numbers.of[static_cast<std::size_t>(f)]);
        throw;
    }
    // Only field f's old value is let go: every other field keeps its hold in the new block.
    char* old = std::exchange(block_, rebuilt);
    if (old == nullptr)
        return;
    const Numbers before = Unpack(old);
    delete[] old;
    if ((before.mask >> f) & 1)
        SharedHeaderValues(f).LetGo(before.of[static_cast<std::size_t>(f)]);
}

void SSGFDetails::Assign(const std::array<std::string_view, kCount>& values) {
    Numbers numbers;
    char* rebuilt = nullptr;
    try {
        // The values' places in the pools' tables are fetched together, then their entries,
        // and only then is each held: a read of many games waits for that memory once a game
        // rather than once a field.
        std::array<std::uint32_t, kCount> hashes{};
        for (int f = 0; f < kCount; ++f) {
            const std::string_view value = values[static_cast<std::size_t>(f)];
            if (value.empty())
                continue;
            hashes[static_cast<std::size_t>(f)] = HeaderValuePool::HashOf(value);
            SharedHeaderValues(f).PrefetchPlace(hashes[static_cast<std::size_t>(f)]);
        }
        for (int f = 0; f < kCount; ++f)
            if (!values[static_cast<std::size_t>(f)].empty())
                SharedHeaderValues(f).PrefetchEntry(hashes[static_cast<std::size_t>(f)]);
        for (int f = 0; f < kCount; ++f) {
            const std::string_view value = values[static_cast<std::size_t>(f)];
            if (value.empty())
                continue;
            numbers.of[static_cast<std::size_t>(f)] =
                SharedHeaderValues(f).Hold(value, hashes[static_cast<std::size_t>(f)]);
            numbers.mask |= 1u << f;
        }
        rebuilt = Pack(numbers);
    } catch (...) {
        LetGoAll(numbers);
        throw;
    }
    Replace(rebuilt);
}

void SSGFDetails::Clear() {
    Replace(nullptr);
}

} // namespace varnoth
