// Tests of GetFileFormat.
#include "game/file_format.h"

#include <gtest/gtest.h>
#include <string>

namespace varnoth {
namespace {

TEST(GetFileFormat, TellsEchFromPgn) {
    const std::string far(100, ' ');
    const std::pair<std::string, int> cases[] = {
        {"", kFormatEmpty},
        {std::string("\0GM[Chess]", 10), kFormatEmpty},
        {"(;GM[Chess]", kFormatEch},
        {"(\r\nGM[chess]\r\n", kFormatEch},
        {"(GM[ 3 ]", kFormatEch},
        {"(GM[[[\r\nCHESS\r\n]", kFormatEch},
        {"(GM[Go]GM[3])", kFormatEch}, // the search goes on after a wrong value
        {"(GM[Ch\tess]", kFormatPgn},  // a tab is kept
        {"(gm[Chess]", kFormatPgn},
        {"[Event \"GM[x]\"]\n1. e4 e5", kFormatPgn},
        {"(GM[Chess", kFormatPgn},
        {far + "(GM[Chess]", kFormatPgn},
        {std::string(90, ' ') + "GM[Chess]", kFormatEch},
        {std::string(92, ' ') + "GM[Chess]", kFormatPgn}, // "]" is the 101st look
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(GetFileFormat(text), expected);
    }
}

} // namespace
} // namespace varnoth
