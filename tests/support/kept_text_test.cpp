// Tests of KeptText: a loaded file's text packed and unpacked again byte for byte.
#include "support/kept_text.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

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

TEST(KeptText, StretchesPackedWhileReadingGiveBackTheirPagesAndBecomeThePackedText) {
    // Large enough for a mapping of its own, whose pages can be given back.
    const std::string text = GameText(std::size_t{5} << 20);
    KeptText kept{FileBytes(text)};
    const std::size_t a = 1000003, b = 3000017; // three stretches: [0, a), [a, b), [b, end)
    std::optional<PackedStretch> first = kept.PackStretch(0, a, 0, 0);
    std::optional<PackedStretch> middle = kept.PackStretch(a, b, a, b);
    std::optional<PackedStretch> last = kept.PackStretch(b, text.size(), b, text.size());
    ASSERT_TRUE(first && middle && last);
    EXPECT_FALSE(first->released);
    EXPECT_TRUE(middle->released);
    EXPECT_FALSE(kept.PackStretch(b, text.size() + 1, 0, 0).has_value()); // past the end
    // The whole pages inside a given-back stretch read as zero; the pages at its ends stay.
    EXPECT_EQ(kept.view().substr(0, a + 1), std::string_view(text).substr(0, a + 1));
    EXPECT_EQ(kept.view()[a + 8192], '\0');
    EXPECT_EQ(kept.view()[b - 1], text[b - 1]);
    EXPECT_TRUE(kept.Restore(*middle));
    EXPECT_FALSE(middle->released);
    EXPECT_TRUE(kept.Restore(*last));
    EXPECT_TRUE(kept.view() == text);

    // Only stretches that cover the text exactly, in order, become its packed form.
    std::vector<PackedStretch> gap;
    gap.push_back(std::move(*first));
    gap.push_back(std::move(*last));
    EXPECT_FALSE(kept.AdoptPackedStretches(gap));
    EXPECT_FALSE(kept.packed());
    std::vector<PackedStretch> all;
    all.push_back(std::move(gap[0]));
    all.push_back(std::move(*middle));
    all.push_back(std::move(gap[1]));
    ASSERT_TRUE(kept.AdoptPackedStretches(all));
    EXPECT_TRUE(kept.packed());
    EXPECT_EQ(kept.size(), text.size());
    EXPECT_LT(kept.HeldBytes(), text.size() / 2);
    FileBytes scratch;
    EXPECT_TRUE(kept.Text(scratch) == text);
    EXPECT_FALSE(kept.PackStretch(0, 10, 0, 0).has_value()); // packed already
}

TEST(KeptText, AStretchKeptWhileReadingIsGivenBackLaterNoFurtherThanItsEnd) {
    const std::string text = GameText(std::size_t{3} << 20);
    KeptText kept{FileBytes(text)};
    const std::size_t end = 2000000;
    std::optional<PackedStretch> stretch = kept.PackStretch(0, end, 0, 0); // nothing given back
    ASSERT_TRUE(stretch.has_value());
    EXPECT_TRUE(kept.view() == text);
    kept.GiveBack(*stretch, text.size()); // asked for more than the stretch
    EXPECT_TRUE(stretch->released);
    EXPECT_EQ(kept.view()[8192], '\0');
    EXPECT_EQ(kept.view()[end - 8192], '\0');
    EXPECT_EQ(kept.view().substr(end - 1), std::string_view(text).substr(end - 1));
    ASSERT_TRUE(kept.Restore(*stretch));
    EXPECT_TRUE(kept.view() == text);
}

TEST(KeptText, OnePackerReusedForStretchesOfEverySizePacksEachAsAPackerOfItsOwnWould) {
    const std::string text = GameText(std::size_t{6} << 20);
    KeptText kept{FileBytes(text)};
    // A small stretch, one that outgrows the packer's working buffer, then small ones again.
    const std::vector<std::size_t> ends = {100, 1000000, 4500000, 4500007, text.size()};
    StretchPacker packer;
    std::vector<PackedStretch> stretches;
    std::size_t from = 0;
    for (const std::size_t until : ends) {
        std::optional<PackedStretch> reused = kept.PackStretch(packer, from, until, 0, 0);
        std::optional<PackedStretch> alone = kept.PackStretch(from, until, 0, 0);
        ASSERT_TRUE(reused && alone) << until;
        EXPECT_EQ(reused->packed.view(), alone->packed.view()) << until;
        stretches.push_back(std::move(*reused));
        from = until;
    }
    ASSERT_TRUE(kept.AdoptPackedStretches(stretches));
    FileBytes scratch;
    EXPECT_TRUE(kept.Text(scratch) == text);
}

} // namespace
} // namespace varnoth
