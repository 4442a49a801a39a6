// support/md5.cpp: SMD5 (RFC 1321 MD5, RFC 2104 HMAC-MD5, RFC 2617 digest computations).
#include "support/md5.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <strings.h>

namespace varnoth {
namespace {

// RFC 1321 3.4: "T[i] denotes the i-th element of the table, which is equal to the integer part
// of 4294967296 times abs(sin(i))".
constexpr std::uint32_t kSineTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Left-rotation amounts for the 64 steps: each 16-step round repeats its own group of four values
// four times.
constexpr int kShifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                             5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                             4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                             6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// Lets every digest input be null, which counts as an empty text.
const char* OrEmpty(const char* text) {
    return text ? text : "";
}

void UpdateText(SMD5& md5, const char* text) {
    text = OrEmpty(text);
    md5.Update(text, std::strlen(text));
}

} // namespace

// The starting words of RFC 1321 3.3; a bit count of 0 tells Update that the block buffer holds
// nothing.
void SMD5::Init() {
    state_ = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
    bitCount_ = 0;
    buffer_.fill(0);
}

// Compresses one 64-byte block into state_: the block is read as sixteen little-endian words, then
// 64 steps in four rounds of 16 each mix in one word, a table constant and a rotation.
void SMD5::Transform(const std::uint8_t block[64]) {
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = static_cast<std::uint32_t>(block[i * 4]) |
               static_cast<std::uint32_t>(block[i * 4 + 1]) << 8 |
               static_cast<std::uint32_t>(block[i * 4 + 2]) << 16 |
               static_cast<std::uint32_t>(block[i * 4 + 3]) << 24;
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        // Each round has its own mixing function and word order: step 17 takes word (5 x 17 + 1)
        // mod 16 = 6, step 33 takes word 8, and step 49 takes word 7.
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const std::uint32_t rotated = std::rotl(a + f + kSineTable[i] + x[g], kShifts[i]);
        // The words shift one place each step, and b gains the rotated sum.
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    // The block's result is added to the previous state word by word, modulo 2^32.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void SMD5::Update(const void* data, std::size_t count) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Bytes already waiting in buffer_, taken from the count before it grows.
    std::size_t used = static_cast<std::size_t>((bitCount_ / 8) % 64);
    bitCount_ += static_cast<std::uint64_t>(count) * 8;
    if (used > 0) {
        // Fills the partial block first: with 60 bytes waiting and count 10, 4 bytes complete it,
        // one Transform runs, and the other 6 are kept at buffer_'s start.
        const std::size_t take = std::min(count, 64 - used);
        std::memcpy(buffer_.data() + used, bytes, take);
        used += take;
        bytes += take;
        count -= take;
        if (used < 64)
            return;
        Transform(buffer_.data());
    }
    // Whole blocks are hashed straight from the caller's data without copying.
    for (; count >= 64; count -= 64, bytes += 64)
        Transform(bytes);
    if (count > 0)
        std::memcpy(buffer_.data(), bytes, count);
}

void SMD5::Final() {
    // RFC 1321 3.1-3.2: a 1 bit, zeros up to 56 bytes modulo 64, then the 64-bit bit length,
    // least significant byte first.
    std::uint8_t length[8];
    // The length is taken before padding, because the Update calls below raise bitCount_.
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<std::uint8_t>(bitCount_ >> (8 * i));
    const std::size_t used = static_cast<std::size_t>((bitCount_ / 8) % 64);
    // Padding brings the length to 56 mod 64 and is at least one byte: 10 bytes used give 46 (10 +
    // 46 + 8 = 64), 56 give 64, and 60 give 60 (120 + 8 = 128).
    const std::size_t padding = used < 56 ? 56 - used : 120 - used;
    // Its first byte, 0x80, is the single 1 bit; the rest are zero.
    static constexpr std::uint8_t kPadding[64] = {0x80};
    Update(kPadding, padding);
    Update(length, 8);
    // Each state word goes out least significant byte first.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            digest_[i * 4 + j] = static_cast<std::uint8_t>(state_[i] >> (8 * j));
    state_.fill(0);
    bitCount_ = 0;
    buffer_.fill(0);
}

void SMD5::HMAC(const void* text, std::size_t textLength, const void* key, std::size_t keyLength) {
    // RFC 2104: H(K XOR opad, H(K XOR ipad, text)), K zero-padded to the 64-byte block.
    std::uint8_t block[64] = {};
    // block starts zeroed, so a short key is padded with zeros; a longer one is replaced by its
    // 16-byte digest, padded the same way; a zero length copies nothing.
    if (keyLength > 64) {
        SMD5 keyHash;
        keyHash.Update(key, keyLength);
        keyHash.Final();
        std::memcpy(block, keyHash.Digest().data(), 16);
    } else if (keyLength > 0) {
        std::memcpy(block, key, keyLength);
    }
    std::uint8_t inner[64], outer[64];
    for (int i = 0; i < 64; ++i) {
        inner[i] = block[i] ^ 0x36;
        outer[i] = block[i] ^ 0x5C;
    }
    // Init discards anything this object was hashing before.
    Init();
    Update(inner, 64);
    Update(text, textLength);
    Final();
    // Copied because the outer Final overwrites digest_.
    const std::array<std::uint8_t, 16> innerDigest = digest_;
    Init();
    Update(outer, 64);
    Update(innerDigest.data(), innerDigest.size());
    Final();
}

void SMD5::ToHex(const std::uint8_t digest[16], char out[33]) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        // High nibble first: 0xa5 becomes "a5".
        out[i * 2] = kDigits[digest[i] >> 4];
        out[i * 2 + 1] = kDigits[digest[i] & 15];
    }
    out[32] = '\0';
}

