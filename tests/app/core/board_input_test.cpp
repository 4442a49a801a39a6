// tests/app/core/board_input_test.cpp: the main window's board input without a window: two-click
// move entry with its picked square, castling, en passant and promotion by clicks (on a board
// shown either way), refused moves, pass and invalid moves with their question, Escape, stored
// positions under digits, and the keys handed to the window's commands.
#include "app/core/board_input.h"
#include "app/core/board_squares.h"
#include "app/core/navigation_commands.h"
#include "game/fen.h"
#include "game/game_record.h"
#include "game/move_entry.h"
#include "tests/app/core/collection_fixture.h"
#include "tests/game/game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

constexpr const char* kEmptyGame = "[Event \"Empty\"]\r\n\r\n*\r\n\r\n";

class BoardInputTest : public ::testing::Test, protected testing::ShownCollection {
  protected:
    void SetUp() override { Load(kEmptyGame); }

    /// The view square of a square's name on the game's board as shown.
    FileRow View(const char* name) const {
        const FileRow board{name[0] - 'a', '8' - name[1]};
        return collection->current->flipped ? FileRow{7 - board.file, 7 - board.row} : board;
    }
    void Click(const char* name) { input.ClickSquare(View(name)); }
    /// Two clicks: from, then to.
    void Move(const char* from, const char* to) {
        Click(from);
        Click(to);
    }
    /// The current game starts from fen instead, shown from the side flipped says.
    void StartFrom(const char* fen, bool flipped) {
        testing::ComposeRoot(Game(), fen);
        Game().flipped = flipped ? 1 : 0;
        shown.ShowAfterLoad();
    }
    std::string Fen() { return Game().GetFENAtNode(Game().current(), board); }

    std::vector<int> dispatched;
    BoardInput input{shown, [this](int id) {
                         dispatched.push_back(id);
                         return true;
                     }};
};

TEST_F(BoardInputTest, FirstClickPicksOnlyAPieceOfTheSideToMove) {
    struct Step {
        const char* square;
        bool picked;      // a square is picked afterwards
        const char* line; // the main line afterwards
        bool draws;       // the board is drawn again
    };
    const Step steps[] = {
        {"e4", false, "", true}, // empty: only drawn again
        {"e7", false, "", true}, // the opponent's piece
        {"e2", true, "", true},  // picked
        {"e2", true, "", false}, // the picked square again: still pending
        {"e4", false, "1. e4", true}, {"d7", true, "1. e4", true}, // Black picks
        {"d4", false, "1. e4", true},                              // refused: three squares
        {"d5", false, "1. e4", true}, // nothing picked: the click only draws
        {"d7", true, "1. e4", true},  {"d5", false, "1. e4 1... d5", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.square);
        const int repaints = display.calls["RepaintBoard"];
        Click(step.square);
        EXPECT_EQ(input.HasPendingClick(), step.picked);
        EXPECT_EQ(MainLine(), step.line);
        EXPECT_EQ(display.calls["RepaintBoard"] > repaints, step.draws);
    }
    EXPECT_TRUE(modified);
    EXPECT_EQ(sideToMove, kWhite);
    EXPECT_EQ(shown.InfoLine(), "White to move");
    EXPECT_EQ(CheckAllTrees(), "");
}

TEST_F(BoardInputTest, ARefusedMoveLeavesItsReasonAndNothingPicked) {
    display.calls.clear();
    Move("e2", "e5");
    EXPECT_EQ(MainLine(), "");
    EXPECT_FALSE(input.HasPendingClick());
    EXPECT_FALSE(input.PickedSquare());
    EXPECT_EQ(shown.InfoLine(), "White: Invalid Move 'e2-e5'.");
    EXPECT_EQ(sideToMove, kWhite);
    EXPECT_FALSE(modified);
    EXPECT_EQ(display.calls["RefreshMovePane"], 0);
    EXPECT_EQ(display.calls["ShowNodeComments"], 1);
}

