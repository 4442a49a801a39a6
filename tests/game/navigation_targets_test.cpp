// tests/game/navigation_targets_test.cpp: where the navigation targets lead in a game with nested
// side lines: steps of several moves, the move-number search with composed positions, and the
// primary position's path in its three modes.
#include "game/move_entry.h"
#include "game/navigation_targets.h"
#include "game/tree_check.h"
#include "tests/game/game_builder.h"
#include "tests/game/loaded_game.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

// Side lines nested two deep, three junctions (1. Nf3, 1... Nf6 of the first side line, 2. d4),
// pawn moves, and captures by pieces at the end.
constexpr const char* kNested =
    "[Event \"Nested\"]\r\n\r\n"
    "1. Nf3 d5 (1... Nf6 2. c4 (2. g3 g6) 2... e6) 2. d4 Nf6 (2... c5 3. dxc5) 3. c4 e6 "
    "4. Nc3 Bb4 5. Qc2 Bxc3+ 6. Qxc3 *\r\n\r\n";

class NavigationTargetsTest : public ::testing::Test, protected testing::LoadedGame {
  protected:
    void SetUp() override { Load(kNested); }
};

TEST_F(NavigationTargetsTest, StepsOfSeveralMovesStopAtTheEnds) {
    const SGridFrame& game = Game();
    EXPECT_EQ(Name(StepBackTarget(game, Node("2... Nf6"), 3)), "1. Nf3");
    EXPECT_EQ(Name(StepBackTarget(game, Node("2... Nf6"), 10)), "root");
    EXPECT_EQ(Name(StepForwardTarget(game, Node("3. c4"), 10)), "6. Qxc3");
    EXPECT_EQ(Name(StepForwardTarget(game, Node("2. g3"), 5)), "2... g6");
}

TEST(MoveNumberTest, ComposedPositionsNumberFromTheirOwnMoveNumber) {
    testing::TestModel m;
    SGridFrame game(m.app);
    // Black to move at move 10 (index 19), then a composed node with White to move at move 10
    // (index 18), after which the numbers run again from there.
    testing::ComposeRoot(game, "4k3/8/8/8/8/8/4P3/4K3 b - - 0 10");
    testing::Play(game, "e8", "d8");
    const NodeRef white11 = testing::Play(game, "e1", "d1");
    std::int16_t changed = 0;
    InsertComposedNode(game, &changed, 1);
    const NodeRef composed = game.current();
    FENExtras* record = m.app.composed.Insert(composed, std::make_unique<FENExtras>());
    record->board = testing::BoardOf("4k3/8/8/8/8/8/4P3/4K3");
    record->fullMoves = 10;
    record->sideToMove = kWhite;
    game.SetLink(composed);
    testing::Play(game, "e2", "e4");
    ASSERT_EQ(CheckTree(game), "");

    struct Case {
        int number;
        NodeRef first;
        int count;
    };
    const Case cases[] = {
        {10, game.root(), 2}, // the composed root (2 x 10 - 1) and 10. e4 after the composed node
        {11, white11, 1},     {9, composed, 1}, // a composed node matches 2 x number as well
        {1, kNoNode, 0},      {0, kNoNode, 0},
    };
    for (const Case& c : cases) {
        const MoveNumberMatches found = FindMoveNumber(game, c.number);
        EXPECT_EQ(found.first, c.first) << c.number;
        EXPECT_EQ(found.count, c.count) << c.number;
    }
}

TEST_F(NavigationTargetsTest, PrimaryOnPathInItsThreeModes) {
    const SGridFrame& game = Game();
    Game().SetPrimary(kNoNode);
    EXPECT_EQ(PrimaryOnPath(game, 1, Node("2. d4")), 0); // no primary position: 0 in every mode
    EXPECT_EQ(PrimaryOnPath(game, 0, Node("2. d4")), 0);
    EXPECT_EQ(PrimaryOnPath(game, 2, kNoNode), 0);
    struct Case {
        const char* primary;
        const char* node;
        int mode1;
        int mode2;
    };
    const Case cases[] = {
        {"3. c4", "2. d4", 1, 1},      // an ancestor of the primary node, on the main line
        {"3. c4", "3. c4", 1, 1},      // the primary node itself
        {"3. c4", "4. Nc3", 0, 1},     // below it
        {"2... g6", "1... Nf6", 1, 0}, // in a side line: off the line-end node's path
        {"2... g6", "2. c4", 0, 0},
    };
    for (const Case& c : cases) {
        Game().SetPrimary(Node(c.primary));
        EXPECT_EQ(PrimaryOnPath(game, 1, Node(c.node)), c.mode1) << c.primary << " " << c.node;
        EXPECT_EQ(PrimaryOnPath(game, 0, Node(c.node)), 1 - c.mode1) << c.primary << c.node;
        EXPECT_EQ(PrimaryOnPath(game, 2, Node(c.node)), c.mode2) << c.primary;
    }
}

} // namespace
} // namespace varnoth
