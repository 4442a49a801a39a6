// tests/app/core/board_squares_test.cpp: points of the window on the board's squares (clip
// rectangle, the board's edges, points just left of or above it), board bytes and square names
// of the shown squares on a board shown either way, and the actions of the window's own keys.
#include "app/core/board_keys.h"
#include "app/core/board_squares.h"
#include "app/core/main_menu.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(BoardSquaresTest, PointsFallOnTheSquaresOfTheBoardInsideItsClip) {
    const BoardPlace place{{10, 10, 400, 400}, 20, 30, 40};
    struct Case {
        int x, y;
        int file, row; // -1: no square
    };
    const Case cases[] = {
        {20, 30, 0, 0},     {59, 69, 0, 0},     {60, 70, 1, 1},
        {339, 349, 7, 7},   {340, 100, -1, -1}, // right of the board
        {100, 350, -1, -1},                     // below it
        {19, 100, -1, -1},                      // just left of it: not rounded onto file 0
        {100, 29, -1, -1},                      // just above it
        {5, 100, -1, -1},                       // outside the clip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const auto square = HitTestBoard(place, c.x, c.y);
        ASSERT_EQ(square.has_value(), c.file >= 0);
        if (square) {
            EXPECT_EQ(square->file, c.file);
            EXPECT_EQ(square->row, c.row);
        }
    }
    // A clip narrower than the board cuts its squares off.
    EXPECT_FALSE(HitTestBoard({{0, 0, 200, 400}, 20, 30, 40}, 250, 40));
    EXPECT_FALSE(HitTestBoard({{0, 0, 400, 400}, 20, 30, 0}, 20, 30));
}

TEST(BoardSquaresTest, ShownSquaresNameTheirBoardSquare) {
    struct Case {
        FileRow view;
        bool reversed;
        const char* name;
        int index;
    };
    const Case cases[] = {
        {{4, 6}, false, "e2", 52}, {{4, 4}, false, "e4", 36}, {{4, 6}, true, "d7", 11},
        {{4, 4}, true, "d5", 27},  {{0, 0}, false, "a8", 0},  {{0, 0}, true, "h1", 63},
        {{7, 7}, true, "a8", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SquareName(c.view, c.reversed), c.name);
        EXPECT_EQ(BoardIndexOf(c.view, c.reversed), c.index) << c.name;
    }
}

TEST(BoardKeysTest, EachKeyWithItsModifiersHasItsAction) {
    struct Case {
        const char* key;
        int modifiers;
        BoardKeyAction action;
        int digit;
    };
    const Case cases[] = {
        {"Escape", 0, BoardKeyAction::CancelClick, -1},
        {"Left", 0, BoardKeyAction::StepBack, -1},
        {"Right", 0, BoardKeyAction::StepForward, -1},
        {"Delete", 0, BoardKeyAction::DeleteMove, -1},
        {"BackSpace", 0, BoardKeyAction::RotateForward, -1},
        {"BackSpace", kModShift, BoardKeyAction::RotateBackward, -1},
        {"BackSpace", kModCtrl, BoardKeyAction::None, -1},
        {"BackSpace", kModAlt | kModShift, BoardKeyAction::None, -1},
        {"7", kModCtrl, BoardKeyAction::RecallPosition, 7},
        {"0", kModCtrl | kModShift, BoardKeyAction::StorePosition, 0},
        {"9", kModCtrl | kModShift, BoardKeyAction::StorePosition, 9},
        {"7", 0, BoardKeyAction::None, -1},
        {"7", kModShift, BoardKeyAction::None, -1},
        {"Menu", 0, BoardKeyAction::ShowKeyboardMenu, -1},
        {"A", kModCtrl, BoardKeyAction::None, -1},
        {"Up", 0, BoardKeyAction::None, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.modifiers));
        int digit = -1;
        EXPECT_EQ(BoardKeyActionOf(c.key, c.modifiers, &digit), c.action);
        EXPECT_EQ(digit, c.digit);
    }
}

} // namespace
} // namespace varnoth
