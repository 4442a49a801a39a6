// The engine command's plain part: the followed position of a game names the game, the node and
// the position with the one before it, so that the engine sees a step of one move and tells two
// games apart; the settings go to the options dialog and back held to their ranges.
#include "analysis/position_hash.h"
#include "app/core/engine_launch.h"
#include "tests/game/game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(EngineLaunch, TheFollowedPositionNamesGameNodeAndThePositionBefore) {
    testing::TestModel model;
    SGridFrame game(model.app);
    const NodeRef e4 = testing::Play(game, "e2", "e4");
    const NodeRef e5 = testing::Play(game, "e7", "e5");

    const auto shown = EngineShownPosition(game, e5, false);
    ASSERT_TRUE(shown);
    Board board;
    GetBoardAtNode(model.app, e5, board);
    EXPECT_EQ(shown->followed.identity,
              (SPositionIdentity{game.serial, e5, HashPosition(board, 0)}));
    EXPECT_EQ(shown->followed.fen, game.GetFENAtNode(e5, board));
    EXPECT_TRUE(
        shown->followed.fen.starts_with("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq "))
        << shown->followed.fen;
    EXPECT_EQ(shown->board, board);
    EXPECT_EQ(shown->side, kWhite);
    EXPECT_EQ(shown->followed.previousNode, e4);
    Board before;
    GetBoardAtNode(model.app, e4, before);
    EXPECT_EQ(shown->followed.previousHash, HashPosition(before, 1));
    EXPECT_FALSE(shown->followed.irregularMove);
    EXPECT_FALSE(shown->followed.composedPosition);
    EXPECT_EQ(shown->moveLabel, GetNumberedMoveText(model.app, e5, 0));
    EXPECT_FALSE(shown->moveLabel.empty());

    const auto afterE4 = EngineShownPosition(game, e4, false);
    EXPECT_EQ(afterE4->side, kBlack);
    EXPECT_EQ(afterE4->followed.identity.positionHash, HashPosition(before, 1));

    // The root has no move before it; another game with the same moves is another position.
    const auto root = EngineShownPosition(game, game.root(), false);
    EXPECT_EQ(root->followed.previousNode, kNoNode);
    EXPECT_EQ(root->moveLabel, "");
    SGridFrame other(model.app);
    const NodeRef otherE4 = testing::Play(other, "e2", "e4");
    EXPECT_NE(EngineShownPosition(other, otherE4, false)->followed.identity,
              afterE4->followed.identity);
    EXPECT_FALSE(EngineShownPosition(game, kNoNode, false));
}

TEST(EngineLaunch, ANodeSlotTakenAgainNamesAnotherPosition) {
    testing::TestModel model;
    SGridFrame game(model.app);
    const NodeRef e4 = testing::Play(game, "e2", "e4");
    const NodeRef e5 = testing::Play(game, "e7", "e5");
    const SPositionIdentity old = EngineShownPosition(game, e5, false)->followed.identity;

    // Cut the game after 1.e4 and play 1...c5, which takes e5's freed slot again.
    game.DeleteLine(e5, /*removeRecords=*/1);
    game.Node(e4).setNext(kNoNode);
    game.SetCurrent(e4);
    game.SetLink(e4);
    game.currentLine()->last = e4;
    model.app.pools.FreeEmptyPools(); // recounts, so that the freed slot is found again
    const NodeRef c5 = testing::Play(game, "c7", "c5");
    ASSERT_EQ(c5, e5);
    EXPECT_NE(EngineShownPosition(game, c5, false)->followed.identity, old);
}

TEST(EngineLaunch, SettingsGoToTheDialogAndBackHeldToTheirRanges) {
    FrameSettings settings;
    settings.engineLines = 1000;
    settings.engineHash = 0;
    settings.engineSelection = 2;
    settings.multiLine = false;
    settings.oneProcessor = true;
    const EngineChoice choice = EngineChoiceFrom(settings, "/e/fish");
    EXPECT_EQ(choice.positionChoice, 1);
    EXPECT_EQ(choice.lines, 32);
    EXPECT_EQ(choice.hash, 1);
    EXPECT_EQ(choice.row, 2);
    EXPECT_EQ(choice.multiLine, 0);
    EXPECT_EQ(choice.oneCpu, 1);
    EXPECT_EQ(choice.enginePath, "/e/fish");

    EngineChoice accepted = choice;
    accepted.lines = 0;
    accepted.hash = 64;
    accepted.row = 1;
    accepted.multiLine = 1;
    StoreEngineChoice(accepted, settings);
    EXPECT_EQ(settings.engineLines, 1u);
    EXPECT_EQ(settings.engineHash, 64u);
    EXPECT_EQ(settings.engineSelection, 1);
    EXPECT_TRUE(settings.multiLine);
}

TEST(EngineLaunch, PlacementsRoundTripThroughTheSettingsRecord) {
    WindowDimensions dimensions;
    EnginePlacement placement;
    StoreEnginePlacement(placement, dimensions); // never placed: nothing stored
    EXPECT_EQ(dimensions.valid, 0);
    placement.valid = true;
    placement.rect = {10, 20, 610, 360};
    placement.columnWidths = {40, 50, 300};
    StoreEnginePlacement(placement, dimensions);
    const EnginePlacement back = EnginePlacementFrom(dimensions);
    EXPECT_TRUE(back.valid);
    EXPECT_EQ(back.rect, placement.rect);
    EXPECT_EQ(back.columnWidths, placement.columnWidths);
}

} // namespace
} // namespace varnoth
