// Tests of what the folder chooser, font chooser and comment editor work out without a window:
// subfolders (links to folders included, files and unreadable folders not), the font sizes and
// the row a value selects, and where each dialog (and the list choosers) puts its controls.
#include "scratch_folder.h"
#include "support/chooser_layouts.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

namespace fs = std::filesystem;

// The scratch folder holds a nested folder, a hidden folder, a plain file, a link to a folder and
// a link to a file. Only the three entries that are folders or reach one are expected, in whatever
// order they come, so the result is sorted before it is compared.
TEST(SubfolderNames, FoldersAndLinksToFoldersOnly) {
    testing::ScratchFolder folder;
    fs::create_directories(folder / "games" / "old");
    fs::create_directory(folder / ".hidden");
    std::ofstream(folder / "notes.txt") << "x";
    fs::create_directory_symlink(folder / "games", folder / "linked");
    fs::create_symlink(folder / "notes.txt", folder / "file-link");
    std::vector<std::string> names = SubfolderNames(folder.path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "games", "linked"}));
    // A folder with no subfolders, a path that does not exist and a plain file each give an empty
    // list rather than failing.
    EXPECT_TRUE(SubfolderNames(folder / "games" / "old").empty());
    EXPECT_TRUE(SubfolderNames(folder / "missing").empty());
    EXPECT_TRUE(SubfolderNames(folder / "notes.txt").empty());
}

TEST(FontSizeTexts, SizesAndTheRowsTheySelect) {
    const std::vector<std::string>& sizes = FontSizeTexts();
    ASSERT_EQ(sizes.size(), 30u);
    EXPECT_EQ(sizes.front(), "10");
    EXPECT_EQ(sizes[20], "30");
    EXPECT_EQ(sizes[21], "32");
    EXPECT_EQ(sizes.back(), "72");
    // LastRowEqual gives the row of the matching text, or -1. Sizes run by ones from 10 to 30
    // (rows 0 to 20) and by twos after that, so "36" is row 23. "31", "9" and "" select nothing.
    for (const auto& [text, row] :
         {std::pair{"10", 0}, {"36", 23}, {"72", 29}, {"31", -1}, {"9", -1}, {"", -1}})
        EXPECT_EQ(LastRowEqual(sizes, text), row) << text;
    // When a text appears twice, the last row wins: "Sans" at rows 0 and 2 gives 2.
    EXPECT_EQ(LastRowEqual({"Sans", "Serif", "Sans"}, "Sans"), 2);
}

TEST(ChooserLayouts, EachDialogsControls) {
    // Every gap here is 5, half the last argument. Cancel ends at 400 - 5 = 395 across and 300 - 5
    // = 295 down, and Accept sits 5 to its left. The 22-high edit ends 5 above the buttons, and
    // the tree fills from 5 down to 5 above the edit.
    const TreeSelectionLayout tree = LayOutTreeSelection(400, 300, 80, 24, 22, 10);
    EXPECT_EQ(tree.cancel, (DialogRect{315, 271, 395, 295}));
    EXPECT_EQ(tree.accept, (DialogRect{230, 271, 310, 295}));
    EXPECT_EQ(tree.edit, (DialogRect{5, 244, 395, 266}));
    EXPECT_EQ(tree.tree, (DialogRect{5, 5, 395, 239}));

    // The client size is the Cancel button's far corner plus the full margin across (300 + 10 =
    // 310) and half the margin down (129 + 5 = 134).
    const FontComboLayout font =
        LayOutFontCombo({200, 30}, {50, 30}, {200, 50}, {70, 16}, {80, 24}, 10);
    EXPECT_EQ(font.faces, (DialogRect{10, 10, 210, 40}));
    EXPECT_EQ(font.sizes, (DialogRect{220, 10, 270, 40}));
    EXPECT_EQ(font.sample, (DialogRect{10, 45, 210, 95}));
    EXPECT_EQ(font.italic, (DialogRect{220, 45, 290, 61}));
    EXPECT_EQ(font.bold, (DialogRect{220, 63, 290, 79}));
    EXPECT_EQ(font.underline, (DialogRect{220, 81, 290, 97}));
    EXPECT_EQ(font.cancel, (DialogRect{220, 105, 300, 129}));
    EXPECT_EQ(font.accept, (DialogRect{135, 105, 215, 129}));
    EXPECT_EQ(font.clientWidth, 310);
    EXPECT_EQ(font.clientHeight, 134);

    // With margin 12, Cancel ends 12 in from the right and bottom, OK sits 12 to its left, and the
    // multi-line edit fills down to 12 above the buttons, so the client needs no change.
    const CommentLayout multi = LayOutComment(400, 300, 80, 24, 200, true, 12);
    EXPECT_EQ(multi.cancel, (DialogRect{308, 264, 388, 288}));
    EXPECT_EQ(multi.ok, (DialogRect{216, 264, 296, 288}));
    EXPECT_EQ(multi.edit, (DialogRect{12, 12, 388, 252}));
    EXPECT_EQ(multi.growClient, 0);
    const CommentLayout single = LayOutComment(400, 300, 80, 24, 22, false, 12);
    EXPECT_EQ(single.edit, (DialogRect{12, 233, 388, 255}));
    EXPECT_EQ(single.growClient, 6 - 233) << "the edit's top half a margin below the top";
    // Shrinking the client height by growClient (300 - 227 = 73) and laying out again puts the
    // edit's top at 6, which confirms the amount.
    const CommentLayout fitted = LayOutComment(400, 300 + single.growClient, 80, 24, 22, false, 12);
    EXPECT_EQ(fitted.edit.top, 6);
}

TEST(ListChooserLayout, ButtonsSitTopRightAndTheListFillsTheRest) {
    // Margin 18, an odd half: the gap below Accept is halved towards zero.
    const ChooserLayout layout = LayOutChooser(300, 200, 75, 23, 18);
    // Accept's right edge is 300 - 18 = 282, and its 75 width starts it at 207. Cancel starts 9
    // below Accept, which is half the margin. The list runs from the margin to 18 short of the
    // buttons, and down to 200 - 18 = 182.
    EXPECT_EQ(layout.accept, (DialogRect{207, 18, 282, 41}));
    EXPECT_EQ(layout.cancel, (DialogRect{207, 50, 282, 73}));
    EXPECT_EQ(layout.list, (DialogRect{18, 18, 189, 182}));
    const ChooserLayout odd = LayOutChooser(300, 200, 75, 23, 15);
    // With margin 15, half of it is 7 by integer division.
    EXPECT_EQ(odd.cancel.top - odd.accept.bottom, 7);
}

} // namespace
} // namespace varnoth
