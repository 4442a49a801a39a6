// Tests of strformat.
#include "support/str_format.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(StrFormat, KeepsPrintfConversionsAndLongResults) {
    EXPECT_EQ(strformat("Program has counted %d FEN lines.  Should be 8.", 7),
              "Program has counted 7 FEN lines.  Should be 8.");
    // A width of 6 with zero fill pads 0xABC to "000ABC".
    EXPECT_EQ(strformat("%06X|%c|%s", 0xABC, 'x', "y"), "000ABC|x|y");
    const std::string longText(1000, 'z');
    // A 1002-character result must come back whole.
    EXPECT_EQ(strformat("<%s>", longText.c_str()), "<" + longText + ">");
    // An empty argument gives an empty string.
    EXPECT_EQ(strformat("%s", ""), "");
}

} // namespace
} // namespace varnoth
