// Tests of SMemCompress: exact packed bytes, round trips, damaged and corrupt data, memory
// failures, and the messages of the failure codes.
#include "analysis/lzw_codec.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace varnoth {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes ReadTestFile(const std::string& name) {
    std::ifstream file(std::string(VARNOTH_TESTDATA) + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

Bytes Pack(const Bytes& input) {
    SMemCompress codec;
    std::size_t size = input.size();
    Bytes packed = codec.Compress(input.data(), size);
    EXPECT_EQ(size, packed.size());
    return packed;
}

// Expands and checks the closing zero and the reported size; returns the bytes without the zero.
Bytes Unpack(const Bytes& packed) {
    SMemCompress codec;
    std::size_t size = 0;
    Bytes out = codec.Expand(packed.data(), packed.size(), size);
    EXPECT_EQ(out.size(), size + 1);
    EXPECT_EQ(out.back(), 0);
    out.resize(size);
    return out;
}

// The code Expand throws, or 0 when it succeeds.
int ExpandFailure(const Bytes& packed) {
    try {
        Unpack(packed);
    } catch (int code) {
        return code;
    }
    return 0;
}

// Packs 12-bit codes most significant bit first; the last byte is padded with zero bits.
Bytes PackCodes(const std::vector<int>& codes) {
    std::string bits;
    for (int code : codes)
        for (int bit = 11; bit >= 0; --bit)
            bits += (code >> bit & 1) ? '1' : '0';
    bits.resize((bits.size() + 7) / 8 * 8, '0');
    Bytes bytes;
    for (std::size_t i = 0; i < bits.size(); i += 8)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(bits.substr(i, 8), nullptr, 2)));
    return bytes;
}

// The whole 12-bit codes held in packed bytes.
std::vector<int> CodesOf(const Bytes& packed) {
    std::vector<int> codes;
    for (std::size_t bit = 0; bit + 12 <= packed.size() * 8; bit += 12) {
        int code = 0;
        for (std::size_t i = bit; i < bit + 12; ++i)
            code = code << 1 | (packed[i / 8] >> (7 - i % 8) & 1);
        codes.push_back(code);
    }
    return codes;
}

Bytes RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(rng());
    return bytes;
}

// Lines shaped like the opening table ("B20<TAB>e2e4c7c5<TAB>name<LF>") with random moves, so
// that the dictionary fills long before the end.
Bytes OpeningLikeText(std::size_t minimumSize) {
    static const char* const kWords[] = {"Defence", "Gambit",   "Attack",   "Variation", "Opening",
                                         "Counter", "Accepted", "Declined", "System",    "Line"};
    std::mt19937 rng(2014);
    std::string text;
    while (text.size() < minimumSize) {
        text += static_cast<char>('A' + rng() % 5);
        text += std::to_string(10 + rng() % 90) + '\t';
        const unsigned moves = 1 + rng() % 36;
        for (unsigned m = 0; m < moves; ++m)
            for (int part = 0; part < 2; ++part) {
                text += static_cast<char>('a' + rng() % 8);
                text += static_cast<char>('1' + rng() % 8);
            }
        text += '\t';
        text += kWords[rng() % 10];
        text += ' ';
        text += kWords[rng() % 10];
        text += '\n';
    }
    return ToBytes(text);
}

// "ABABABA" worked out by hand. Packing: A then B is new, so 65 is written and 256 = AB
// defined; B then A: 66 written, 257 = BA; AB is known, ABA is new: 256 written, 258 = ABA;
// ABA is known and the input ends: 258 written, then the end code 4095 and the flush code 0.
// Twelve bits each, most significant first:
//   041 042 -> 04 10 42,  100 102 -> 10 01 02,  FFF 000 -> FF F0 00.
// Expanding reads 258 while 257 is the newest code: the previous string (AB) plus its own first
// character.
struct PinnedCase {
    const char* name;
    std::string text;
    Bytes packed;
};

