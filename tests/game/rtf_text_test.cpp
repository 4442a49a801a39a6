// Tests of the text that goes into the RTF game document: escapes, Unicode, assessment signs
// (AppendRtfText, SPreview::WriteRTFText), and the escaped texts of the whole document: title,
// footer, table values, file path, comments and moves.
#include "game/rtf_text.h"
#include "rtf_test_games.h"

#include <gtest/gtest.h>
#include <string>

namespace varnoth {
namespace {

using testing::AnnotatedGame;
using testing::AttachText;
using testing::IsOneBalancedGroup;
using testing::RtfDocument;

TEST(RtfText, EscapesAndUnicode) {
    struct Case {
        const char* name;
        std::string text;
        bool moveText;
        std::string rtf;
    };
    const Case cases[] = {
        {"plain", "Good move", false, "Good move"},
        {"braces and backslashes", "a {b} C:\\par\\", false, "a \\{b\\} C:\\\\par\\\\"},
        {"a tab control word is text in a comment", "C:\\tab x", false, "C:\\\\tab x"},
        {"tab control words of a move row", "\\tab 1.\\tab e2-e4\\tab\\tab ", true,
         "\\tab 1.\\tab e2-e4\\tab\\tab "},
        {"a longer word is not a tab", "\\table", true, "\\\\table"},
        {"UTF-8", "Caf\xC3\xA9 \xE2\x80\x94 \xD0\x96", false, "Caf\\u233? \\u8212? \\u1046?"},
        {"UTF-16 units above 0x7FFF are negative", "\xEF\xBC\x81", false, "\\u-255?"},
        {"above U+FFFF: a surrogate pair", "\xF0\x9F\x98\x80", false, "\\u-10179?\\u-8704?"},
        {"Windows-1252 when not UTF-8", "Caf\xE9 \x80 \x96", false, "Caf\\u233? \\u8364? \\u8211?"},
        {"assessments in moves", "e4 +/- d4 -/+ c4 +/= Nf3 =/+ b3 = g3 =", true,
         "e4 \\u177? d4 \\u8723? c4 \\u10866? Nf3 \\u10865? b3 = g3 ="},
        {"assessments in comments stay", "a +/- b = c", false, "a +/- b = c"},
        {"a sign without its blank is no assessment", "+/-", true, "+/-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The output starts as "x" to show that AppendRtfText appends and keeps what was already
        // there.
        std::string out = "x";
        AppendRtfText(out, c.text, c.moveText);
        EXPECT_EQ(out, "x" + c.rtf);
    }
}

// WriteRTFText writes the text only up to the first CR or LF; without either, it writes the whole
// text.
TEST(RtfText, WriteRTFTextStopsAtTheLineEnd) {
    for (const char* text : {"Good\rrest", "Good\nrest", "Good"}) {
        MemorySink sink;
        SPreview::WriteRTFText(sink, text, 0);
        EXPECT_EQ(sink.bytes, "Good");
    }
}

// Title, footer, table values, file path, comments and moves: whatever they hold, the document's
// groups balance and non-ASCII text is written as Unicode escapes.
TEST(RtfText, EveryTextOfTheDocumentIsEscaped) {
    AnnotatedGame g;
    ModelSettings& settings = g.model.app.settings;
    settings.printHeaderText = "Club {night} \\ \xC3\xA9";
    settings.printFooterText = "} end \\par";
    SSGFDetails& header = g.game.header;
    header.Set(SSGFDetails::White, "M\xF6rphy {W}"); // Windows-1252
    // The trailing backslash must be written doubled, or it would escape the line end that follows
    // it.
    header.Set(SSGFDetails::Black, "Paulsen\\");     // a backslash at the end
    header.Set(SSGFDetails::Event, "Paris }{ 1858"); // braces the wrong way round
    header.Set(SSGFDetails::Opening, "Ruy {Lopez}");
    header.Set(SSGFDetails::ECO, "C6\\0");
    // Blank lines in the game comment become \par followed by \tab, the final line end becomes
    // \par, and the block closes with \pard.
    header.Set(SSGFDetails::GameComment, "First {line}\r\n\r\nsecond \xE2\x82\xAC\n");
    AttachText(g.model.app.comments, g.model.app, g.e5, "C:\\par {x} = +/- \xC3\xA9");
    g.model.app.pools.Node(g.bb5).setAssessment(5);                    // " +/-"
    g.model.app.pools.Node(g.game.Node(g.c5).next()).setAssessment(4); // " +/=" in a variation
    g.model.app.pools.Node(g.nf3).setAssessment(3);                    // " ="
    // The face name is escaped inside the font table's entry, so the table's own closing brace
    // still closes it.
    settings.chessFontFace = "Chess {Odd}";

    // Game 2 of a collection of 2, which adds "[ 2/2 ]" to the file row.
    const std::string rtf = RtfDocument(g.game, "C:\\games\\{new}\xC3\xA9.pgn", 2, 2);
    // Escaped braces are skipped by the balance check, so only the document's real groups count.
    EXPECT_TRUE(IsOneBalancedGroup(rtf));
    for (const char* part : {
             "\\fcharset0 Chess \\{Odd\\};}",
             "{\\b\\f3\\fs36\\cf0 Club \\{night\\} \\\\ \\u233?}",
             " {\\b File:} \\tab C:\\\\games\\\\\\{new\\}\\u233?.pgn  [ 2/2 ]",
             " {\\b Players:} \\tab M\\u246?rphy \\{W\\}, Paulsen\\\\\r\n",
             " {\\b Event:} \\tab Paris \\}\\{ 1858\r\n",
             " {\\b Opening:} \\tab Ruy \\{Lopez\\}  ( C6\\\\0 )",
             " {\\b Comment:} \\tab First \\{line\\}\\par \\tab second \\u8364?\\par\\pard",
             "{\\qj C:\\\\par \\{x\\} = +/- \\u233?\r\n",
             "\\tab Bf1-b5 \\u177?}",
             "2.Nf3 \\u10866?",
             "\\tab Ng1-f3 =}",
             "{\\b\\f3\\fs36\\cf0 \\} end \\\\par}",
         })
        EXPECT_NE(rtf.find(part), std::string::npos) << part;
}

// A missing player is written as "(null)", and with neither player the Players row is left out.
// The code follows the opening in parentheses, or stands alone in the Opening row. The "[ n/n ]"
// count shows only when the collection holds more than one game.
TEST(RtfText, GameInformationRows) {
    struct Case {
        const char* name;
        const char* white;
        const char* black;
        const char* opening;
        const char* eco;
        int count;
        std::string present;
        std::string absent;
    };
    const Case cases[] = {
        {"no Black", "Morphy", "", "", "", 1, "\\tab Morphy, (null)\r\n", ", ?"},
        {"no White", "", "Paulsen", "", "", 1, "\\tab (null), Paulsen\r\n", "?,"},
        {"no players", "", "", "", "", 1, "\\par {\\b File:} \\tab a.pgn\r\n\\par\\par {\\b Event",
         "Players:"},
        {"opening with code", "", "", "Ruy Lopez", "C60", 1, "\\tab Ruy Lopez  ( C60 )\\par",
         "Ruy Lopez\\par"},
        {"code alone", "", "", "", "C60", 1, "{\\b Opening:} \\tab C60\\par", "( C60"},
        {"one game in the collection", "", "", "", "", 1, "\\tab a.pgn\r\n", "[ 1/1 ]"},
        {"two games", "", "", "", "", 2, "\\tab a.pgn  [ 2/2 ]\r\n", "Opening:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnnotatedGame g;
        g.game.header.Set(SSGFDetails::White, c.white);
        g.game.header.Set(SSGFDetails::Black, c.black);
        g.game.header.Set(SSGFDetails::Opening, c.opening);
        g.game.header.Set(SSGFDetails::ECO, c.eco);
        // The count is passed as both the game's number and the collection's size.
        const std::string rtf = RtfDocument(g.game, "a.pgn", c.count, c.count);
        EXPECT_NE(rtf.find(c.present), std::string::npos) << c.present;
        // Each case also checks text that must not appear, such as a placeholder in place of
        // "(null)" or an Opening row when there is no opening.
        EXPECT_EQ(rtf.find(c.absent), std::string::npos) << c.absent;
    }
}

} // namespace
} // namespace varnoth
