// Tests of the key kinds of the fixed-key index: key order and equality per kind, payload-free
// kinds, SetPayload widths, checksums and page sizes.
#include "index/fixed_key_index.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace varnoth {
namespace {

// Collects copies of every entry, ascending from First through Next.
template <class T> std::vector<T> Walk(SIndex_t<T>& tree) {
    std::vector<T> out;
    T* entry = nullptr;
    for (bool ok = tree.First(kIndexAscending, entry); ok; ok = tree.Next(entry))
        out.push_back(*entry);
    return out;
}

TEST(IndexKinds, WordPairKeysOrderByFirstWordThenSecond) {
    SIndex_t<SIndexDIData> tree;
    const std::uint32_t m = std::numeric_limits<std::uint32_t>::max();
    ASSERT_TRUE(tree.Insert({{0, m}, 1}));
    ASSERT_TRUE(tree.Insert({{1, 0}, 2}));
    ASSERT_TRUE(tree.Insert({{0, 5}, 3}));
    const auto walk = Walk(tree);
    ASSERT_EQ(walk.size(), 3u);
    // {0, m} sorts between {0, 5} and {1, 0}: pairs are ordered by the first word, and the second
    // word breaks ties.
    EXPECT_EQ(walk[0].key, (SIndexWordPair{0, 5}));
    EXPECT_EQ(walk[1].key, (SIndexWordPair{0, m}));
    EXPECT_EQ(walk[2].key, (SIndexWordPair{1, 0}));
}

TEST(IndexKinds, ShortKeysCompareUnsigned) {
    SIndex_t<SIndexSIData> tree;
    ASSERT_TRUE(tree.Insert({0xFFFF, 1}));
    ASSERT_TRUE(tree.Insert({0x0001, 2}));
    const auto walk = Walk(tree);
    ASSERT_EQ(walk.size(), 2u);
    // 0xFFFF sorts after 1, so 16-bit keys compare unsigned.
    EXPECT_EQ(walk[1].key, 0xFFFF);
}

TEST(IndexKinds, DoubleZeroesAreOneKeyAndNaNIsRefused) {
    SIndex_t<SIndexFFData> tree;
    ASSERT_TRUE(tree.Insert({-0.0, 1.0}));
    ASSERT_TRUE(tree.Insert({+0.0, 2.0}));
    ASSERT_TRUE(tree.Insert({-1.5, 3.0}));
    SIndexFFData* entry = nullptr;
    // -0.0 and +0.0 compare equal, so a search for +0.0 finds a run holding both zeroes.
    ASSERT_TRUE(tree.Find({+0.0, 0}, kIndexAscending, entry));
    EXPECT_TRUE(entry->key == 0.0);
    const double first = entry->payload;
    ASSERT_TRUE(tree.NextEqual(entry));
    // The second entry's payload differs from the first, so the two zeroes are two entries of one
    // run and not one overwritten entry.
    EXPECT_NE(entry->payload, first);
    // Inserting NaN is refused, so the count stays at 3.
    EXPECT_FALSE(tree.Insert({std::nan(""), 4.0}));
    EXPECT_EQ(tree.Count(), 3);
    EXPECT_FALSE(tree.CheckStructure().has_value());
}

TEST(IndexKinds, KindsWithoutPayloadCompareKeysAlone) {
    SIndex_t<SIndexI0Data> tree;
    ASSERT_TRUE(tree.Insert({7, {}}));
    ASSERT_TRUE(tree.Insert({7, {}}));
    ASSERT_TRUE(tree.Insert({8, {}}));
    EXPECT_TRUE(tree.SetPayload({7, {}}));
    EXPECT_FALSE(tree.SetPayload({9, {}}));
    EXPECT_EQ(tree.Count(), 3);
    // Without a payload there is nothing else to match, so DeleteExact removes one entry of the
    // run of key 7. SetPayload only reports whether the key is present.
    EXPECT_TRUE(tree.DeleteExact({7, {}}));
    EXPECT_EQ(tree.Count(), 2);
    ASSERT_TRUE(tree.Insert({7, {}}));
    std::int32_t counter = 0;
    EXPECT_TRUE(tree.DeleteAll({7, {}}, counter));
    // The counter rises from 0 to 2, one for each entry of key 7 that was deleted.
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(tree.Count(), 1);
    // Payload-free entries hold only their key: 4 bytes for a 32-bit key and 8 for a word pair.
    static_assert(sizeof(SIndexI0Data) == 4 && sizeof(SIndexD0Data) == 8);

    SIndex_t<SIndexD0Data> pairs;
    ASSERT_TRUE(pairs.Insert({{1, 2}, {}}));
    EXPECT_TRUE(pairs.SetPayload({{1, 2}, {}}));
    EXPECT_TRUE(pairs.DeleteExact({{1, 2}, {}}));
    EXPECT_EQ(pairs.Count(), 0);
}

TEST(IndexKinds, SetPayloadOfShortPayloadLeavesNeighboursAlone) {
    SIndex_t<SIndexISData> tree;
    for (std::uint32_t k = 1; k <= 5; ++k)
        ASSERT_TRUE(tree.Insert({k, static_cast<std::uint16_t>(0x1100 + k)}));
    ASSERT_TRUE(tree.Insert({3, 0x2222}));
    EXPECT_TRUE(tree.SetPayload({3, 0}, 0xABCD));
    const auto walk = Walk(tree);
    ASSERT_EQ(walk.size(), 6u);
    // Both entries of key 3 take the new 16-bit payload; the payloads of keys 2 and 4 on either
    // side stay as they were.
    const std::uint16_t expected[] = {0x1101, 0x1102, 0xABCD, 0xABCD, 0x1104, 0x1105};
    for (std::size_t i = 0; i < walk.size(); ++i)
        EXPECT_EQ(walk[i].payload, expected[i]) << i;
}

TEST(IndexKinds, WordPairLeafSplitsLikeTheU32Kind) {
    SIndex_t<SIndexDIData> pairs;
    SIndex_t<SIndexIIData> plain;
    // A pair-key leaf holds 58 entries just like the u32 kind. The 59th entry splits both trees at
    // the same point, with 28 entries on the left.
    for (std::uint32_t k = 1; k <= 59; ++k) {
        ASSERT_TRUE(pairs.Insert({{0, k}, k}));
        ASSERT_TRUE(plain.Insert({k, k}));
        if (k == 58) {
            EXPECT_TRUE(pairs.Root()->IsLeaf());
        }
    }
    ASSERT_EQ(pairs.Root()->count, 1);
    EXPECT_EQ(pairs.Root()->Internal().entries[0].data.key.second,
              plain.Root()->Internal().entries[0].data.key);
    EXPECT_EQ(pairs.Root()->lowerLeft->count, 28);
    EXPECT_EQ(pairs.Root()->lowerLeft->count, plain.Root()->lowerLeft->count);
    EXPECT_EQ(pairs.Root()->Internal().entries[0].child->count,
              plain.Root()->Internal().entries[0].child->count);
}

TEST(IndexKinds, ChecksumTakesEachKindsKeyBytes) {
    // Each step multiplies the running value by 33 and XORs in the byte taken as signed. A byte of
    // 0x80 therefore enters as 0xFFFFFF80.
    auto step = [](std::int32_t h, int byte) {
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(h) * 33u ^
            static_cast<std::uint32_t>(static_cast<std::int8_t>(byte)));
    };
    SIndex_t<SIndexSIData> shortKeys;
    ASSERT_TRUE(shortKeys.Insert({0x0001, 5}));
    // Only the key's two bytes are taken, low byte first; payload 5 plays no part.
    EXPECT_EQ(shortKeys.Checksum(), step(step(5381, 1), 0));
    SIndex_t<SIndexD0Data> pairs;
    ASSERT_TRUE(pairs.Insert({{1, 0x80}, {}}));
    std::int32_t h = 5381;
    // A word-pair key contributes both words in order, each low byte first: 1 followed by three
    // zeroes, then 0x80 followed by three zeroes.
    for (int b : {1, 0, 0, 0, 0x80, 0, 0, 0})
        h = step(h, b);
    EXPECT_EQ(pairs.Checksum(), h);
}

