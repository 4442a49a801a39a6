// tests/app/core/app_settings_test.cpp: section "Settings": defaults, the written order, round
// trips and damaged values.
#include "app/core/app_settings.h"
#include "app/core/profile_file.h"
#include "support/base64_coder.h"
#include "support/visible_rect.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnoth {
namespace {

/// The keys of section "Settings" in file order.
std::vector<std::string> KeysInOrder(const std::string& text) {
    // Walks the text one line at a time and expects every line, the last one included, to end in
    // "\r\n", as a written section does. Keys are gathered only while the most recent header is
    // "[Settings]", so keys of other sections never appear in the list.
    std::vector<std::string> keys;
    std::size_t at = 0;
    bool inSettings = false;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        // A line that starts with '[' is a section header. For example, "[FileList]" sets
        // inSettings to false and "[Settings]" sets it back to true.
        if (!line.empty() && line[0] == '[') {
            inSettings = line == "[Settings]";
        } else if (inSettings && line.find('=') != std::string::npos) {
            // The key is the text before the first '='. For example, "Backup Files=120" gives
            // "Backup Files". A line with no '=' inside the section is skipped.
            keys.push_back(line.substr(0, line.find('=')));
        }
    }
    return keys;
}

// Encodes the raw bytes of a record with Base64Coder. The result is the same text the section
// writes for a stored record, so the tests can build record lines such as "Events Dimensions=..."
// byte for byte.
std::string Base64Of(const void* bytes, std::size_t size) {
    Base64Coder coder;
    coder.Encode(bytes, size);
    return coder.GetText();
}

// Puts the lines under a "[Settings]" header. The parser also accepts "\n"-only line ends. The
// list of damaged keys that ReadSettingsSection returns is dropped here, and keys not in
// settingsLines keep their defaults.
AppSettings ReadFrom(const std::string& settingsLines) {
    ProfileFile file;
    file.Parse("[Settings]\n" + settingsLines);
    AppSettings settings;
    ReadSettingsSection(file, settings);
    return settings;
}

// Writes into an empty ProfileFile, so the text holds the Settings section alone. Two AppSettings
// can then be compared by comparing their texts.
std::string Written(const AppSettings& settings) {
    ProfileFile file;
    WriteSettingsSection(file, settings);
    return file.Text();
}