TEST_F(BoardInputTest, CastlingEnPassantAndPromotionByClicks) {
    ui.AnswerPromotions({{true, 1}});
    const char* moves[][2] = {{"e2", "e4"}, {"d7", "d5"}, {"e4", "e5"},
                              {"f7", "f5"}, {"e5", "f6"}, // en passant
                              {"e7", "e6"}, {"f6", "g7"}, {"e8", "e7"},
                              {"g7", "h8"}, // promotion, the chooser answering queen
                              {"b8", "c6"}, {"g1", "f3"}, {"c8", "d7"},
                              {"f1", "c4"}, {"a7", "a6"}, {"e1", "g1"}}; // castling
    for (const auto& move : moves) {
        SCOPED_TRACE(std::string(move[0]) + move[1]);
        const NodeRef before = Game().current();
        Move(move[0], move[1]);
        ASSERT_NE(Game().current(), before) << shown.InfoLine();
    }
    EXPECT_EQ(ui.promotionPrompts, 1);
    EXPECT_EQ(Fen(), "r2q1bnQ/1ppbk2p/p1n1p3/3p4/2B5/5N2/PPPP1PPP/RNBQ1RK1 b - - 1 8");
    EXPECT_EQ(CheckAllTrees(), "");
}

TEST_F(BoardInputTest, PromotionIsAskedWhenAPawnReachesItsLastRankAsShown) {
    struct Case {
        const char* fen;
        bool flipped;
        const char* from;
        const char* to;
        bool asks;
    };
    const Case cases[] = {
        {"k7/1P6/8/8/8/8/8/K7 w - - 0 1", false, "b7", "b8", true},
        {"k7/1P6/8/8/8/8/8/K7 w - - 0 1", true, "b7", "b8", true}, // view row 7
        {"k7/8/8/8/8/8/1p6/K7 b - - 0 1", false, "b2", "b1", true},
        {"k7/8/8/8/8/8/1p6/K7 b - - 0 1", true, "b2", "b1", true},   // view row 0
        {"k7/8/8/8/8/8/1P6/K7 w - - 0 1", true, "b2", "b1", false},  // White to view row 0
        {"k7/1R6/8/8/8/8/8/K7 w - - 0 1", false, "b7", "b8", false}, // not a pawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + (c.flipped ? " flipped " : " ") + c.from + c.to);
        Load(kEmptyGame);
        StartFrom(c.fen, c.flipped);
        ui.promotionPrompts = 0;
        ui.AnswerPromotions({{true, 2}});
        Move(c.from, c.to);
        EXPECT_EQ(ui.promotionPrompts, c.asks ? 1 : 0);
        if (c.asks) { // the chooser's rook
            EXPECT_EQ(board[testing::Sq(c.to)] & kKindBits, kRook);
        }
        ui.AnswerPromotions({}); // nothing left over for the next case
        int ignored = 0;
        while (ui.ChoosePromotion(ignored)) {
        }
    }
}

TEST_F(BoardInputTest, AbandonedPromotionEntersNothing) {
    StartFrom("k7/1P6/8/8/8/8/8/K7 w - - 0 1", false);
    Move("b7", "b8"); // no answer: the chooser is cancelled
    EXPECT_EQ(ui.promotionPrompts, 1);
    EXPECT_EQ(Game().current(), Game().root());
    EXPECT_EQ(shown.InfoLine(), "Promotion abandoned");
}

TEST_F(BoardInputTest, PassDropsThePickedSquareAndChangesTheSide) {
    Click("e2");
    EXPECT_TRUE(input.Pass());
    EXPECT_FALSE(input.HasPendingClick());
    EXPECT_FALSE(input.PickedSquare());
    EXPECT_EQ(sideToMove, kBlack);
    EXPECT_TRUE(modified);
    EXPECT_EQ(Game().Node(Game().current()).fromSquare(), Game().Node(Game().current()).toSquare());
    EXPECT_EQ(shown.InfoLine(), "Black to move");
    // Black passes too, on a board shown from Black's side.
    Game().flipped = 1;
    EXPECT_TRUE(input.Pass());
    EXPECT_EQ(sideToMove, kWhite);
    EXPECT_EQ(CheckAllTrees(), "");
}

