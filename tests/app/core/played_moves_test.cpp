// tests/app/core/played_moves_test.cpp: moves handed to the main board by other windows: the
// strict reading of an engine's UCI move, Explorer continuations on a board seen from either side
// (refused for the wrong side, asking for a promotion piece), and an engine line entered only on
// the position it was computed for, even when a node slot was taken again for another move.
#include "analysis/explorer_moves.h"
#include "app/core/played_moves.h"
#include "game/node_positions.h"
#include "game/tree_edits.h"
#include "tests/app/core/collection_fixture.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

constexpr const char* kOpening = "[Event \"Open\"]\r\n\r\n1. e4 e5 2. Nf3 *\r\n\r\n";
constexpr const char* kPawnOnSeventh = "[Event \"Ending\"]\r\n[SetUp \"1\"]\r\n"
                                       "[FEN \"8/P7/8/8/8/8/7p/k4K2 w - - 0 1\"]\r\n\r\n*\r\n\r\n";

int Square(const char* name) {
    return SquareIndex(name[0] - 'a', '8' - name[1]);
}

SExplorerMove Continuation(const char* from, const char* to, const char* text) {
    SExplorerMove move;
    move.from = Square(from);
    move.to = Square(to);
    move.text = text;
    return move;
}

class PlayedMovesTest : public ::testing::Test, protected testing::ShownCollection {
  protected:
    void SetUp() override { Load(kOpening); }
    void At(const std::string& name) { shown.GoToNode(Node(name), false); }
    std::uint8_t On(const char* square) const { return board[Square(square)]; }
    /// The line the engine window hands over for the current position.
    EngineLineChoice LineHere(std::string moves) {
        EngineLineChoice line;
        line.serial = Game().serial;
        line.node = Game().current();
        Board at{};
        GetBoardAtNode(model, Game().current(), at);
        line.fen = Game().GetFENAtNode(Game().current(), at);
        line.uciMoves = std::move(moves);
        return line;
    }
    BoardInput input{shown, [](int) { return false; }};
    static constexpr const char* kOtherPosition =
        "Unable to do the action.\n\nThe main application window is showing a different position "
        "to that which was used for the UCI prediction.";
};

TEST(FirstUciMove, OnlyWellFormedMovesAreRead) {
    struct Case {
        const char* text;
        bool read;
        FileRow from;
        FileRow to;
        std::uint8_t promotion;
    };
    const Case cases[] = {
        {"e2e4", true, {4, 6}, {4, 4}, 0},
        {"e2e4 e7e5 g1f3", true, {4, 6}, {4, 4}, 0},
        {"  g1f3", true, {6, 7}, {5, 5}, 0},
        {"a7a8q", true, {0, 1}, {0, 0}, kQueen},
        {"h2h1r", true, {7, 6}, {7, 7}, kRook},
        {"b7b8b", true, {1, 1}, {1, 0}, kBishop},
        {"c7c8n", true, {2, 1}, {2, 0}, kKnight},
        {"c7c8k", true, {2, 1}, {2, 0}, kKnight},
        {"", false, {}, {}, 0},
        {"   ", false, {}, {}, 0},
        {"e2", false, {}, {}, 0},
        {"e2e", false, {}, {}, 0},
        {"e2e4x", false, {}, {}, 0},
        {"e2e4qq", false, {}, {}, 0},
        {"i2e4", false, {}, {}, 0},
        {"e9e4", false, {}, {}, 0},
        {"e0e4", false, {}, {}, 0},
        {"E2E4", false, {}, {}, 0},
        {"(none)", false, {}, {}, 0},
    };
    for (const Case& c : cases) {
        const std::optional<UciMove> move = FirstUciMove(c.text);
        ASSERT_EQ(move.has_value(), c.read) << c.text;
        if (!move)
            continue;
        EXPECT_EQ(move->from.file, c.from.file) << c.text;
        EXPECT_EQ(move->from.row, c.from.row) << c.text;
        EXPECT_EQ(move->to.file, c.to.file) << c.text;
        EXPECT_EQ(move->to.row, c.to.row) << c.text;
        EXPECT_EQ(move->promotion, c.promotion) << c.text;
    }
}

