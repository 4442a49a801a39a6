// Tests of DrawBoard and DrawArrow: each square a copy of its strip cell with the shades of the
// board kept when reversed, the picked square inverted, the arrow shapes at the Part's
// coordinates, and the arrows of a node with those of the moves before and after it.
#include "app/core/board_painter.h"
#include "board_test_support.h"
#include "support/image_raster.h"
#include "tests/game/game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::BoardOf;
using testing::PaintedStrip;
using testing::SameBlock;

const Colour kPaper = MakeColour(0xDF, 0xDF, 0xDF);
const Colour kArrow = MakeColour(255, 255, 255);

struct SquareCase {
    const char* square;
    int cell; // strip cell expected there in the start position
};
// a8 black rook on light, b8 black knight on dark, e1 white king on dark, h1 white rook on
// light, a1 white rook on dark, d5 empty light, e5 empty dark, d7 black pawn on light, g2
// white pawn on light, d8 black queen on dark.
constexpr SquareCase kStartSquares[] = {{"a8", 3}, {"b8", 17}, {"e1", 20}, {"h1", 9},  {"a1", 22},
                                        {"d5", 0}, {"e5", 13}, {"d7", 6},  {"g2", 12}, {"d8", 15}};

TEST(DrawBoard, EachSquareIsItsStripCell) {
    const int s = 24, x0 = 7, y0 = 5;
    PaintedStrip p(s);
    const Board board = BoardOf(kStandardStartPlacement);
    for (bool reversed : {false, true}) {
        SMemoryDC target(8 * s + 20, 8 * s + 20);
        DrawBoard({}, target, *p.strip, board, std::nullopt, reversed, false, x0, y0, s, nullptr);
        for (const SquareCase& c : kStartSquares) {
            const FileRow at = testing::At(c.square);
            // Reversed, the square shows at the opposite place with the same shade.
            const int file = reversed ? 7 - at.file : at.file;
            const int row = reversed ? 7 - at.row : at.row;
            EXPECT_TRUE(
                SameBlock(target, x0 + s * file, y0 + s * row, p.strip->image(), c.cell * s, 0, s))
                << c.square << (reversed ? " reversed" : "");
        }
        EXPECT_EQ(target.PixelAt(x0 - 1, y0), MakeColour(0, 0, 0)) << "nothing left of a8";
    }
}

TEST(DrawBoard, PickedSquareIsInverted) {
    const int s = 30;
    PaintedStrip p(s);
    const Board board = BoardOf(kStandardStartPlacement);
    SMemoryDC target(8 * s, 8 * s);
    // The view square (4, 6) is e2 on a board seen from White.
    DrawBoard({}, target, *p.strip, board, FileRow{4, 6}, false, false, 0, 0, s, nullptr);
    const int pawnOnLight = 12;
    EXPECT_TRUE(SameBlock(target, 4 * s, 6 * s, p.strip->image(), pawnOnLight * s, 0, s,
                          [](Colour c) { return c ^ 0xFFFFFF; }));
    EXPECT_TRUE(SameBlock(target, 3 * s, 6 * s, p.strip->image(), (pawnOnLight + 13) * s, 0, s));
    EXPECT_TRUE(SameBlock(target, 4 * s, 6 * s, p.strip->image(), 28 * s, 0, s));
}

