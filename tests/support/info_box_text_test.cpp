// tests/support/info_box_text_test.cpp: the information box's topic expansion, size scaling and
// the reading of its rich text.
#include "support/info_box_text.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(InfoBoxText, TopicsExpandOnceAndScaleTheirSizeWords) {
    EXPECT_EQ(ScaledSizeWords(16), (std::vector<std::string>{"fs22", "fs25", "fs40"}));
    EXPECT_TRUE(ScaledSizeWords(20).empty());
    EXPECT_TRUE(ScaledSizeWords(0).empty());

    // With the sizes for 16, "\fs18" becomes "\fs22" and "\fs32" becomes "\fs40". "%%X" has no
    // value and stays as written. The "%%V fs18" put in for "%%B" comes out as given.
    const auto scaled = ScaledSizeWords(16);
    // Inserted text is not scanned again; size words of the topic are replaced.
    EXPECT_EQ(ExpandTopic("\\fs18 v%%V %%D %%T [%%B] \\fs32 %%X", "1", "Jun 13", "18:11",
                          "%%V fs18", scaled),
              "\\fs22 v1 Jun 13 18:11 [%%V fs18] \\fs40 %%X");
    // With no size words, every "\fs" word in the topic stays as it is.
    EXPECT_EQ(ExpandTopic("plain \\fs20 text", "1", "d", "t", "", {}), "plain \\fs20 text");
    // ScaleHeader turns both "\fs18" words into "\fs22" and keeps "\fs20".
    EXPECT_EQ(ScaleHeader("\\fs18 a \\fs18 b \\fs20", scaled), "\\fs22 a \\fs22 b \\fs20");
}

TEST(InfoBoxText, RichTextBecomesStyledRuns) {
    const auto runs = ReadRichTextRuns(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Sans;}}{\\colortbl;\\red0\\green0\\blue0;}"
        "{\\*\\generator hidden;}\\fs18 Plain {\\b bold\\b0  after}\\par caf\\'e9 \\{x\\}}");
    // The font table, colour table and "\*" groups give no text. "\b0" ends the bold run. " after"
    // joins the text after "\par" as one plain run, with "\par" as a line feed, "\'e9" as byte
    // 0xE9 and "\{" "\}" as plain braces.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Plain ");
    EXPECT_EQ(runs[0].halfPoints, 18);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "bold");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[2].text, " after\ncaf\xe9 {x}");
}

TEST(InfoBoxText, AnyInputIsReadWithoutHarm) {
    // The inputs hold stray braces, a cut-off escape, a bad hex digit, negative and overflowing
    // sizes, 5000 unclosed groups and NUL bytes.
    const std::string cases[] = {"}}}{",
                                 "\\",
                                 "\\'",
                                 "\\'g1",
                                 "\\fs-5 x",
                                 "\\fs99999999999 y",
                                 std::string(5000, '{') + "deep" + std::string(10, '}'),
                                 std::string("\0\\b\0", 4)};
    for (const std::string& text : cases) {
        std::string visible;
        for (const TextRun& run : ReadRichTextRuns(text)) {
            visible += run.text;
            // Even after "\fs-5" or an overflowing size, a run keeps a positive size.
            EXPECT_GT(run.halfPoints, 0);
        }
        // The reader never gives back more characters than it was given.
        EXPECT_LE(visible.size(), text.size());
    }
    EXPECT_EQ(ReadRichTextRuns(std::string(5000, '{') + "deep")[0].text, "deep");
}

TEST(InfoBoxText, TheStoreHoldsEveryEntryTheBoxesAskFor) {
    for (const int entry :
         {kTitleFolders, kTitleBookmarks, kTitleCompose, kTitleAbout, kTextHeader, kTopicCompose,
          kTopicBookmarks, kTopicFolders, kTopicAbout, kTextTrailer}) {
        // Each entry must have text in the store, so a missing one shows its number.
        EXPECT_FALSE(InfoText(entry).empty()) << entry;
    }
    EXPECT_TRUE(InfoText(99).empty());
    // The About document reads as text with its version in it.
    const std::string document =
        std::string(InfoText(kTextHeader)) +
        ExpandTopic(InfoText(kTopicAbout), "16.3 Portable", "Jun 13 2020", "18:11:18", "", {}) +
        std::string(InfoText(kTextTrailer));
    std::string visible;
    for (const TextRun& run : ReadRichTextRuns(document)) {
        visible += run.text;
    }
    EXPECT_NE(visible.find("Version 16.3 Portable, built Jun 13 2020 18:11:18."),
              std::string::npos);
    // The reader uses up every control word in the header, topic and trailer, so no backslash is
    // left in the visible text.
    EXPECT_EQ(visible.find('\\'), std::string::npos);

    // The collection window's text says how its games are put in order: by Reorder, not by a
    // click on a heading, which sorts nothing.
    std::string folders;
    for (const TextRun& run : ReadRichTextRuns(std::string(InfoText(kTopicFolders))))
        folders += run.text;
    EXPECT_NE(folders.find("Reorder (the button, or Reorder Games in the Collection in the "
                           "Collections menu) sorts the collection"),
              std::string::npos)
        << folders;
    EXPECT_EQ(folders.find("heading"), std::string::npos) << folders;
}

} // namespace
} // namespace varnoth
