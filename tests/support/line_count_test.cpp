// Tests of CountLines and LineCounter, which must agree at every position.
#include "support/line_count.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace varnoth {
namespace {

TEST(CountLines, CountsLineFeedsBeforeThePosition) {
    const char text[] = "ab\ncd\nef";
    EXPECT_EQ(CountLines(text, text), 1);
    EXPECT_EQ(CountLines(text, text + 2), 1);
    EXPECT_EQ(CountLines(text, text + 3), 2); // just after the first LF
    EXPECT_EQ(CountLines(text, text + 6), 3); // just after the second LF
    EXPECT_EQ(CountLines(text, text + 8), 3);
}

TEST(CountLines, StopsAtANul) {
    const char text[] = "a\nb\0c\nd\ne";
    EXPECT_EQ(CountLines(text, text + 4), 2);
    EXPECT_EQ(CountLines(text, text + 9), 2);
    EXPECT_EQ(CountLines(text, text + 3), 2);
}

TEST(LineCounter, TheWorkedExample) {
    const char text[] = "a\nb\nc";
    LineCounter counter(text);
    EXPECT_EQ(counter.LineAt(text), 1);
    EXPECT_EQ(counter.LineAt(text + 2), 2);
    EXPECT_EQ(counter.LineAt(text + 4), 3);
    EXPECT_EQ(counter.LineAt(text + 2), 2);
}

// Positions in any order, over a text with CR LF, blank lines and a NUL near its end, give the
// answers of CountLines from the start.
TEST(LineCounter, AgreesWithCountLinesInAnyOrder) {
    std::string text;
    std::mt19937 random(12345);
    for (int i = 0; i < 5'000; ++i) {
        const int pick = static_cast<int>(random() % 10);
        text += pick < 2 ? '\n' : pick < 3 ? '\r' : static_cast<char>('a' + pick);
    }
    text[4'500] = '\0';
    LineCounter counter(text.data());
    for (int round = 0; round < 2'000; ++round) {
        const std::size_t position =
            round < 1'000 ? static_cast<std::size_t>(round) * 5 : random() % (text.size() + 1);
        SCOPED_TRACE(position);
        ASSERT_EQ(counter.LineAt(text.data() + position),
                  CountLines(text.data(), text.data() + position));
    }
}

TEST(LineCounter, SeedContinuesFromAKnownLine) {
    const char text[] = "1\n2\n3\n[Event]\nx\ny";
    LineCounter counter(text);
    counter.Seed(text + 6, 4); // the start of a game known to begin on line 4
    EXPECT_EQ(counter.LineAt(text + 6), 4);
    EXPECT_EQ(counter.LineAt(text + 15), 5);
    EXPECT_EQ(counter.LineAt(text + 17), 6);
    EXPECT_EQ(counter.LineAt(text + 17), CountLines(text, text + 17));
}

} // namespace
} // namespace varnoth
