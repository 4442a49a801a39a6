// Tests of the fixed-key index's diagnostics: count, checksum, page sizes and the printed
// reports.
#include "index/fixed_key_index.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace varnoth {
namespace {

using Tree = SIndex_t<SIndexIIData>;

// Runs print on a memory stream and returns what it wrote.
template <class F> std::string Printed(F print) {
    char* text = nullptr;
    std::size_t size = 0;
    // open_memstream grows its own buffer. text and size are valid only after fclose, and the
    // caller must free the buffer.
    std::FILE* out = open_memstream(&text, &size);
    print(out);
    std::fclose(out);
    std::string result(text, size);
    std::free(text);
    return result;
}

// This is one step of the djb2 hash with xor. The byte goes through int8_t, so for example 0xFF
// becomes -1, that is 0xFFFFFFFF, and flips every bit of h*33.
std::int32_t Step(std::int32_t h, std::uint8_t byte) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(h) * 33u ^
                                     static_cast<std::uint32_t>(static_cast<std::int8_t>(byte)));
}

TEST(IndexDiagnostics, CountFollowsInsertionsAndDeletions) {
    Tree tree;
    EXPECT_EQ(tree.Count(), 0);
    // 7 and 100 share no factor, so k*7 % 100 gives each key 0..99 exactly once. Deleting the
    // first 40 pairs leaves 60.
    for (std::uint32_t k = 0; k < 100; ++k)
        ASSERT_TRUE(tree.Insert({k * 7 % 100, k}));
    for (std::uint32_t k = 0; k < 40; ++k)
        ASSERT_TRUE(tree.DeleteExact({k * 7 % 100, k}));
    EXPECT_EQ(tree.Count(), 60);
}

TEST(IndexDiagnostics, ChecksumHashesKeyBytesWithSign) {
    Tree tree;
    // An empty tree hashes no bytes and keeps the start value 5381.
    EXPECT_EQ(tree.Checksum(), 5381);
    ASSERT_TRUE(tree.Insert({1, 99}));
    EXPECT_EQ(tree.Checksum(), 2086437668);
    // A byte 0xFF enters as -1; payloads take no part.
    Tree high;
    ASSERT_TRUE(high.Insert({0xFF, 1}));
    ASSERT_TRUE(high.Insert({0x80000000u, 2}));
    std::int32_t h = 5381;
    // The keys are hashed in ascending order, 0xFF before 0x80000000, each with its four bytes
    // lowest first.
    for (std::uint8_t b : {0xFF, 0, 0, 0, 0, 0, 0, 0x80})
        h = Step(h, b);
    EXPECT_EQ(high.Checksum(), h);
}

TEST(IndexDiagnostics, TypeLineAndPageSizes) {
    Tree tree;
    EXPECT_EQ(Printed([&](std::FILE* out) { tree.PrintType(out); }),
              "0     DataType is SIndexIIData\n__MAX_KEYS_TREE = 39\n");
    int internal = 0;
    int leaf = 0;
    // Both sizes come back through the reference arguments.
    tree.PageSizes(internal, leaf);
    EXPECT_EQ(internal, 487);
    EXPECT_EQ(leaf, 483);
}

