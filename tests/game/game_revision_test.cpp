// Tests of a game's revision: every change of a game bumps it.
#include "game/move_entry.h"
#include "game/tree_check.h"
#include "game_builder.h"

#include <functional>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::At;
using testing::Play;
using testing::StartBranch;
using testing::TestModel;

// 1.e4 e5 (1...c5) 2.Nf3, with e5 bookmarked and stored under '1'.
struct ChangedGame {
    // The game member is built from model.app, and members are constructed in declaration order,
    // so model must stay declared before game.
    TestModel model;
    SGridFrame game{model.app};
    NodeRef e4, e5, c5;

    ChangedGame() {
        e4 = Play(game, "e2", "e4");
        e5 = Play(game, "e7", "e5");
        Play(game, "g1", "f3");
        // c5 starts a side line at e4, so the "side lines deleted" and "a line promoted" cases
        // have a branch to work on rather than doing nothing.
        c5 = StartBranch(game, e4, "c7", "c5");
        // The bookmark and the stored position under '1' give the removal and clearing cases
        // something to remove, so those calls change the game.
        game.SetBookmark(e5, 1);
        game.StorePosition('1', e5);
    }
};

TEST(GameRevision, EveryChangeBumpsIt) {
    struct Case {
        const char* name;
        std::function<void(ChangedGame&)> change;
    };
    const Case cases[] = {
        {"a move", [](ChangedGame& g) { Play(g.game, "g1", "f3"); }},
        {"a move entered",
         [](ChangedGame& g) {
             // c5 is made both current and the link, so the entered move continues that side line
             // after it.
             g.game.SetCurrent(g.c5);
             g.game.SetLink(g.c5);
             Board board;
             GetBoardAtNode(g.model.app, g.c5, board);
             // kWhite is the side to move because c5 was a black move.
             ASSERT_TRUE(EnterMove(g.model.app, board, g.game, {At("g1"), At("f3")},
                                   kEntryInteractive, kWhite)
                             .entered);
         }},
        {"side lines deleted", [](ChangedGame& g) { g.game.DeleteBranches(g.e4, 1); }},
        {"a line promoted", [](ChangedGame& g) { EXPECT_TRUE(g.game.PromoteLine(g.c5)); }},
        {"a comment",
         [](ChangedGame& g) {
             std::string text = "sharp";
             g.game.SetComment(SGridFrame::kCommentText, 1, g.e5, &text);
         }},
        {"a comment removed",
         [](ChangedGame& g) {
             std::string text = "sharp";
             g.game.SetComment(SGridFrame::kCommentText, 1, g.e5, &text);
             // The revision is read only after the comment was set, so this check covers the
             // removal alone.
             const std::uint64_t before = g.game.revision();
             text.clear();
             g.game.SetComment(SGridFrame::kCommentText, 1, g.e5, &text);
             EXPECT_GT(g.game.revision(), before);
         }},
        {"an ECH comment",
         [](ChangedGame& g) { g.game.SetCommentFromECH(SGridFrame::kPreMoveText, 1, g.e5, "x]"); }},
        {"unreadable text kept", [](ChangedGame& g) { g.game.StoreBadPGNText(g.e5, "Qx", 10); }},
        {"the primary mark", [](ChangedGame& g) { g.game.SetPrimary(g.e5); }},
        {"a bookmark", [](ChangedGame& g) { g.game.SetBookmark(g.e4, 2); }},
        {"bookmarks removed", [](ChangedGame& g) { g.game.RemoveAllBookmarks(); }},
        {"a stored position", [](ChangedGame& g) { g.game.StorePosition('2', g.e4); }},
        {"stored positions cleared", [](ChangedGame& g) { g.game.ClearStoredPositions(); }},
        {"a composition",
         [](ChangedGame& g) {
             std::string message;
             FENExtras* record = nullptr;
             std::uint8_t side = 0;
             int fatal = 0;
             g.game.SetPositionFromFEN("4k3/8/8/8/8/8/8/4K3 w - - 0 1", &message, &record, &side,
                                       &fatal);
             g.model.app.composed.EraseAll(g.game.current()); // the composer would set the bit
         }},
        {"header marked changed", [](ChangedGame& g) { g.game.MarkChanged(kHeaderChanged); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh ChangedGame, so a change made by an earlier case cannot
        // hide a missing bump in a later one.
        ChangedGame g;
        const std::uint64_t before = g.game.revision();
        c.change(g);
        EXPECT_GT(g.game.revision(), before);
        // Besides bumping the revision, every change must leave the tree whole, as CheckTree
        // judges it.
        EXPECT_EQ(CheckTree(g.game), "");
    }
}

} // namespace
} // namespace varnoth
