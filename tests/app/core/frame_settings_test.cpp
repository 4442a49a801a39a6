// tests/app/core/frame_settings_test.cpp: section "Application": defaults, the written order,
// round trips and damaged or out-of-range values.
#include "app/core/engine_launch.h"
#include "app/core/frame_placement.h"
#include "app/core/frame_settings.h"
#include "app/core/profile_file.h"
#include "support/base64_coder.h"
#include "support/visible_rect.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {
namespace {

// Wraps the raw bytes of a record in Base64 text, so a test can store a placement struct or an
// import rectangle exactly as the profile's value would hold it.
std::string Base64Of(const void* bytes, std::size_t size) {
    Base64Coder coder;
    coder.Encode(bytes, size);
    return coder.GetText();
}

// Puts the "[Application]" header in front of the given key lines, so each case supplies only its
// keys. The settings start from their defaults, and openLast defaults to true, so "Last File" is
// read unless a case passes false.
FrameSettings ReadFrom(const std::string& lines, bool openLast = true) {
    ProfileFile file;
    file.Parse("[Application]\r\n" + lines);
    FrameSettings settings;
    ReadFrameSettings(file, openLast, settings);
    return settings;
}

// An empty section leaves every field at the value the damaged-value cases below fall back to:
// bars 0.35, 0.36 and 0.18, cell size 42, hash 32 and 8 lines.
TEST(FrameSettings, DefaultsOfAnEmptyFile) {
    const FrameSettings s = ReadFrom("");
    EXPECT_FALSE(s.placementValid);
    EXPECT_FALSE(s.fenImportValid);
    EXPECT_FALSE(s.pgnImportValid);
    EXPECT_FLOAT_EQ(s.bars.vertical, 0.35f);
    EXPECT_FLOAT_EQ(s.bars.upper, 0.36f);
    EXPECT_FLOAT_EQ(s.bars.lower, 0.18f);
    EXPECT_EQ(s.lastFile, "");
    EXPECT_EQ(s.cellSize, 42);
    EXPECT_EQ(s.engineHash, 32u);
    EXPECT_EQ(s.engineLines, 8u);
    EXPECT_EQ(s.engineSelection, 0);
    EXPECT_TRUE(s.multiLine);
    EXPECT_FALSE(s.oneProcessor);
    EXPECT_EQ(s.engines, "");
    EXPECT_TRUE(s.toolBar);
    EXPECT_TRUE(s.navigationBar);
}

TEST(FrameSettings, WrittenInOrderAndReadBack) {
    FrameSettings s;
    s.placement.left = 10;
    s.placement.bottom = 700;
    s.placement.showCmd = 3;
    s.pgnImport = {1, 2, 3, 4};
    s.pgnImportValid = true;
    s.bars = {0.5f, 0.6f, 0.2f};
    s.lastFile = "/home/me/games.pgn";
    s.cellSize = 30;
    s.engineHash = 64;
    s.engineLines = 3;
    s.engineSelection = 2;
    s.multiLine = false;
    s.oneProcessor = true;
    s.engines = "engines/fish;/usr/games/stockfish";
    s.navigationBar = false;
    ProfileFile file;
    // openLast is true here, so "Last File" is written along with every other key.
    WriteFrameSettings(file, true, s);

    std::vector<std::string> keys;
    const std::string text = file.Text();
    // Starts just past the "\r\n" that ends the section header. Each key is the text up to its
    // '='. The scan relies on every line, the last included, ending in "\r\n", and jumps past that
    // pair to reach the next line.
    for (std::size_t at = text.find("\r\n") + 2; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        keys.push_back(text.substr(at, text.find('=', at) - at));
        at = end + 2;
    }
    // The comparison is ordered, so this pins the order in which WriteFrameSettings emits keys.
    // The default tool bar comes first, even though the test never set it.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "Toolbar", "Navigationbar", "Window Placement", "dlgComment Placement PGN",
                        "Display Width", "Display Width HZ Pre", "Display Width HZ Post",
                        "Last File", "SizeCHS", "UCI_MultiPV", "UCI_Hash", "UCI_EngineSelection",
                        "UCI_DoMultiPV", "UCI_DoOneCPU", "UCI_Engines"}));
    // A false boolean is written as the literal text "NO".
    EXPECT_NE(text.find("Navigationbar=NO\r\n"), std::string::npos);

    // Reading into fresh settings marks the placement valid because one was written. The FEN
    // import rectangle was never set, so it stays invalid.
    FrameSettings back;
    ReadFrameSettings(file, true, back);
    EXPECT_TRUE(back.placementValid);
    EXPECT_EQ(back.placement.left, 10);
    EXPECT_EQ(back.placement.bottom, 700);
    EXPECT_EQ(back.placement.showCmd, 3u);
    EXPECT_FALSE(back.fenImportValid);
    EXPECT_TRUE(back.pgnImportValid);
    EXPECT_EQ(back.pgnImport.right, 3);
    EXPECT_FLOAT_EQ(back.bars.vertical, 0.5f);
    EXPECT_FLOAT_EQ(back.bars.upper, 0.6f);
    EXPECT_FLOAT_EQ(back.bars.lower, 0.2f);
    EXPECT_EQ(back.lastFile, s.lastFile);
    EXPECT_EQ(back.cellSize, 30);
    EXPECT_EQ(back.engineHash, 64u);
    EXPECT_EQ(back.engineLines, 3u);
    EXPECT_EQ(back.engineSelection, 2);
    EXPECT_FALSE(back.multiLine);
    EXPECT_TRUE(back.oneProcessor);
    EXPECT_EQ(back.engines, s.engines);
    EXPECT_TRUE(back.toolBar);
    EXPECT_FALSE(back.navigationBar); // written "Navigationbar", read "NavigationBar"
}

