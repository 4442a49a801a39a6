// Fuzz driver for the BMP reader. With clang it is also built as the libFuzzer program
// bmp_reader_fuzz; here it runs as a fixed-seed mutation loop over .bmp files of each depth.
#include "support/bmp_reader.h"
#include "support/ui_services_recorder.h"
#include "tests/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnoth {
namespace {

// A picture read must have the header's size; a crash or a read outside the file is caught by
// the sanitizers.
std::string ReadOneInput(const std::uint8_t* data, std::size_t size) {
    UiServicesRecorder ui;
    SBGDib dib(ui, std::span(data, size), "fuzz.bmp");
    if (dib.memoryDC() == nullptr)
        return ui.boxes.size() == 1 ? "" : "a refused file did not say why exactly once";
    if (dib.memoryDC()->width() != dib.width() ||
        dib.memoryDC()->height() != (dib.height() < 0 ? -dib.height() : dib.height()))
        return "the picture differs from the header's size";
    return "";
}

} // namespace
} // namespace varnoth

#ifdef VARNOTH_LIBFUZZER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return varnoth::testing::ReportFuzzFault(varnoth::ReadOneInput(data, size));
}

#else

#include "support/bmp_writer.h"
#include "tests/support/fuzz_seeds.h"
#include "tests/support/image_test_pictures.h"
#include "tests/support/picture_samples.h"

namespace varnoth {
namespace {

TEST(BmpReaderFuzz, MutatedFilesReadCleanly) {
    MemorySink ours;
    WriteBmp(testing::PatternPicture(5, 4), ours);
    const std::vector<std::vector<std::uint8_t>> seeds = {
        testing::ToBytes(ours.bytes),
        testing::BmpByHand(3, 2, 8, 0, {0xFF, 0xFF00}, 256, {0, 1, 0, 0, 1, 1, 0, 0}),
        testing::BmpByHand(9, -1, 1, 2, {0xFF, 0xFF00}, 2, {0xA0, 0x80, 0, 0}),
        testing::BmpByHand(3, 1, 4, 0, {0xFF, 0xFF00}, 16, {0x10, 0x10, 0, 0}),
        testing::BmpByHand(2, 1, 16, 0, {}, 0, {0x00, 0x7C, 0x1F, 0x00}),
        testing::BmpByHand(1, 1, 32, 0, {}, 0, {255, 0, 0, 0}),
    };
    testing::RunMutations(seeds, 20000, [](const std::vector<std::uint8_t>& input) {
        return ReadOneInput(input.data(), input.size());
    });
}

} // namespace
} // namespace varnoth

#endif
