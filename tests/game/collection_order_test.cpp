// tests/game/collection_order_test.cpp: the comparison of the reorder keys: byte by byte with the
// ASCII letters in one case, capitals first among keys equal that way, never the locale.
#include "game/collection_order.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(CollectionOrder, KeysCompareByteWiseWithLettersInOneCase) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"Adams", "Adams", 0},
        {"Adams", "adams", -1}, // equal but for case: capitals
                                // first
        {"adams", "Bacrot", -1},
        {"de Vries", "Dreev", -1},
        {"Dreev", "de Vries", 1},
        {"Smith", "Smithson", -1},
        {"Z", "\xC3\x81lvarez", -1},     // bytes above ASCII come last
        {"1999.??.??", "1999.01.01", 1}, // '?' is above the digits
    };
    for (const Case& c : cases) {
        const int got = CompareOrderKeys(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " / " << c.b;
    }
}

} // namespace
} // namespace varnoth
