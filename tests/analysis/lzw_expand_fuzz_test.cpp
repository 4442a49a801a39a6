// Fuzz driver for SMemCompress::Expand. With clang it is also built as the libFuzzer program
// lzw_expand_fuzz (run it as `lzw_expand_fuzz NEW_CORPUS_DIR tests/data/lzw`); here it runs as
// a fixed-seed mutation loop over packed seeds.
#include "analysis/lzw_codec.h"
#include "tests/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varnoth {
namespace {

// Expands one input. Any outcome but a correct expansion or a clean 0x4010 is a fault, and is
// returned as text (empty when the input was handled well). A correct expansion ends in a zero
// byte and packs and expands back to itself.
std::string ExpandOneInput(const std::uint8_t* data, std::size_t size) {
    SMemCompress codec;
    std::vector<std::uint8_t> out;
    std::size_t outSize = 0;
    try {
        out = codec.Expand(data, size, outSize);
    } catch (int code) {
        if (code == kLzwExpansionFailed)
            return {};
        return "unexpected code " + std::to_string(code);
    }
    if (out.size() != outSize + 1 || out.back() != 0)
        return "result size or closing zero wrong";
    std::size_t packedSize = outSize;
    const std::vector<std::uint8_t> packed = codec.Compress(out.data(), packedSize);
    std::size_t againSize = 0;
    const std::vector<std::uint8_t> again = codec.Expand(packed.data(), packed.size(), againSize);
    if (again != out)
        return "packing the expansion does not give it back";
    return {};
}

} // namespace
} // namespace varnoth

#ifdef VARNOTH_LIBFUZZER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return varnoth::testing::ReportFuzzFault(varnoth::ExpandOneInput(data, size));
}

#else

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace varnoth {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Pack(const std::string& text) {
    SMemCompress codec;
    std::size_t size = text.size();
    return codec.Compress(reinterpret_cast<const std::uint8_t*>(text.data()), size);
}

TEST(LzwExpandFuzz, MutatedPackedDataExpandCorrectlyOrFailCleanly) {
    std::ifstream file(std::string(VARNOTH_TESTDATA) + "lzw/opening-lines.lzw", std::ios::binary);
    std::vector<Bytes> seeds = {
        Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()),
        Pack(""),
        Pack("ABABABA"),
        Pack(std::string(3000, 'a')),
        Pack("C60\te2e4e7e5g1f3b8c6f1b5\tSpanish Game\nC50\te2e4e7e5g1f3b8c6f1c4\tItalian Game\n"),
    };
    ASSERT_GT(seeds[0].size(), 100u);

    std::mt19937 rng(20260101);
    for (int round = 0; round < 6000; ++round) {
        Bytes input = seeds[rng() % seeds.size()];
        for (unsigned m = 1 + rng() % 4; m > 0; --m)
            testing::Mutate(input, rng);
        const std::string fault = ExpandOneInput(input.data(), input.size());
        ASSERT_TRUE(fault.empty()) << fault << " in round " << round;
    }
}

} // namespace
} // namespace varnoth

#endif
