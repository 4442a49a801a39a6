// Tests of Base64Coder: RFC 4648's test vectors both ways, the characters it skips, and lengths
// beyond what 16-bit buffer sizes could hold.
#include "support/base64_coder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnoth {
namespace {

std::string Bytes(const Base64Coder& coder) {
    return std::string(reinterpret_cast<const char*>(coder.GetBytes()), coder.GetByteLength());
}

// RFC 4648 section 10.
struct Vector {
    const char* bytes;
    const char* text;
};
constexpr Vector kRfc4648[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64Coder, EncodesTheVectorsOfRfc4648) {
    Base64Coder coder;
    for (const Vector& v : kRfc4648) {
        SCOPED_TRACE(v.bytes);
        coder.Encode(v.bytes);
        EXPECT_STREQ(coder.GetText(), v.text);
        EXPECT_EQ(coder.GetTextLength(), std::strlen(v.text));
        EXPECT_EQ(Bytes(coder), v.bytes);
    }
}

TEST(Base64Coder, DecodesTheVectorsOfRfc4648) {
    Base64Coder coder;
    for (const Vector& v : kRfc4648) {
        SCOPED_TRACE(v.text);
        coder.Decode(v.text);
        EXPECT_EQ(Bytes(coder), v.bytes);
        // Whatever follows the data reads as zero, up to the end of the last group and beyond.
        for (std::size_t i = coder.GetByteLength(); i < coder.GetByteLength() + 3; ++i)
            EXPECT_EQ(coder.GetBytes()[i], 0) << i;
    }
}

TEST(Base64Coder, SkipsLineBreaksBlanksAndForeignCharacters) {
    Base64Coder coder;
    coder.Decode("Zm9v\r\nYm\tFy \x0b");
    EXPECT_EQ(Bytes(coder), "foobar");
    EXPECT_STREQ(coder.GetText(), "Zm9vYmFy");
    coder.Decode("Zm*9v!Ym~Fy");
    EXPECT_EQ(Bytes(coder), "foobar");
    coder.Decode("Zm9\xf6"); // bit 7 set: read as 'v'
    EXPECT_EQ(Bytes(coder), "foo");
}

TEST(Base64Coder, ShortFinalGroupsAndNullTexts) {
    Base64Coder coder;
    coder.Decode("Zm9vYg"); // padding left off: the data it holds, zeros after
    EXPECT_EQ(Bytes(coder), "foob");
    coder.Decode("Zm9vY"); // one lone character carries no whole byte
    EXPECT_EQ(Bytes(coder), "foo");
    EXPECT_EQ(coder.GetBytes()[3], 0x60);

    coder.Encode("abc");
    coder.Encode(static_cast<const char*>(nullptr));
    coder.Decode(static_cast<const char*>(nullptr));
    EXPECT_STREQ(coder.GetText(), "YWJj");

    coder.Decode(coder.GetText()); // its own text as input
    EXPECT_EQ(Bytes(coder), "abc");
    coder.Encode(coder.GetBytes(), coder.GetByteLength()); // its own bytes as input
    EXPECT_STREQ(coder.GetText(), "YWJj");

    const Base64Coder fresh;
    EXPECT_STREQ(fresh.GetText(), "");
    EXPECT_EQ(fresh.GetByteLength(), 0u);
}

// A record as the settings keep it: 44 bytes in, 60 characters out, and back.
TEST(Base64Coder, RoundTripsBinaryRecords) {
    unsigned char record[44];
    for (int i = 0; i < 44; ++i)
        record[i] = static_cast<unsigned char>(255 - i * 5);
    Base64Coder coder;
    coder.Encode(record, sizeof record);
    EXPECT_EQ(coder.GetTextLength(), 60u);
    const std::string text = coder.GetText();
    Base64Coder decoder;
    decoder.Decode(text.c_str());
    ASSERT_EQ(decoder.GetByteLength(), sizeof record);
    EXPECT_EQ(std::memcmp(decoder.GetBytes(), record, sizeof record), 0);
}

// 16-bit capacities overflowed above 14,335 bytes to encode and 28,671 characters to decode.
TEST(Base64Coder, LengthsAreNotLimitedTo16Bits) {
    for (std::size_t size : {14'335u, 14'336u, 21'846u, 100'001u}) {
        SCOPED_TRACE(size);
        std::vector<unsigned char> bytes(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<unsigned char>(i * 31 + 7);
        Base64Coder coder;
        coder.Encode(bytes.data(), bytes.size());
        ASSERT_EQ(coder.GetTextLength(), (size + 2) / 3 * 4);
        EXPECT_EQ(std::strlen(coder.GetText()), coder.GetTextLength());
        const std::string text = coder.GetText();
        coder.Decode(text.c_str());
        ASSERT_EQ(coder.GetByteLength(), size);
        EXPECT_EQ(std::memcmp(coder.GetBytes(), bytes.data(), size), 0);
    }
}

} // namespace
} // namespace varnoth
