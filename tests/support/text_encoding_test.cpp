// Tests of the UTF-8 test, the Windows-1252 decoding and the character-safe cut.
#include "support/text_encoding.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace varnoth {
namespace {

TEST(IsValidUtf8, AcceptsWellFormedTextAndRejectsEveryMalformedKind) {
    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII with NUL", std::string("a\0b", 3), true},
        {"two bytes", "\xC3\xA9", true},
        {"three bytes", "\xE2\x82\xAC", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"highest code point", "\xF4\x8F\xBF\xBF", true},
        {"stray continuation", "a\x80", false},
        {"Windows-1252 e acute", "caf\xE9", false},
        {"truncated at the end", "\xE2\x82", false},
        {"truncated inside", "\xE2\x82z", false},
        {"overlong two bytes", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"overlong four bytes", "\xF0\x80\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead byte F5", "\xF5\x80\x80\x80", false},
        {"byte FF", "\xFF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidUtf8(c.text), c.valid);
    }
}

TEST(Windows1252ToUtf8, MapsEveryByteAndLosesNone) {
    EXPECT_EQ(Windows1252ToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(Windows1252ToUtf8("\x80\x99\x9F"), "\xE2\x82\xAC\xE2\x84\xA2\xC5\xB8");
    EXPECT_EQ(Windows1252ToUtf8("\x81\x9D"), "\xC2\x81\xC2\x9D"); // undefined: C1 controls
    EXPECT_EQ(Windows1252ToUtf8("\xA0\xFF"), "\xC2\xA0\xC3\xBF");
    // Every one of the 256 bytes decodes to exactly one character of valid UTF-8.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string decoded = Windows1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(decoded));
    int characters = 0;
    for (const char c : decoded)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_EQ(characters, 256);
}

TEST(TextAsUtf8, KeepsUtf8AndDecodesTheRestAsWindows1252) {
    EXPECT_EQ(TextAsUtf8("K\xC3\xB6nig"), "K\xC3\xB6nig");
    EXPECT_EQ(TextAsUtf8("K\xF6nig"), "K\xC3\xB6nig");
    // The line by line form keeps a UTF-8 line beside a Windows-1252 one.
    EXPECT_EQ(LinesAsUtf8("[White \"K\xC3\xB6nig\"]\r\n{caf\xE9}\r\nend"),
              "[White \"K\xC3\xB6nig\"]\r\n{caf\xC3\xA9}\r\nend");
    EXPECT_EQ(LinesAsUtf8(""), "");
}

TEST(CharacterCut, NeverSplitsAUtf8Sequence) {
    const std::string euro = "ab\xE2\x82\xAC"; // 'a' 'b' then a three-byte euro sign
    EXPECT_EQ(CharacterCut(euro, 2), 2u);
    EXPECT_EQ(CharacterCut(euro, 3), 2u);
    EXPECT_EQ(CharacterCut(euro, 4), 2u);
    EXPECT_EQ(CharacterCut(euro, 5), 5u);
    EXPECT_EQ(CharacterCut(euro, 99), 5u);
    // Windows-1252 text has one byte per character: any cut is a boundary.
    EXPECT_EQ(CharacterCut("\xE9\xE9\xE9", 1), 1u);
    EXPECT_EQ(CharacterCut("", 0), 0u);
}

// Only a text with a UTF-16 mark is converted; what UTF-16 cannot hold whole (a lone surrogate,
// an odd last byte) becomes U+FFFD instead of vanishing.
TEST(Utf16TextToUtf8, ConvertsMarkedTextAndReplacesBrokenUnits) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::string> utf8;
    };
    const Case cases[] = {
        {"no mark", "[Ev", std::nullopt},
        {"empty", "", std::nullopt},
        {"one byte", "\xFF", std::nullopt},
        {"UTF-8 mark", "\xEF\xBB\xBF[", std::nullopt},
        {"little-endian", std::string("\xFF\xFE[\0\xE9\0\xAC\x20", 8), "[\xC3\xA9\xE2\x82\xAC"},
        {"big-endian", std::string("\xFE\xFF\0[\0\xE9\x20\xAC", 8), "[\xC3\xA9\xE2\x82\xAC"},
        {"surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
        {"NUL kept",
         std::string("\xFF\xFE"
                     "a\0\0\0b\0",
                     8),
         std::string("a\0b", 3)},
        {"lone high surrogate", std::string("\xFF\xFE\x3D\xD8x\0", 6), replacement + "x"},
        {"high surrogate at the end", "\xFF\xFE\x3D\xD8", replacement},
        {"lone low surrogate", std::string("\xFF\xFE\x00\xDEx\0", 6), replacement + "x"},
        {"odd last byte", std::string("\xFF\xFEx\0y", 5), "x" + replacement},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf16TextToUtf8(c.bytes), c.utf8) << c.name;
}

} // namespace
} // namespace varnoth