TEST_F(PlayedMovesTest, ExplorerMovesLandOnTheSameSquaresFromEitherSide) {
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        Load(kOpening);
        Game().flipped = flipped ? 1 : 0;
        At("root");
        CmExplorerDoMove(input, Continuation("d2", "d4", "d2-d4"));
        EXPECT_EQ(On("d4"), kWhite | kPawn);
        EXPECT_EQ(On("d2"), 0);
        EXPECT_EQ(sideToMove, kBlack);
        EXPECT_EQ(MainLine(), "1. d4");
        EXPECT_TRUE(modified);
        // The wrong side's piece is refused with the move named.
        CmExplorerDoMove(input, Continuation("e2", "e4", "e2-e4"));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].caption, "FrameWin::CmExplorerDoMove()");
        EXPECT_EQ(ui.boxes[0].text,
                  "'e2-e4'\r\n\r\nInvalid piece selection.\r\nIt is Black to move.");
        EXPECT_EQ(On("e4"), 0);
        CmExplorerDoMove(input, Continuation("g8", "f6", "Ng8-f6"));
        EXPECT_EQ(On("f6"), kBlack | kKnight);
        EXPECT_EQ(shown.InfoLine(), "White to move");
        EXPECT_EQ(CheckAllTrees(), "");
    }
}

TEST_F(PlayedMovesTest, AnExplorerPawnReachingTheLastRankAsksForThePiece) {
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        Load(kPawnOnSeventh);
        Game().flipped = flipped ? 1 : 0;
        const int asked = ui.promotionPrompts;
        ui.AnswerPromotions({{true, 3}}); // a knight
        CmExplorerDoMove(input, Continuation("a7", "a8", "a7-a8"));
        EXPECT_EQ(ui.promotionPrompts, asked + 1);
        EXPECT_EQ(On("a8"), kWhite | kKnight);
        // Black's pawn reaching the first rank asks too.
        ui.AnswerPromotions({{true, 2}}); // a rook
        CmExplorerDoMove(input, Continuation("h2", "h1", "h2-h1"));
        EXPECT_EQ(ui.promotionPrompts, asked + 2);
        EXPECT_EQ(On("h1"), kBlack | kRook);
        EXPECT_EQ(CheckAllTrees(), "");
    }
}

TEST_F(PlayedMovesTest, AnEngineLineEntersItsFirstMoveOnItsOwnPositionOnly) {
    At("1... e5");
    const EngineLineChoice here = LineHere("b1c3 b8c6");

    // Computed elsewhere: refused with the message, nothing entered.
    At("1. e4");
    CmAddSequence(input, here);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "FrameWin::CmAddSequence ()");
    EXPECT_EQ(ui.boxes[0].text, kOtherPosition);

    // Another game: ignored without a word.
    At("1... e5");
    EngineLineChoice otherGame = here;
    otherGame.serial += 100;
    CmAddSequence(input, otherGame);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(MainLine(), "1. e4 1... e5 2. Nf3");

    // A malformed move: nothing entered, the comment windows shown again.
    display.calls.clear();
    CmAddSequence(input, LineHere("b1"));
    EXPECT_EQ(MainLine(), "1. e4 1... e5 2. Nf3");
    EXPECT_EQ(display.calls["ShowNodeComments"], 1);
    EXPECT_FALSE(modified);

    // The right position: the first move alone, as the new main line.
    CmAddSequence(input, here);
    EXPECT_EQ(MainLine(), "1. e4 1... e5 2. Nc3");
    EXPECT_EQ(On("c3"), kWhite | kKnight);
    EXPECT_EQ(sideToMove, kBlack);
    EXPECT_TRUE(modified);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(CheckAllTrees(), "");
}

TEST_F(PlayedMovesTest, AnEngineLineIsRefusedWhenItsNodeSlotNowHoldsAnotherMove) {
    // A new game: 1. e4 takes the first slot of a block of its own.
    collection->current = &collection->Append(std::make_unique<SGridFrame>(model));
    shown.SelectGame(collection->size() - 1, false);
    ASSERT_TRUE(input.PlayMove({4, 6}, {4, 4}, 0));
    const EngineLineChoice line = LineHere("e7e5");
    const NodeRef analysed = Game().current();

    // Take 1. e4 back and play 1. d4: the freed slot is taken again for the new move.
    TruncateAfter(Game(), Game().root());
    shown.GoToNode(Game().root(), false);
    ASSERT_TRUE(input.PlayMove({3, 6}, {3, 4}, 0));
    ASSERT_EQ(Game().current(), analysed) << "the fixture needs the slot taken again";

    CmAddSequence(input, line);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, kOtherPosition);
    EXPECT_EQ(MainLine(), "1. d4");
    EXPECT_EQ(On("e5"), 0);
}

TEST_F(PlayedMovesTest, AnEngineLineIsPlayedOnAReversedBoardAndKeepsItsPromotion) {
    Load(kPawnOnSeventh);
    Game().flipped = 1;
    CmAddSequence(input, LineHere("a7a8r h2h1q"));
    EXPECT_EQ(On("a8"), kWhite | kRook);
    EXPECT_EQ(ui.promotionPrompts, 0);
    EXPECT_EQ(sideToMove, kBlack);
}

} // namespace
} // namespace varnoth
