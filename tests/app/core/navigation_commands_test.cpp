// tests/app/core/navigation_commands_test.cpp: the navigation and tree-editing commands on a game
// with nested side lines: where each command leads from where (through the command table, so
// that disabled commands are refused), the move-number command and its messages, truncation
// and its questions, deleting the last move and the removal of comments from one game and from
// a collection read on demand.
#include "app/core/annotation_commands.h"
#include "app/core/branch_commands.h"
#include "app/core/command_table.h"
#include "app/core/navigation_commands.h"
#include "game/move_entry.h"
#include "game/navigation_targets.h"
#include "game/tree_check.h"
#include "tests/app/core/collection_fixture.h"
#include "tests/game/game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

// Side lines nested two deep, three junctions (1. Nf3, 1... Nf6 of the first side line, 2. d4),
// pawn moves, and captures by pieces at the end.
constexpr const char* kNested =
    "[Event \"Nested\"]\r\n\r\n"
    "1. Nf3 d5 (1... Nf6 2. c4 (2. g3 g6) 2... e6) 2. d4 Nf6 (2... c5 3. dxc5) 3. c4 e6 "
    "4. Nc3 Bb4 5. Qc2 Bxc3+ 6. Qxc3 *\r\n\r\n";

class NavigationTest : public ::testing::Test, protected testing::ShownCollection {
  protected:
    void SetUp() override {
        Load(kNested);
        commands.Register(table);
    }
    void At(const std::string& name) { Game().SetCurrent(Node(name)); }

    std::optional<int> moveNumber;
    NavigationCommands commands{shown, NavigationServices{ui, [this] { return moveNumber; }}};
    CommandTable table;
};

