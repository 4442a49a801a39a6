// Tests of the move list's fonts as installed: the default roles open, measure and draw.
#include "app/core/move_list_glyphs.h"
#include "support/font_files.h"

#include <gtest/gtest.h>

// fontconfig keeps its configuration, loaded on first use, for the life of the process; the
// leak checker is told so, and reports everything else.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace varnoth {
namespace {

TEST(FindFontFile, MatchesAFaceThatIsNotInstalledToASubstitute) {
    EXPECT_TRUE(std::filesystem::exists(FindFontFile("Courier New", false, false)));
    EXPECT_TRUE(std::filesystem::exists(FindFontFile("No Such Face 123", true, false)));
}

TEST(GlyphMoveListText, TheDefaultRolesMeasureAndDrawInTheirColours) {
    const AppSettings settings;
    GlyphMoveListText text(settings);
    for (const MoveListRole role :
         {MoveListRole::Moves, MoveListRole::Main, MoveListRole::Branch, MoveListRole::HighMove}) {
        EXPECT_GE(text.AverageWidth(role), 4);
        EXPECT_GE(text.LineHeight(role), 12);
    }
    const MoveListColours colours = GlyphMoveListText::ColoursOf(settings);
    EXPECT_EQ(colours.box, settings.boxColour);
    EXPECT_EQ(colours.highMove, settings.Role(FontRoleIndex::HighMove).colour);

    SMemoryDC image(200, 40);
    const int width = text.DrawText(image, 2, 2, MoveListRole::HighMove, "Nxe5", colours.highMove);
    EXPECT_EQ(width, text.TextWidth(MoveListRole::HighMove, "Nxe5"));
    int inked = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) {
            inked += image.PixelAt(x, y) == colours.highMove ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 10);
}

} // namespace
} // namespace varnoth