TEST(IndexKinds, PageSizesAndTypeCodes) {
    struct Row {
        const char* name;
        std::int16_t code;
        int leaf;
        int internal;
        int gotCode;
        int gotLeaf;
        int gotInternal;
    };
    // Each kind is built on the heap, read and deleted inside the lambda, so that one table can
    // hold trees of different types. PageSizes fills the internal size first and the leaf size
    // second.
    auto row = [](auto tree, const char* name, std::int16_t code, int leaf, int internal) {
        Row r{name, code, leaf, internal, tree->KindCode(), 0, 0};
        tree->PageSizes(r.gotInternal, r.gotLeaf);
        delete tree;
        return r;
    };
    const Row rows[] = {
        row(new SIndex_t<SIndexIIData>, "II", 0, 483, 487),
        row(new SIndex_t<SIndexDIData>, "DI", 1, 715, 643),
        row(new SIndex_t<SIndexIDData>, "ID", 2, 715, 643),
        row(new SIndex_t<SIndexI0Data>, "I0", 3, 251, 331),
        row(new SIndex_t<SIndexD0Data>, "D0", 4, 483, 487),
        row(new SIndex_t<SIndexISData>, "IS", 5, 367, 409),
        row(new SIndex_t<SIndexSIData>, "SI", 6, 367, 409),
        row(new SIndex_t<SIndexFFData>, "FF", 7, 947, 799),
    };
    // Each row reports its kind's name on failure, so a wrong code or page size points at its
    // kind.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.gotCode, r.code);
        EXPECT_EQ(r.gotLeaf, r.leaf);
        EXPECT_EQ(r.gotInternal, r.internal);
    }
}

} // namespace
} // namespace varnoth
