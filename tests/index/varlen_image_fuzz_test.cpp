// Fuzz driver for SIndexVP_t (u32 keys, variable data). With clang it is also built as the
// libFuzzer program varlen_image_fuzz; here it runs as a fixed-seed mutation loop over images of
// small trees.
#include "index/varlen_image.h"
#include "tests/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varnoth {
namespace {

// Searches one input for a few keys (some taken from its own bytes) and loads it into a tree.
// Returns a fault as text, empty when the input was handled well: every entry found lies inside
// the input, and the loaded tree is sound.
std::string ReadOneImage(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that the sanitizers see any read past the end.
    const std::vector<std::uint8_t> image(data, data + size);
    const std::uint8_t* begin = image.data();
    const std::uint8_t* end = begin + image.size();
    SIndexVP_t<SIndexIV_Data> reader(begin, image.size());
    std::vector<std::uint32_t> keys = {0, 1, 0xFFFFFFFF};
    for (std::size_t at = 3; at + 4 <= size && keys.size() < 12; at += 1 + size / 8)
        keys.push_back(data[at] | data[at + 1] << 8 | data[at + 2] << 16 |
                       static_cast<std::uint32_t>(data[at + 3]) << 24);
    for (std::uint32_t key : keys) {
        SIndexIV_Data rec;
        rec.key = key;
        if (!reader.Find(rec))
            continue;
        if (rec.key != key)
            return "found a different key";
        if (rec.dataLength < 0 || rec.data < begin || rec.data + rec.dataLength > end)
            return "found data outside the image";
    }
    SIndexV_t<SIndexIV_Data> tree;
    int pages = 0;
    int entries = 0;
    const int result = reader.LoadInto(tree, begin, image.size(), pages, entries);
    if (result != -1 && result != pages)
        return "LoadInto returned neither -1 nor the page count";
    if (auto fault = tree.CheckStructure())
        return "loaded tree unsound: " + *fault;
    return {};
}

} // namespace
} // namespace varnoth

#ifdef VARNOTH_LIBFUZZER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return varnoth::testing::ReportFuzzFault(varnoth::ReadOneImage(data, size));
}

#else

#include <gtest/gtest.h>
#include <random>

namespace varnoth {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ImageOf(int n, int dataBytes) {
    SIndexV_t<SIndexIV_Data> tree;
    const std::string data(static_cast<std::size_t>(dataBytes), 'd');
    for (int i = 0; i < n; ++i) {
        SIndexIV_Data rec;
        rec.key = static_cast<std::uint32_t>(i) * 2654435761u;
        rec.data = reinterpret_cast<const std::uint8_t*>(data.data());
        rec.dataLength = static_cast<std::int16_t>(data.size() - static_cast<std::size_t>(i) % 5);
        tree.Insert(rec);
    }
    return tree.Image();
}

TEST(VarImageFuzz, MutatedImagesReadCleanly) {
    const std::vector<Bytes> seeds = {ImageOf(0, 0), ImageOf(3, 10), ImageOf(80, 20),
                                      ImageOf(400, 12)};
    std::mt19937 rng(20261212);
    for (int round = 0; round < 2500; ++round) {
        Bytes input = seeds[rng() % seeds.size()];
        for (unsigned m = 1 + rng() % 4; m > 0; --m)
            testing::Mutate(input, rng);
        const std::string fault = ReadOneImage(input.data(), input.size());
        ASSERT_TRUE(fault.empty()) << fault << " in round " << round;
    }
}

} // namespace
} // namespace varnoth

#endif
