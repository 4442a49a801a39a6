// Tests of SMD5 against RFC 1321's test suite, RFC 2202's HMAC-MD5 cases and RFC 2617's digest
// example (other values computed with Python's hashlib and hmac).
#include "support/md5.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnoth {
namespace {

// The 33-byte buffer holds the 32 hex digits of a 16-byte digest and the NUL that ends the
// returned std::string, which is built up to the first NUL.
std::string Hex(const SMD5& md5) {
    char hex[33];
    SMD5::ToHex(md5.Digest().data(), hex);
    return hex;
}

// A count of zero or less gives an empty string; here it builds the RFC's eighty-digit message
// from eight copies of "1234567890".
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Init, one Update with the whole message, then Final, the order a digest needs; Hex reads the
// result only after Final.
std::string Md5Hex(const std::string& message) {
    SMD5 md5;
    md5.Init();
    md5.Update(message.data(), message.size());
    md5.Final();
    return Hex(md5);
}

// The last case is 80 bytes, longer than one 64-byte MD5 block, so padding has to carry into a
// second block.
TEST(SMD5, MatchesTheTestSuiteOfRfc1321) {
    struct Case {
        std::string message;
        const char* hex;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {Repeat("1234567890", 8), "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Md5Hex(c.message), c.hex);
    }
}

// The piece sizes straddle the 64-byte block: 63, 64 and 65 put the block boundary inside, at the
// end of, and just past a piece. With pieces of 3, 40000 = 3 * 13333 + 1, so std::min cuts the
// last Update to one byte. No Init is called, so a freshly made SMD5 must already be ready to
// hash.
TEST(SMD5, PiecesOfAnySizeGiveTheDigestOfTheWhole) {
    std::vector<unsigned char> bytes(40'000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    for (std::size_t piece : {1u, 3u, 63u, 64u, 65u, 40'000u}) {
        SCOPED_TRACE(piece);
        SMD5 md5;
        for (std::size_t done = 0; done < bytes.size(); done += piece)
            md5.Update(bytes.data() + done, std::min(piece, bytes.size() - done));
        md5.Final();
        EXPECT_EQ(Hex(md5), "18b0899f31c3d879c3457a4e7e82e51e");
    }
}

// The second digest must equal that of "a" alone, the RFC case above, which fails if Init leaves
// anything of "abc" behind.
TEST(SMD5, FinalClearsTheStateForTheNextMessage) {
    SMD5 md5;
    md5.Update("abc", 3);
    md5.Final();
    md5.Init();
    md5.Update("a", 1);
    md5.Final();
    EXPECT_EQ(Hex(md5), "0cc175b9c0f1b6a831c399e269772661");
}

TEST(SMD5, HmacMatchesRfc2202) {
    struct Case {
        const char* name;
        std::string key;
        std::string text;
        const char* hex;
    };
    const Case cases[] = {
        {"case 1", std::string(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
        {"case 2", "Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
        {"a key longer than the block", std::string(80, '\xaa'),
         "Test Using Larger Than Block-Size Key - Hash Key First",
         "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy taken before the call checks that HMAC leaves the key's bytes unchanged, even
        // the 80-byte key that is longer than a block and must be hashed first.
        const std::string keyBefore = c.key;
        SMD5 md5;
        md5.HMAC(c.text.data(), c.text.size(), c.key.data(), c.key.size());
        EXPECT_EQ(Hex(md5), c.hex);
        EXPECT_EQ(c.key, keyBefore);
    }
}

TEST(SMD5, DigestAuthenticationOfRfc2617) {
    char ha1[33], response[33];
    // Under the RFC 2617 rules, HA1 for "MD5" depends only on user, realm and password. "MD5-sess"
    // below also folds in the nonce and client nonce, so the two results differ.
    SMD5::DigestHA1("MD5", "Mufasa", "testrealm@host.com", "Circle Of Life",
                    "dcd98b7102dd2f0e8b11d0f600bfb0c093", "0a4f113b", ha1);
    EXPECT_STREQ(ha1, "939e7578ed9e3c518a452acee763bce9");
    SMD5::DigestResponse(ha1, "dcd98b7102dd2f0e8b11d0f600bfb0c093", "00000001", "0a4f113b", "auth",
                         "GET", "/dir/index.html", "", response);
    EXPECT_STREQ(response, "6629fae49393a05397450978507c4ef1"); // the RFC's own example

    // For "auth-int" the body's hash enters the response; d41d8cd98f00b204e9800998ecf8427e is the
    // MD5 of an empty message, as the first RFC 1321 case shows.
    SMD5::DigestResponse(ha1, "dcd98b7102dd2f0e8b11d0f600bfb0c093", "00000001", "0a4f113b",
                         "auth-int", "GET", "/dir/index.html", "d41d8cd98f00b204e9800998ecf8427e",
                         response);
    EXPECT_STREQ(response, "5e6610ecf9ba3017a4870ad48e3ad30b");
    // With no qop, the nonce count and client nonce are empty as well, giving the older response
    // form without them.
    SMD5::DigestResponse(ha1, "dcd98b7102dd2f0e8b11d0f600bfb0c093", "", "", "", "GET",
                         "/dir/index.html", "", response);
    EXPECT_STREQ(response, "670fd8c2df070c60b045671b8b24ff02");

    SMD5::DigestHA1("MD5-sess", "Mufasa", "testrealm@host.com", "Circle Of Life",
                    "dcd98b7102dd2f0e8b11d0f600bfb0c093", "0a4f113b", ha1);
    EXPECT_STREQ(ha1, "71f45625a6e5fcdd072ce44e8e101a01");
}

} // namespace
} // namespace varnoth