void SMD5::DigestHA1(const char* algorithm, const char* user, const char* realm,
                     const char* password, const char* nonce, const char* clientNonce,
                     char out[33]) {
    SMD5 md5;
    UpdateText(md5, user);
    md5.Update(":", 1);
    UpdateText(md5, realm);
    md5.Update(":", 1);
    UpdateText(md5, password);
    md5.Final();
    // The algorithm name is compared ignoring case.
    if (::strcasecmp(OrEmpty(algorithm), "md5-sess") == 0) {
        // As RFC 2617's own sample code does: the 16 digest bytes, not their hex text.
        const std::array<std::uint8_t, 16> first = md5.Digest();
        md5.Init();
        md5.Update(first.data(), first.size());
        md5.Update(":", 1);
        UpdateText(md5, nonce);
        md5.Update(":", 1);
        UpdateText(md5, clientNonce);
        md5.Final();
    }
    ToHex(md5.Digest().data(), out);
}

void SMD5::DigestResponse(const char* ha1Hex, const char* nonce, const char* nonceCount,
                          const char* clientNonce, const char* qop, const char* method,
                          const char* uri, const char* entityHashHex, char out[33]) {
    SMD5 md5;
    UpdateText(md5, method);
    md5.Update(":", 1);
    UpdateText(md5, uri);
    // The qop comparison is exact and case-sensitive.
    if (std::strcmp(OrEmpty(qop), "auth-int") == 0) {
        md5.Update(":", 1);
        UpdateText(md5, entityHashHex);
    }
    md5.Final();
    char ha2Hex[33];
    ToHex(md5.Digest().data(), ha2Hex);

    md5.Init();
    UpdateText(md5, ha1Hex);
    md5.Update(":", 1);
    UpdateText(md5, nonce);
    md5.Update(":", 1);
    // Any non-empty qop adds the nonce count, the client nonce and the qop.
    if (*OrEmpty(qop) != '\0') {
        UpdateText(md5, nonceCount);
        md5.Update(":", 1);
        UpdateText(md5, clientNonce);
        md5.Update(":", 1);
        UpdateText(md5, qop);
        md5.Update(":", 1);
    }
    // The 32 hex digits of HA2, without their NUL.
    md5.Update(ha2Hex, 32);
    md5.Final();
    ToHex(md5.Digest().data(), out);
}

} // namespace varnoth
