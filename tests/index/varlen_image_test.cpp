// Tests of the flat variable-length image: its record layout and child offsets, SIndexVP_t's
// search in place, LoadInto, the file writer, and damaged images.
#include "index/varlen_image.h"
#include "varlen_test_helpers.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace varnoth {
namespace {

using varlen_test::DataOf;
using varlen_test::IV;
using varlen_test::IVTree;
using varlen_test::Levels;
using varlen_test::Walk;
using Bytes = std::vector<std::uint8_t>;

std::uint32_t U32At(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Data of key k: a few bytes that name it, of a length that varies with it.
std::string DataFor(std::uint32_t k) {
    return std::string(1 + k % 23, static_cast<char>('a' + k % 26)) + std::to_string(k);
}

// A tree of n keys 10, 20, 30, ... with DataFor data; the strings live in the returned store.
void Fill(IVTree& tree, int n, std::vector<std::string>& store) {
    store.reserve(store.size() + static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const std::uint32_t key = static_cast<std::uint32_t>(i) * 10;
        store.push_back(DataFor(key));
        ASSERT_TRUE(tree.Insert(IV(key, store.back())));
    }
}

TEST(VarImage, OneLeafRootIsItsUsedBytesPlusFour) {
    IVTree tree;
    // Two slots (4 bytes) and entries of key 4 + prefix 1 + data: 4 + 49 + 47 = 100.
    const std::string d1(44, 'x'), d2(42, 'y');
    ASSERT_TRUE(tree.Insert(IV(1, d1)));
    ASSERT_TRUE(tree.Insert(IV(2, d2)));
    ASSERT_EQ(tree.Root()->Used(), 100);
    int pages = 0;
    const Bytes image = tree.Image(&pages);
    EXPECT_EQ(pages, 1);
    ASSERT_EQ(image.size(), 104u);
    const std::uint32_t word = image[0] | image[1] << 8 | image[2] << 16;
    EXPECT_EQ(word & 0xFFF, 100u);
    EXPECT_EQ(word >> 12 & 0x7FF, 2u);
    EXPECT_EQ(word >> 23, 1u);
    EXPECT_EQ(image[103], 0); // the filler byte
    EXPECT_EQ(image[3], 0);   // slot 0 at payload offset 4, big-endian
    EXPECT_EQ(image[4], 4);
}

TEST(VarImage, EmptyTreeGivesOneEmptyRecordThatFindsNothing) {
    IVTree tree;
    const Bytes image = tree.Image();
    EXPECT_EQ(image, (Bytes{0x00, 0x00, 0x80, 0x00}));
    SIndexVP_t<SIndexIV_Data> reader(image.data(), image.size());
    SIndexIV_Data rec = IV(1);
    EXPECT_FALSE(reader.Find(rec));
}

TEST(VarImage, RecordsAreInLevelOrderAndChildOffsetsSumTheRecordsBefore) {
    IVTree tree;
    std::vector<std::string> store;
    Fill(tree, 60, store);
    ASSERT_EQ(Levels(tree), 2);
    int pages = 0;
    const Bytes image = tree.Image(&pages);
    // Walk the records one after the other.
    std::vector<std::size_t> offsets;
    for (std::size_t at = 0; at < image.size();) {
        offsets.push_back(at);
        const std::optional<SVarRecord> r = ReadVarRecord(image.data(), image.size(), at);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->leaf, at != 0);
        at += r->Size();
        if (at == image.size())
            break;
    }
    ASSERT_EQ(static_cast<int>(offsets.size()), pages);
    const SVarRecord root = *ReadVarRecord(image.data(), image.size(), 0);
    ASSERT_EQ(root.count, pages - 1);
    for (int i = 0; i < root.count; ++i) {
        const int slot = root.payload[2 * i] << 8 | root.payload[2 * i + 1];
        // An internal IV entry: key u32, then the child offset u32.
        const std::size_t child = U32At(image, 3 + static_cast<std::size_t>(slot) + 4);
        EXPECT_EQ(child, offsets[static_cast<std::size_t>(i) + 1]);
        // Its key is the first key of that leaf.
        const SVarRecord leaf = *ReadVarRecord(image.data(), image.size(), child);
        const int first = leaf.payload[0] << 8 | leaf.payload[1];
        EXPECT_EQ(U32At(image, child + 3 + static_cast<std::size_t>(first)),
                  U32At(image, 3 + static_cast<std::size_t>(slot)));
    }
}

TEST(VarImage, ReaderFindsEveryKeyInPlaceAndNoOther) {
    IVTree tree;
    std::vector<std::string> store;
    Fill(tree, 3000, store);
    ASSERT_GE(Levels(tree), 3);
    const Bytes image = tree.Image();
    SIndexVP_t<SIndexIV_Data> reader(image.data(), image.size());
    for (std::uint32_t k = 0; k <= 30010; k += 5) {
        SIndexIV_Data rec = IV(k);
        const bool present = k % 10 == 0 && k >= 10 && k <= 30000;
        ASSERT_EQ(reader.Find(rec), present) << k;
        if (!present)
            continue;
        EXPECT_EQ(rec.key, k);
        EXPECT_EQ(DataOf(rec), DataFor(k));
        EXPECT_GE(rec.data, image.data());
        EXPECT_LE(rec.data + rec.dataLength, image.data() + image.size());
    }
    SIndexIV_Data below = IV(0);
    EXPECT_FALSE(reader.Find(below));
}

TEST(VarImage, LoadIntoCountsAllRecordsAndCopiesTheLeafEntries) {
    IVTree tree;
    std::vector<std::string> store;
    Fill(tree, 3000, store);
    ASSERT_EQ(Levels(tree), 3);
    int pages = 0;
    Bytes image = tree.Image(&pages);
    const SVarStatistics stats = tree.Statistics();
    IVTree copy;
    SIndexVP_t<SIndexIV_Data> reader(image.data(), image.size());
    int pageCount = 0;
    int entryCount = 0;
    EXPECT_EQ(reader.LoadInto(copy, image.data(), image.size(), pageCount, entryCount), pages);
    EXPECT_EQ(pageCount, pages);
    EXPECT_EQ(entryCount, stats.keys);
    const auto expected = Walk(tree);
    std::fill(image.begin(), image.end(), 0); // the copy owns its bytes
    EXPECT_EQ(Walk(copy), expected);
    EXPECT_EQ(copy.Image(), tree.Image());
    EXPECT_FALSE(copy.CheckStructure().has_value());
}

TEST(VarImage, VariableKeyKindsRoundTrip) {
    SIndexV_t<SIndexVV_Data> tree;
    std::vector<std::string> keys;
    keys.reserve(500);
    for (int i = 0; i < 500; ++i)
        keys.push_back("player " + std::to_string(i * 7919 % 1000));
    for (const std::string& k : keys) {
        SIndexVV_Data rec;
        rec.key = reinterpret_cast<const std::uint8_t*>(k.data());
        rec.keyLength = static_cast<std::int16_t>(k.size());
        rec.data = rec.key;
        rec.dataLength = rec.keyLength;
        tree.Insert(rec);
    }
    const Bytes image = tree.Image();
    SIndexVP_t<SIndexVV_Data> reader(image.data(), image.size());
    for (const std::string& k : keys) {
        SIndexVV_Data rec;
        rec.key = reinterpret_cast<const std::uint8_t*>(k.data());
        rec.keyLength = static_cast<std::int16_t>(k.size());
        ASSERT_TRUE(reader.Find(rec)) << k;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.data), rec.dataLength), k);
    }
}

