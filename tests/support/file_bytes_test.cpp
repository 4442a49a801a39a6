// Tests of FileBytes, the memory that holds a loaded file's bytes: small buffers on the heap,
// large ones in a mapping of their own.
#include "support/file_bytes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnoth {
namespace {

// A 13-byte text with a NUL and 0xFF and a text of over 5 MiB, one for the heap and one for a
// mapping, must both come back byte for byte.
TEST(FileBytes, HoldsACopyOfSmallAndLargeTexts) {
    const std::string small("[Event \"x\"]\0\xFF", 13);
    const std::string large = "[" + std::string(5 << 20, 'e') + "]";
    for (const std::string* text : {&small, &large}) {
        const FileBytes bytes(*text);
        EXPECT_EQ(bytes.size(), text->size());
        EXPECT_EQ(bytes.view(), *text);
    }
    // An empty view makes an empty FileBytes.
    EXPECT_TRUE(FileBytes(std::string_view()).empty());
}

// A 3 MiB buffer: moving hands over the same pointer rather than copying, and leaves the source
// empty.
TEST(FileBytes, MovingHandsTheBytesOver) {
    std::string large(3 << 20, 'x');
    FileBytes first(large);
    const char* data = first.data();
    FileBytes second(std::move(first));
    EXPECT_EQ(second.data(), data);
    EXPECT_TRUE(first.empty());
    FileBytes third("small");
    third = std::move(second); // the small buffer is released, the mapping taken over
    EXPECT_EQ(third.data(), data);
    EXPECT_EQ(third.view(), large);
}

TEST(FileBytes, AllocatesWritableStorageOrNothing) {
    // All 4 MiB are writable from the first byte to the last. A size of SIZE_MAX yields no value
    // rather than throwing.
    std::optional<FileBytes> bytes = FileBytes::Allocate(4 << 20);
    ASSERT_TRUE(bytes.has_value());
    bytes->data()[0] = 'a';
    bytes->data()[bytes->size() - 1] = 'z';
    EXPECT_EQ((*bytes)[0], 'a');
    EXPECT_EQ((*bytes)[(4 << 20) - 1], 'z');
    EXPECT_FALSE(FileBytes::Allocate(static_cast<std::size_t>(-1)).has_value());
}

TEST(FileBytes, AMappedBufferOfAnySizeStartsZeroShrinksAndGivesPagesBack) {
    // Size zero gives a valid, empty buffer, while SIZE_MAX fails.
    EXPECT_TRUE(FileBytes::AllocateMapped(0)->empty());
    EXPECT_FALSE(FileBytes::AllocateMapped(static_cast<std::size_t>(-1)).has_value());
    // 20000 is not a multiple of a 4096-byte page, so its last page is partial; 3 MiB is whole
    // pages only.
    for (const std::size_t size : {std::size_t{20000}, std::size_t{3} << 20}) {
        SCOPED_TRACE(size);
        std::optional<FileBytes> bytes = FileBytes::AllocateMapped(size);
        ASSERT_TRUE(bytes.has_value());
        ASSERT_EQ(bytes->size(), size);
        EXPECT_EQ(std::count(bytes->data(), bytes->data() + size, '\0'),
                  static_cast<std::ptrdiff_t>(size));
        std::fill(bytes->data(), bytes->data() + size, 'm');
        // Unlike a heap buffer, its whole pages can be given back: they read as zero.
        bytes->Discard(0, size);
        EXPECT_EQ((*bytes)[0], '\0');
        std::fill(bytes->data(), bytes->data() + size, 'm');
        // Shrinking keeps the first size/2 + 1 bytes, 10001 of 20000, and they still read as m
        // after the discard and refill.
        bytes->Shrink(size / 2 + 1);
        ASSERT_EQ(bytes->size(), size / 2 + 1);
        EXPECT_EQ(bytes->view(), std::string(size / 2 + 1, 'm'));
    }
}

TEST(FileBytes, PopulatingKeepsTheBytes) {
    // Small (on the heap), one slice, and several slices the last of which is short.
    for (const std::size_t size :
         {std::size_t{3000}, std::size_t{3} << 20,
          FileBytes::kBytesPerPopulateThread * 3 + (std::size_t{5} << 20) + 123}) {
        std::string text(size, '\0');
        for (std::size_t i = 0; i < size; i += 997)
            text[i] = static_cast<char>('a' + i % 26);
        FileBytes bytes(text);
        bytes.Populate();
        EXPECT_TRUE(bytes.view() == text) << size;
    }
}

TEST(FileBytes, PopulatingFillsEverySliceOnce) {
    for (const std::size_t size : {std::size_t{3000}, FileBytes::kBytesPerPopulateThread * 3 +
                                                          (std::size_t{5} << 20) + 123}) {
        std::optional<FileBytes> bytes = FileBytes::Allocate(size);
        ASSERT_TRUE(bytes.has_value());
        std::mutex guard;
        std::vector<std::pair<std::size_t, std::size_t>> slices;
        char* const data = bytes->data();
        // Populate with a callback hands out [from, until) ranges that may be filled on several
        // threads, hence the mutex. Once sorted, they must start at 0, each begin where the last
        // ended, be non-empty and end at size.
        bytes->Populate([&](std::size_t from, std::size_t until) {
            for (std::size_t i = from; i < until; ++i)
                data[i] = static_cast<char>('a' + i % 26);
            const std::lock_guard<std::mutex> lock(guard);
            slices.emplace_back(from, until);
        });
        std::sort(slices.begin(), slices.end());
        std::size_t covered = 0;
        for (const auto& [from, until] : slices) {
            EXPECT_EQ(from, covered) << size;
            EXPECT_LT(from, until) << size;
            covered = until;
        }
        EXPECT_EQ(covered, size);
        bool filled = true;
        // Only the callback wrote these bytes, so a correct pattern shows that every range was
        // handed out and filled.
        for (std::size_t i = 0; i < size; ++i)
            filled = filled && (*bytes)[i] == static_cast<char>('a' + i % 26);
        EXPECT_TRUE(filled) << size;
    }
}

TEST(FileBytes, ShrinkingKeepsTheFirstBytes) {
    // A heap buffer, a mapping cut inside a page and one cut at a page's end.
    for (const std::size_t size : {std::size_t{1000}, std::size_t{5} << 20}) {
        // For 1000 bytes, keeping 334 cuts the buffer and 4096 exceeds it, so all 1000 stay. For 5
        // MiB, 1747627 cuts inside a page and 4096 at a page end. size + 1 shows Shrink never
        // grows a buffer.
        for (const std::size_t keep : {size / 3 + 1, std::size_t{4096}, size, size + 1}) {
            std::string text(size, '\0');
            for (std::size_t i = 0; i < size; ++i)
                text[i] = static_cast<char>('a' + i % 23);
            FileBytes bytes(text);
            bytes.Shrink(keep);
            const std::size_t kept = std::min(keep, size);
            ASSERT_EQ(bytes.size(), kept) << size << " " << keep;
            EXPECT_EQ(bytes.view(), std::string_view(text).substr(0, kept));
        }
        FileBytes bytes(std::string(size, 'q'));
        // Shrinking to zero empties the buffer.
        bytes.Shrink(0);
        EXPECT_TRUE(bytes.empty());
    }
}

} // namespace
} // namespace varnoth
