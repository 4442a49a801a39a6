// tests/app/core/compose_command_test.cpp: the Compose command after the composer: nothing
// changed, a composed node set after the current node (with its side to move and check), and a
// new game started from the position.
#include "app/core/compose_command.h"
#include "tests/app/core/collection_fixture.h"
#include "tests/game/game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

constexpr const char* kGames = "[Event \"One\"]\r\n\r\n1. e4 e5 2. Nf3 *\r\n\r\n"
                               "[Event \"Two\"]\r\n\r\n1. d4 *\r\n\r\n";

class ComposeTest : public ::testing::Test, protected testing::ShownCollection {
  protected:
    void SetUp() override { Load(kGames); }
    /// A composer that answers with position (nothing: cancelled) and notes what it was shown.
    AskComposition Answer(std::optional<Composition> answer) {
        return [this, answer](const Board& shownBoard, int side) {
            asked = true;
            askedBoard = shownBoard;
            askedSide = side;
            return answer;
        };
    }
    Composition Position(const char* placement, std::uint8_t side, bool newGame = false) {
        Composition c;
        c.position.board = testing::BoardOf(placement);
        c.position.sideToMove = side;
        c.newGame = newGame;
        return c;
    }

    bool asked = false;
    Board askedBoard{};
    int askedSide = 0;
};

TEST_F(ComposeTest, AnUnchangedPositionIsReportedAndACancelChangesNothing) {
    shown.GoToNode(Node("1... e5"), false);
    Compose(shown, ui, Answer(std::nullopt));
    EXPECT_TRUE(asked);
    EXPECT_EQ(askedSide, kWhite);
    EXPECT_EQ(askedBoard, board);
    EXPECT_TRUE(ui.boxes.empty());

    Composition same;
    same.position.board = board;
    same.position.sideToMove = kWhite;
    Compose(shown, ui, Answer(same));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "Compose()");
    EXPECT_EQ(ui.boxes[0].text, "No changes were detected");
    EXPECT_FALSE(modified);
    EXPECT_EQ(MainLine(), "1. e4 1... e5 2. Nf3");
}

TEST_F(ComposeTest, AComposedPositionBecomesTheMainContinuationOfTheCurrentNode) {
    shown.GoToNode(Node("1... e5"), false);
    // Black to move, in check from the rook on e1.
    const Composition check = Position("4k3/8/8/8/8/8/8/K3R3", kBlack);
    Compose(shown, ui, Answer(check));
    const NodeRef node = Game().current;
    const SMoveNode& n = Game().Node(node);
    EXPECT_EQ(n.prev(), Node("1... e5"));
    EXPECT_EQ(Game().Node(Node("1... e5")).next(), node);    // the main continuation
    EXPECT_TRUE(Game().Node(Node("1... e5")).hasBranches()); // 2. Nf3 is a side line now
    EXPECT_TRUE(n.composed());
    EXPECT_TRUE(n.whiteMoved());
    EXPECT_TRUE(n.check());
    ASSERT_NE(model.composed.FindFirst(node), nullptr);
    EXPECT_EQ(model.composed.FindFirst(node)->board, check.position.board);
    EXPECT_EQ(board, check.position.board);
    EXPECT_EQ(sideToMove, kBlack);
    EXPECT_EQ(shown.InfoLine(), "Black to move");
    EXPECT_TRUE(modified);
    EXPECT_EQ(CheckAllTrees(), "");

    // White to move and not in check: no check mark.
    Compose(shown, ui, Answer(Position("4k3/8/8/8/8/8/8/K3R3", kWhite)));
    EXPECT_FALSE(Game().Node(Game().current).check());
    EXPECT_FALSE(Game().Node(Game().current).whiteMoved());
    EXPECT_EQ(CheckAllTrees(), "");
}

TEST_F(ComposeTest, ANewGameStartsFromThePositionAfterTheCurrentGame) {
    Game().flipped = 1;
    SGridFrame* first = &Game();
    const Composition start = Position("4k3/8/8/8/8/8/4P3/4K3", kBlack, true);
    Compose(shown, ui, Answer(start));
    ASSERT_EQ(collection->size(), 3u);
    EXPECT_EQ(&(*collection)[0], first);
    SGridFrame& game = Game();
    EXPECT_EQ(&game, &(*collection)[1]);
    EXPECT_EQ(game.flipped, 1);
    EXPECT_EQ(game.current, game.root);
    EXPECT_TRUE(game.Node(game.root).composed());
    EXPECT_TRUE(game.Node(game.root).whiteMoved());
    ASSERT_NE(model.composed.FindFirst(game.root), nullptr);
    EXPECT_EQ(board, start.position.board);
    EXPECT_EQ(sideToMove, kBlack);
    EXPECT_TRUE(modified);
    EXPECT_EQ(CheckAllTrees(), "");
}

} // namespace
} // namespace varnoth
