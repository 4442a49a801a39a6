// tests/app/core/compose_command_test.cpp: the Compose command after the composer: nothing
// changed, a composed node set after the current node (with its side to move and check), and a
// new game started from the position.
#include "app/core/compose_command.h"
#include "game/mate_tests.h"
#include "game/move_entry.h"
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

    /// Plays from-to (square names) at the current node as the board does.
    int Play(const char* from, const char* to) {
        const MoveResult result =
            EnterMove(model, board, Game(), {testing::At(from), testing::At(to)}, kEntryInteractive,
                      static_cast<std::uint8_t>(sideToMove));
        refusal = result.refusal;
        return result.entered;
    }

    BoardInput input{shown, [](int) { return false; }};
    std::string refusal; // of the last move played
    bool asked = false;
    Board askedBoard{};
    int askedSide = 0;
};

TEST_F(ComposeTest, AnUnchangedPositionIsReportedAndACancelChangesNothing) {
    shown.GoToNode(Node("1... e5"), false);
    Compose(input, ui, Answer(std::nullopt));
    EXPECT_TRUE(asked);
    EXPECT_EQ(askedSide, kWhite);
    EXPECT_EQ(askedBoard, board);
    EXPECT_TRUE(ui.boxes.empty());

    Composition same;
    same.position.board = board;
    same.position.sideToMove = kWhite;
    Compose(input, ui, Answer(same));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "Compose()");
    EXPECT_EQ(ui.boxes[0].text, "No changes were detected");
    EXPECT_FALSE(modified);
    EXPECT_EQ(MainLine(), "1. e4 1... e5 2. Nf3");
}

TEST_F(ComposeTest, AComposedPositionBecomesTheMainContinuationOfTheCurrentNode) {
    shown.GoToNode(Node("1... e5"), false);
    ui.AnswerBoxes({IDYES});
    input.AskInvalidMove();
    ASSERT_TRUE(input.InvalidMoveAllowed());
    // Black to move, in check from the rook on e1.
    const Composition check = Position("4k3/8/8/8/8/8/8/K3R3", kBlack);
    Compose(input, ui, Answer(check));
    EXPECT_FALSE(input.InvalidMoveAllowed()) << "the composed node took the next move's place";
    const NodeRef node = Game().current();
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
    ui.boxes.clear();

    // White to move and not in check: no check mark.
    Compose(input, ui, Answer(Position("4k3/8/8/8/8/8/8/K3R3", kWhite)));
    EXPECT_FALSE(Game().Node(Game().current()).check());
    EXPECT_FALSE(Game().Node(Game().current()).whiteMoved());
    EXPECT_EQ(CheckAllTrees(), "");
}

TEST_F(ComposeTest, ANewGameStartsFromThePositionAfterTheCurrentGame) {
    Game().flipped = 1;
    SGridFrame* first = &Game();
    const Composition start = Position("4k3/8/8/8/8/8/4P3/4K3", kBlack, true);
    Compose(input, ui, Answer(start));
    ASSERT_EQ(collection->size(), 3u);
    EXPECT_EQ(&(*collection)[0], first);
    SGridFrame& game = Game();
    EXPECT_EQ(&game, &(*collection)[1]);
    EXPECT_EQ(game.flipped, 1);
    EXPECT_EQ(game.current(), game.root());
    EXPECT_TRUE(game.Node(game.root()).composed());
    EXPECT_TRUE(game.Node(game.root()).whiteMoved());
    ASSERT_NE(model.composed.FindFirst(game.root()), nullptr);
    EXPECT_EQ(board, start.position.board);
    EXPECT_EQ(sideToMove, kBlack);
    EXPECT_TRUE(modified);
    EXPECT_EQ(CheckAllTrees(), "");
}

// An illegal composition may be accepted after its warning: games without a king of a side (or
// with kings side by side) are shown, played on, written as FEN and tested for mate like any
// other, and nothing looks at a king square off the board.
TEST_F(ComposeTest, IllegalCompositionsWithoutKingsArePlayedOn) {
    struct Case {
        const char* placement;
        std::uint8_t side;
        std::vector<std::pair<const char*, const char*>> moves;
    };
    const Case cases[] = {
        {"1n6/8/8/8/8/8/4P3/8", kWhite, {{"e2", "e4"}, {"b8", "c6"}, {"e4", "e5"}}},
        {"4k3/8/8/8/8/8/3Q4/8", kWhite, {{"d2", "d7"}, {"e8", "f8"}, {"d7", "d8"}}},
        {"8/4p3/8/8/8/8/8/R3K2R", kBlack, {{"e7", "e5"}, {"a1", "a8"}, {"e5", "e4"}}},
        {"8/8/8/8/8/8/3kK3/7q", kBlack, {{"d2", "c3"}, {"e2", "e3"}, {"h1", "h8"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        Compose(input, ui, Answer(Position(c.placement, c.side, true)));
        ASSERT_EQ(board, testing::BoardOf(c.placement));
        for (const auto& [from, to] : c.moves) {
            SCOPED_TRACE(std::string(from) + "-" + to);
            EXPECT_EQ(Play(from, to), 1) << refusal;
            sideToMove = OtherColour(sideToMove);
            std::string fen;
            Game().GetFEN(0, &fen);
            FENExtras extras;
            std::string reason;
            int fatal = 0;
            CheckFEN(fen, &reason, &extras, &fatal);
            EXPECT_EQ(IsCheckmate(fen, &extras), 0) << fen;
            IsStalemate(fen, &extras);
        }
        EXPECT_EQ(CheckAllTrees(), "");
    }
    // As a modification: a kingless side to move is never in check.
    Compose(input, ui, Answer(Position("8/8/8/8/8/8/4P3/7q", kWhite)));
    EXPECT_TRUE(Game().Node(Game().current()).composed());
    EXPECT_FALSE(Game().Node(Game().current()).check());
    EXPECT_EQ(Play("e2", "e4"), 1) << refusal;
    EXPECT_EQ(CheckAllTrees(), "");
}

} // namespace
} // namespace varnoth
