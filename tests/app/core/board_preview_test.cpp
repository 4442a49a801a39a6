// Tests of the board preview's logic: its settings, square sizes, layout, title and picture.
#include "app/core/board_preview.h"
#include "app/core/profile_file.h"
#include "board_test_support.h"
#include "tests/game/game_builder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <utility>

namespace varnoth {
namespace {

using testing::PaintedStrip;
using testing::Play;
using testing::TestModel;

TEST(BoardPreviewSettings, AreReadAndWrittenPerModeAndDamageReadsAsNone) {
    ProfileFile file;
    // An empty profile gives no placement and the default square size 22.
    BoardPreviewSettings none = ReadBoardPreviewSettings(file, kPreviewMode);
    EXPECT_FALSE(none.hasPlacement);
    EXPECT_EQ(none.squareSize, 22);

    BoardPreviewSettings note;
    note.hasPlacement = true;
    note.placement.left = 40;
    note.placement.top = 50;
    note.placement.right = 240;
    note.placement.bottom = 260;
    note.squareSize = 30;
    // Each mode has its own keys under SDlgPreview. Settings with no placement are written as
    // NULL, and the size as plain digits.
    WriteBoardPreviewSettings(file, kPreviewNoteMode, note);
    WriteBoardPreviewSettings(file, kPreviewMode, none);
    EXPECT_EQ(file.GetString("SDlgPreview", "dlgDisplay Placement", ""), "NULL");
    EXPECT_EQ(file.GetString("SDlgPreview", "dlgDisplayNote Size", ""), "30");
    // 44 bytes as Base64: 60 characters.
    EXPECT_EQ(file.GetString("SDlgPreview", "dlgDisplayNote Placement", "").size(), 60u);
    // Reading the note mode back gives the rectangle and its 44-byte record length, while the
    // other mode stays without a placement.
    const BoardPreviewSettings back = ReadBoardPreviewSettings(file, kPreviewNoteMode);
    EXPECT_TRUE(back.hasPlacement);
    EXPECT_EQ(back.placement.right, 240);
    EXPECT_EQ(back.placement.length, 44u);
    EXPECT_EQ(back.squareSize, 30);
    EXPECT_FALSE(ReadBoardPreviewSettings(file, kPreviewMode).hasPlacement);

    // A record of another length, a damaged text and sizes out of reach.
    file.WriteString("SDlgPreview", "dlgDisplay Placement", "AAAA");
    // Sizes are held to 18..46, so 5000 reads as 46 and −3 as 18.
    file.WriteInt("SDlgPreview", "dlgDisplay Size", 5000);
    EXPECT_FALSE(ReadBoardPreviewSettings(file, kPreviewMode).hasPlacement);
    EXPECT_EQ(ReadBoardPreviewSettings(file, kPreviewMode).squareSize, 46);
    file.WriteInt("SDlgPreview", "dlgDisplay Size", -3);
    EXPECT_EQ(ReadBoardPreviewSettings(file, kPreviewMode).squareSize, 18);
    // No number at all (trailing junk, more digits than fit) is no size to hold: the default.
    for (const char* size : {"abc", "", "30px", "99999999999"}) {
        file.WriteString("SDlgPreview", "dlgDisplay Size", size);
        EXPECT_EQ(ReadBoardPreviewSettings(file, kPreviewMode).squareSize, 22) << size;
    }

    // A rectangle too far out to place a window reads as none; one off every display is kept
    // for the window to bring back.
    for (const auto& [right, kept] : {std::pair{INT32_MAX, false}, std::pair{50300, true}}) {
        BoardPreviewSettings far = note;
        far.placement.left = 50000;
        far.placement.right = right;
        WriteBoardPreviewSettings(file, kPreviewMode, far);
        EXPECT_EQ(ReadBoardPreviewSettings(file, kPreviewMode).hasPlacement, kept) << right;
    }
}

TEST(BoardPreviewSquares, StepByTwoAndStopAtTheirLimits) {
    int size = 22;
    std::vector<int> smaller;
    for (int i = 0; i < 5; ++i) {
        // Each step takes 2 off: 22, then 20, then 18, and 18 then holds.
        smaller.push_back(size = SmallerPreviewSquare(size));
    }
    EXPECT_EQ(smaller, (std::vector<int>{20, 18, 18, 18, 18}));
    size = 22;
    for (int i = 0; i < 20; ++i) {
        // Adding 2 at each step reaches 22 + 2 × 12 = 46 after twelve of the twenty steps, and the
        // remaining steps leave it there.
        size = LargerPreviewSquare(size);
    }
    EXPECT_EQ(size, 46);
}

TEST(BoardPreviewGeometry, CentresTheBoardInAClientOfEightSquaresAndTwoMargins) {
    // The arguments are squares of 22, a margin of 10 and a strip of 22. The client is 8 × 22 + 2
    // × 10 = 196, the board area runs from 10 to 186, and the image is 8 × 22 = 176.
    const BoardPreviewGeometry g = PreviewGeometry(22, 10, 22);
    EXPECT_EQ(g.clientSize, 176 + 20);
    EXPECT_EQ(g.boardArea, (PaneRect{10, 10, 186, 186}));
    EXPECT_EQ(g.originX, 10);
    EXPECT_EQ(g.imageSize, 176);
    // A strip of smaller squares is centred inside the board area.
    const BoardPreviewGeometry small = PreviewGeometry(22, 10, 20);
    EXPECT_EQ(small.imageSize, 160);
    EXPECT_EQ(small.originX, 18);
    EXPECT_EQ(small.originY, 18);
}

TEST(BoardPreviewTitle, NamesTheMoveInTheFirstModeOnly) {
    TestModel model;
    SGridFrame game(model.app);
    const NodeRef e4 = Play(game, "e2", "e4");
    // The root of a played game has no move to name, e4's title is its numbered move text, and the
    // note mode gives e4 no title.
    EXPECT_EQ(PreviewTitle(model.app, game, game.root(), kPreviewMode), "");
    EXPECT_EQ(PreviewTitle(model.app, game, e4, kPreviewMode),
              GetNumberedMoveText(model.app, e4, 0));
    EXPECT_NE(PreviewTitle(model.app, game, e4, kPreviewMode).find("e4"), std::string::npos);
    EXPECT_EQ(PreviewTitle(model.app, game, e4, kPreviewNoteMode), "");
    SGridFrame composed(model.app);
    // A game composed from a position gives "( composed )" at its root.
    testing::ComposeRoot(composed, "8/8/8/4k3/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(PreviewTitle(model.app, composed, composed.root(), kPreviewMode), "( composed )");
}

TEST(BoardPreviewPicture, AReversedBoardShowsSquareZeroAtTheBottomRight) {
    PaintedStrip painted(22);
    const BoardPreviewGeometry g = PreviewGeometry(22, 10, painted.strip->size());
    Board board{};
    // Only square 0 is set, to the piece on a8 in that placement.
    board[0] = testing::BoardOf("r7/8/8/8/8/8/8/8")[0];
    const Colour grey = MakeColour(0xC0, 0xC0, 0xC0);
    const Colour pen = MakeColour(1, 2, 3);
    SMemoryDC upright(g.clientSize, g.clientSize);
    SMemoryDC reversed(g.clientSize, g.clientSize);
    SMemoryDC empty(g.clientSize, g.clientSize);
    // Three boards are painted: upright, reversed, and an empty board reversed, all with the same
    // grey and pen.
    PaintBoardPreview(upright, g, *painted.strip, board, false, grey, pen);
    PaintBoardPreview(reversed, g, *painted.strip, board, true, grey, pen);
    PaintBoardPreview(empty, g, *painted.strip, Board{}, true, grey, pen);
    const int d = painted.strip->size();
    const int far = 7 * d;
    // Reversed, square 0 is drawn in the bottom-right cell, matching upright's top-left and
    // differing from the empty board there. The reversed top-left matches the empty board.
    EXPECT_TRUE(testing::SameBlock(reversed, g.originX + far, g.originY + far, upright, g.originX,
                                   g.originY, d));
    EXPECT_FALSE(testing::SameBlock(reversed, g.originX + far, g.originY + far, empty,
                                    g.originX + far, g.originY + far, d));
    EXPECT_TRUE(testing::SameBlock(reversed, g.originX, g.originY, empty, g.originX, g.originY, d));
    // Grey around, and the two frames 3 and 4 pixels outside the board.
    EXPECT_EQ(upright.PixelAt(1, 1), grey);
    EXPECT_EQ(upright.PixelAt(g.originX - 3, g.originY + 40), pen);
    EXPECT_EQ(upright.PixelAt(g.originX - 4, g.originY + 40), pen);
    EXPECT_EQ(upright.PixelAt(g.originX - 2, g.originY + 40), grey);
    // origin + 8 × d + 3 is the fourth pixel past the board's right and bottom edges; with d = 22
    // that is 10 + 176 + 3 = 189.
    EXPECT_EQ(upright.PixelAt(g.originX + 8 * d + 3, g.originY + 8 * d + 3), pen);
}

} // namespace
} // namespace varnoth
