// Tests of the kind I0 flat image reader: hand-laid pages, searches of images of real trees
// against the tree's own search, and damaged images.
#include "tests/index/flat_key_image_builder.h"

#include <gtest/gtest.h>
#include <random>

namespace varnoth {
namespace {

using Bytes = std::vector<std::uint8_t>;
using index_test::KeyImageOf;
using index_test::KeyPage;
using index_test::KeyTree;

bool Finds(const Bytes& image, std::uint32_t key, SIndexPKeyEntry* out = nullptr) {
    // A copy of exactly the image's length, so that the sanitizer sees any read past it.
    const Bytes exact(image);
    SIndexPKeyEntry found;
    const bool hit = SIndexP_t<SIndexI0Data>(exact.empty() ? nullptr : exact.data(), exact.size())
                         .Find({key, {}}, found);
    if (!hit) {
        EXPECT_EQ(found.entry, nullptr);
    } else {
        EXPECT_EQ(found.data.key, key);
        EXPECT_GE(found.entry, exact.data() + found.pageOffset + 6);
    }
    if (out != nullptr) {
        *out = found;
        if (hit) // the same place in the caller's image
            out->entry = image.data() + (found.entry - exact.data());
    }
    return hit;
}

// A root of one internal entry (key 20, 8 bytes) over two leaves of 4-byte keys, laid out by
// hand: the widths and offsets of the format, read as written.
TEST(FlatKeyImage, HandLaidPagesAreSearched) {
    const Bytes image = {
        1, 1, 14, 0, 0, 0, 20, 0, 0, 0, 28,   0,    0,    0,    // root: lower-left 14; 20, child 28
        2, 0, 0,  0, 0, 0, 5,  0, 0, 0, 10,   0,    0,    0,    // leaf at 14: 5, 10
        2, 0, 0,  0, 0, 0, 30, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, // leaf at 28: 30, 0xFFFFFFFF
    };
    SIndexPKeyEntry found;
    ASSERT_TRUE(Finds(image, 20, &found));
    EXPECT_EQ(found.pageOffset, 0u);
    EXPECT_EQ(found.entry, image.data() + 6);
    ASSERT_TRUE(Finds(image, 10, &found));
    EXPECT_EQ(found.pageOffset, 14u);
    EXPECT_EQ(found.entry, image.data() + 24);
    ASSERT_TRUE(Finds(image, 0xFFFFFFFF, &found));
    EXPECT_EQ(found.pageOffset, 28u);
    EXPECT_EQ(found.entry, image.data() + 38);
    for (const std::uint32_t missing : {0u, 6u, 21u, 31u, 0xFFFFFFFEu})
        EXPECT_FALSE(Finds(image, missing)) << missing;
    EXPECT_FALSE(Finds(Bytes(6, 0), 0)); // the empty tree
}

// Random trees of one to four levels with runs of equal keys: for every key present and for keys
// between them, the image search gives what the tree's leftmost-equal search gives, in the same
// page.
TEST(FlatKeyImage, ImageSearchAgreesWithTreeSearch) {
    std::mt19937 rng(1104);
    for (const std::size_t size : {1u, 58u, 59u, 3000u, 120000u}) {
        KeyTree tree;
        for (std::size_t i = 0; i < size; ++i)
            tree.Insert(
                {static_cast<std::uint32_t>(rng() % (size * 2) * 3 + 0xFFFF0000u * (i % 2)), {}});
        std::map<const KeyPage*, std::size_t> offsets;
        const Bytes image = KeyImageOf(tree, &offsets);
        const SIndexP_t<SIndexI0Data> reader(image.data(), image.size());
        bool sawInternalHit = false;
        for (std::size_t probe = 0; probe < size * 6 + 10; ++probe) {
            const std::uint32_t key =
                static_cast<std::uint32_t>(probe) + (probe % 2 ? 0xFFFF0000u : 0) - 1;
            SIndexI0Data* entry = nullptr;
            KeyPage* page = nullptr;
            SIndexPKeyEntry found;
            const bool inTree = tree.Find({key, {}}, kIndexAscending, entry, page);
            ASSERT_EQ(reader.Find({key, {}}, found), inTree) << key;
            if (!inTree)
                continue;
            EXPECT_EQ(found.data.key, key);
            EXPECT_EQ(found.pageOffset, offsets.at(page)) << key;
            int slot = 0;
            while (slot < page->count && &page->Data(slot) != entry)
                ++slot;
            EXPECT_EQ(found.entry,
                      image.data() + found.pageOffset + 6 + slot * (page->IsLeaf() ? 4 : 8))
                << key;
            sawInternalHit |= page->level > 0;
        }
        if (size >= 3000) {
            EXPECT_TRUE(sawInternalHit) << "no key was found in an internal page";
        }
    }
}

// Damaged images: the reader answers "not found" instead of leaving the image.
TEST(FlatKeyImage, DamagedImagesAreNotFollowed) {
    KeyTree tree;
    for (std::uint32_t key = 1; key <= 200; ++key)
        tree.Insert({key, {}});
    const Bytes good = KeyImageOf(tree);
    ASSERT_GT(good[1], 0) << "the root must be an internal page";
    ASSERT_TRUE(Finds(good, 200));

    struct Case {
        const char* quirk;
        void (*damage)(Bytes&);
    };
    const Case cases[] = {
        {"child offsets back to the root",
         [](Bytes& b) {
             b[2] = b[3] = b[4] = b[5] = 0;
             for (std::size_t at = 10; at < 6u + b[0] * 8u; at += 8)
                 b[at] = b[at + 1] = b[at + 2] = b[at + 3] = 0;
         }},
        {"child offset past the end", [](Bytes& b) { b[6 + b[0] * 8 - 1] = 0x7F; }},
        {"root count larger than the image", [](Bytes& b) { b[0] = 255; }},
        {"child on the same level", [](Bytes& b) { b[1] = 0x05; }},
        {"image cut inside a leaf", [](Bytes& b) { b.resize(b.size() - 3); }},
        {"image cut inside the root header", [](Bytes& b) { b.resize(4); }},
        {"no image at all", [](Bytes& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        Bytes damaged = good;
        c.damage(damaged);
        EXPECT_FALSE(Finds(damaged, 200)) << c.quirk;
    }
    // Every cut of the image: a search never reads past the cut.
    for (std::size_t length = 0; length < good.size(); ++length)
        for (const std::uint32_t key : {1u, 100u, 200u})
            Finds(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)), key);
}

} // namespace
} // namespace varnoth
