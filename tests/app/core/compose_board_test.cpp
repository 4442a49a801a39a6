// tests/app/core/compose_board_test.cpp: the composer's board picture: the board centred on grey
// with its outlines, drawn from either side, and only the selected squares framed.
#include "app/core/board_painter.h"
#include "app/core/compose_board.h"
#include "tests/app/core/board_test_support.h"
#include "tests/game/game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

constexpr int kSquare = 20;
constexpr int kArea = 190; // 19/2 of the square size: the board sits 15 pixels in

TEST(ComposerBoard, TheBoardSitsCentredOnGreyWithTwoOutlines) {
    testing::PaintedStrip painted(kSquare);
    const Colour border = painted.attr.borderColour;
    const Board board = testing::BoardOf("4k3/8/8/8/8/8/8/4K2R");
    SMemoryDC area(kArea, kArea);
    DrawComposerBoard(area, *painted.strip, {&board, false, {0, 0}, {0, 0}}, border);

    const int origin = (kArea - 8 * kSquare) / 2;
    EXPECT_EQ(area.PixelAt(0, 0), kComposerGrey);
    EXPECT_EQ(area.PixelAt(origin - 2, origin + 50), kComposerGrey);
    for (int gap : {3, 4}) {
        EXPECT_EQ(area.PixelAt(origin - gap, origin + 50), border) << gap;
        EXPECT_EQ(area.PixelAt(origin + 8 * kSquare - 1 + gap, origin + 70), border) << gap;
        EXPECT_EQ(area.PixelAt(origin + 30, origin - gap), border) << gap;
        EXPECT_EQ(area.PixelAt(origin + 30, origin + 8 * kSquare - 1 + gap), border) << gap;
    }
    EXPECT_EQ(area.PixelAt(origin - 5, origin + 50), kComposerGrey);

    // Unselected squares are the main board's squares: the same pixels as DrawBoard gives.
    SMemoryDC plain(kArea, kArea);
    DrawBoard(ArrowOptions{}, plain, *painted.strip, board, std::nullopt, false, false, origin,
              origin, kSquare, nullptr);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            if (row != 0 || column != 0) {
                const int x = origin + column * kSquare, y = origin + row * kSquare;
                EXPECT_TRUE(testing::SameBlock(area, x, y, plain, x, y, kSquare))
                    << column << "," << row;
            }
}

TEST(ComposerBoard, SelectedSquaresAreFramedInTheBorderColourAndFlippedBoardsTurned) {
    testing::PaintedStrip painted(kSquare);
    const Colour border = painted.attr.borderColour;
    const Board board = testing::BoardOf("4k3/8/8/8/8/8/8/4K2R");
    const int origin = (kArea - 8 * kSquare) / 2;
    const int d = (4 * kSquare + 40) / 80; // the indicator's frame width

    // Flipped, with the selection over screen columns 1..2 and rows 6..7.
    SMemoryDC area(kArea, kArea);
    DrawComposerBoard(area, *painted.strip, {&board, true, {1, 6}, {2, 7}}, border);
    SMemoryDC plain(kArea, kArea);
    DrawBoard(ArrowOptions{}, plain, *painted.strip, board, std::nullopt, true, false, origin,
              origin, kSquare, nullptr);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const bool selected = column >= 1 && column <= 2 && row >= 6;
            const int x = origin + column * kSquare, y = origin + row * kSquare;
            SCOPED_TRACE(::testing::Message() << column << "," << row);
            if (!selected) {
                EXPECT_TRUE(testing::SameBlock(area, x, y, plain, x, y, kSquare));
                continue;
            }
            // The frame is the border colour; inside, the square as drawn.
            EXPECT_EQ(testing::PixelsOtherThan(area, x, y, kSquare, d, border), 0);
            EXPECT_EQ(testing::PixelsOtherThan(area, x, y, d, kSquare, border), 0);
            EXPECT_EQ(testing::PixelsOtherThan(area, x + kSquare - d, y, d, kSquare, border), 0);
            EXPECT_TRUE(
                testing::SameBlock(area, x + d, y + d, plain, x + d, y + d, kSquare - 2 * d));
        }
    }
}

} // namespace
} // namespace varnoth