TEST_F(NavigationTest, EachCommandLeadsFromANodeToItsTarget) {
    struct Case {
        const char* from;
        int command;
        const char* to;
    };
    const Case cases[] = {
        {"root", kCmdPreviousPosition, "root"}, // disabled at the root
        {"root", kCmdNextPosition, "1. Nf3"},
        {"2... c5", kCmdPreviousPosition, "2. d4"},
        {"6. Qxc3", kCmdNextPosition, "6. Qxc3"}, // disabled at the line's end
        {"2. g3", kCmdStartPosition, "root"},
        {"1... Nf6", kCmdEndPosition, "6. Qxc3"}, // the game's line-end node
        {"root", kCmdNextJunction, "1. Nf3"},
        {"1. Nf3", kCmdNextJunction, "2. d4"}, // not the junction itself
        {"2. d4", kCmdNextJunction, "6. Qxc3"},
        {"6. Qxc3", kCmdNextJunction, "6. Qxc3"},
        {"3. c4", kCmdPreviousJunction, "2. d4"},
        {"2. d4", kCmdPreviousJunction, "1. Nf3"},
        {"1. Nf3", kCmdPreviousJunction, "root"},
        {"2. c4", kCmdPreviousJunction, "1... Nf6"},
        {"root", kCmdPreviousJunction, "root"},
        {"2... Nf6", kCmdPreviousPawnOrCapture, "2. d4"},
        {"1... d5", kCmdPreviousPawnOrCapture, "root"}, // the first move was a knight's
        {"2... g6", kCmdPreviousPawnOrCapture, "2. g3"},
        {"root", kCmdPreviousPawnOrCapture, "root"},
        {"1. Nf3", kCmdNextPawnOrCapture, "1... d5"},
        {"4. Nc3", kCmdNextPawnOrCapture, "5... Bxc3+"},
        {"5... Bxc3+", kCmdNextPawnOrCapture, "6. Qxc3"},
        {"6. Qxc3", kCmdNextPawnOrCapture, "6. Qxc3"},
        {"2. c4", kCmdNextPawnOrCapture, "2... e6"},
        {"2... e6", kCmdNextPawnOrCapture, "2... e6"},
    };
    for (const Case& c : cases) {
        At(c.from);
        table.Dispatch(c.command);
        EXPECT_EQ(Name(Game().current()), c.to) << c.from << " -> command " << c.command;
    }
    EXPECT_FALSE(modified);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(NavigationTest, MenuStatesFollowTheCurrentNode) {
    // The tree menu's entries of the editing commands follow the current node too.
    AnnotationCommands annotations{shown, AnnotationServices{ui, {}, {}}};
    BranchCommands branches{shown, ui};
    annotations.Register(table);
    branches.Register(table);
    const int ids[] = {kCmdPreviousPosition, kCmdStartPosition, kCmdNextPosition,
                       kCmdEndPosition,      kCmdTruncate,      kCmdResult,
                       kCmdRateGameMove,     kCmdRatePosition,  kCmdDeleteBranch};
    constexpr std::size_t kIds = std::size(ids);
    struct Case {
        const char* at;
        bool states[kIds];
    };
    // Junctions hang at 1. Nf3, 1... Nf6 and 2. d4: a branch can be deleted only below one.
    const Case cases[] = {{"root", {false, false, true, true, true, false, false, false, false}},
                          {"1. Nf3", {true, true, true, true, true, true, true, true, false}},
                          {"3. c4", {true, true, true, true, true, true, true, true, true}},
                          {"6. Qxc3", {true, true, false, false, false, true, true, true, true}},
                          {"2... g6", {true, true, false, false, false, true, true, true, true}},
                          {"1... Nf6", {true, true, true, true, true, true, true, true, true}}};
    for (const Case& c : cases) {
        At(c.at);
        for (std::size_t i = 0; i < kIds; ++i)
            EXPECT_EQ(table.IsEnabled(ids[i]), c.states[i]) << c.at << " command " << ids[i];
    }
}

TEST_F(NavigationTest, MoveNumberGoesToWhitesMoveOrSaysItIsMissing) {
    struct Case {
        int number;
        const char* to;
        const char* message;
    };
    const Case cases[] = {{1, "1. Nf3", nullptr},
                          {4, "4. Nc3", nullptr},
                          {6, "6. Qxc3", nullptr},
                          {0, "3. c4", "Number 0 could not be found."},
                          {7, "3. c4", "Number 7 could not be found."}};
    for (const Case& c : cases) {
        At("3. c4");
        ui.boxes.clear();
        moveNumber = c.number;
        table.Dispatch(kCmdMoveTo);
        EXPECT_EQ(Name(Game().current()), c.to) << c.number;
        if (c.message != nullptr) {
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, c.message);
            EXPECT_EQ(ui.boxes[0].caption, "CmMoveTo()");
        } else {
            EXPECT_TRUE(ui.boxes.empty());
        }
    }
    // A cancelled dialog or a negative number does nothing.
    for (std::optional<int> answer : {std::optional<int>{}, std::optional<int>{-1}}) {
        moveNumber = answer;
        table.Dispatch(kCmdMoveTo);
        EXPECT_EQ(Name(Game().current()), "3. c4");
    }
}

TEST_F(NavigationTest, SeveralMatchesGoToTheFirstAndWarn) {
    // A composed position at the end starts the numbering again at move 1.
    At("6. Qxc3");
    std::int16_t changed = 0;
    InsertComposedNode(Game(), &changed, 1);
    FENExtras* record = model.composed.Insert(Game().current(), std::make_unique<FENExtras>());
    GetBoardAtNode(model, Node("6. Qxc3"), record->board);
    record->sideToMove = kWhite;
    Game().SetLink(Game().current());
    testing::Play(Game(), "e2", "e3");
    ASSERT_EQ(CheckTree(Game()), "");
    At("root");
    moveNumber = 1;
    table.Dispatch(kCmdMoveTo);
    EXPECT_EQ(Name(Game().current()), "1. Nf3");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Warning - 2 numbers 1 were found."});
}

