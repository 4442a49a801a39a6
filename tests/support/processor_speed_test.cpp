// Tests of reading the processor speed from the system's processor description.
#include "support/processor_speed.h"
#include "tests/support/scratch_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::ScratchFolder;

TEST(GetProcessorMHz, ReadsTheFirstProcessorsSpeed) {
    ScratchFolder folder;
    std::ofstream(folder / "cpuinfo")
        << "processor\t: 0\nmodel name\t: Test CPU\n"
           "cpu MHz\t\t: 2399.6\nprocessor\t: 1\ncpu MHz\t\t: 800.0\n";
    std::string text = "stale";
    // Only the first "cpu MHz" line counts, so the second processor's 800.0 is ignored. 2399.6
    // rounds to 2400 instead of truncating to 2399. A success clears the text even though it held
    // "stale".
    EXPECT_EQ(GetProcessorMHz(text, folder / "cpuinfo"), 2400);
    EXPECT_EQ(text, "");

    std::ofstream(folder / "arm") << "processor\t: 0\nBogoMIPS\t: 48.00\ncpu MHz\t\t: junk\n";
    // A speed field that does not parse as a number gives 0 and a message naming the file.
    EXPECT_EQ(GetProcessorMHz(text, folder / "arm"), 0);
    EXPECT_EQ(text, "No processor speed in '" + (folder / "arm").string() + "'");

    // A missing file gives 0, with the system's text for ENOENT.
    EXPECT_EQ(GetProcessorMHz(text, folder / "missing"), 0);
    EXPECT_EQ(text, "No such file or directory");
}

} // namespace
} // namespace varnoth