TEST(FrameSettings, ProportionsSurviveTheirThousandths) {
    // Every stored value the horizontal bars can hold comes back unchanged.
    for (int thousandths = 167; thousandths <= 833; ++thousandths) {
        ProfileFile file;
        FrameSettings s;
        // The bars are also read back from the file. Each value must survive thousandths to float
        // and back, e.g. 167 to 0.167f to 167, with no drift to 166. The range 167..833 is about
        // 1/6..5/6, the same bounds the upper share is held to below.
        s.bars = {thousandths / 1000.0f, thousandths / 1000.0f, thousandths / 1000.0f};
        file.Parse("[Application]\r\nDisplay Width=" + std::to_string(thousandths) +
                   "\r\nDisplay Width HZ Pre=" + std::to_string(thousandths) +
                   "\r\nDisplay Width HZ Post=" + std::to_string(thousandths) + "\r\n");
        // openLast is false, so "Last File" takes no part in this round trip.
        ReadFrameSettings(file, false, s);
        WriteFrameSettings(file, false, s);
        EXPECT_EQ(file.GetInt("Application", "Display Width", 0), thousandths);
        EXPECT_EQ(file.GetInt("Application", "Display Width HZ Pre", 0), thousandths);
        EXPECT_EQ(file.GetInt("Application", "Display Width HZ Post", 0), thousandths);
    }
}

TEST(FrameSettings, LastFileOnlyWithOpenLast) {
    // A stored "NULL" means no last file, so it reads as an empty string.
    EXPECT_EQ(ReadFrom("Last File=/x.pgn\r\n", false).lastFile, "");
    EXPECT_EQ(ReadFrom("Last File=/x.pgn\r\n", true).lastFile, "/x.pgn");
    EXPECT_EQ(ReadFrom("Last File=NULL\r\n", true).lastFile, "");

    ProfileFile file;
    FrameSettings s;
    s.lastFile = "/x.pgn";
    // With openLast false the key is not written at all, so the lookup returns the caller's
    // fallback "absent".
    WriteFrameSettings(file, false, s);
    EXPECT_EQ(file.GetString("Application", "Last File", "absent"), "absent");
    s.lastFile.clear();
    // An empty last file is written as "NULL" when openLast is true.
    WriteFrameSettings(file, true, s);
    EXPECT_EQ(file.GetString("Application", "Last File", "absent"), "NULL");
}