TEST(ArrowShapeOf, ShaftsAndHeadsAtThePartsCoordinates) {
    // Square size 68 at (5, 5): centres at 39 + 68 x file/row, a quarter square 17; head sizes
    // q 5, g 10, f 6, j 13 (+1 with the double arrow).
    struct Case {
        const char* name;
        BoardArrow arrow;
        bool reversed;
        bool doubleArrow;
        std::vector<PixelPoint> shaft;
        std::vector<PixelPoint> head;
    };
    const Case cases[] = {
        {"e2-e4 north",
         {4, 6, 4, 4},
         false,
         true,
         {{311, 430}, {311, 328}},
         {{311, 328}, {304, 328}, {311, 314}, {317, 328}}},
        {"e2-e4 single pen",
         {4, 6, 4, 4},
         false,
         false,
         {{311, 430}, {311, 328}},
         {{311, 328}, {305, 328}, {311, 315}, {317, 328}}},
        {"e2-e4 reversed, south",
         {4, 6, 4, 4},
         true,
         true,
         {{243, 124}, {243, 226}},
         {{243, 226}, {236, 226}, {243, 240}, {249, 226}}},
        {"g1-f3 vertical leg first, head west",
         {6, 7, 5, 5},
         false,
         true,
         {{447, 498}, {447, 379}, {396, 379}},
         {{396, 379}, {396, 372}, {382, 379}, {396, 385}}},
        {"g1-e2 horizontal leg first, head north",
         {6, 7, 4, 6},
         false,
         true,
         {{430, 515}, {311, 515}, {311, 464}},
         {{311, 464}, {304, 464}, {311, 450}, {317, 464}}},
        {"c1-h6 north-east",
         {2, 7, 7, 2},
         false,
         true,
         {{192, 498}, {498, 192}},
         {{498, 192}, {503, 197}, {508, 182}, {493, 187}}},
        {"h8-a1 south-west",
         {7, 0, 0, 7},
         false,
         false,
         {{498, 56}, {56, 498}},
         {{56, 498}, {51, 493}, {46, 508}, {61, 503}}},
        {"a4-h4 east",
         {0, 4, 7, 4},
         false,
         false,
         {{56, 311}, {498, 311}},
         {{498, 311}, {498, 305}, {511, 311}, {498, 317}}},
    };
    for (const Case& c : cases) {
        const auto shape = ArrowShapeOf(c.reversed, c.arrow, 5, 5, 68, c.doubleArrow);
        ASSERT_TRUE(shape) << c.name;
        EXPECT_EQ(shape->shaft, c.shaft) << c.name;
        EXPECT_EQ(shape->head, c.head) << c.name;
    }
    for (const BoardArrow none : {BoardArrow{3, 3, 3, 3}, BoardArrow{8, 0, 0, 0},
                                  BoardArrow{0, 0, 0, -1}, BoardArrow{-1, 2, 3, 4}})
        EXPECT_FALSE(ArrowShapeOf(false, none, 5, 5, 68, true));
}

TEST(DrawArrow, TipAndShaftArePaintedAndNothingBeyondTheTip) {
    SMemoryDC image(560, 560);
    FillRect(image, {0, 0, 560, 560}, kPaper);
    DrawArrow({}, image, false, {4, 6, 4, 4}, 5, 5, 68); // e2-e4, head tip at (311, 314)
    EXPECT_EQ(image.PixelAt(311, 314), kArrow);
    EXPECT_EQ(image.PixelAt(311, 313), kPaper);
    EXPECT_EQ(image.PixelAt(311, 380), kArrow);
    EXPECT_EQ(image.PixelAt(312, 380), kArrow) << "the double pen is two pixels wide";
    EXPECT_EQ(image.PixelAt(313, 380), kPaper);
    EXPECT_EQ(image.PixelAt(310, 322), kArrow) << "the head is filled";
    EXPECT_EQ(image.PixelAt(311, 431), kPaper) << "the shaft starts a quarter square out";

    SMemoryDC untouched(560, 560);
    DrawArrow({}, untouched, false, {4, 4, 4, 4}, 5, 5, 68);
    EXPECT_EQ(testing::PixelsOtherThan(untouched, 0, 0, 560, 560, MakeColour(0, 0, 0)), 0);
}