TEST_F(NavigationTest, TruncateAsksAndCutsTheRestOfTheLine) {
    Game().SetPrimary(kNoNode); // the reader made the final position the primary one
    At("2. d4");
    ui.AnswerBoxes({IDNO});
    table.Dispatch(kCmdTruncate);
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"Warning.\nAbout to truncate.\n\nDo you wish to continue?"});
    EXPECT_EQ(ui.boxes[0].caption, "CmTruncate()");
    EXPECT_FALSE(modified);
    EXPECT_EQ(MainLine(), "1. Nf3 1... d5 2. d4 2... Nf6 3. c4 3... e6 4. Nc3 4... Bb4 5. Qc2 "
                          "5... Bxc3+ 6. Qxc3");

    table.Dispatch(kCmdTruncate); // answered Yes
    EXPECT_TRUE(modified);
    EXPECT_EQ(MainLine(), "1. Nf3 1... d5 2. d4");
    EXPECT_FALSE(Game().Node(Node("2. d4")).hasBranches()); // its side line went too
    EXPECT_EQ(LineEndNode(Game()), Node("2. d4"));
    EXPECT_EQ(CheckTree(Game()), "");
    EXPECT_GT(display.calls["RefreshMovePane"], 0);
    EXPECT_FALSE(table.IsEnabled(kCmdTruncate));
    // The side lines above are untouched.
    EXPECT_EQ(Name(NextPawnOrCaptureTarget(Game(), Node("2. g3"))), "2... g6");
}

TEST_F(NavigationTest, TruncateAlwaysAsksWhenThePrimaryPositionWouldGo) {
    Game().SetPrimary(Node("4. Nc3"));
    At("1. Nf3");
    ui.AnswerBoxes({IDNO});
    EXPECT_FALSE(commands.Truncate(Node("2. d4"), false));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                              "Warning.\nAbout to truncate.\n\nThe primary position will be "
                              "deleted by this action.\n\nDo you wish to continue?"});
    EXPECT_EQ(Name(Game().current()), "1. Nf3"); // No: not even moved
    EXPECT_TRUE(commands.Truncate(Node("2. d4"), false));
    EXPECT_EQ(Name(Game().current()), "2. d4");
    EXPECT_EQ(Game().primary(), kNoNode);
    // Without the primary position at stake and without the ask flag nothing is asked.
    ui.boxes.clear();
    EXPECT_TRUE(commands.Truncate(Node("1... d5"), false));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(CheckTree(Game()), "");
}

TEST_F(NavigationTest, DeleteCurrentMoveTakesBackOnlyTheLastMoveOfALine) {
    At("3. c4");
    table.Dispatch(kCmdDeleteCurrentMove);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                              "'Delete Current Move' functionality is available only if the "
                              "current position is the lowest in the branch."});
    EXPECT_FALSE(modified);

    // The end of the main line: cut off its parent, which becomes the line's end. It is the
    // primary position (the reader put it at the result), so the cut asks first.
    At("6. Qxc3");
    table.Dispatch(kCmdDeleteCurrentMove);
    EXPECT_EQ(BoxTexts().back(), "Warning.\nAbout to truncate.\n\nThe primary position will be "
                                 "deleted by this action.\n\nDo you wish to continue?");
    EXPECT_EQ(Name(Game().current()), "5... Bxc3+");
    EXPECT_EQ(LineEndNode(Game()), Node("5... Bxc3+"));
    EXPECT_TRUE(modified);
    // The one move of a side line: the line goes and its junction loses its mark.
    At("3. dxc5");
    table.Dispatch(kCmdDeleteCurrentMove);
    At("2... c5");
    table.Dispatch(kCmdDeleteCurrentMove);
    EXPECT_EQ(Name(Game().current()), "2. d4");
    EXPECT_FALSE(Game().Node(Node("2. d4")).hasBranches());
    EXPECT_EQ(CheckTree(Game()), "");
    EXPECT_EQ(ui.boxes.size(), 2u); // nothing more was asked
    // At the root nothing happens.
    At("root");
    table.Dispatch(kCmdDeleteCurrentMove);
    EXPECT_EQ(Name(Game().current()), "root");
}

