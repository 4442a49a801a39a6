// Tests of KeptText: a loaded file's text packed and unpacked again byte for byte.
#include "support/kept_text.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace varnoth {
namespace {

std::string GameText(std::size_t size) {
    std::string text;
    for (int i = 0; text.size() < size; ++i)
        text += "[Event \"Club\"]\r\n[Round \"" + std::to_string(i) + "\"]\r\n\r\n1. e4 e5 *\r\n";
    text.resize(size);
    text[size / 2] = '\0'; // any byte survives
    return text;
}

TEST(KeptText, PackedTextUnpacksToTheSameBytes) {
    for (const std::size_t size : {std::size_t{200}, std::size_t{3} << 20}) {
        const std::string text = GameText(size);
        KeptText kept{FileBytes(text)};
        EXPECT_EQ(kept.view(), text);
        ASSERT_TRUE(kept.Pack()) << size;
        EXPECT_TRUE(kept.packed());
        EXPECT_EQ(kept.size(), text.size());
        EXPECT_LT(kept.HeldBytes(), text.size() / 2);
        EXPECT_TRUE(kept.view().empty());
        FileBytes scratch;
        EXPECT_TRUE(kept.Text(scratch) == text);
        EXPECT_FALSE(kept.Pack()); // once is enough
    }
}

TEST(KeptText, TextThatDoesNotShrinkOrIsEmptyStaysPlain) {
    std::mt19937 random(5);
    std::string noise(4096, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    KeptText kept{FileBytes(noise)};
    EXPECT_FALSE(kept.Pack());
    EXPECT_FALSE(kept.packed());
    EXPECT_EQ(kept.view(), noise);
    FileBytes scratch;
    EXPECT_EQ(kept.Text(scratch).data(), kept.view().data()); // plain text is not copied
    EXPECT_TRUE(scratch.empty());

    KeptText none;
    EXPECT_FALSE(none.Pack());
    EXPECT_TRUE(none.Text(scratch).empty());
}

} // namespace
} // namespace varnoth