TEST(IndexDiagnostics, ReportsOfAWellFormedTree) {
    Tree tree;
    // A fixed seed gives the same tree on every run. Keys repeat below 5000, but duplicate keys
    // are still inserted, so all 2000 count.
    std::mt19937 rng(3);
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(tree.Insert({static_cast<std::uint32_t>(rng() % 5000), 1}));
    const std::string stats = Printed([&](std::FILE* out) { tree.PrintStatistics(out); });
    EXPECT_NE(stats.find("\n\nPAGES        = "), std::string::npos);
    EXPECT_NE(stats.find("KEYS         = 2000\n"), std::string::npos);
    EXPECT_NE(stats.find("ORDER        = YES\n"), std::string::npos);
    EXPECT_NE(stats.find("\npcInLeaf     = "), std::string::npos);

    const std::string levels = Printed([&](std::FILE* out) { tree.PrintLevelCount(out); });
    ASSERT_EQ(levels.find("\n\nLevel Count\n"), 0u);
    const int top = tree.Root()->level;
    // The level number is padded to two places. The top level holds only the root, hence one page.
    EXPECT_NE(levels.find("Level " + std::string(top < 10 ? " " : "") + std::to_string(top) +
                          ".  Pages, Keys =     1,"),
              std::string::npos);

    const std::string pages = Printed([&](std::FILE* out) { tree.PrintPageTree(out); });
    EXPECT_EQ(pages.find("BadPage"), std::string::npos);
    EXPECT_NE(pages.find("ORDER        = YES"), std::string::npos);
    const std::string data = Printed([&](std::FILE* out) { tree.PrintDataTree(out); });
    EXPECT_NE(data.find("\nData Tree  Level 0\n"), std::string::npos);
    EXPECT_NE(data.find(" -3   "), std::string::npos);
    // Null streams print nothing and do not crash.
    tree.PrintPageTree(nullptr);
    tree.PrintDataTree(nullptr);
}

// "%f" of a large double runs to hundreds of digits; the dumps print such entries whole.
TEST(IndexDiagnostics, LargeDoublesArePrintedWhole) {
    SIndex_t<SIndexFFData> tree;
    const SIndexFFData entries[] = {{-1.5e200, 2e250}, {1e300, -3.25}};
    for (const SIndexFFData& e : entries)
        ASSERT_TRUE(tree.Insert(e));
    std::string expected;
    for (const SIndexFFData& e : entries) {
        // Each value's "%f" text stays far below 1024 characters; the longest here, 1e300, is
        // about 308.
        std::vector<char> text(1024);
        std::snprintf(text.data(), text.size(), "%f/%f ", e.key, e.payload);
        expected += text.data();
    }
    // This makes sure the values really print to hundreds of digits, so a cut-off dump would not
    // match.
    ASSERT_GT(expected.size(), 700u);
    const std::string data = Printed([&](std::FILE* out) { tree.PrintDataTree(out); });
    EXPECT_NE(data.find(" -3    2  " + expected + "\n"), std::string::npos);
    const std::string stats = Printed([&](std::FILE* out) { tree.PrintStatistics(out); });
    // The text after the first space is the second entry, the largest key, which LASTKEY shows.
    EXPECT_NE(stats.find("LASTKEY      = " + expected.substr(expected.find(' ') + 1) + "\n"),
              std::string::npos);
}

TEST(IndexDiagnostics, EmptyTreeStatisticsCountNothing) {
    Tree tree;
    const std::string stats = Printed([&](std::FILE* out) { tree.PrintStatistics(out); });
    EXPECT_NE(stats.find("PAGES        = 0\nKEYS         = 0\n"), std::string::npos);
    // With no pages there is nothing to print, not even the heading.
    EXPECT_EQ(Printed([&](std::FILE* out) { tree.PrintLevelCount(out); }), "");
}

TEST(IndexDiagnostics, StatisticsFindDisorder) {
    Tree tree;
    for (std::uint32_t k = 1; k <= 10; ++k)
        ASSERT_TRUE(tree.Insert({k, k}));
    // Spoil the order inside the root leaf: 1 2 3 9 5 ...
    const_cast<Tree::Page*>(tree.Root())->Data(3).key = 9;
    const std::string stats = Printed([&](std::FILE* out) { tree.PrintStatistics(out); });
    EXPECT_NE(stats.find("ORDER        = NO\n"), std::string::npos);
    // The report shows the changed entry, key 9 with payload 4.
    EXPECT_NE(stats.find("LASTKEY      = 00000009/    4 "), std::string::npos);
}

} // namespace
} // namespace varnoth