TEST(AppSettings, AFreshFileGetsEveryKeyInOrderButUnplacedWindows) {
    // Reading an empty section gives every default, so this is the text a first run writes.
    const std::string text = Written(ReadFrom(""));
    // No "... Dimensions" key is listed. A window whose record has valid 0, as every default
    // window does, is left out of the file.
    const std::vector<std::string> expected = {"Grid Colour",
                                               "Border Colour",
                                               "Arrow Colour",
                                               "Background Colour",
                                               "Backup Files",
                                               "User Colours",
                                               "Chess Font Type",
                                               "LogFont",
                                               "LogFont ( Moves )",
                                               "LogFont ( High Move )",
                                               "LogFont ( Branch )",
                                               "PrintHeaderText",
                                               "PrintFooterText",
                                               "LogFont ( Comment )",
                                               "LogFont ( Border )",
                                               "LogFont ( AH )",
                                               "Font Colour",
                                               "Font Colour ( Moves )",
                                               "Font Colour ( High Move )",
                                               "Font Colour ( Branch )",
                                               "Box Colour",
                                               "Graded Option",
                                               "Bad Continuation",
                                               "ShortNotation",
                                               "PGNLongAlgebraic",
                                               "OpenLast",
                                               "Do ClassicFileOpen",
                                               "ECOByTransposition",
                                               "ShowPreCommentWindow",
                                               "PGNExtensions",
                                               "ShowText",
                                               "ShowPlayers",
                                               "ShowFile",
                                               "Option AH",
                                               "DoubleArrow",
                                               "ArrowLast",
                                               "ArrowNext",
                                               "FileViewer",
                                               "RTFEditor",
                                               "PieceInitials",
                                               "Print Options",
                                               "PGN Export Options",
                                               "DoModal_FontSize"};
    // Order matters as well as the set of keys: the section is written in this fixed sequence.
    EXPECT_EQ(KeysInOrder(text), expected);
    // Defaults as the file shows them.
    for (const char* line :
         {"Grid Colour=DFDFDF\r\n", "Border Colour=800000\r\n", "Background Colour=B3D7DF\r\n",
          "Backup Files=120\r\n", "Chess Font Type=3\r\n", "Graded Option=3\r\n",
          "Bad Continuation=YES\r\n", "ShortNotation=NO\r\n", "PieceInitials=KQRBNP\r\n",
          "PrintHeaderText=Varnoth v16.3 Portable\r\n", "DoModal_FontSize=8\r\n",
          "User Colours=FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"
          "FFFFFFFFFFFFFFFFFFFFF\r\n"}) {
        // Each default must appear as a whole line. Colours are six uppercase hex digits, and User
        // Colours is FFFFFF repeated once per user colour, with no separator.
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

TEST(AppSettings, WhatIsWrittenReadsBackTheSame) {
    AppSettings settings;
    // valid is 1, so the engine window record is written. bookmarksWindow keeps valid 0, and the
    // check below shows it stays unwritten and reads back as 0.
    settings.engineWindow = {10, 20, 500, 400, 1, {}};
    // Index 11 is the last of the twelve column widths, so the whole array must survive the round
    // trip.
    settings.engineWindow.columnWidths[11] = 77;
    settings.gridColour = 0x123456;
    settings.backupFiles = 7;
    settings.userColours[15] = 0x0000FF;
    // A font set for a role reads back with stored true. A role never set has no stored font.
    settings.Role(FontRoleIndex::Comment).font = LogFontRecord::Plain("DejaVu Sans", -14, 700);
    settings.Role(FontRoleIndex::Branch).colour = 0xABCDEF;
    settings.gradedOption = 1;
    settings.showText = false;
    // A negative coordinates option is inside the accepted range, which the range test below also
    // shows with -3.
    settings.coordinatesOption = -3;
    settings.rtfEditor = "libreoffice --writer";
    settings.model.pieceInitials = "KDTLSB";
    settings.model.printOptions.textSize = 12;
    settings.model.pgnExportOptions.notation = 2;
    settings.dialogFontSize = 11;

    const std::string text = Written(settings);
    ProfileFile file;
    file.Parse(text);
    AppSettings reread;
    ReadSettingsSection(file, reread);
    // The rewritten text equals the first one, so reading and writing agree on every key, not only
    // on the fields checked after this.
    EXPECT_EQ(Written(reread), text);
    EXPECT_EQ(reread.engineWindow.columnWidths[11], 77);
    EXPECT_EQ(reread.engineWindow.valid, 1);
    EXPECT_EQ(reread.bookmarksWindow.valid, 0);
    EXPECT_TRUE(reread.Role(FontRoleIndex::Comment).stored);
    EXPECT_EQ(reread.Role(FontRoleIndex::Comment).font.Face(), "DejaVu Sans");
    EXPECT_EQ(reread.model.pieceInitials, "KDTLSB");
    EXPECT_EQ(reread.coordinatesOption, -3);
}

TEST(AppSettings, DamagedValuesFallBackOrAreHeldInRange) {
    const AppSettings defaults;
    struct Case {
        const char* line;
        std::function<bool(const AppSettings&)> holds;
    };
    // Some values are held at the edge of their range, and others fall back to the default. The
    // dialog font size 40 becomes 12 and 0 becomes 7, while text that is no number becomes the
    // default 8. A backup count of 0 becomes 1, and "yes" in lower case does not read as true.
    const std::vector<Case> cases = {
        {"DoModal_FontSize=40", [](const AppSettings& s) { return s.dialogFontSize == 12; }},
        {"DoModal_FontSize=0", [](const AppSettings& s) { return s.dialogFontSize == 7; }},
        {"DoModal_FontSize=big", [](const AppSettings& s) { return s.dialogFontSize == 8; }},
        {"Backup Files=0", [](const AppSettings& s) { return s.backupFiles == 1; }},
        {"ShowText=yes", [](const AppSettings& s) { return !s.showText; }},
        {"PieceInitials=KD",
         [](const AppSettings& s) { return s.model.pieceInitials == "KDRBNP"; }},
        {"PieceInitials=KDTLSBX",
         [](const AppSettings& s) { return s.model.pieceInitials == "KDTLSB"; }},
        {"PieceInitials=", [](const AppSettings& s) { return s.model.pieceInitials == "KQRBNP"; }},
        {"Grid Colour=GG", [](const AppSettings& s) { return s.gridColour == 0xDFDFDF; }},
        {"Grid Colour=ff00", [](const AppSettings& s) { return s.gridColour == 0xFF00; }},
        {"User Colours=000000zzzzzz0000FF",
         [](const AppSettings& s) {
             // User Colours is read in groups of six hex digits. A group that cannot be read, such
             // as "zzzzzz", keeps its default FFFFFF, and the groups after it are still read.
             // Colours beyond the end of the text keep their defaults.
             return s.userColours[0] == 0 && s.userColours[1] == 0xFFFFFF &&
                    s.userColours[2] == 0xFF && s.userColours[3] == 0xFFFFFF;
         }},
        // Records: too short, too long, or with characters outside the alphabet read as absent.
        {"DlgBM Dimensions=AAAA",
         [](const AppSettings& s) { return s.bookmarksWindow.valid == 0; }},
        {"LogFont=AAAA", [](const AppSettings& s) { return !s.Role(FontRoleIndex::Main).stored; }},
        {"Print Options=AAAA",
         [](const AppSettings& s) { return s.model.printOptions.textSize == 10; }},
    };
    // Each line gets a "\n" so the parser sees a complete line.
    for (const Case& c : cases) {
        EXPECT_TRUE(c.holds(ReadFrom(std::string(c.line) + "\n"))) << c.line;
    }

    // The record is stored with valid 0 and still reads back with valid 1. Decoding a well-formed
    // record is what marks a window as placed.
    WindowDimensions placed{1, 2, 3, 4, 0, {}};
    std::string text = Base64Of(&placed, sizeof placed);
    EXPECT_EQ(ReadFrom("Folders Dimensions=" + text + "\n").foldersWindow.valid, 1);
    // '*' is outside the Base64 alphabet. A single bad character rejects the whole record, which
    // then reads as never saved.
    text[5] = '*';
    EXPECT_EQ(ReadFrom("Folders Dimensions=" + text + "\n").foldersWindow.valid, 0);
    // Seventy zero bytes are longer than the record. A decoded length that does not match the
    // record size rejects it.
    char longer[70] = {};
    EXPECT_EQ(ReadFrom("Folders Dimensions=" + Base64Of(longer, sizeof longer) + "\n")
                  .foldersWindow.valid,
              0);

    // Print options: the first field is never negative.
    PrintOptions negative;
    // A negative first field is held at 0 rather than rejecting the record. allLines is set to 0
    // so the check can show the other fields are kept as stored.
    negative.notEdited0 = -1;
    negative.allLines = 0;
    // There is no trailing "\n": the parser also takes a last line that has no line end.
    const AppSettings read = ReadFrom("Print Options=" + Base64Of(&negative, sizeof negative));
    EXPECT_EQ(read.model.printOptions.notEdited0, 0);
    EXPECT_EQ(read.model.printOptions.allLines, 0);
}

// Numbers outside what their settings can use were taken and written back: a chess font that
// does not exist, a backup count the options page refuses, a document of text 2147483647 points
// high. Each reads as its default, is listed as damaged, and the damaged line is replaced by the
// default when the section is written.
TEST(AppSettings, NumbersOutsideTheirRangeReadAsTheDefaultAndAreNotWrittenBack) {
    // Builds a Print Options line whose only non-default values are the two sizes and allLines 0.
    // This shows which fields survive when another field is out of range.
    const auto printOptions = [](std::int32_t textSize, std::int32_t squareSize) {
        PrintOptions record;
        record.textSize = textSize;
        record.boardSquareSize = squareSize;
        record.allLines = 0;
        return "Print Options=" + Base64Of(&record, sizeof record);
    };
    struct Case {
        std::string line;
        bool damaged;
        std::function<bool(const AppSettings&)> holds;
    };
    // The pairs below mark the edges of each range. Chess Font Type accepts 0 and 4 but not -7 or
    // 5. Backup Files accepts up to 1000, and Graded Option accepts 0 but not -1 or 9.
    // DoModal_FontSize=40 is held at 12 and is not listed as damaged.
    const Case cases[] = {
        {"Chess Font Type=-7", true,
         [](const AppSettings& s) { return s.model.chessFontType == 3; }},
        {"Chess Font Type=5", true,
         [](const AppSettings& s) { return s.model.chessFontType == 3; }},
        {"Chess Font Type=0", false,
         [](const AppSettings& s) { return s.model.chessFontType == 0; }},
        {"Chess Font Type=4", false,
         [](const AppSettings& s) { return s.model.chessFontType == 4; }},
        {"Backup Files=1001", true, [](const AppSettings& s) { return s.backupFiles == 120; }},
        {"Backup Files=-5", true, [](const AppSettings& s) { return s.backupFiles == 120; }},
        {"Backup Files=1000", false, [](const AppSettings& s) { return s.backupFiles == 1000; }},
        {"Graded Option=-1", true, [](const AppSettings& s) { return s.gradedOption == 3; }},
        {"Graded Option=9", true, [](const AppSettings& s) { return s.gradedOption == 3; }},
        {"Graded Option=0", false, [](const AppSettings& s) { return s.gradedOption == 0; }},
        {"Option AH=99999", true, [](const AppSettings& s) { return s.coordinatesOption == 0; }},
        {"Option AH=-3", false, [](const AppSettings& s) { return s.coordinatesOption == -3; }},
        {"DoModal_FontSize=40", false, [](const AppSettings& s) { return s.dialogFontSize == 12; }},
        {printOptions(2147483647, 18), true,
         [](const AppSettings& s) {
             // Only the out-of-range field returns to its default: text size 10 here, while the
             // square size 18 and allLines 0 are kept. The line is still listed as damaged.
             return s.model.printOptions.textSize == 10 &&
                    s.model.printOptions.boardSquareSize == 18 &&
                    s.model.printOptions.allLines == 0;
         }},
        {printOptions(12, 0), true,
         [](const AppSettings& s) {
             return s.model.printOptions.textSize == 12 &&
                    s.model.printOptions.boardSquareSize == 18;
         }},
        {printOptions(-10, -18), true,
         [](const AppSettings& s) {
             return s.model.printOptions.textSize == 10 &&
                    s.model.printOptions.boardSquareSize == 18;
         }},
        {printOptions(72, 100), false,
         [](const AppSettings& s) {
             // 72 and 100 are inside their ranges, so the record is kept whole and nothing is
             // listed.
             return s.model.printOptions.textSize == 72 &&
                    s.model.printOptions.boardSquareSize == 100;
         }},
        // Values that could not be read at all.
        {"Grid Colour=GG", true, [](const AppSettings& s) { return s.gridColour == 0xDFDFDF; }},
        {"LogFont ( Moves )=AAAA", true,
         [](const AppSettings& s) { return !s.Role(FontRoleIndex::Moves).stored; }},
        {"PGN Export Options=!!", true,
         [](const AppSettings& s) { return s.model.pgnExportOptions.notation == 0; }},
        {"User Colours=000000zzzzzz0000FF", true,
         [](const AppSettings& s) { return s.userColours[0] == 0; }},
        {"LogFont ( Moves )=NULL", false,
         [](const AppSettings& s) { return !s.Role(FontRoleIndex::Moves).stored; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ProfileFile file;
        file.Parse("[Settings]\n" + c.line + "\n");
        AppSettings settings;
        // The returned list names each damaged key once, as a view of the key text. It is empty
        // when every line could be used.
        const std::vector<std::string_view> damaged = ReadSettingsSection(file, settings);
        EXPECT_TRUE(c.holds(settings));
        const std::string key = c.line.substr(0, c.line.find('='));
        EXPECT_EQ(damaged,
                  c.damaged ? std::vector<std::string_view>{key} : std::vector<std::string_view>{});
        // Written back, the section holds what was read, which reads again the same.
        WriteSettingsSection(file, settings);
        AppSettings reread;
        EXPECT_TRUE(ReadSettingsSection(file, reread).empty());
        EXPECT_EQ(Written(reread), Written(settings));
        if (c.damaged) {
            EXPECT_EQ(file.Text().find(c.line), std::string::npos);
        }
    }
}

// A number that was no number ("Backup Files=abc", trailing junk, more digits than fit) was
// read by its leading digits, 0 when it had none: a backup count of 1 kept, a font size of 7.
// Like a number out of range, it now reads as the default, is listed as damaged and is not
// written back, for each kind of number the section holds.
TEST(AppSettings, ValuesThatAreNoNumbersReadAsTheDefaultAndAreNotWrittenBack) {
    // None of these is a whole decimal number. The list covers empty text, trailing junk, an inner
    // space, a fraction, a hex prefix and a lone sign, plus values with more digits than a 32-bit
    // int holds.
    const std::vector<std::string> notIntegers = {"abc",  "",  "12abc",       "7 7",         "1.5",
                                                  "0x10", "-", "99999999999", "-99999999999"};
    struct KeyKind {
        std::string key;
        std::vector<std::string> bad;
        std::function<bool(const AppSettings&)> isDefault;
        std::string writtenDefault;
    };
    // Each key reads every bad value as its default, lists only itself as damaged, and writes the
    // default back.
    const KeyKind kinds[] = {
        {"Backup Files", notIntegers, [](const AppSettings& s) { return s.backupFiles == 120; },
         "120"},
        {"Chess Font Type", notIntegers,
         [](const AppSettings& s) { return s.model.chessFontType == 3; }, "3"},
        {"Graded Option", notIntegers, [](const AppSettings& s) { return s.gradedOption == 3; },
         "3"},
        {"Option AH", notIntegers, [](const AppSettings& s) { return s.coordinatesOption == 0; },
         "0"},
        // Held to 7..12 when it is a number; no number at all is no size to hold.
        {"DoModal_FontSize", notIntegers,
         [](const AppSettings& s) { return s.dialogFontSize == 8; }, "8"},
        // Up to six hexadecimal digits and nothing after them.
        {"Grid Colour",
         {"GG", "", "DFDFDFzz", "DFDFDF0", "0x10", "DF DF", "12-"},
         [](const AppSettings& s) { return s.gridColour == 0xDFDFDF; },
         "DFDFDF"},
    };
    for (const KeyKind& kind : kinds) {
        for (const std::string& value : kind.bad) {
            const std::string line = kind.key + "=" + value;
            SCOPED_TRACE(line);
            ProfileFile file;
            file.Parse("[Settings]\n" + line + "\n");
            AppSettings settings;
            EXPECT_EQ(ReadSettingsSection(file, settings), std::vector<std::string_view>{kind.key});
            EXPECT_TRUE(kind.isDefault(settings));
            WriteSettingsSection(file, settings);
            // "NULL" is what GetString returns when the key is absent. Matching writtenDefault
            // shows the key was written, and with its default value.
            EXPECT_EQ(file.GetString("Settings", kind.key, "NULL"), kind.writtenDefault);
        }
    }
}

TEST(AppSettings, WindowDimensionsThatCannotBeUsedReadAsNeverSaved) {
    // Edges from -far to far are accepted even when no display reaches them, as in the case at
    // 50000.
    constexpr std::int32_t far = kFarthestWindowEdge;
    struct Case {
        const char* what;
        WindowDimensions record;
        bool valid;
    };
    // Twelve column widths, the size of the record's width array.
    const std::array<std::int32_t, 12> widths = {40, 120, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Each of these records is rejected. The first spans the whole int32 range, the second has a
    // right edge one past far, and the rest hold a column width below 0 or wider than far.
    const Case cases[] = {
        {"on screen", {100, 100, 700, 500, 0, widths}, true},
        {"off every screen", {50000, 50000, 50600, 50400, 0, widths}, true},
        {"at the farthest edge", {-far, -far, far, far, 0, widths}, true},
        {"widths at their limits",
         {0, 0, 600, 400, 0, {0, far, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
         true},
        {"width of the whole int range", {INT32_MIN, 0, INT32_MAX, 400, 0, widths}, false},
        {"beyond the farthest edge", {0, 0, far + 1, 400, 0, widths}, false},
        {"a negative column width",
         {0, 0, 600, 400, 0, {40, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
         false},
        {"a column wider than any display",
         {0, 0, 600, 400, 0, {40, INT32_MAX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
         false},
        {"the lowest column width",
         {0, 0, 600, 400, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, INT32_MIN}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowDimensions record = c.record;
        // Windows save their records with valid 1. Whether the read keeps it at 1 is decided by
        // the checks alone.
        record.valid = 1; // as a window saves it
        const std::string text = Base64Of(&record, sizeof record);
        const AppSettings read = ReadFrom("Events Dimensions=" + text + "\n");
        EXPECT_EQ(read.eventsWindow.valid, c.valid ? 1 : 0);
        if (c.valid) {
            EXPECT_EQ(read.eventsWindow.right, record.right);
            EXPECT_EQ(read.eventsWindow.columnWidths, record.columnWidths);
        }
        // A record read as never saved is not written back, nor its damaged line kept.
        ProfileFile file;
        file.Parse("[Settings]\nEvents Dimensions=" + text + "\n");
        WriteSettingsSection(file, read);
        // A rejected record is not written back at all. GetString then finds no key and returns
        // the "" default, rather than keeping the old line.
        EXPECT_EQ(file.GetString("Settings", "Events Dimensions", ""), c.valid ? text : "");
    }
}

TEST(AppSettings, FontsThatCannotBeMadeLeaveTheRoleItsDefault) {
    // Heights from -most to most and weights from 0 to 1000 are accepted. A value outside either
    // range leaves the role unstored with its default font.
    constexpr std::int32_t most = kLargestFontHeight;
    struct Case {
        std::int32_t height;
        std::int32_t weight;
        bool stored;
    };
    const Case cases[] = {
        {-12, 400, true},        {0, 0, true},
        {-most, 1000, true},     {most, 700, true},
        {-most - 1, 400, false}, {5000, 400, false},
        {INT32_MIN, 400, false}, {INT32_MAX, 400, false},
        {-12, -5, false},        {-12, 2000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.height << " " << c.weight);
        // The face name is not checked against installed fonts, so "NoSuchFace" is kept whenever
        // the height and weight are accepted.
        const LogFontRecord font = LogFontRecord::Plain("NoSuchFace", c.height, c.weight);
        const std::string text = Base64Of(&font, sizeof font);
        // The same record is given to two roles to show that each role is checked on its own and
        // both follow the same rule.
        const AppSettings read =
            ReadFrom("LogFont ( Comment )=" + text + "\nLogFont ( Border )=" + text + "\n");
        for (const FontRoleIndex role : {FontRoleIndex::Comment, FontRoleIndex::Border}) {
            const FontRole& kept = read.Role(role);
            EXPECT_EQ(kept.stored, c.stored);
            const LogFontRecord expected =
                c.stored ? font : AppSettings::DefaultFontRoles()[static_cast<int>(role)].font;
            EXPECT_EQ(kept.font.height, expected.height);
            EXPECT_EQ(kept.font.weight, expected.weight);
            EXPECT_EQ(kept.font.Face(), expected.Face());
        }
    }
}

} // namespace
} // namespace varnoth