TEST(VarImage, CreateDBFileWritesTheImageAndFailsCleanly) {
    IVTree tree;
    std::vector<std::string> store;
    Fill(tree, 500, store);
    const auto dir = std::filesystem::temp_directory_path() / "varlen_image_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "explorer.db").string();
    int total = -1;
    int pages = -1;
    ASSERT_TRUE(tree.CreateDBFile(path, total, pages));
    std::ifstream in(path, std::ios::binary);
    const Bytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int expectedPages = 0;
    EXPECT_EQ(written, tree.Image(&expectedPages));
    EXPECT_EQ(total, static_cast<int>(written.size()));
    EXPECT_EQ(pages, expectedPages);
    // A folder that does not exist: false, outputs untouched.
    total = pages = -1;
    EXPECT_FALSE(tree.CreateDBFile((dir / "missing" / "x.db").string(), total, pages));
    EXPECT_EQ(total, -1);
    std::filesystem::remove_all(dir);
}

// Every truncation and every single-byte change of an image must end in a clean miss, a clean
// failure or a correct answer; the sanitizers catch any read outside the image.
TEST(VarImage, DamagedImagesNeverReadOutside) {
    IVTree tree;
    std::vector<std::string> store;
    Fill(tree, 120, store);
    const Bytes image = tree.Image();
    auto probe = [&](const Bytes& damaged) {
        SIndexVP_t<SIndexIV_Data> reader(damaged.data(), damaged.size());
        for (std::uint32_t k : {0u, 10u, 600u, 1200u, 1205u}) {
            SIndexIV_Data rec = IV(k);
            if (reader.Find(rec)) {
                ASSERT_GE(rec.data, damaged.data());
                ASSERT_LE(rec.data + rec.dataLength, damaged.data() + damaged.size());
            }
        }
        IVTree copy;
        int pages = 0;
        int entries = 0;
        reader.LoadInto(copy, damaged.data(), damaged.size(), pages, entries);
    };
    for (std::size_t size = 0; size < image.size(); size += 7) {
        SCOPED_TRACE(size);
        // An exact-size copy, so that a read past the end is caught.
        probe(Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(size)));
    }
    std::mt19937 rng(7);
    for (std::size_t at = 0; at < image.size(); at += 3) {
        Bytes damaged = image;
        damaged[at] = static_cast<std::uint8_t>(rng());
        probe(damaged);
    }
    // A child offset pointing back at the root: not found, no endless loop.
    Bytes cyclic = image;
    const SVarRecord root = *ReadVarRecord(cyclic.data(), cyclic.size(), 0);
    const int slot = root.payload[0] << 8 | root.payload[1];
    for (int b = 0; b < 4; ++b)
        cyclic[3 + static_cast<std::size_t>(slot) + 4 + static_cast<std::size_t>(b)] = 0;
    SIndexVP_t<SIndexIV_Data> reader(cyclic.data(), cyclic.size());
    SIndexIV_Data rec = IV(10);
    EXPECT_FALSE(reader.Find(rec));
}

} // namespace
} // namespace varnoth
