// Fuzz driver for the JPEG reader over libjpeg. With clang it is also built as the libFuzzer
// program jpeg_file_fuzz; here it runs as a fixed-seed mutation loop over files libjpeg wrote.
#include "support/jpeg_file.h"
#include "support/ui_services_recorder.h"
#include "tests/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnoth {
namespace {

// A picture read must hold exactly three bytes a pixel; a crash or a read outside the file is
// caught by the sanitizers.
std::string ReadOneInput(const std::uint8_t* data, std::size_t size) {
    UiServicesRecorder ui;
    int width = 0, height = 0;
    const auto rgb = JpegFile::ReadRGB(ui, std::span(data, size), "fuzz.jpg", width, height);
    if (!rgb)
        return ui.boxes.size() == 2 ? "" : "a refused file did not say why";
    if (rgb->size() != static_cast<std::size_t>(width) * height * 3)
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
#include "tests/support/image_test_pictures.h"

namespace varnoth {
namespace {

TEST(JpegFileFuzz, MutatedFilesReadCleanly) {
    std::vector<std::vector<std::uint8_t>> seeds;
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 10 * 6 * 3; ++i)
        rgb.push_back(static_cast<std::uint8_t>(i * 7));
    for (bool colour : {true, false}) {
        const auto file = JpegFile::EncodeRGB(rgb, 10, 6, colour, 60);
        ASSERT_TRUE(file);
        seeds.emplace_back(file->begin(), file->end());
    }
    testing::RunMutations(seeds, 5000, [](const std::vector<std::uint8_t>& input) {
        return ReadOneInput(input.data(), input.size());
    });
}

} // namespace
} // namespace varnoth

#endif