TEST(SMemCompress, PacksToHandWorkedBytes) {
    const PinnedCase cases[] = {
        {"string plus its own first character",
         "ABABABA",
         {0x04, 0x10, 0x42, 0x10, 0x01, 0x02, 0xFF, 0xF0, 0x00}},
        // 041 FFF 000: the flush code completes the end code's byte; its own last four bits
        // are never written.
        {"one byte", "A", {0x04, 0x1F, 0xFF, 0x00}},
        {"empty input packs to the end code alone", "", {0xFF, 0xF0, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pack(ToBytes(c.text)), c.packed);
        EXPECT_EQ(Unpack(c.packed), ToBytes(c.text));
    }
}

TEST(SMemCompress, ExpandsHandMadeCodeSequences) {
    struct Case {
        const char* name;
        std::vector<int> codes;
        std::string text;
    };
    const Case cases[] = {
        {"code used as it is defined, first of all", {65, 256, 4095, 0}, "AAA"},
        {"chained definitions", {65, 66, 256, 258, 257, 4095, 0}, "ABABABABA"},
        {"end code first", {4095, 0}, ""},
        {"end code without the flush code", {67, 4095}, "C"},
        {"codes after the end code are ignored", {88, 4095, 3000, 1, 2, 3}, "X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Unpack(PackCodes(c.codes)), ToBytes(c.text));
    }
}

TEST(SMemCompress, RoundTripsGiveTheInputBack) {
    Bytes everyByte(256);
    for (std::size_t i = 0; i < everyByte.size(); ++i)
        everyByte[i] = static_cast<std::uint8_t>(255 - i);
    std::string repetitive;
    for (int i = 0; i < 400; ++i)
        repetitive += "e2e4e7e5g1f3b8c6f1b5a7a6\tSpanish Game\n";
    const struct {
        const char* name;
        Bytes input;
        bool fillsDictionary;
    } cases[] = {
        {"empty", {}, false},
        {"one byte", {0xFF}, false},
        {"every byte value once", everyByte, false},
        {"repetitive text", ToBytes(repetitive), false},
        {"one byte repeated 200,000 times", Bytes(200000, 'a'), false},
        {"random bytes", RandomBytes(200000, 7), true},
        {"long text", OpeningLikeText(160000), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes packed = Pack(c.input);
        EXPECT_EQ(Unpack(packed), c.input);

        // 4095 appears once, as the end mark, followed by the flush code; no code above 4094
        // is ever defined.
        const std::vector<int> codes = CodesOf(packed);
        const auto end = std::find(codes.begin(), codes.end(), 4095);
        ASSERT_NE(end, codes.end());
        EXPECT_LE(codes.end() - end, 2);
        if (end + 1 != codes.end()) {
            EXPECT_EQ(end[1], 0);
        }
        const int highest = end == codes.begin() ? -1 : *std::max_element(codes.begin(), end);
        EXPECT_LE(highest, 4094);
        // More codes written than the dictionary has room for: it filled up and stopped.
        if (c.fillsDictionary) {
            EXPECT_GT(end - codes.begin(), 3839);
            EXPECT_GT(highest, 4000);
        }
    }
}

TEST(SMemCompress, MatchesAnIndependentPackingOfOpeningLines) {
    // opening-lines.lzw was packed by a separate textbook implementation of the same format.
    const Bytes text = ReadTestFile("lzw/opening-lines.txt");
    const Bytes packed = ReadTestFile("lzw/opening-lines.lzw");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(Pack(text), packed);
    EXPECT_EQ(Unpack(packed), text);
}

TEST(SMemCompress, OneObjectServesManyCalls) {
    const Bytes text = OpeningLikeText(20000);
    const Bytes other = ToBytes("ABABABA");
    SMemCompress codec;
    std::size_t size = text.size();
    const Bytes first = codec.Compress(text.data(), size);
    size = other.size();
    codec.Compress(other.data(), size);
    size = text.size();
    EXPECT_EQ(codec.Compress(text.data(), size), first);
    std::size_t expanded = 0;
    Bytes out = codec.Expand(first.data(), first.size(), expanded);
    out.resize(expanded);
    EXPECT_EQ(out, text);
    EXPECT_EQ(ExpandFailure(PackCodes({65, 300, 4095, 0})), kLzwExpansionFailed);
    out = codec.Expand(first.data(), first.size(), expanded);
    out.resize(expanded);
    EXPECT_EQ(out, text);
}

// Data that cannot be expanded are refused with 0x4010: never read past, never looped on.
TEST(SMemCompress, RefusesDataThatCannotBeExpanded) {
    const Bytes abababa = Pack(ToBytes("ABABABA"));
    const struct {
        const char* name;
        Bytes packed;
    } cases[] = {
        {"no bytes at all", {}},
        {"one byte, less than a code", {0x41}},
        {"end code missing", PackCodes({65, 66, 256})},
        {"end code cut in half", Bytes(abababa.begin(), abababa.begin() + 7)},
        {"zeros without an end code", Bytes(3000, 0)},
        {"first code is not a byte", PackCodes({256, 4095, 0})},
        {"first code names a string", PackCodes({65, 66, 4000, 4095, 0})},
        {"code beyond the one being defined", PackCodes({65, 258, 4095, 0})},
        {"code beyond after definitions", PackCodes({65, 66, 256, 259, 4095, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpandFailure(c.packed), kLzwExpansionFailed);
    }
    SMemCompress codec;
    std::size_t size = 99;
    try {
        codec.Expand(nullptr, 0, size);
        ADD_FAILURE() << "expanded nothing";
    } catch (int code) {
        EXPECT_EQ(code, kLzwExpansionFailed);
    }
}

TEST(SMemCompress, EveryTruncationAndDamagedByteEndsCleanly) {
    const Bytes text = ReadTestFile("lzw/opening-lines.txt");
    const Bytes packed = Pack(text);
    // The end code always ends in the last byte but one: the last byte holds only the flush
    // code's bits.
    for (std::size_t size = 0; size < packed.size(); ++size) {
        SCOPED_TRACE(size);
        const Bytes cut(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(size));
        if (size + 1 < packed.size()) {
            EXPECT_EQ(ExpandFailure(cut), kLzwExpansionFailed);
        } else {
            EXPECT_EQ(Unpack(cut), text);
        }
    }
    for (std::size_t at = 0; at < packed.size(); ++at) {
        for (std::uint8_t mask : {0x01, 0x10, 0x80, 0xFF}) {
            SCOPED_TRACE(testing::Message() << "byte " << at << " xor " << int{mask});
            Bytes damaged = packed;
            damaged[at] ^= mask;
            const int code = ExpandFailure(damaged);
            EXPECT_TRUE(code == 0 || code == kLzwExpansionFailed) << code;
        }
    }
}

// Each memory request of the object fails in turn: the ones of the constructor, of a packing
// whose output grows once and of an expansion whose output grows once.
TEST(SMemCompress, ReportsEachMemoryFailureWithItsCode) {
    const Bytes input = RandomBytes(100000, 3); // packs to more than 65,536 bytes
    const Bytes packed = Pack(input);
    ASSERT_GT(packed.size(), 65536u);
    const struct {
        const char* name;
        unsigned request;
        bool expand;
        int code;
    } cases[] = {
        {"prefix table", 1, false, kLzwTableAllocFailed},
        {"append table", 2, false, kLzwTableAllocFailed},
        {"code table", 3, false, kLzwTableAllocFailed},
        {"packed output", 4, false, kLzwCompressGrowFailed},
        {"growing packed output", 5, false, kLzwCompressGrowFailed},
        {"expanded output", 3, true, kLzwExpandAllocFailed},
        {"growing expanded output", 4, true, kLzwExpandGrowFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SMemCompress codec(c.request);
            std::size_t size = 0;
            try {
                if (c.expand) {
                    codec.Expand(packed.data(), packed.size(), size);
                } else {
                    size = input.size();
                    codec.Compress(input.data(), size);
                }
                ADD_FAILURE() << "no failure";
            } catch (int code) {
                EXPECT_EQ(code, c.code);
            }
            // The object keeps its tables and the next call succeeds.
            size = input.size();
            Bytes again = codec.Compress(input.data(), size);
            EXPECT_EQ(again, packed);
            Bytes out = codec.Expand(again.data(), again.size(), size);
            out.resize(size);
            EXPECT_EQ(out, input);
        } catch (int code) {
            EXPECT_LE(c.request, 2u) << "only the constructor's requests fail construction";
            EXPECT_EQ(code, c.code);
        }
    }
}

TEST(LzwErrorText, GivesTheMessageOfEachCode) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0x4010, "Fatal error during code expansion"},
        {0x4020, "malloc() failure.  Unable to perform operation on memory compression object"},
        {0x4030, "realloc() failure.  Unable to perform operation on memory compression object"},
        {0x4040, "malloc() failure.  Unable to perform operation on memory expansion"},
        {0x4050, "realloc() failure.  Unable to perform operation on memory expansion"},
        {0x4060, "malloc() failure.  Unable to perform operation on memory output code"},
        {0x4070, "realloc() failure.  Unable to perform operation on memory output code"},
        {0x4080, "\"-16512\" is an undefined error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(LzwErrorText(c.code), c.text);
    }
}

} // namespace
} // namespace varnoth