TEST(ParseArrowText, EntriesOfFourCharactersBetweenColons) {
    struct Case {
        const char* text;
        std::vector<BoardArrow> arrows;
    };
    const Case cases[] = {
        {"e2e4", {{4, 6, 4, 4}}},
        {"::e2e4:d7d5", {{4, 6, 4, 4}, {3, 1, 3, 3}}},
        {"e2e4 red:g1f3", {{4, 6, 4, 4}, {6, 7, 5, 5}}},
        {"e2e4:", {{4, 6, 4, 4}}},
        {"e2e4:h7h", {{4, 6, 4, 4}}},
        {"", {}},
        {":::", {}},
        {"z9a1", {{25, -1, 0, 7}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseArrowText(c.text), c.arrows) << c.text;
}

struct ArrowGame {
    testing::TestModel model;
    SGridFrame game{model.app};
    NodeRef e4 = testing::Play(game, "e2", "e4");
    NodeRef e5 = testing::Play(game, "e7", "e5");
    NodeRef nf3 = testing::Play(game, "g1", "f3");

    ArrowGame() {
        model.app.arrows.Insert(e5, std::make_unique<std::string>("e7e5:d2d4"));
        model.app.pools.Node(e5).setHasArrows(true);
        game.SetCurrent(e5);
    }
};

TEST(ArrowsAtCurrentNode, MovesBeforeAndAfterAreAddedOnceEach) {
    ArrowGame g;
    const BoardArrow e7e5{4, 1, 4, 3}, d2d4{3, 6, 3, 4}, g1f3{6, 7, 5, 5}, e2e4{4, 6, 4, 4};
    struct Case {
        bool last, next;
        std::vector<BoardArrow> arrows;
    };
    const Case cases[] = {
        {false, false, {e7e5, d2d4}},
        // e7-e5 stands in the node's entry already: it is not drawn twice.
        {true, false, {e7e5, d2d4}},
        {false, true, {e7e5, d2d4, g1f3}},
        {true, true, {e7e5, d2d4, g1f3}},
    };
    for (const Case& c : cases) {
        ArrowOptions options;
        options.arrowLast = c.last;
        options.arrowNext = c.next;
        EXPECT_EQ(ArrowsAtCurrentNode(g.game, options), c.arrows) << c.last << c.next;
    }

    ArrowOptions both;
    both.arrowLast = both.arrowNext = true;
    g.game.SetCurrent(g.e4);
    EXPECT_EQ(ArrowsAtCurrentNode(g.game, both), (std::vector<BoardArrow>{e2e4, e7e5}));
    g.game.SetCurrent(g.game.root());
    EXPECT_EQ(ArrowsAtCurrentNode(g.game, both), (std::vector<BoardArrow>{e2e4}))
        << "the root has no move of its own";
    g.game.SetCurrent(g.nf3);
    EXPECT_EQ(ArrowsAtCurrentNode(g.game, both), (std::vector<BoardArrow>{g1f3}))
        << "nothing after the line's end";
}

TEST(ArrowsAtCurrentNode, EveryArrowEntryAFileGaveTheNodeIsDrawn) {
    // "%AR[e7e5:d2d4]" and then "%AR[c2c4]" at one move: both entries are the move's arrows
    // (both are written back on saving), and the move's own arrow stands among them.
    ArrowGame g;
    g.model.app.arrows.Insert(g.e5, std::make_unique<std::string>("c2c4"));
    const BoardArrow e7e5{4, 1, 4, 3}, d2d4{3, 6, 3, 4}, c2c4{2, 6, 2, 4};
    ArrowOptions last;
    last.arrowLast = true;
    EXPECT_EQ(ArrowsAtCurrentNode(g.game, last), (std::vector<BoardArrow>{e7e5, d2d4, c2c4}));
}

TEST(DrawBoard, ArrowsOnlyWhenAskedAndAGameIsGiven) {
    ArrowGame g;
    const int s = 68;
    PaintedStrip p(s);
    const Board board = BoardOf(kStandardStartPlacement);
    // d2-d4 (file 3, rows 6 to 4): its tip at (243, 246) with the board at (5, 5).
    const PixelPoint tip{5 + 34 + 3 * 68, 5 + 34 + 4 * 68 + 17 - 14};
    for (const bool draw : {false, true}) {
        for (const bool withGame : {false, true}) {
            SMemoryDC target(8 * s + 10, 8 * s + 10);
            DrawBoard({}, target, *p.strip, board, std::nullopt, false, draw, 5, 5, s,
                      withGame ? &g.game : nullptr);
            EXPECT_EQ(target.PixelAt(tip.x, tip.y) == kArrow, draw && withGame) << draw << withGame;
        }
    }
}

} // namespace
} // namespace varnoth