TEST(FrameSettings, DamagedAndOutOfRangeValues) {
    struct Case {
        const char* lines;
        bool placementValid;
        float upper;
        float vertical;
        int cellSize;
        bool toolBar;
    };
    // The upper share is held to 1/6..5/6, so 900 thousandths reads as 5/6 and 10 as 1/6. The
    // vertical share accepts the full 0..1000, so 0 gives 0.0 and 1000 gives 1.0.
    const float sixth = 1.0f / 6.0f;
    // Cell sizes as these cases fix them: -1, 22 and 68 are kept, 0 and 100 fall back to 42, and
    // 33 reads as 32. No case supplies a placement, so placementValid is always false.
    const Case cases[] = {
        // A placement shorter than its 44 bytes, or with foreign characters, reads as missing.
        {"Window Placement=AAAA\r\n", false, 0.36f, 0.35f, 42, true},
        {"Window Placement=!!\r\n", false, 0.36f, 0.35f, 42, true},
        // A share of the window (0 .. 1000 thousandths) is held to what the layout can use; a
        // value beyond that reads as the default.
        {"Display Width HZ Pre=900\r\nDisplay Width=0\r\n", false, 5 * sixth, 0.0f, 42, true},
        {"Display Width HZ Pre=10\r\nDisplay Width=1000\r\n", false, sixth, 1.0f, 42, true},
        {"Display Width HZ Pre=5000\r\nDisplay Width=-3\r\n", false, 0.36f, 0.35f, 42, true},
        {"Display Width HZ Pre=-1\r\nDisplay Width=-2147483648\r\n", false, 0.36f, 0.35f, 42, true},
        {"SizeCHS=-1\r\n", false, 0.36f, 0.35f, -1, true},
        {"SizeCHS=68\r\n", false, 0.36f, 0.35f, 68, true},
        {"SizeCHS=22\r\n", false, 0.36f, 0.35f, 22, true},
        {"SizeCHS=100\r\n", false, 0.36f, 0.35f, 42, true},
        {"SizeCHS=0\r\n", false, 0.36f, 0.35f, 42, true},
        {"SizeCHS=33\r\n", false, 0.36f, 0.35f, 32, true},
        {"Toolbar=yes\r\n", false, 0.36f, 0.35f, 42, false}, // booleans compare exactly
    };
    for (const Case& c : cases) {
        const FrameSettings s = ReadFrom(c.lines);
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(s.placementValid, c.placementValid);
        EXPECT_FLOAT_EQ(s.bars.upper, c.upper);
        EXPECT_FLOAT_EQ(s.bars.vertical, c.vertical);
        EXPECT_EQ(s.cellSize, c.cellSize);
        EXPECT_EQ(s.toolBar, c.toolBar);
    }
}

