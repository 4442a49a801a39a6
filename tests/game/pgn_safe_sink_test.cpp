// tests/game/pgn_safe_sink_test.cpp: every NUL and 0x1A is replaced wherever it stands (a NUL
// of kept text passed on), and the bytes around them go on unchanged, in order.
#include "game/pgn_safe_sink.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnoth {
namespace {

TEST(PgnSafeSink, ReplacesEveryEndByteWhereverItStands) {
    // A long text with end bytes at its ends and on both sides of the boundaries that a search
    // of many bytes at a time steps over.
    std::string longText(5000, 'x');
    std::string longWritten = longText, longKept = longText;
    for (const std::size_t at : {0u, 15u, 16u, 31u, 32u, 63u, 64u, 4095u, 4096u, 4999u}) {
        const char byte = at % 2 == 0 ? '\0' : '\x1A';
        longText[at] = byte;
        longWritten[at] = '?';
        longKept[at] = byte == '\0' ? '\0' : '?';
    }
    struct Case {
        std::string text;
        bool kept;
        std::string written;
        std::size_t replaced;
    };
    const std::vector<Case> cases = {
        {"", false, "", 0},
        {"plain text", false, "plain text", 0},
        {"\x1A", false, "?", 1},
        {std::string("\0", 1), false, "?", 1},
        {std::string("\0", 1), true, std::string("\0", 1), 0},
        {std::string("\x1A\0\x1A", 3), false, "???", 3},
        {std::string("\x1A\0\x1A", 3), true, std::string("?\0?", 3), 2},
        {std::string("\0\0\x1A\x1A", 4), false, "????", 4},
        {std::string("a\0b\x1A"
                     "c\0\0d\x1A",
                     9),
         false, "a?b?c??d?", 5},
        {std::string("a\0b\x1A"
                     "c\0\0d\x1A",
                     9),
         true, std::string("a\0b?c\0\0d?", 9), 2},
        {longText, false, longWritten, 10},
        {longText, true, longKept, 5},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        MemorySink out;
        PgnSafeSink safe(out);
        if (c.kept)
            safe.WriteKept(c.text.data(), c.text.size());
        else
            safe.Write(c.text.data(), c.text.size());
        EXPECT_EQ(out.bytes, c.written);
        EXPECT_EQ(safe.Replaced(), c.replaced);
    }
}

} // namespace
} // namespace varnoth
