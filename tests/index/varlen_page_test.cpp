// Tests of the variable-length index's length prefix, key order and page primitives.
#include "index/varlen_page.h"
#include "varlen_test_helpers.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace varnoth {
namespace {

using varlen_test::KeyOf;
using varlen_test::VI;

// The cases sit on both sides of each size step: 127 is the largest value in one byte and 128 the
// smallest in two, while 16383 is the largest in two and 16384 the smallest in three. Each value
// is written, sized and read back.
TEST(VarLengthPrefix, EncodesAndReadsTheTableValues) {
    struct Case {
        int value;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {{0, {0x00}},          {1, {0x01}},           {5, {0x05}},
                          {127, {0x7F}},        {128, {0x81, 0x00}},   {200, {0x81, 0x48}},
                          {1000, {0x87, 0x68}}, {16383, {0xFF, 0x7F}}, {16384, {0x81, 0x80, 0x00}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Four zeroed bytes hold the longest prefix in the table with room to spare, and the
        // returned end pointer tells how many bytes were written.
        std::uint8_t buf[4] = {};
        const std::uint8_t* end = WriteLength(c.value, buf);
        EXPECT_EQ(std::vector<std::uint8_t>(buf, buf + (end - buf)), c.bytes);
        EXPECT_EQ(LengthSize(c.value), static_cast<int>(c.bytes.size()));
        const std::uint8_t* cursor = c.bytes.data();
        int value = -1;
        ASSERT_TRUE(ReadLength(cursor, c.bytes.data() + c.bytes.size(), value));
        EXPECT_EQ(value, c.value);
        // ReadLength must move the cursor past exactly the bytes of the prefix, so that a record
        // body read next starts in the right place.
        EXPECT_EQ(cursor, c.bytes.data() + c.bytes.size());
    }
}

// ReadLength must return false in five cases: a prefix cut off by the end pointer, one longer than
// three bytes, one above 32767, and no bytes at all.
TEST(VarLengthPrefix, RefusesRunawayAndTruncatedPrefixes) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {{"truncated", {0x81}},
                          {"four bytes", {0x81, 0x80, 0x80, 0x00}},
                          {"run of FF", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                          {"above 32767", {0x82, 0x80, 0x00}},
                          {"empty", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint8_t* cursor = c.bytes.data();
        int value = 0;
        EXPECT_FALSE(ReadLength(cursor, c.bytes.data() + c.bytes.size(), value));
    }
    // A zero value ends the prefix even on a set continuation bit.
    const std::uint8_t zero[] = {0x80, 0x05};
    const std::uint8_t* cursor = zero;
    int value = -1;
    ASSERT_TRUE(ReadLength(cursor, zero + 2, value));
    EXPECT_EQ(value, 0);
    // The cursor stops after the single zero byte and leaves the byte that follows unread.
    EXPECT_EQ(cursor, zero + 1);
}

// CompareEntries returns a positive number when its first record sorts before its second. Each
// pair is listed low first, then checked both ways and against itself.
TEST(VarKeyOrder, ComparesBytesUnsignedAndShorterFirst) {
    const std::string e9 = "\xE9";
    const std::string x80 = "\x80";
    const std::pair<std::string, std::string> ascending[] = {
        {"ab", "abc"}, {"abc", "b"}, {"e", e9}, {"z", x80}, {"", "a"}};
    for (const auto& [low, high] : ascending) {
        SCOPED_TRACE(low + " < " + high);
        EXPECT_GT(CompareEntries(VI(low), VI(high)), 0);
        EXPECT_LT(CompareEntries(VI(high), VI(low)), 0);
        EXPECT_EQ(CompareEntries(VI(low), VI(low)), 0);
    }
    SIndexIV_Data a;
    SIndexIV_Data b;
    a.key = 1;
    b.key = 0xFFFFFFFF;
    // Integer keys also compare unsigned, so 1 sorts before 0xFFFFFFFF.
    EXPECT_GT(CompareEntries(a, b), 0);
}

// Returns an empty leaf page with no slots.
std::unique_ptr<SIndexVPage> LeafPage() {
    auto page = std::make_unique<SIndexVPage>();
    page->SetWord(0, 0, /*leaf=*/true);
    return page;
}

// Decodes every slot in slot order and returns the keys as strings.
std::vector<std::string> Keys(const SIndexVPage& page) {
    std::vector<std::string> keys;
    for (int i = 0; i < page.Count(); ++i) {
        SIndexVI_Data rec;
        DecodeSlot(&page, i, rec);
        keys.push_back(KeyOf(rec));
    }
    return keys;
}

TEST(VarPage, InsertSlotKeepsSlotOrderAndCanonicalOffsets) {
    auto page = LeafPage();
    const std::string c = "cc", a = "a", b = "bbb";
    // The inserts go in at slot 0, then 0, then 1, which leaves the keys in the order a, bbb, cc.
    InsertSlot(page.get(), 0, VI(c, 3));
    InsertSlot(page.get(), 0, VI(a, 1));
    InsertSlot(page.get(), 1, VI(b, 2));
    EXPECT_EQ(Keys(*page), (std::vector<std::string>{"a", "bbb", "cc"}));
    // The first record starts right after a table of two bytes per slot, six bytes for three
    // slots. Used counts that table plus the encoded records, with no gap between them.
    EXPECT_EQ(varlen_detail::SlotOffset(page->payload, 0), 6);
    const int sizes =
        EncodedSize(VI(a), true) + EncodedSize(VI(b), true) + EncodedSize(VI(c), true);
    EXPECT_EQ(page->Used(), 6 + sizes);
    EXPECT_EQ(page->Count(), 3);
    EXPECT_TRUE(page->IsLeaf());

    RemoveSlot(page.get(), 1);
    EXPECT_EQ(Keys(*page), (std::vector<std::string>{"a", "cc"}));
    // After the removal the table shrinks to four bytes and the records close up behind it.
    EXPECT_EQ(varlen_detail::SlotOffset(page->payload, 0), 4);
    EXPECT_EQ(page->Used(), 4 + EncodedSize(VI(a), true) + EncodedSize(VI(c), true));
}

// SearchPage returns the last slot whose key is not above the probe, or -1 when every key is
// greater or the page is empty. The sign is zero only on an exact match.
TEST(VarPage, SearchPageReportsSlotAndSign) {
    auto page = LeafPage();
    const std::string m = "m";
    SVarSearch r = SearchPage(page.get(), VI(m));
    EXPECT_EQ(r.slot, -1);
    EXPECT_LT(r.sign, 0);
    const std::vector<std::string> keys = {"b", "d", "f", "h", "j"};
    for (std::size_t i = 0; i < keys.size(); ++i)
        InsertSlot(page.get(), static_cast<int>(i), VI(keys[i]));
    const std::string probes[] = {"a", "b", "c", "f", "g", "j", "z"};
    // Probe "c" lands on slot 0 ("b") as a miss, "g" lands on slot 2 ("f"), and "z", past the end,
    // lands on slot 4.
    const int slots[] = {-1, 0, 0, 2, 2, 4, 4};
    const bool hits[] = {false, true, false, true, false, true, false};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(probes[i]);
        r = SearchPage(page.get(), VI(probes[i]));
        EXPECT_EQ(r.slot, slots[i]);
        EXPECT_EQ(r.sign == 0, hits[i]);
    }
    r = SearchPage(page.get(), VI(probes[6]));
    // A probe above every key reports a positive sign, whereas the empty page gave a negative one.
    EXPECT_GT(r.sign, 0);
}

TEST(VarPage, SplitOfSevenKeepsFourAndMergeGivesTheInsertedBytes) {
    std::vector<std::string> keys = {"ant", "bee", "cat", "dog", "eel", "fox", "gnu"};
    auto page = LeafPage();
    for (std::size_t i = 0; i < keys.size(); ++i)
        InsertSlot(page.get(), static_cast<int>(i), VI(keys[i], static_cast<std::uint32_t>(i)));
    auto whole = LeafPage();
    *whole = *page;
    auto upper = LeafPage();
    // Count()/2 is 3, yet the lower page keeps four keys, ant to dog, and the upper page gets
    // three. The upper page's table is six bytes, so its offsets start afresh.
    SplitPage(page.get(), page->Count() / 2, upper.get());
    EXPECT_EQ(Keys(*page), (std::vector<std::string>{"ant", "bee", "cat", "dog"}));
    EXPECT_EQ(Keys(*upper), (std::vector<std::string>{"eel", "fox", "gnu"}));
    EXPECT_EQ(varlen_detail::SlotOffset(upper->payload, 0), 6);

    MergePages(page.get(), upper.get());
    EXPECT_EQ(page->Used(), whole->Used());
    EXPECT_EQ(page->Count(), whole->Count());
    // The merged page must match the unsplit copy in the first 3 + Used bytes of word, not only in
    // its keys.
    EXPECT_EQ(std::vector<std::uint8_t>(page->word, page->word + 3 + page->Used()),
              std::vector<std::uint8_t>(whole->word, whole->word + 3 + whole->Used()));
}

} // namespace
} // namespace varnoth
