// support/md5_hex.cpp: MD5Hex, MD5HexOfString and HMACMD5Hex over SMD5.
#include "support/md5_hex.h"

#include "support/md5.h"

namespace varnoth {
namespace {

// Copies only the 32 digits and leaves out ToHex's terminating NUL.
std::string Hex(const SMD5& md5) {
    char out[33];
    SMD5::ToHex(md5.Digest().data(), out);
    return std::string(out, 32);
}

} // namespace

std::string MD5Hex(const void* data, std::size_t length) {
    SMD5 md5;
    md5.Update(data, length);
    // Final pads the message and leaves its digest for Hex to read.
    md5.Final();
    return Hex(md5);
}

std::string MD5HexOfString(std::string_view text) {
    return MD5Hex(text.data(), text.size());
}

// Takes key before text, the reverse of SMD5::HMAC's order; a key over 64 bytes is hashed first
// there.
std::string HMACMD5Hex(std::string_view key, std::string_view text) {
    SMD5 md5;
    md5.HMAC(text.data(), text.size(), key.data(), key.size());
    return Hex(md5);
}

} // namespace varnoth
