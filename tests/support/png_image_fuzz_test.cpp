// Fuzz driver for the PNG loader over libpng. With clang it is also built as the libFuzzer
// program png_image_fuzz; here it runs as a fixed-seed mutation loop over files libpng wrote.
#include "support/png_image.h"
#include "tests/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnoth {
namespace {

// A loaded picture must hold exactly its four bytes a pixel; a crash or a read outside the file
// is caught by the sanitizers.
std::string ReadOneInput(const std::uint8_t* data, std::size_t size) {
    PngImage png;
    if (!png.Load(std::span(data, size)))
        return png.loaded() ? "a failed load says it loaded" : "";
    if (png.pixels().size() != static_cast<std::size_t>(png.width()) * png.height() * 4)
        return "the pixels differ from the picture's size";
    return "";
}

} // namespace
} // namespace varnoth

#ifdef VARNOTH_LIBFUZZER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return varnoth::testing::ReportFuzzFault(varnoth::ReadOneInput(data, size));
}

#else

#include "tests/support/fuzz_seeds.h"
#include "tests/support/picture_samples.h"

namespace varnoth {
namespace {

TEST(PngImageFuzz, MutatedFilesReadCleanly) {
    const std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    const std::vector<std::vector<std::uint8_t>> seeds = {
        testing::PngWithLibpng(2, 2, PNG_FORMAT_RGB, rgb),
        testing::PngWithLibpng(2, 2, PNG_FORMAT_RGB, rgb, true),
        testing::PngWithLibpng(3, 2, PNG_FORMAT_GA, rgb),
        testing::PngWithLibpng(4, 3, PNG_FORMAT_GRAY, rgb),
    };
    testing::RunMutations(seeds, 20000, [](const std::vector<std::uint8_t>& input) {
        return ReadOneInput(input.data(), input.size());
    });
}

} // namespace
} // namespace varnoth

#endif
