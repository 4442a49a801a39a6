// Fuzz driver for the GIF reader. With clang it is also built as the libFuzzer program
// gif_reader_fuzz; here it runs as a fixed-seed mutation loop over GIF files of our encoder and
// of giflib.
#include "support/gif_reader.h"
#include "support/ui_services_recorder.h"
#include "tests/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnoth {
namespace {

// Every frame must have the logical screen's size; a crash or a read outside the file is caught
// by the sanitizers.
std::string ReadOneInput(const std::uint8_t* data, std::size_t size) {
    UiServicesRecorder ui;
    SBGGIF gif;
    int width = 0, height = 0;
    if (!gif.Load(ui, std::span(data, size), "fuzz.gif", width, height))
        return gif.images().empty() ? "" : "a refused file left images";
    for (const auto& image : gif.images())
        if (image.bitmap->width() != width || image.bitmap->height() != height)
            return "a frame differs from the logical screen";
    return "";
}

} // namespace
} // namespace varnoth

#ifdef VARNOTH_LIBFUZZER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return varnoth::testing::ReportFuzzFault(varnoth::ReadOneInput(data, size));
}

#else

#include "support/gif_encoder.h"
#include "tests/support/fuzz_seeds.h"
#include "tests/support/image_test_pictures.h"
#include "tests/support/picture_samples.h"

namespace varnoth {
namespace {

TEST(GifReaderFuzz, MutatedFilesReadCleanly) {
    MemorySink ours;
    const SMemoryDC image = testing::PatternPicture(9, 7);
    SGIFFile gif(true, 9, 7, "Varnoth", "1");
    ASSERT_TRUE(gif.Initialise(ours, image.View()));
    gif.WriteImage(20);
    gif.Terminate();
    testing::GifFrame frame = testing::Frame(1, 1, 3, 2, {0, 1, 2, 3, 2, 1});
    frame.transparentIndex = 2;
    testing::GifFrame local = testing::Frame(0, 0, 4, 4, std::vector<std::uint8_t>(16, 1));
    local.localPalette = {0x123456, 0x654321};
    local.interlaced = true;
    const std::vector<std::vector<std::uint8_t>> seeds = {
        testing::ToBytes(ours.bytes),
        testing::GifWithGiflib(4, 4, {0, 0xFF, 0xFF00, 0xFF0000}, {frame, frame, local}, true),
        testing::GifWithGiflib(3, 3, {}, {frame}),
    };
    testing::RunMutations(seeds, 20000, [](const std::vector<std::uint8_t>& input) {
        return ReadOneInput(input.data(), input.size());
    });
}

} // namespace
} // namespace varnoth

#endif
