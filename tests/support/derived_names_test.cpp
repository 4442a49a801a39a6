// Tests of the names a save derives from the name of the file it saves: each fits the limit on
// a name's length, cut on whole characters, and keeps what tells the files apart.
#include "support/derived_names.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

const std::string kStamp = "20261208 080346";

TEST(DerivedNames, TheCopyKeptOfAnUnsavedFileKeepsTheExtensionAndFitsTheLimit) {
    const std::string accented = "\xc3\xa9";
    const struct {
        std::string name;
        unsigned count;
        std::size_t limit;
        std::string copy;
    } cases[] = {
        {"g.pgn", 1, 255, "g unsaved 20261208 080346.pgn"},
        {"g.pgn", 2, 255, "g unsaved 20261208 080346_2.pgn"},
        {"a.b.ECH", 1, 255, "a.b unsaved 20261208 080346.ECH"},
        {"games", 1, 255, "games unsaved 20261208 080346"},
        {".games", 1, 255, ".games unsaved 20261208 080346"},
        // Cut to the limit with room for a count of ten digits: 40 - 24 - 11 - 4 = 1 byte left.
        {"abcdef.pgn", 3, 40, "a unsaved 20261208 080346_3.pgn"},
        {"abcdefg.pgn", 1, 41, "ab unsaved 20261208 080346.pgn"},
        // A character is never split.
        {"a" + accented + "b.pgn", 1, 41, "a unsaved 20261208 080346.pgn"},
        {"a" + accented + "b.pgn", 1, 42, "a" + accented + " unsaved 20261208 080346.pgn"},
        // An extension that leaves no room counts as part of the name.
        {"a." + std::string(20, 'x'), 1, 40, "a.xxx unsaved 20261208 080346"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " in " + std::to_string(c.limit));
        const std::string copy = UnsavedCopyName(c.name, kStamp, c.count, c.limit);
        EXPECT_EQ(copy, c.copy);
        EXPECT_LE(UnsavedCopyName(c.name, kStamp, 4'000'000'000u, c.limit).size(), c.limit);
    }
    const std::string longest = std::string(250, 'g') + ".pgn";
    EXPECT_EQ(UnsavedCopyName(longest, kStamp, 12, 255),
              std::string(216, 'g') + " unsaved 20261208 080346_12.pgn");
}

TEST(DerivedNames, TemporaryNamesAreShortenedOnlyWhenTheyWouldNotFit) {
    const std::string accented = "\xc3\xa9";
    const struct {
        std::string name;
        std::size_t limit;
        std::string prefix;
    } cases[] = {
        {"g.pgn", 255, ".g.pgn.tmp-"},
        // 1 + 19 + 5 + 10 = 35: fits exactly.
        {"abcdefghijklmno.pgn", 35, ".abcdefghijklmno.pgn.tmp-"},
        // One byte more: 35 - 1 - 9 - 5 - 10 = 10 bytes of the name and its CRC-32.
        {"abcdefghijklmnop.pgn", 35, ".abcdefghij~597f8f50.tmp-"},
        {"abcdefghijklmnop.ech", 35, ".abcdefghij~ce9d8efa.tmp-"},
        {"abcdefghi" + accented + "klmnop.pgn", 35, ".abcdefghi~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " in " + std::to_string(c.limit));
        const std::string prefix = TemporaryNamePrefix(c.name, 10, c.limit);
        EXPECT_EQ(prefix.substr(0, c.prefix.size()), c.prefix);
        EXPECT_LE(prefix.size() + 10, c.limit);
    }
}

} // namespace
} // namespace varnoth
