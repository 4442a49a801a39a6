// Tests of WriteNewTempFile: a new file with the text under a fresh name, never an existing file
// or link written through, and the failing step told.
#include "support/temp_file.h"
#include "tests/support/scratch_folder.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::ScratchFolder;

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WriteNewTempFile, WritesTheTextUnderAFreshNameEachTime) {
    ScratchFolder folder;
    TempFileFailure failure;
    const std::string text("[Event \"x\"]\r\n\r\n1.e4 *\r\n\0\xFF", 24);
    const auto first = WriteNewTempFile(folder.path(), "PG", ".pgn", text, &failure);
    const auto second = WriteNewTempFile(folder.path(), "PG", ".pgn", "", &failure);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    for (const auto& file : {*first, *second}) {
        EXPECT_EQ(file.parent_path(), folder.path());
        const std::string name = file.filename().string();
        EXPECT_EQ(name.size(), 12u);
        EXPECT_EQ(name.substr(0, 2), "PG");
        EXPECT_EQ(name.substr(8), ".pgn");
    }
    EXPECT_EQ(Read(*first), text);
    EXPECT_EQ(Read(*second), "");
}

TEST(WriteNewTempFile, AFolderThatCannotTakeTheFileIsTold) {
    ScratchFolder folder;
    TempFileFailure failure;
    EXPECT_FALSE(WriteNewTempFile(folder / "missing", "PG", ".pgn", "text", &failure));
    EXPECT_EQ(failure.step, TempFileFailure::kCreate);
    EXPECT_EQ(failure.code, ENOENT);
}

} // namespace
} // namespace varnoth
