// support/md5_hex.h: MD5 and HMAC-MD5 digests as 32 lower-case hexadecimal characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnoth {

/// The MD5 digest of length bytes at data, "%02x" per byte.
std::string MD5Hex(const void* data, std::size_t length);
/// The MD5 digest of text.
std::string MD5HexOfString(std::string_view text);
/// The HMAC-MD5 of text under key.
std::string HMACMD5Hex(std::string_view key, std::string_view text);

} // namespace varnoth
