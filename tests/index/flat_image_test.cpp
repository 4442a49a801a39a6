// Tests of the flat image: its bytes checked page by page against the tree, searches of the image
// against the tree's own, the file writer's failures, and damaged images.
#include "index/flat_image.h"
#include "tests/index/index_test_helpers.h"
#include "tests/support/scratch_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <random>

namespace varnoth {
namespace {

using index_test::Level;
using index_test::Page;
using index_test::Tree;
using Bytes = std::vector<std::uint8_t>;

std::uint32_t U32(const Bytes& image, std::size_t at) {
    return image[at] | image[at + 1] << 8 | image[at + 2] << 16 |
           static_cast<std::uint32_t>(image[at + 3]) << 24;
}

Bytes Image(const Tree& tree, std::int32_t* pages = nullptr) {
    Bytes image;
    std::int32_t count = 0;
    EXPECT_TRUE(BuildFlatImage(tree, image, count));
    if (pages != nullptr)
        *pages = count;
    return image;
}

// Checks the image byte for byte against the tree: pages in level order, each page's count, level
// and entries as in the tree, and every child field holding the offset at which that child's page
// was laid out. Returns the number of pages.
int ExpectImageOfTree(const Tree& tree, const Bytes& image) {
    std::map<const Page*, std::size_t> offsets;
    std::vector<const Page*> order;
    for (int level = tree.Root()->level; level >= 0; --level)
        for (const Page* page : Level(tree, level))
            order.push_back(page);
    std::size_t at = 0;
    for (const Page* page : order) {
        offsets[page] = at;
        at += 6 + page->count * (page->IsLeaf() ? 8 : 12);
    }
    EXPECT_EQ(image.size(), at);
    if (image.size() != at)
        return 0;
    for (const Page* page : order) {
        const std::size_t o = offsets[page];
        EXPECT_EQ(image[o], page->count);
        EXPECT_EQ(image[o + 1], page->level);
        EXPECT_EQ(U32(image, o + 2), page->IsLeaf() ? 0u : offsets[page->lowerLeft]);
        const std::size_t width = page->IsLeaf() ? 8 : 12;
        for (int i = 0; i < page->count; ++i) {
            const std::size_t e = o + 6 + i * width;
            EXPECT_EQ(U32(image, e), page->Data(i).key);
            EXPECT_EQ(U32(image, e + 4), page->Data(i).payload);
            if (!page->IsLeaf()) {
                EXPECT_EQ(U32(image, e + 8), offsets[page->Internal().entries[i].child]);
            }
        }
    }
    return static_cast<int>(order.size());
}

TEST(FlatImage, EmptyTreeAndLeafRoot) {
    Tree tree;
    std::int32_t pages = 0;
    EXPECT_EQ(Image(tree, &pages), Bytes(6, 0));
    EXPECT_EQ(pages, 1);

    tree.Insert({0x01020304, 0xAABBCCDD});
    tree.Insert({7, 8});
    EXPECT_EQ(Image(tree), (Bytes{2, 0, 0, 0,    0,    0,    7,    0,    0,    0,    8,
                                  0, 0, 0, 0x04, 0x03, 0x02, 0x01, 0xDD, 0xCC, 0xBB, 0xAA}));
}

TEST(FlatImage, TwoLevelsRootThenLeavesBackToBack) {
    Tree tree;
    std::uint32_t key = 0;
    while (tree.Root()->level == 0 || tree.Root()->count < 3)
        tree.Insert({key += 10, key});
    ASSERT_EQ(Level(tree, 0).size(), 4u);
    const Bytes image = Image(tree);
    EXPECT_EQ(U32(image, 2), 42u); // the root is 6 + 3 x 12 bytes, its first child follows
    EXPECT_EQ(ExpectImageOfTree(tree, image), 5);
}

// Random trees of one to four levels with runs of equal keys: the image matches the tree, and
// for every key present and for keys between them the image search gives what the tree's
// leftmost-equal search gives.
TEST(FlatImage, ImageSearchAgreesWithTreeSearch) {
    std::mt19937 rng(104);
    for (const std::size_t size : {1u, 40u, 58u, 59u, 500u, 3000u, 120000u}) {
        Tree tree;
        for (std::size_t i = 0; i < size; ++i)
            tree.Insert({static_cast<std::uint32_t>(rng() % (size * 2) * 3 + 0xFFFF0000u * (i % 2)),
                         static_cast<std::uint32_t>(i)});
        const Bytes image = Image(tree);
        ExpectImageOfTree(tree, image);
        const SIndexP_t<SIndexIIData> reader(image.data(), image.size());
        bool sawInternalHit = false;
        for (std::size_t probe = 0; probe < size * 6 + 10; ++probe) {
            const std::uint32_t key =
                static_cast<std::uint32_t>(probe) + (probe % 2 ? 0xFFFF0000u : 0) - 1;
            SIndexIIData* entry = nullptr;
            Page* page = nullptr;
            SIndexPEntry found;
            const bool inTree = tree.Find({key, 0}, kIndexAscending, entry, page);
            ASSERT_EQ(reader.Find({key, 0}, found), inTree) << key;
            if (!inTree) {
                EXPECT_EQ(found.entry, nullptr);
                continue;
            }
            EXPECT_EQ(found.data.key, key);
            EXPECT_EQ(found.data.payload, entry->payload) << key;
            ASSERT_GE(found.entry, image.data() + found.pageOffset + 6);
            EXPECT_EQ(U32(image, found.entry - image.data() + 4), entry->payload);
            EXPECT_EQ(image[found.pageOffset + 1], page->level);
            sawInternalHit |= page->level > 0;
        }
        if (size >= 3000) {
            EXPECT_TRUE(sawInternalHit) << "no key was found in an internal page";
        }
    }
}

TEST(FlatImage, KeyOnlyInAnInternalPageIsFoundThere) {
    Tree tree;
    index_test::InsertRange(tree, 1, 59); // root [29] over [1..28] and [30..59]
    ASSERT_EQ(tree.Root()->count, 1);
    const std::uint32_t separator = tree.Root()->Data(0).key;
    const Bytes image = Image(tree);
    const SIndexP_t<SIndexIIData> reader(image.data(), image.size());
    SIndexPEntry found;
    ASSERT_TRUE(reader.Find({separator, 0}, found));
    EXPECT_EQ(found.pageOffset, 0u);
    EXPECT_EQ(found.entry, image.data() + 6);
    EXPECT_EQ(found.data.payload, separator);
}

TEST(CreateDBFile, WritesTheImageAndReportsItsSize) {
    testing::ScratchFolder folder;
    Tree tree;
    index_test::InsertRange(tree, 1, 1000, 3);
    std::int32_t bytes = 0, pages = 0;
    ASSERT_TRUE(CreateDBFile(tree, folder / "positions.idx", bytes, pages));
    std::ifstream file(folder / "positions.idx", std::ios::binary);
    const Bytes written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written, Image(tree));
    EXPECT_EQ(bytes, static_cast<std::int32_t>(written.size()));
    EXPECT_EQ(pages, ExpectImageOfTree(tree, written));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// A file that cannot be made, or a target that cannot be replaced, is a failure that leaves
// nothing behind and changes nothing.
TEST(CreateDBFile, FailureLeavesNoFile) {
    testing::ScratchFolder folder;
    Tree tree;
    index_test::InsertRange(tree, 1, 100);
    std::int32_t bytes = -1, pages = -1;
    EXPECT_FALSE(CreateDBFile(tree, folder / "missing" / "positions.idx", bytes, pages));
    std::filesystem::create_directory(folder / "taken");
    std::ofstream(folder / "taken" / "keep") << "x";
    EXPECT_FALSE(CreateDBFile(tree, folder / "taken", bytes, pages));
    EXPECT_EQ(bytes, -1);
    EXPECT_EQ(pages, -1);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "taken" / "keep"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// Damaged images: the reader answers "not found" instead of leaving the image.
TEST(FlatImageReader, DamagedImagesAreNotFollowed) {
    Tree tree;
    index_test::InsertRange(tree, 1, 200);
    const Bytes good = Image(tree);
    const std::uint32_t lastKey = 200;
    const auto finds = [&](const Bytes& image, std::uint32_t key) {
        SIndexPEntry found;
        // A copy of exactly the image's length, so that the sanitizer sees any read past it.
        const std::vector<std::uint8_t> exact(image);
        return SIndexP_t<SIndexIIData>(exact.empty() ? nullptr : exact.data(), exact.size())
            .Find({key, 0}, found);
    };
    ASSERT_TRUE(finds(good, lastKey));

    struct Case {
        const char* quirk;
        void (*damage)(Bytes&);
    };
    const Case cases[] = {
        {"child offsets back to the root",
         [](Bytes& b) {
             for (std::size_t at = 2; at < 6u + b[0] * 12u; at += 12)
                 b[at] = b[at + 1] = b[at + 2] = b[at + 3] = 0;
         }},
        {"child offset past the end", [](Bytes& b) { b[b[0] * 12 + 6 - 4 + 3] = 0x7F; }},
        {"root count larger than the image", [](Bytes& b) { b[0] = 255; }},
        {"child on the same level", [](Bytes& b) { b[1] = 0x05; }},
        {"image cut inside a leaf", [](Bytes& b) { b.resize(b.size() - 3); }},
        {"image cut inside the root header", [](Bytes& b) { b.resize(4); }},
        {"no image at all", [](Bytes& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        Bytes damaged = good;
        c.damage(damaged);
        EXPECT_FALSE(finds(damaged, lastKey)) << c.quirk;
    }
    // Every cut of the image: a search never reads past the cut.
    for (std::size_t length = 0; length < good.size(); ++length)
        finds(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)), lastKey);
}

} // namespace
} // namespace varnoth