TEST_F(BoardInputTest, InvalidMoveIsAllowedOnlyAfterYes) {
    struct Case {
        int side;
        int answer;
        int allowed;
    };
    const Case cases[] = {{kWhite, IDYES, 1}, {kBlack, IDNO, 0}};
    for (const Case& c : cases) {
        sideToMove = c.side;
        ui.AnswerBoxes({IDYES});
        input.AskInvalidMove();
        ASSERT_TRUE(input.InvalidMoveAllowed()); // withdrawn before asking again
        ui.boxes.clear();
        ui.AnswerBoxes({c.answer});
        input.AskInvalidMove();
        EXPECT_EQ(input.InvalidMoveAllowed(), c.allowed != 0);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].caption, "CmInvalid()");
        EXPECT_EQ(ui.boxes[0].style & 0xF, MB_YESNO);
    }
    EXPECT_EQ(InvalidMoveQuestion(kWhite),
              "It is White to move.\r\nWhite's next move can be permitted to be an invalid "
              "one.\r\n\r\nDo you wish to make an invalid move?");
    EXPECT_EQ(InvalidMoveQuestion(kBlack),
              "It is Black to move.\r\nBlack's next move can be permitted to be an invalid "
              "one.\r\n\r\nDo you wish to make an invalid move?");

    // Allowed, a knight may jump anywhere once.
    sideToMove = kWhite;
    ui.AnswerBoxes({IDYES});
    input.AskInvalidMove();
    Move("g1", "g4");
    EXPECT_TRUE(Game().Node(Game().current()).irregular());
    EXPECT_FALSE(input.InvalidMoveAllowed());
}

TEST_F(BoardInputTest, EscapeAndAnotherNodeDropThePickedSquare) {
    Click("g1");
    ASSERT_EQ(input.PickedSquare()->file, 6);
    const int repaints = display.calls["RepaintBoard"];
    EXPECT_TRUE(input.OnKey(BoardKeyAction::CancelClick, 0));
    EXPECT_FALSE(input.PickedSquare());
    EXPECT_EQ(display.calls["RepaintBoard"], repaints + 1);
    input.CancelClick(); // nothing picked: nothing drawn
    EXPECT_EQ(display.calls["RepaintBoard"], repaints + 1);

    // A square picked at one node is not shown at another.
    Move("e2", "e4");
    Click("e7");
    ASSERT_TRUE(input.PickedSquare());
    shown.GoToNode(Game().root(), false);
    EXPECT_FALSE(input.PickedSquare());
    shown.GoToNode(Game().Node(Game().root()).next(), false);
    EXPECT_FALSE(input.PickedSquare()); // dropped for good
}

TEST_F(BoardInputTest, AMoveFromAnotherWindowUsesThePermissionAndDropsThePickedSquare) {
    Click("e2");
    ASSERT_TRUE(input.PickedSquare());
    EXPECT_FALSE(input.PlayMove(View("e2"), View("e5"), kNoPromotion));
    EXPECT_EQ(shown.InfoLine(), "White: Invalid Move 'e2-e5'.");
    EXPECT_FALSE(input.PickedSquare());

    ui.AnswerBoxes({IDYES});
    input.AskInvalidMove();
    EXPECT_TRUE(input.PlayMove(View("g1"), View("g4"), kNoPromotion));
    EXPECT_TRUE(Game().Node(Game().current()).irregular());
    EXPECT_FALSE(input.InvalidMoveAllowed());
    EXPECT_TRUE(modified);
    EXPECT_EQ(sideToMove, kBlack);
    EXPECT_EQ(CheckAllTrees(), "");
}

TEST_F(BoardInputTest, ThePickedSquareAndThePermissionStayWithTheirGame) {
    Load("[Event \"One\"]\r\n\r\n*\r\n\r\n[Event \"Two\"]\r\n\r\n*\r\n\r\n");
    Click("e2");
    ASSERT_TRUE(input.PickedSquare());
    ui.AnswerBoxes({IDYES});
    input.AskInvalidMove();
    ASSERT_TRUE(input.InvalidMoveAllowed());

    // Another game's root is not where the square was picked, nor the game the move was
    // allowed in.
    shown.SelectGame(1, false);
    EXPECT_FALSE(input.PickedSquare());
    EXPECT_FALSE(input.InvalidMoveAllowed());
    Move("g1", "g4");
    EXPECT_EQ(Game().current(), Game().root());
    EXPECT_EQ(shown.InfoLine(), "White: Invalid Move 'Ng1-g4'.");

    shown.SelectGame(0, false);
    EXPECT_TRUE(input.InvalidMoveAllowed());
    Move("g1", "g4");
    EXPECT_TRUE(Game().Node(Game().current()).irregular());
    EXPECT_EQ(CheckAllTrees(), "");
}

