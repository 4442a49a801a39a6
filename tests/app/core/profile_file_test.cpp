// tests/app/core/profile_file_test.cpp: the settings file's lookups, writes and kept lines.
#include "app/core/profile_file.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

ProfileFile Parsed(std::string_view text) {
    ProfileFile file;
    file.Parse(text);
    return file;
}

TEST(ProfileFile, LooksUpSectionsAndKeysIgnoringCaseFirstOneWins) {
    const ProfileFile file = Parsed("[Settings]\r\n"
                                    "  Box Colour = DFDFDF  \r\n"
                                    "box colour=000000\r\n"
                                    "Quoted=\"  padded  \"\r\n"
                                    "[settings]\r\n"
                                    "Later=1\r\n"
                                    "[Application]\n"
                                    "SizeCHS=42\n");
    EXPECT_EQ(file.GetString("SETTINGS", "BOX COLOUR", "NULL"), "DFDFDF");
    EXPECT_EQ(file.GetString("Settings", "Quoted", "NULL"), "  padded  ");
    // Only the first section of a name is read.
    EXPECT_EQ(file.GetString("Settings", "Later", "NULL"), "NULL");
    EXPECT_EQ(file.GetString("Application", "SizeCHS", "NULL"), "42");
    EXPECT_EQ(file.GetString("Missing", "SizeCHS", "NULL"), "NULL");
}

TEST(ProfileFile, ReadsIntegersAsTheProfileCallsDo) {
    const ProfileFile file = Parsed("[S]\nplain=350\nneg=-12\nlead=12abc\nword=abc\nempty=\n"
                                    "huge=99999999999999999999\nsmall=-99999999999\n");
    struct Case {
        const char* key;
        int expected;
    };
    const Case cases[] = {{"plain", 350},
                          {"neg", -12},
                          {"lead", 12},
                          {"word", 0},
                          {"empty", 0},
                          {"huge", 2147483647},
                          {"small", -2147483647 - 1},
                          {"missing", 77}};
    for (const Case& c : cases) {
        EXPECT_EQ(file.GetInt("S", c.key, 77), c.expected) << c.key;
    }
}

TEST(ProfileFile, WritesInPlaceAppendsToSectionOrFileAndKeepsTheRest) {
    ProfileFile file = Parsed("; written by hand\n"
                              "[Settings]\n"
                              "ShowText=NO\n"
                              "not an entry\n"
                              "\n"
                              "[FileList]\n"
                              "File1=/home/a.pgn\n");
    file.WriteString("settings", "showtext", "YES");
    file.WriteString("Settings", "OpenLast", "YES");
    file.WriteInt("Application", "SizeCHS", 42);
    EXPECT_EQ(file.Text(), "; written by hand\r\n"
                           "[Settings]\r\n"
                           "ShowText=YES\r\n"
                           "not an entry\r\n"
                           "OpenLast=YES\r\n"
                           "\r\n"
                           "[FileList]\r\n"
                           "File1=/home/a.pgn\r\n"
                           "[Application]\r\n"
                           "SizeCHS=42\r\n");
}

TEST(ProfileFile, EveryWrittenValueReadsBackExactlyOrIsRefused) {
    ProfileFile file;
    const std::string values[] = {"", " lead", "trail ", "\"quoted\"", "a=b", "[x]", "\xff\xfe"};
    for (const std::string& value : values) {
        ASSERT_TRUE(file.WriteString("S", "Key", value));
        const ProfileFile reread = Parsed(file.Text());
        EXPECT_EQ(reread.GetString("S", "Key", "NULL"), value);
    }
    // A line break or NUL would split the file's lines: refused, the old value stays.
    for (const std::string_view bad :
         {std::string_view("a\nb"), std::string_view("a\rb"), std::string_view("a\0b", 3)}) {
        EXPECT_FALSE(file.WriteString("S", "Key", bad));
    }
    EXPECT_EQ(file.GetString("S", "Key", "NULL"), "\xff\xfe");
}

TEST(ProfileFile, ParsesAnyBytesWithoutLosingThem) {
    const std::string binary("\0\x01[\xff]=\r\r\n\n\x1a=", 13);
    ProfileFile file = Parsed(binary);
    const std::string text = file.Text();
    EXPECT_EQ(Parsed(text).Text(), text);
    EXPECT_EQ(file.GetString("Settings", "Key", "NULL"), "NULL");
}

TEST(ProfileFile, BinaryValuesCarryAChecksum) {
    ProfileFile file;
    const std::int32_t rect[4] = {10, -20, 300, 400};
    file.WriteStruct("SDlgDynamic", "Box", rect, sizeof rect);
    EXPECT_EQ(file.GetString("SDlgDynamic", "Box", ""), "0A000000ECFFFFFF2C01000090010000B1");
    std::int32_t read[4] = {};
    ASSERT_TRUE(file.GetStruct("SDlgDynamic", "Box", read, sizeof read));
    EXPECT_EQ(read[1], -20);
    for (const char* damaged :
         {"0A000000ECFFFFFF2C01000090010000B2", "0A00", "", "0A000000ECFFFFFF2C01000090010000G3"}) {
        file.WriteString("SDlgDynamic", "Box", damaged);
        std::int32_t untouched[4] = {1, 2, 3, 4};
        EXPECT_FALSE(file.GetStruct("SDlgDynamic", "Box", untouched, sizeof untouched));
        EXPECT_EQ(untouched[0], 1);
    }
}

} // namespace
} // namespace varnoth
