// Tests of cutting engine output into lines.
#include "analysis/uci_line_buffer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnoth {
namespace {

std::vector<std::string> Take(SUciLineBuffer& buffer) {
    std::vector<std::string> lines;
    std::string_view line;
    while (buffer.NextLine(&line))
        lines.emplace_back(line);
    return lines;
}

TEST(SUciLineBuffer, CutsLinesAcrossBlocksWithoutCarriageReturns) {
    SUciLineBuffer buffer;
    buffer.Append("id name X\r\noption name Hash type spin\r\nuci");
    EXPECT_EQ(Take(buffer), (std::vector<std::string>{"id name X", "option name Hash type spin"}));
    // The partial line is handed on once, whole, when its line feed comes; a carriage return
    // that arrives alone at the end of a block never reaches a line.
    buffer.Append("ok\r");
    EXPECT_TRUE(Take(buffer).empty());
    buffer.Append("\n\n   \r\n   info depth 1\n\n");
    EXPECT_EQ(Take(buffer), (std::vector<std::string>{"uciok", "info depth 1"}));
    EXPECT_EQ(buffer.size(), 0u);
}

TEST(SUciLineBuffer, DropsOverlongLinesAndKeepsWhatFollows) {
    SUciLineBuffer buffer;
    const std::string longLine(kMaxEngineLine + 1, 'x');
    const std::string longest(kMaxEngineLine, 'y');
    // Overlong in one block, and grown past the limit over many blocks.
    buffer.Append("info a\n" + longLine + "\ninfo b\n");
    EXPECT_EQ(Take(buffer), (std::vector<std::string>{"info a", "info b"}));
    for (int i = 0; i < 40; ++i) {
        buffer.Append(std::string(4096, 'z'));
        EXPECT_LE(buffer.size(), kMaxEngineLine);
    }
    buffer.Append("zzz\ninfo c\n" + longest + "\n");
    EXPECT_EQ(Take(buffer), (std::vector<std::string>{"info c", longest}));
    EXPECT_EQ(buffer.droppedLines(), 2u);
    // NUL and other bytes pass through as they are.
    buffer.Append(std::string("in\0fo\x01\xff\n", 8));
    EXPECT_EQ(Take(buffer), (std::vector<std::string>{std::string("in\0fo\x01\xff", 7)}));
}

} // namespace
} // namespace varnoth
