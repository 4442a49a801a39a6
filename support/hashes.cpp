// support/hashes.cpp: HashBytes, HashBytesContinue and HashKey32.
#include "support/hashes.h"

#include <bit>

namespace varnoth {
namespace {

std::uint32_t HashStep(std::uint32_t h, const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // The byte enters as a signed char widened with its sign: 0x80..0xFF set the top 24 bits.
        const auto widened = static_cast<std::uint32_t>(
            static_cast<std::int32_t>(static_cast<std::int8_t>(bytes[i])));
        h = (h * 33u) ^ widened;
    }
    return h;
}

std::uint32_t ReadLittleEndian(const unsigned char* p, std::size_t available) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4 && i < available; ++i)
        word |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return word;
}

// lookup3: "mix -- mix 3 32-bit values reversibly."
void Mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) {
    // clang-format off
    a -= c; a ^= std::rotl(c, 4);  c += b;
    b -= a; b ^= std::rotl(a, 6);  a += c;
    c -= b; c ^= std::rotl(b, 8);  b += a;
    a -= c; a ^= std::rotl(c, 16); c += b;
    b -= a; b ^= std::rotl(a, 19); a += c;
    c -= b; c ^= std::rotl(b, 4);  b += a;
    // clang-format on
}

// lookup3: "final -- final mixing of 3 32-bit values (a,b,c) into c".
void Final(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) {
    // clang-format off
    c ^= b; c -= std::rotl(b, 14);
    a ^= c; a -= std::rotl(c, 11);
    b ^= a; b -= std::rotl(a, 25);
    c ^= b; c -= std::rotl(b, 16);
    a ^= c; a -= std::rotl(c, 4);
    b ^= a; b -= std::rotl(a, 14);
    c ^= b; c -= std::rotl(b, 24);
    // clang-format on
}

} // namespace

std::uint32_t HashBytes(const void* data, std::size_t count) {
    return HashStep(5381u, static_cast<const unsigned char*>(data), count);
}

std::int32_t HashBytesContinue(std::int32_t* running, const void* data, std::size_t count) {
    const std::uint32_t h = HashStep(static_cast<std::uint32_t>(*running),
                                     static_cast<const unsigned char*>(data), count);
    *running = static_cast<std::int32_t>(h);
    return *running;
}

std::uint32_t HashKey32(const void* key, std::size_t length, std::uint32_t seed) {
    const auto* k = static_cast<const unsigned char*>(key);
    // lookup3 adds the length as a uint32_t; longer keys wrap there exactly as in the original.
    std::uint32_t a = 0xDEADBEEFu + static_cast<std::uint32_t>(length) + seed;
    std::uint32_t b = a;
    std::uint32_t c = a;
    while (length > 12) {
        a += ReadLittleEndian(k, 4);
        b += ReadLittleEndian(k + 4, 4);
        c += ReadLittleEndian(k + 8, 4);
        Mix(a, b, c);
        length -= 12;
        k += 12;
    }
    if (length == 0)
        return c;
    // The last 1 to 12 bytes, missing bytes counting as zero.
    a += ReadLittleEndian(k, length);
    b += length > 4 ? ReadLittleEndian(k + 4, length - 4) : 0;
    c += length > 8 ? ReadLittleEndian(k + 8, length - 8) : 0;
    Final(a, b, c);
    return c;
}

} // namespace varnoth