TEST_F(BoardInputTest, KeysDriveTheWindowsCommands) {
    struct Case {
        BoardKeyAction action;
        int command; // 0: none
        bool handled;
    };
    const Case cases[] = {
        {BoardKeyAction::StepBack, kCmdPreviousPosition, true},
        {BoardKeyAction::StepForward, kCmdNextPosition, true},
        {BoardKeyAction::DeleteMove, kCmdDeleteCurrentMove, true},
        {BoardKeyAction::ShowKeyboardMenu, 0, false},
        {BoardKeyAction::None, 0, false},
    };
    for (const Case& c : cases) {
        dispatched.clear();
        EXPECT_EQ(input.OnKey(c.action, 0), c.handled);
        EXPECT_EQ(dispatched, c.command ? std::vector<int>{c.command} : std::vector<int>{});
    }
}

TEST_F(BoardInputTest, DigitsStoreAndRecallPositions) {
    Load("[Event \"Lines\"]\r\n\r\n1. e4 (1. d4 d5) e5 *\r\n\r\n");
    Game().SetCurrent(Node("1... d5"));
    EXPECT_TRUE(input.OnKey(BoardKeyAction::StorePosition, 3));
    EXPECT_TRUE(modified);
    EXPECT_EQ(Game().GetStoredPosition('3'), Node("1... d5"));
    EXPECT_GT(display.calls["RefreshMovePane"], 0);
    modified = false;
    input.StorePosition(3); // there already
    EXPECT_FALSE(modified);

    // Recalled from elsewhere: its line becomes the main line, and the game is saved in full.
    shown.GoToNode(Game().root(), false);
    Game().SetChangeFlags(kTextCurrent);
    input.OnKey(BoardKeyAction::RecallPosition, 3);
    EXPECT_EQ(MainLine(), "1. d4 1... d5");
    EXPECT_EQ(Name(Game().current()), "1... d5");
    EXPECT_TRUE(modified);
    EXPECT_TRUE(Game().changeFlags() & kTreeChanged);
    EXPECT_EQ(CheckAllTrees(), "");

    // Nothing under the digit, or the stored node already shown: nothing happens.
    const NodeRef at = Game().current();
    input.RecallPosition(5);
    input.RecallPosition(3);
    EXPECT_EQ(Game().current(), at);
    EXPECT_EQ(MainLine(), "1. d4 1... d5");
}

TEST_F(BoardInputTest, BackSpaceTurnsTheJunctionRoundAndShowsTheNewContinuation) {
    Load("[Event \"Lines\"]\r\n\r\n1. e4 (1. d4 d5) (1. c4) e5 *\r\n\r\n");
    Game().SetCurrent(Node("1... e5"));
    Click("g8");
    input.OnKey(BoardKeyAction::RotateForward, 0);
    EXPECT_EQ(Name(Game().current()), "1. d4");
    EXPECT_FALSE(input.HasPendingClick());
    EXPECT_TRUE(modified);
    input.OnKey(BoardKeyAction::RotateBackward, 0);
    EXPECT_EQ(Name(Game().current()), "1. e4");
    EXPECT_EQ(MainLine(), "1. e4 1... e5");

    // Without a junction above nothing changes.
    modified = false;
    Game().SetCurrent(Game().root());
    input.OnKey(BoardKeyAction::RotateForward, 0);
    EXPECT_FALSE(modified);
    EXPECT_EQ(Game().current(), Game().root());
}

TEST_F(BoardInputTest, AClickedSideLineIsBroughtForward) {
    Load("[Event \"Lines\"]\r\n\r\n1. e4 (1. d4 d5) e5 *\r\n\r\n");
    EXPECT_FALSE(input.BringForward(Node("1... e5")));
    EXPECT_FALSE(modified);
    EXPECT_TRUE(input.BringForward(Node("1. d4")));
    EXPECT_EQ(MainLine(), "1. d4 1... d5");
    EXPECT_TRUE(modified);
    EXPECT_GT(display.calls["RefreshMovePane"], 0);
}

} // namespace
} // namespace varnoth
