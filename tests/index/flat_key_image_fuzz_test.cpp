// Fuzz driver for SIndexP_t<SIndexI0Data>::Find. With clang it is also built as the libFuzzer
// program flat_key_image_fuzz; here it runs as a fixed-seed mutation loop over images of real
// trees. Any input must be searched without leaving it, and a hit must lie inside it with the key
// sought.
#include "index/flat_key_image.h"
#include "tests/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varnoth {
namespace {

// Searches one image for a handful of keys taken from it and around it. Returns a fault as text,
// empty when the image was handled well.
std::string SearchOneImage(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that the sanitizers see any read past the end.
    const std::vector<std::uint8_t> image(data, data + size);
    const std::uint8_t* begin = image.empty() ? nullptr : image.data();
    const SIndexP_t<SIndexI0Data> reader(begin, image.size());
    std::vector<std::uint32_t> keys = {0, 1, 0x7FFFFFFF, 0xFFFFFFFF};
    for (std::size_t at = 6; at + 4 <= size && keys.size() < 24; at += 4 + at % 5)
        keys.push_back(static_cast<std::uint32_t>(data[at]) | data[at + 1] << 8 |
                       data[at + 2] << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24);
    for (const std::uint32_t key : keys) {
        SIndexPKeyEntry found;
        if (!reader.Find({key, {}}, found)) {
            if (found.entry != nullptr)
                return "a miss that leaves an entry behind";
            continue;
        }
        if (found.data.key != key)
            return "a hit with another key";
        if (found.entry < begin || found.entry + 4 > begin + image.size() ||
            found.entry < begin + found.pageOffset + 6)
            return "a hit outside the image or its page";
    }
    return {};
}

} // namespace
} // namespace varnoth

#ifdef VARNOTH_LIBFUZZER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return varnoth::testing::ReportFuzzFault(varnoth::SearchOneImage(data, size));
}

#else

#include "tests/index/flat_key_image_builder.h"

#include <gtest/gtest.h>
#include <random>

namespace varnoth {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ImageOf(std::uint32_t count, std::uint32_t step) {
    index_test::KeyTree tree;
    for (std::uint32_t i = 0; i < count; ++i)
        tree.Insert({i * step % 9973, {}});
    return index_test::KeyImageOf(tree);
}

TEST(FlatKeyImageFuzz, MutatedImagesAreSearchedSafely) {
    const std::vector<Bytes> seeds = {ImageOf(0, 1), ImageOf(30, 7), ImageOf(400, 13),
                                      ImageOf(5000, 101)};
    std::mt19937 rng(1104);
    for (int round = 0; round < 4000; ++round) {
        Bytes input = seeds[rng() % seeds.size()];
        for (unsigned m = 1 + rng() % 6; m > 0; --m)
            testing::Mutate(input, rng);
        const std::string fault =
            SearchOneImage(input.empty() ? nullptr : input.data(), input.size());
        ASSERT_TRUE(fault.empty()) << fault << " in round " << round;
    }
}

} // namespace
} // namespace varnoth

#endif