TEST_F(NavigationTest, DeletingTheContinuationAtAJunctionPromotesItsSideLine) {
    Load("[Event \"E\"]\r\n\r\n1. e4 (1. d4 d5) (1. c4) *\r\n\r\n");
    At("1. e4");
    table.Dispatch(kCmdDeleteCurrentMove);
    EXPECT_EQ(Name(Game().current()), "root");
    EXPECT_EQ(MainLine(), "1. c4"); // the side line filed last takes its place
    EXPECT_TRUE(Game().Node(Game().root()).hasBranches());
    EXPECT_EQ(CheckTree(Game()), "");
    At("1. c4");
    table.Dispatch(kCmdDeleteCurrentMove);
    EXPECT_EQ(MainLine(), "1. d4 1... d5");
    EXPECT_FALSE(Game().Node(Game().root()).hasBranches());
    EXPECT_EQ(LineEndNode(Game()), Node("1... d5"));
    EXPECT_EQ(CheckTree(Game()), "");
}

constexpr const char* kCommented =
    "[Event \"A\"]\r\n\r\n1. e4 {first} e5 (1... c5 {sicilian}) 2. Nf3 *\r\n\r\n"
    "[Event \"B\"]\r\n\r\n1. d4 d5 {hold} 2. c4 {gambit} (2. Nf3 {quiet}) *\r\n\r\n"
    "[Event \"C\"]\r\n\r\n1. c4 *\r\n\r\n";

TEST_F(NavigationTest, RemovingTheCommentsOfTheCurrentGame) {
    table.Dispatch(kCmdRemoveAllComments);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No comment was found in the game tree."});
    EXPECT_FALSE(modified);

    Load(kCommented);
    ui.AnswerBoxes({IDNO});
    table.Dispatch(kCmdRemoveAllComments);
    EXPECT_EQ(model.comments.size(), 2u); // the first game's; the others are only scanned
    EXPECT_FALSE(modified);
    ui.boxes.clear();
    table.Dispatch(kCmdRemoveAllComments);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Warning.\nAbout to remove all comments from the game "
                                        "tree.\n\nDo you wish to continue?",
                                        "2  comments were found and deleted"}));
    EXPECT_EQ(ui.boxes[1].caption, "CmRemoveAllComments()");
    EXPECT_TRUE(modified);
    EXPECT_TRUE(Game().changeFlags() & kTreeChanged);
    EXPECT_EQ(model.comments.size(), 0u);
    EXPECT_EQ(CheckAllTrees(), "");
}

TEST_F(NavigationTest, RemovingTheCommentsOfAllGamesReadsTheScannedGamesFirst) {
    Load(kCommented);
    ASSERT_EQ((*collection)[1].loaded, 0); // only the first game was read
    table.Dispatch(kCmdRemovePgnComments);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Warning.\nAbout to erase all comments from all the games in the "
                              "collection. \n\nDo you wish to continue?",
                              "5  comments were found and deleted"}));
    EXPECT_EQ(ui.boxes[1].caption, "CmRemovePGNComments()");
    EXPECT_EQ(model.comments.size(), 0u);
    EXPECT_TRUE((*collection)[0].changeFlags() & kTreeChanged);
    EXPECT_TRUE((*collection)[1].changeFlags() & kTreeChanged);
    EXPECT_FALSE((*collection)[2].changeFlags() & kTreeChanged); // it had none
    // Every game is read now: the kept text is needed only to copy games, and is packed.
    EXPECT_TRUE(collection->keptText.packed());
    EXPECT_EQ(CheckAllTrees(), "");

    ui.boxes.clear();
    table.Dispatch(kCmdRemovePgnComments);
    EXPECT_EQ(ui.boxes.back().text, "No comments were found");
}

} // namespace
} // namespace varnoth