// A stored hash size or number of lines outside what the engine options dialog accepts was
// taken, saturated at 2147483647 MB, and sent to the engine; it now reads as the default. The
// dialog turns 0 into 1.
TEST(FrameSettings, EngineHashAndLinesOutsideTheDialogsRangeReadAsTheDefault) {
    struct Case {
        const char* lines;
        std::uint32_t hash;
        std::uint32_t engineLines;
    };
    // Hash accepts 1..1073741824 MB and lines accept 1..32, with 0 read as 1. One past either top,
    // e.g. 1073741825 or 33, gives the defaults 32 and 8, and so does text that is no number.
    const Case cases[] = {
        {"UCI_Hash=-1\r\nUCI_MultiPV=-2147483648\r\n", 32, 8},
        {"UCI_Hash=0\r\nUCI_MultiPV=0\r\n", 1, 1},
        {"UCI_Hash=none\r\nUCI_MultiPV=x\r\n", 32, 8}, // no number at all
        {"UCI_Hash=1073741824\r\nUCI_MultiPV=32\r\n", 1073741824, 32},
        {"UCI_Hash=1073741825\r\nUCI_MultiPV=33\r\n", 32, 8},
        {"UCI_Hash=2147483647\r\nUCI_MultiPV=2147483647\r\n", 32, 8},
        {"UCI_Hash=99999999999\r\nUCI_MultiPV=500\r\n", 32, 8},
        {"", 32, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const FrameSettings s = ReadFrom(c.lines);
        EXPECT_EQ(s.engineHash, c.hash);
        EXPECT_EQ(s.engineLines, c.engineLines);
        // The engine options dialog opens with what it can take.
        const EngineChoice choice = EngineChoiceFrom(s, "");
        EXPECT_GE(choice.hash, 1);
        // The max with 1 keeps the upper bound from falling below the lower one.
        EXPECT_LE(choice.hash, std::max(static_cast<int>(c.hash), 1));
        EXPECT_GE(choice.lines, 1);
    }
}

// Each value that reads as its default because it could not be used is listed, and not written
// back: the integers are written anew, and an import rectangle that is not valid loses its key.
TEST(FrameSettings, DamagedValuesAreListedAndNotWrittenBack) {
    // Valid keys are mixed in with the damaged ones. "Display Width HZ Post=200" must still be
    // used, and "Last File=NULL" is a legal absence, not damage.
    const std::string text = "[Application]\r\n"
                             "Window Placement=AAAA\r\n"
                             "dlgComment Placement PGN=!!\r\n"
                             "Display Width=-2147483648\r\n"
                             "Display Width HZ Post=200\r\n"
                             "SizeCHS=2147483647\r\n"
                             "UCI_Hash=2147483647\r\n"
                             "UCI_MultiPV=2147483647\r\n"
                             "UCI_EngineSelection=-4\r\n"
                             "Last File=NULL\r\n";
    ProfileFile file;
    file.Parse(text);
    FrameSettings s;
    // The list is compared in order. "UCI_Hash" comes before "UCI_MultiPV" here, although the
    // writer emits them the other way round, so this order follows the reading.
    EXPECT_EQ(ReadFrameSettings(file, true, s),
              (std::vector<std::string_view>{"Window Placement", "dlgComment Placement PGN",
                                             "Display Width", "SizeCHS", "UCI_Hash", "UCI_MultiPV",
                                             "UCI_EngineSelection"}));
    // The valid lower share is used even though its neighbours were damaged: 200 thousandths reads
    // as 0.2.
    EXPECT_FLOAT_EQ(s.bars.lower, 0.2f);
    EXPECT_EQ(s.engineSelection, 0);
    WriteFrameSettings(file, true, s);
    const std::string written = file.Text();
    // The invalid PGN rectangle's key is gone, and none of the damaged numbers appear anywhere in
    // the rewritten text.
    for (const char* line : {"dlgComment Placement PGN=", "Display Width=-", "2147483647", "=-4"}) {
        EXPECT_EQ(written.find(line), std::string::npos) << line;
    }
    FrameSettings again;
    // A second read finds nothing damaged, so one write leaves the section clean.
    EXPECT_TRUE(ReadFrameSettings(file, true, again).empty());
}

// "Display Width=abc" read as 0 and hid the move pane, and 0 was written back; trailing junk
// was read by its leading digits and a number too large for an int by its nearest end. Each
// such value now reads as the default, is listed as damaged and is not written back, like a
// number out of range, for every number of the section.
TEST(FrameSettings, ValuesThatAreNoNumbersReadAsTheDefaultAndAreNotWrittenBack) {
    // writtenDefault is the default as text: a bar share in thousandths (0.35 becomes "350"), the
    // other numbers as they are. isDefault checks the one field the key feeds.
    struct Key {
        const char* key;
        const char* writtenDefault;
        std::function<bool(const FrameSettings&)> isDefault;
    };
    const Key keys[] = {
        {"Display Width", "350", [](const FrameSettings& s) { return s.bars.vertical == 0.35f; }},
        {"Display Width HZ Pre", "360",
         [](const FrameSettings& s) { return s.bars.upper == 0.36f; }},
        {"Display Width HZ Post", "180",
         [](const FrameSettings& s) { return s.bars.lower == 0.18f; }},
        {"SizeCHS", "42", [](const FrameSettings& s) { return s.cellSize == 42; }},
        {"UCI_Hash", "32", [](const FrameSettings& s) { return s.engineHash == 32u; }},
        {"UCI_MultiPV", "8", [](const FrameSettings& s) { return s.engineLines == 8u; }},
        {"UCI_EngineSelection", "0", [](const FrameSettings& s) { return s.engineSelection == 0; }},
    };
    // Each of these must count as damaged: letters, an empty value, trailing text, a fraction,
    // hexadecimal, a bare sign, and numbers past the int range in either direction.
    const char* const bad[] = {"abc",  "",  "12abc",       "350 px",      "1.5",
                               "0x10", "+", "99999999999", "-99999999999"};
    for (const Key& k : keys) {
        for (const char* value : bad) {
            const std::string line = std::string(k.key) + "=" + value;
            SCOPED_TRACE(line);
            ProfileFile file;
            file.Parse("[Application]\r\n" + line + "\r\n");
            FrameSettings s;
            // Exactly one key is listed, the one this case broke.
            EXPECT_EQ(ReadFrameSettings(file, true, s), std::vector<std::string_view>{k.key});
            EXPECT_TRUE(k.isDefault(s));
            WriteFrameSettings(file, true, s);
            // "NULL" is only a fallback for a missing key. Since it never equals a written
            // default, the check fails unless the default really replaced the bad text.
            EXPECT_EQ(file.GetString("Application", k.key, "NULL"), k.writtenDefault);
        }
    }
}

TEST(FrameSettings, RectanglesThatCannotPlaceAWindowReadAsNeverSaved) {
    // A rectangle may reach kFarthestWindowEdge in every direction and stay valid even when it
    // lies off every screen, as the 50000 case shows. One unit further is invalid.
    constexpr std::int32_t far = kFarthestWindowEdge;
    struct Case {
        const char* what;
        std::int32_t left, top, right, bottom;
        bool valid;
    };
    const Case cases[] = {
        {"on screen", 10, 20, 810, 620, true},
        {"off every screen", 50000, 50000, 50800, 50600, true},
        {"at the farthest edge", -far, -far, far, far, true},
        {"beyond the farthest edge", -far - 1, 0, 800, 600, false},
        {"the whole int range", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // showCmd 3 asks for a maximised window, so the start below is maximised exactly when the
        // placement was valid.
        WindowPlacementRecord placement;
        placement.showCmd = 3;
        placement.left = c.left;
        placement.top = c.top;
        placement.right = c.right;
        placement.bottom = c.bottom;
        // The same four edges are stored as both import rectangles, so the placement and both
        // import records are held to the same bound.
        const ImportRectRecord rect{c.left, c.top, c.right, c.bottom};
        const FrameSettings s =
            ReadFrom("Window Placement=" + Base64Of(&placement, sizeof placement) +
                     "\r\ndlgComment Placement FEN=" + Base64Of(&rect, sizeof rect) +
                     "\r\ndlgComment Placement PGN=" + Base64Of(&rect, sizeof rect) + "\r\n");
        EXPECT_EQ(s.placementValid, c.valid);
        EXPECT_EQ(s.fenImportValid, c.valid);
        EXPECT_EQ(s.pgnImportValid, c.valid);
        // The main window then opens at its default place, not maximised.
        const FramePlacement start = StartPlacement(s, 1280, 1024);
        EXPECT_EQ(start.maximised, c.valid);
        if (!c.valid) {
            EXPECT_EQ(start.rect, DefaultFrameRect(1280, 1024));
            // An import rectangle read as never saved leaves its right edge at 0.
            EXPECT_EQ(s.fenImport.right, 0);
        }
    }
}

} // namespace
} // namespace varnoth
