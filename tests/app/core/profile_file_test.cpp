// tests/app/core/profile_file_test.cpp: the settings file's lookups, writes and kept lines.
#include "app/core/profile_file.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>

namespace varnoth {
namespace {

// Parses text into a fresh file and returns it, so each test reads the lines as parsed and not as
// the write calls would lay them out.
ProfileFile Parsed(std::string_view text) {
    ProfileFile file;
    file.Parse(text);
    return file;
}

TEST(ProfileFile, LooksUpSectionsAndKeysIgnoringCaseFirstOneWins) {
    // The text mixes CR LF and LF endings, repeats a key with other case and spacing, and repeats
    // the section in lower case, to pin down matching and trimming.
    const ProfileFile file = Parsed("[Settings]\r\n"
                                    "  Box Colour = DFDFDF  \r\n"
                                    "box colour=000000\r\n"
                                    "Quoted=\"  padded  \"\r\n"
                                    "[settings]\r\n"
                                    "Later=1\r\n"
                                    "[Application]\n"
                                    "SizeCHS=42\n");
    // Section and key match regardless of case, with the spaces around key and value trimmed; the
    // second spelling of the key, holding 000000, is never reached because the first match wins.
    EXPECT_EQ(file.GetString("SETTINGS", "BOX COLOUR", "NULL"), "DFDFDF");
    // Enclosing double quotes are stripped and the spaces inside them kept, so quoting is how a
    // value keeps spaces at its edges.
    EXPECT_EQ(file.GetString("Settings", "Quoted", "NULL"), "  padded  ");
    // Only the first section of a name is read.
    EXPECT_EQ(file.GetString("Settings", "Later", "NULL"), "NULL");
    // The LF-only lines after the CR LF ones parse the same, so both endings are accepted in one
    // file.
    EXPECT_EQ(file.GetString("Application", "SizeCHS", "NULL"), "42");
    EXPECT_EQ(file.GetString("Missing", "SizeCHS", "NULL"), "NULL");
}

// A value that is not a whole decimal number in the int range was read by its leading digits
// (0 when it had none, the nearest end of the range when it did not fit), and the program worked
// with that number; such a value now reads as nothing, for the caller to treat as damaged.
TEST(ProfileFile, ReadsOnlyWholeDecimalIntegers) {
    const ProfileFile file = Parsed("[S]\nplain=350\nneg=-12\nplus=+5\nzeros=007\nspaced=  42  \n"
                                    "quoted=\"9\"\nlargest=2147483647\nsmallest=-2147483648\n"
                                    "lead=12abc\nword=abc\nempty=\nsign=-\nsigns=+-5\n"
                                    "inner=1 2\nfraction=1.5\nhex=0x10\nexponent=1e3\n"
                                    "above=2147483648\nbelow=-2147483649\n"
                                    "huge=99999999999999999999\nsmall=-99999999999\n");
    struct Case {
        const char* key;
        std::optional<int> expected;
    };
    // The absent key gets the default 77, while a present but unreadable value gives nullopt, so
    // the default stands only for absence; the smallest int is spelled -2147483647 - 1 because the
    // literal 2147483648 does not fit in int.
    const Case cases[] = {{"plain", 350},
                          {"neg", -12},
                          {"plus", 5},
                          {"zeros", 7},
                          {"spaced", 42},
                          {"quoted", 9},
                          {"largest", 2147483647},
                          {"smallest", -2147483647 - 1},
                          {"missing", 77},
                          {"lead", std::nullopt},
                          {"word", std::nullopt},
                          {"empty", std::nullopt},
                          {"sign", std::nullopt},
                          {"signs", std::nullopt},
                          {"inner", std::nullopt},
                          {"fraction", std::nullopt},
                          {"hex", std::nullopt},
                          {"exponent", std::nullopt},
                          {"above", std::nullopt},
                          {"below", std::nullopt},
                          {"huge", std::nullopt},
                          {"small", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(file.GetInt("S", c.key, 77), c.expected) << c.key;
    }
}

TEST(ProfileFile, WritesInPlaceAppendsToSectionOrFileAndKeepsTheRest) {
    ProfileFile file = Parsed("; written by hand\n"
                              "[Settings]\n"
                              "ShowText=NO\n"
                              "# not an entry\n"
                              "\n"
                              "[FileList]\n"
                              "File1=/home/a.pgn\n");
    // An existing key is replaced on its own line, keeping the file's spelling ShowText though the
    // call used lower case.
    file.WriteString("settings", "showtext", "YES");
    // A new key goes after the section's last non-blank line, here after the hash line and before
    // the blank line.
    file.WriteString("Settings", "OpenLast", "YES");
    // A section that does not exist is appended, with its key, at the end of the file.
    file.WriteInt("Application", "SizeCHS", 42);
    // Every line comes back ending in CR LF, including those read with LF alone.
    EXPECT_EQ(file.Text(), "; written by hand\r\n"
                           "[Settings]\r\n"
                           "ShowText=YES\r\n"
                           "# not an entry\r\n"
                           "OpenLast=YES\r\n"
                           "\r\n"
                           "[FileList]\r\n"
                           "File1=/home/a.pgn\r\n"
                           "[Application]\r\n"
                           "SizeCHS=42\r\n");
}

TEST(ProfileFile, EveryWrittenValueReadsBackExactlyOrIsRefused) {
    ProfileFile file;
    // Each value is one the reader would otherwise alter: empty, edge spaces that trimming
    // removes, enclosing quotes that unquoting strips, an equals sign, a bracketed form and bytes
    // above 0x7F.
    const std::string values[] = {"", " lead", "trail ", "\"quoted\"", "a=b", "[x]", "\xff\xfe"};
    for (const std::string& value : values) {
        ASSERT_TRUE(file.WriteString("S", "Key", value));
        // Reparsing Text() makes the check go through the file's written text, not its lines in
        // memory.
        const ProfileFile reread = Parsed(file.Text());
        EXPECT_EQ(reread.GetString("S", "Key", "NULL"), value);
    }
    // A line break or NUL would split the file's lines: refused, the old value stays.
    for (const std::string_view bad :
         {std::string_view("a\nb"), std::string_view("a\rb"), std::string_view("a\0b", 3)}) {
        EXPECT_FALSE(file.WriteString("S", "Key", bad));
    }
    // After the refused writes, the last accepted value, the final entry of values, is still the
    // one stored.
    EXPECT_EQ(file.GetString("S", "Key", "NULL"), "\xff\xfe");
}

TEST(ProfileFile, ParsesAnyBytesAndReadsItsOwnTextBackTheSame) {
    // Thirteen bytes with a NUL, a lone CR, CR LF, LF and 0x1A; Parse has to take them without
    // failing.
    const std::string binary("\0\x01[\xff]=\r\r\n\n\x1a=", 13);
    ProfileFile file = Parsed(binary);
    const std::string text = file.Text();
    // Text() is a fixed point: parsing it again and writing gives the same bytes.
    EXPECT_EQ(Parsed(text).Text(), text);
    EXPECT_EQ(file.GetString("Settings", "Key", "NULL"), "NULL");
}

// Binary damage in a settings file was written back at every exit; lines that are no settings
// file's lines are now left out and listed, every readable key kept.
TEST(ProfileFile, LinesThatAreNoSettingsAreLeftOutAndListed) {
    struct Case {
        std::string line;
        bool kept;
    };
    // Kept: keys whose values hold control or high bytes, comments, blank lines and a header with
    // trailing text. Dropped: an empty key, no equals sign, control or NUL bytes in a key, DEL in
    // a comment and a control byte in a section name.
    const Case cases[] = {
        {"Key=value", true},
        {"  Spaced Key = value with \x01 control ", true},
        {"Last File=/games/bad\xff\xfename.pgn", true},
        {"=no key", false},
        {"just words", false},
        {"\x01\x02\xff binary", false},
        {std::string("bin\0ary=value", 13), false},
        {"ke\x1by=value", false},
        {"; a comment", true},
        {"# another", true},
        {"; \x7f in a comment", false},
        {"[Section] trailing", true},
        {"[Sec\x02tion]", false},
        {"", true},
        {"   \t ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The section and key that follow check that a dropped first line does not stop the rest
        // from reading.
        const std::string text = c.line + "\r\n[S]\r\nAfter=1\r\n";
        const ProfileFile file = Parsed(text);
        EXPECT_EQ(file.GetString("S", "After", ""), "1");
        if (c.kept) {
            EXPECT_EQ(file.Text(), text);
            EXPECT_TRUE(file.DroppedLines().empty());
        } else {
            // A dropped line vanishes from Text() and is listed once with its text and number 1,
            // so numbering starts at one.
            EXPECT_EQ(file.Text(), "[S]\r\nAfter=1\r\n");
            ASSERT_EQ(file.DroppedLines().size(), 1u);
            EXPECT_EQ(file.DroppedLines()[0].number, 1);
            EXPECT_EQ(file.DroppedLines()[0].text, c.line);
        }
    }
}

TEST(ProfileFile, AKeysLineIsFoundWithItsNumberInTheFile) {
    ProfileFile file = Parsed("junk\n[Settings]\nA=1\n\nb = 2\n[Other]\nA=3\n");
    EXPECT_EQ(file.LineOf("settings", "B")->number, 5);
    // The listed text is the line as read, spaces around the equals sign included.
    EXPECT_EQ(file.LineOf("settings", "B")->text, "b = 2");
    EXPECT_EQ(file.LineOf("Other", "A")->number, 7);
    EXPECT_FALSE(file.LineOf("Settings", "C"));
    EXPECT_FALSE(file.LineOf("Missing", "A"));
    file.WriteString("Settings", "C", "new");
    // A line made by a write rather than read from the file carries number 0.
    EXPECT_EQ(file.LineOf("Settings", "C")->number, 0);
}

// A key that a hand-edited file repeats came back after a save that deleted it: the copy after
// the first was read in its place.
TEST(ProfileFile, DeletingAKeyRemovesEveryCopy) {
    // File1 appears twice in FileList with different case, once in Other, and once more in a
    // second section spelled FILELIST that lookups never reach.
    ProfileFile file = Parsed("[FileList]\nFile1=/a.pgn\nFile2=/b.pgn\nfile1=/c.pgn\n"
                              "[Other]\nFile1=/kept.pgn\n[FILELIST]\n File1 =/d.pgn\n");
    // Deletion matches section and key ignoring case across every section of that name, and leaves
    // Other's File1 alone.
    file.DeleteKey("FileList", "File1");
    EXPECT_EQ(file.GetString("FileList", "File1", "none"), "none");
    EXPECT_EQ(Parsed(file.Text()).GetString("FileList", "File1", "none"), "none");
    // The emptied FILELIST header itself stays in the text.
    EXPECT_EQ(file.Text(), "[FileList]\r\nFile2=/b.pgn\r\n[Other]\r\nFile1=/kept.pgn\r\n"
                           "[FILELIST]\r\n");
}

TEST(ProfileFile, BinaryValuesCarryAChecksum) {
    ProfileFile file;
    const std::int32_t rect[4] = {10, -20, 300, 400};
    file.WriteStruct("SDlgDynamic", "Box", rect, sizeof rect);
    // The value is the buffer's bytes in memory order as hex, here little-endian, then one more
    // byte: the byte sum 0x0A+0xEC+3×0xFF+0x2C+0x01+0x90+0x01 is 1201, and 1201 mod 256 is 177,
    // the B1 expected.
    EXPECT_EQ(file.GetString("SDlgDynamic", "Box", ""), "0A000000ECFFFFFF2C01000090010000B1");
    std::int32_t read[4] = {};
    ASSERT_TRUE(file.GetStruct("SDlgDynamic", "Box", read, sizeof read));
    EXPECT_EQ(read[1], -20);
    // Damage covered: a wrong final byte, a value too short, an empty one and a non-hex digit.
    for (const char* damaged :
         {"0A000000ECFFFFFF2C01000090010000B2", "0A00", "", "0A000000ECFFFFFF2C01000090010000G3"}) {
        file.WriteString("SDlgDynamic", "Box", damaged);
        // The buffer is filled beforehand so the test can show that a failed read writes nothing
        // into it.
        std::int32_t untouched[4] = {1, 2, 3, 4};
        EXPECT_FALSE(file.GetStruct("SDlgDynamic", "Box", untouched, sizeof untouched));
        EXPECT_EQ(untouched[0], 1);
    }
}

} // namespace
} // namespace varnoth
