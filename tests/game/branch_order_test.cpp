// tests/game/branch_order_test.cpp: side lines brought forward from the move list and a
// junction's lines turned round by the neighbouring-branch key: which line continues, the order
// of the others, the tree kept whole, and the cases that change nothing.
#include "game/branch_order.h"
#include "game/game_record.h"
#include "game/tree_check.h"
#include "tests/game/loaded_game.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

// Three side lines at the root, read oldest first: 1. d4, 1. c4, 1. Nf3; the main line has a
// junction of its own at 1. e4.
constexpr const char* kFourFirstMoves =
    "[Event \"Four\"]\r\n\r\n"
    "1. e4 (1. d4 d5) (1. c4) (1. Nf3 Nf6 2. g3) e5 (1... c5 2. c3) 2. Nf3 *\r\n\r\n";

class BranchOrderTest : public ::testing::Test, protected testing::LoadedGame {
  protected:
    void SetUp() override { Load(kFourFirstMoves); }

    /// J's continuation, then its side lines as the move list shows them (the oldest first), each
    /// by its first move.
    std::string LinesAt(NodeRef junction) {
        std::string out = Name(Game().Node(junction).next()) + ";";
        const auto records = model.branches.FindAll(junction);
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            out += " " + Name((*it)->first);
        return out;
    }
};

TEST_F(BranchOrderTest, TurningRoundCyclesThroughEveryLineAndBack) {
    const NodeRef root = Game().root();
    Game().SetCurrent(Node("1. e4"));
    struct Step {
        bool backwards;
        const char* lines;
        const char* mainLine;
    };
    const Step steps[] = {
        {false, "1. d4; 1. c4 1. Nf3 1. e4", "1. d4 1... d5"},
        {false, "1. c4; 1. Nf3 1. e4 1. d4", "1. c4"},
        {false, "1. Nf3; 1. e4 1. d4 1. c4", "1. Nf3 1... Nf6 2. g3"},
        {false, "1. e4; 1. d4 1. c4 1. Nf3", "1. e4 1... e5 2. Nf3"},
        {true, "1. Nf3; 1. e4 1. d4 1. c4", "1. Nf3 1... Nf6 2. g3"},
        {true, "1. c4; 1. Nf3 1. e4 1. d4", "1. c4"},
        {false, "1. Nf3; 1. e4 1. d4 1. c4", "1. Nf3 1... Nf6 2. g3"}, // undoes the step before
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.lines);
        const NodeRef continuation = RotateBranches(Game(), step.backwards);
        EXPECT_EQ(continuation, Game().Node(root).next());
        EXPECT_EQ(LinesAt(root), step.lines);
        EXPECT_EQ(MainLine(), step.mainLine);
        EXPECT_EQ(CheckTree(Game()), "");
        // The key goes on from the new continuation, as the window shows it.
        Game().SetCurrent(continuation);
    }
    EXPECT_TRUE(Game().changeFlags() & kTreeChanged);
}

TEST_F(BranchOrderTest, ClickedSideLineComesForwardAndTheOldContinuationBecomesNewest) {
    const NodeRef root = Game().root();
    ASSERT_TRUE(BringBranchForward(Game(), Node("1. c4")));
    EXPECT_EQ(LinesAt(root), "1. c4; 1. d4 1. Nf3 1. e4");
    EXPECT_EQ(MainLine(), "1. c4");
    EXPECT_EQ(CheckTree(Game()), "");

    // A side line of a side line: the line of 1. Nf3 keeps its own end.
    ASSERT_TRUE(BringBranchForward(Game(), Node("1. Nf3")));
    EXPECT_EQ(LinesAt(root), "1. Nf3; 1. d4 1. e4 1. c4");
    EXPECT_EQ(MainLine(), "1. Nf3 1... Nf6 2. g3");
    EXPECT_EQ(CheckTree(Game()), "");

    // A move of the moved line's own junction comes forward inside it.
    ASSERT_TRUE(BringBranchForward(Game(), Node("1. e4")));
    ASSERT_TRUE(BringBranchForward(Game(), Node("1... c5")));
    EXPECT_EQ(MainLine(), "1. e4 1... c5 2. c3");
    EXPECT_EQ(LinesAt(Node("1. e4")), "1... c5; 1... e5");
    EXPECT_EQ(CheckTree(Game()), "");
}

TEST_F(BranchOrderTest, NodesThatStartNoSideLineChangeNothing) {
    const std::string before = LinesAt(Game().root());
    const std::uint64_t revision = Game().revision();
    for (const char* name : {"root", "1. e4", "1... e5", "2. Nf3", "1... d5"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(BringBranchForward(Game(), Node(name)));
    }
    EXPECT_FALSE(BringBranchForward(Game(), kNoNode));

    // No junction above the root.
    Game().SetCurrent(Game().root());
    EXPECT_EQ(RotateBranches(Game(), false), kNoNode);
    EXPECT_EQ(RotateBranches(Game(), true), kNoNode);
    EXPECT_EQ(LinesAt(Game().root()), before);
    EXPECT_EQ(Game().revision(), revision);

    // A junction's own side lines do not count: at 1. e4 nothing lies above.
    Load("[Event \"Own\"]\r\n\r\n1. e4 e5 (1... c5) 2. Nf3 *\r\n\r\n");
    Game().SetCurrent(Node("1. e4"));
    EXPECT_EQ(RotateBranches(Game(), false), kNoNode);
    EXPECT_EQ(MainLine(), "1. e4 1... e5 2. Nf3");
}

TEST_F(BranchOrderTest, InsideASideLineTheJunctionsContinuationTakesPart) {
    // From a move inside the side line 1. d4 d5, the junction above is the root: its lines turn
    // round as from the continuation, and no line is lost.
    Game().SetCurrent(Node("1... d5"));
    const NodeRef continuation = RotateBranches(Game(), false);
    EXPECT_EQ(Name(continuation), "1. d4");
    EXPECT_EQ(LinesAt(Game().root()), "1. d4; 1. c4 1. Nf3 1. e4");
    EXPECT_EQ(CheckTree(Game()), "");
}

} // namespace
} // namespace varnoth
