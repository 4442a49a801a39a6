// support/md5.h: SMD5, the MD5 message digest (RFC 1321) with HMAC-MD5 (RFC 2104), hexadecimal
// output and the HTTP digest-authentication computations of RFC 2617.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace varnoth {

class SMD5 {
  public:
    SMD5() { Init(); }
    virtual ~SMD5() = default;

    // Digest of a message given in pieces

    /// Starts a new message.
    void Init();
    /// Adds count bytes to the message; any count, in any number of pieces.
    void Update(const void* data, std::size_t count);
    /// Pads the message, writes its digest into the object (Digest()) and clears the state, the
    /// bit count and the block buffer; Init() starts the next message.
    void Final();

    /// HMAC-MD5 of text under key into the object (Digest()). A key longer than 64 bytes is
    /// replaced by its MD5 digest first; the caller's key is not changed.
    void HMAC(const void* text, std::size_t textLength, const void* key, std::size_t keyLength);

    /// The digest written by the last Final() or HMAC().
    const std::array<std::uint8_t, 16>& Digest() const { return digest_; }

    // Hexadecimal and digest authentication

    /// 32 lower-case hexadecimal digits of digest and a NUL into out.
    static void ToHex(const std::uint8_t digest[16], char out[33]);

    /// RFC 2617 H(A1) in hex: MD5(user ":" realm ":" password); when algorithm equals "md5-sess"
    /// (any case) it becomes MD5(those 16 digest bytes ":" nonce ":" clientNonce).
    static void DigestHA1(const char* algorithm, const char* user, const char* realm,
                          const char* password, const char* nonce, const char* clientNonce,
                          char out[33]);

    /// RFC 2617 request-digest in hex: MD5(ha1Hex ":" nonce ":" [nonceCount ":" clientNonce ":"
    /// qop ":"] HA2), the bracketed part only when qop is not empty; HA2 = MD5(method ":" uri),
    /// with ":" entityHashHex appended when qop equals "auth-int". Null texts count as empty.
    static void DigestResponse(const char* ha1Hex, const char* nonce, const char* nonceCount,
                               const char* clientNonce, const char* qop, const char* method,
                               const char* uri, const char* entityHashHex, char out[33]);

  private:
    void Transform(const std::uint8_t block[64]);

    std::array<std::uint8_t, 16> digest_{};
    std::array<std::uint32_t, 4> state_{};
    std::uint64_t bitCount_ = 0;
    std::array<std::uint8_t, 64> buffer_{};
};

} // namespace varnoth
