// Tests of UnescapeText, ReadToken and NextWord.
#include "support/text_tokens.h"

#include <gtest/gtest.h>
#include <string>

namespace varnoth {
namespace {

// Each case pairs raw text with what UnescapeText must give. Every kind of line end comes out as
// CR LF, a backslash makes the next byte literal (even a CR or LF, which then stays alone), and
// all other bytes, NUL and non-ASCII included, pass through as they are.
TEST(UnescapeText, ResolvesEscapesAndLineEnds) {
    struct Case {
        const char* name;
        std::string raw;
        std::string text;
    };
    const Case cases[] = {
        {"escaped bracket", "a\\]b", "a]b"},
        {"LF becomes CR LF", "x\ny", "x\r\ny"},
        {"CR LF stays CR LF", "x\r\ny", "x\r\ny"},
        {"a lone CR becomes CR LF", "x\ry", "x\r\ny"},
        {"a CR at the end becomes CR LF", "x\r", "x\r\n"},
        {"CR CR LF keeps both line ends", "x\r\r\ny", "x\r\n\r\ny"},
        {"empty", "", ""},
        {"escaped backslash", "a\\\\b", "a\\b"},
        {"escaped LF is kept alone", "a\\\nb", "a\nb"},
        {"escaped CR is kept", "a\\\rb", "a\rb"},
        {"a final backslash is dropped", "ab\\", "ab"},
        {"bytes pass unchanged", "\xE9t\xC3\xA9\t", "\xE9t\xC3\xA9\t"},
        {"NUL passes unchanged", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    // SCOPED_TRACE puts the case's name into any failure, since every case shares the one
    // EXPECT_EQ below.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnescapeText(c.raw), c.text);
    }
}

// The view is given an explicit length, so the function must stop at its size rather than at the
// array's terminating NUL.
TEST(UnescapeText, CopiesOnlyTheGivenCount) {
    const char raw[] = "ab\\]cd";
    // The first four bytes, "ab\]", hold a whole escape pair, so the bracket comes out and "cd"
    // does not.
    EXPECT_EQ(UnescapeText(std::string_view(raw, 4)), "ab]");
    EXPECT_EQ(UnescapeText(std::string_view(raw, 3)), "ab"); // the pair cut after its backslash
}

// Ten thousand seven-byte lines, about 70,000 bytes, each with an escape and an LF, check that a
// long output is built whole with every escape and line end resolved.
TEST(UnescapeText, LongTextsAreCopiedWhole) {
    std::string raw, expected;
    for (int i = 0; i < 10'000; ++i) {
        raw += "line\\}\n";
        expected += "line}\r\n";
    }
    EXPECT_EQ(UnescapeText(raw), expected);
}

TEST(ReadToken, SplitsACommandLine) {
    // The leading blanks are skipped, and a quoted token may hold blanks and slashes. The quotes
    // are dropped and the cursor is left on the blank after the closing one.
    std::string_view cursor = "  \"My Games/a b.pgn\" more";
    EXPECT_EQ(ReadToken(cursor), "My Games/a b.pgn");
    EXPECT_EQ(cursor, " more");
    EXPECT_EQ(ReadToken(cursor), "more");
    EXPECT_EQ(cursor, "");
    // Once the text is used up, further reads give an empty token and leave the cursor empty.
    EXPECT_EQ(ReadToken(cursor), "");
    EXPECT_EQ(cursor, "");
}

TEST(ReadToken, EdgeCases) {
    std::string_view cursor = "\"word";
    EXPECT_EQ(ReadToken(cursor), "word"); // an unclosed quote runs to the end
    EXPECT_EQ(cursor, "");

    cursor = "plain next";
    EXPECT_EQ(ReadToken(cursor), "plain");
    EXPECT_EQ(cursor, " next"); // left on the blank that ended it

    // An empty quoted pair gives an empty token yet still moves the cursor past both quotes, so an
    // empty result alone does not mark the end of the input.
    cursor = "\"\" x";
    EXPECT_EQ(ReadToken(cursor), "");
    EXPECT_EQ(cursor, " x");

    cursor = "\tx y"; // a tab is no blank
    EXPECT_EQ(ReadToken(cursor), "\tx");

    cursor = "   ";
    EXPECT_EQ(ReadToken(cursor), "");
}

TEST(NextWord, WalksTheWordsOfALine) {
    std::string_view cursor = "info depth 12  score cp 31";
    std::string_view word;
    std::string words;
    // NextWord returns 1 for each word it finds. The doubled blank before "score" yields no empty
    // word.
    while (NextWord(cursor, &word) == 1)
        words += "[" + std::string(word) + "]";
    EXPECT_EQ(words, "[info][depth][12][score][cp][31]");
    EXPECT_EQ(cursor, "");
}

// Unlike ReadToken, a 0 from NextWord changes neither the cursor nor the word, so the caller's
// earlier values survive.
TEST(NextWord, BlanksOnlyLeaveTheCursorWhereItWas) {
    std::string_view cursor = "   ";
    std::string_view word = "untouched";
    EXPECT_EQ(NextWord(cursor, &word), 0);
    EXPECT_EQ(cursor, "   ");
    EXPECT_EQ(word, "untouched");

    cursor = "";
    EXPECT_EQ(NextWord(cursor, &word), 0);

    cursor = " bestmove e2e4";
    // ASSERT stops the test here, so word and cursor are read only after a word was found.
    ASSERT_EQ(NextWord(cursor, &word), 1);
    EXPECT_EQ(word, "bestmove");
    EXPECT_EQ(cursor, " e2e4");
}

} // namespace
} // namespace varnoth
