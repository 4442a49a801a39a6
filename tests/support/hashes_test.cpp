// Tests of HashBytes, HashBytesContinue and HashKey32 against known values. The values not taken
// from published sources were computed by a separate Python implementation of each hash.
#include "support/hashes.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnoth {
namespace {

std::vector<unsigned char> Pattern(std::size_t size) {
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    return bytes;
}

TEST(HashBytes, MatchesKnownValues) {
    struct Case {
        const char* name;
        std::string bytes;
        std::uint32_t hash;
    };
    std::string all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    const Case cases[] = {
        {"empty", "", 5381},
        {"abc", "abc", 0x0B873285},
        {"a high byte enters sign-extended", "\xE9", 0xFFFD4A4C},
        {"a move string", "e2e4e7e5g1f3", 0x77E9A262},
        {"every byte value", all, 0xAC065505},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HashBytes(c.bytes.data(), c.bytes.size()), c.hash);
    }
}

// A 16-bit count made runs of 32,768 bytes and more hash nothing (or a wrapped count). The full
// count keeps every result below 32,768 and hashes every byte above it.
TEST(HashBytes, LongRunsHashEveryByte) {
    const std::vector<unsigned char> bytes = Pattern(40'000);
    EXPECT_EQ(HashBytes(bytes.data(), 32'767), 0xD79EEFD9u);
    EXPECT_EQ(HashBytes(bytes.data(), 32'768), 0x34831505u);
    EXPECT_EQ(HashBytes(bytes.data(), 40'000), 0x2FEB0E85u);
}

TEST(HashBytesContinue, ContinuesTheRunningValueAndStoresIt) {
    // The index checksum: 5381, then the 4 little-endian bytes of the key 1.
    std::int32_t running = 5381;
    const unsigned char key[4] = {1, 0, 0, 0};
    EXPECT_EQ(HashBytesContinue(&running, key, 4), 2086437668);
    EXPECT_EQ(running, 2086437668);

    running = 5381;
    const unsigned char high = 0xFF; // enters as -1
    EXPECT_EQ(HashBytesContinue(&running, &high, 1), -177574);

    // Pieces give the value of one run.
    const std::vector<unsigned char> bytes = Pattern(40'000);
    running = 5381;
    HashBytesContinue(&running, bytes.data(), 12'345);
    HashBytesContinue(&running, bytes.data() + 12'345, 40'000 - 12'345);
    EXPECT_EQ(static_cast<std::uint32_t>(running), HashBytes(bytes.data(), bytes.size()));
}

TEST(HashKey32, MatchesLookup3) {
    struct Case {
        const char* name;
        std::string key;
        std::uint32_t seed;
        std::uint32_t hash;
    };
    const Case cases[] = {
        // lookup3.c's own self-test values.
        {"empty, seed 0", "", 0, 0xDEADBEEF},
        {"empty, seed deadbeef", "", 0xDEADBEEF, 0xBD5B7DDE},
        {"Four score, seed 0", "Four score and seven years ago", 0, 0x17770551},
        {"Four score, seed 1", "Four score and seven years ago", 1, 0xCD628161},
        {"abc, seed 16", "abc", 16, 0xA42CFE1C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HashKey32(c.key.data(), c.key.size(), c.seed), c.hash);
    }
}

// Every tail length 0..12 and the step over a 12-byte block, on the bytes 1, 2, 3, ...
TEST(HashKey32, EveryTailLength) {
    const std::uint32_t expected[26] = {
        0xDEADBEF6, 0x5543253F, 0xACC5D8FA, 0xD5CC1E8C, 0x162A259C, 0x692D60C1, 0x5F7DE53D,
        0x50AFB07D, 0xE976A356, 0x627BB05B, 0xA40EC602, 0x2CCA065D, 0x6268ADB9, 0x7F2A0B31,
        0x273D9E32, 0xF72166A5, 0xB7837390, 0xA1AD4924, 0x38451F88, 0x07BF4189, 0xF40EDF29,
        0x2DDAD04D, 0x9F1C48A0, 0x6B9B36B8, 0xE555B2C2, 0x2D000BB1};
    unsigned char bytes[25];
    for (int i = 0; i < 25; ++i)
        bytes[i] = static_cast<unsigned char>(i + 1);
    for (std::size_t length = 0; length <= 25; ++length) {
        SCOPED_TRACE(length);
        // Exactly length bytes on the heap, so that a read past the key is caught.
        std::vector<unsigned char> key(bytes, bytes + length);
        EXPECT_EQ(HashKey32(key.data(), key.size(), 7), expected[length]);
    }
}

TEST(HashKey32, PositionKeyOf65Bytes) {
    std::vector<unsigned char> key(65);
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<unsigned char>(i * 13 + 5);
    EXPECT_EQ(HashKey32(key.data(), key.size(), 16), 0x9A5CE125u);
}

} // namespace
} // namespace varnoth
