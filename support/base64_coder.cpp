// support/base64_coder.cpp: Base64Coder's encoding and decoding.
#include "support/base64_coder.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace varnoth {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr unsigned char kNotBase64 = 254;
constexpr unsigned char kPad = 255;

// Value of every byte: its alphabet value (for c and for c with bit 7 set), kPad for '=' (61 and
// 189), kNotBase64 for everything else. Built by the compiler, so no coder shares mutable state.
constexpr std::array<unsigned char, 256> MakeReverseTable() {
    std::array<unsigned char, 256> table{};
    table.fill(kNotBase64);
    for (unsigned v = 0; v < 64; ++v) {
        const auto c = static_cast<unsigned char>(kAlphabet[v]);
        table[c] = static_cast<unsigned char>(v);
        table[c | 0x80] = static_cast<unsigned char>(v);
    }
    table['='] = kPad;
    table['=' | 0x80] = kPad;
    return table;
}

constexpr std::array<unsigned char, 256> kReverse = MakeReverseTable();

// Makes buffer hold more than need elements (growing in steps of 4,096) and zero-fills all of it.
template <typename T> void PrepareBuffer(std::vector<T>& buffer, std::size_t need) {
    if (need >= buffer.size())
        buffer.resize((need / 4096 + 1) * 4096);
    std::memset(buffer.data(), 0, buffer.size());
}

} // namespace

void Base64Coder::Encode(const void* bytes, std::size_t count) {
    // The input may be this coder's own buffer (GetBytes()), which is cleared below.
    const auto* first = static_cast<const unsigned char*>(bytes);
    const std::vector<unsigned char> input(first, first + count);
    const std::size_t encodedLength = (count + 2) / 3 * 4;
    PrepareBuffer(bytes_, count);
    PrepareBuffer(text_, std::max(2 * count, encodedLength));
    if (count > 0)
        std::memcpy(bytes_.data(), input.data(), count);
    byteLength_ = count;

    const unsigned char* in = bytes_.data();
    char* out = text_.data();
    std::size_t i = 0;
    for (; i + 3 <= count; i += 3, out += 4) {
        out[0] = kAlphabet[in[i] >> 2];
        out[1] = kAlphabet[((in[i] & 3) << 4) | (in[i + 1] >> 4)];
        out[2] = kAlphabet[((in[i + 1] & 15) << 2) | (in[i + 2] >> 6)];
        out[3] = kAlphabet[in[i + 2] & 63];
    }
    if (i < count) {
        // The byte buffer is zero past count, so the missing bytes of the group read as zero.
        const unsigned char b0 = in[i], b1 = in[i + 1];
        out[0] = kAlphabet[b0 >> 2];
        out[1] = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        out[2] = count - i == 2 ? kAlphabet[(b1 & 15) << 2] : '=';
        out[3] = '=';
    }
    textLength_ = encodedLength;
}

void Base64Coder::Encode(const char* text) {
    if (text)
        Encode(text, std::strlen(text));
}

void Base64Coder::Decode(const char* text, std::size_t count) {
    // The input may be this coder's own buffer (GetText()), which is cleared below.
    const std::vector<char> input(text, text + count);
    PrepareBuffer(text_, count);
    PrepareBuffer(bytes_, count + 3); // a final short group still writes 3 bytes
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto c = static_cast<unsigned char>(input[i]);
        if (kReverse[c] != kNotBase64)
            text_[kept++] = static_cast<char>(c);
    }
    textLength_ = kept;

    std::size_t written = 0;
    std::size_t lastGroupBytes = 0;
    for (std::size_t g = 0; g < kept; g += 4) {
        unsigned q[4] = {0, 0, 0, 0};
        std::size_t dataChars = 0; // characters before the group's first '='
        bool padSeen = false;
        for (std::size_t j = 0; j < 4 && g + j < kept; ++j) {
            const unsigned value = kReverse[static_cast<unsigned char>(text_[g + j])];
            if (value == kPad) {
                padSeen = true;
                continue;
            }
            q[j] = value;
            if (!padSeen)
                ++dataChars;
        }
        bytes_[written++] = static_cast<unsigned char>((q[0] << 2) | ((q[1] >> 4) & 3));
        bytes_[written++] = static_cast<unsigned char>((q[1] << 4) | ((q[2] >> 2) & 15));
        bytes_[written++] = static_cast<unsigned char>((q[2] << 6) | (q[3] & 63));
        lastGroupBytes = dataChars == 4 ? 3 : (dataChars > 0 ? dataChars - 1 : 0);
    }
    byteLength_ = written == 0 ? 0 : written - 3 + lastGroupBytes;
}

void Base64Coder::Decode(const char* text) {
    if (text)
        Decode(text, std::strlen(text));
}

} // namespace varnoth
