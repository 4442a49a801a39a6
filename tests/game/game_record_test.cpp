// Tests of SGridFrame: construction, line records, promotion, deleting lines, bookmarks and
// stored positions.
#include "game/game_record.h"
#include "game/move_entry.h"
#include "game/tree_check.h"
#include "game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::AttachText;
using testing::ComposeRoot;
using testing::Play;
using testing::StartBranch;
using testing::TestModel;

TEST(SGridFrame, ANewGameHasOneLineAtItsRoot) {
    TestModel model;
    SGridFrame first(model.app), second(model.app);
    EXPECT_EQ(first.serial, 1u);
    EXPECT_EQ(second.serial, 2u);
    EXPECT_EQ(first.link(), first.root());
    EXPECT_EQ(first.current(), first.root());
    ASSERT_NE(first.currentLine(), nullptr);
    EXPECT_EQ(first.currentLine()->first, first.root());
    EXPECT_EQ(first.currentLine()->last, first.root());
    EXPECT_EQ(model.app.lines.FindAll(first.serial).size(), 1u);
    EXPECT_EQ(first.blackKing, 4);
    EXPECT_EQ(first.whiteKing, 60);
    EXPECT_EQ(first.loaded, 1);
    EXPECT_EQ(first.changeFlags(), 0);
    EXPECT_TRUE(first.bookmarks.empty());
    EXPECT_FALSE(first.HasStoredPositions());
    EXPECT_FALSE(model.app.pools.Node(first.root()).whiteMoved());
    EXPECT_EQ(first.GetLineRecord(first.root()), first.currentLine());
}

// 1.e4 e5 (1...c5 2.Nf3 (2.Nc3 Nc6)) 2.Nf3, built as the readers do.
struct BranchedGame {
    TestModel model;
    SGridFrame game{model.app};
    NodeRef e4, e5, nf3, c5, nf3b, nc3, nc6;
    SBranchDetails* mainLine;

    BranchedGame() {
        mainLine = game.currentLine();
        e4 = Play(game, "e2", "e4");
        e5 = Play(game, "e7", "e5");
        nf3 = Play(game, "g1", "f3");
        c5 = StartBranch(game, e4, "c7", "c5");
        nf3b = Play(game, "g1", "f3");
        nc3 = StartBranch(game, c5, "b1", "c3");
        nc6 = Play(game, "b8", "c6");
        game.SetLink(mainLine->last);
        game.SetCurrentLine(mainLine);
    }
    bool OnMainLine(NodeRef node) const {
        for (NodeRef ref = game.root(); ref != kNoNode; ref = game.Node(ref).next())
            if (ref == node)
                return true;
        return false;
    }
};

TEST(SGridFrame, PromotesALineTwoBranchesDeep) {
    BranchedGame g;
    EXPECT_FALSE(g.game.PromoteLine(g.nf3)); // already the main line
    EXPECT_TRUE(g.OnMainLine(g.nf3));

    EXPECT_TRUE(g.game.PromoteLine(g.nc6));
    EXPECT_TRUE(g.OnMainLine(g.nc6));
    EXPECT_TRUE(g.OnMainLine(g.c5));
    EXPECT_FALSE(g.OnMainLine(g.e5));
    EXPECT_EQ(g.mainLine->last, g.nc6);
    EXPECT_EQ(g.game.link(), g.nc6); // the main line's end moved with it
    // The former continuations are now the side lines, reached through the same records.
    ASSERT_NE(g.game.GetLineRecord(g.nf3), nullptr);
    EXPECT_EQ(g.game.GetLineRecord(g.nf3)->first, g.e5);
    EXPECT_EQ(g.game.GetLineRecord(g.nf3b)->first, g.nf3b);

    EXPECT_TRUE(g.game.PromoteLine(g.nf3));
    EXPECT_TRUE(g.OnMainLine(g.nf3));
    EXPECT_TRUE(g.OnMainLine(g.e5));
}

// The line being entered is brought forward while its last move is current (as going to a
// bookmark, stored position or the primary move there does), and a move is entered: it must
// continue that line. The game's current line record kept naming the line as it was before, so
// the move was filed under the record of the line sent back, whose end it then claimed: the
// records no longer matched the tree, and deleting a branch later read a freed record.
TEST(SGridFrame, AMoveEnteredAfterItsLineWasBroughtForwardContinuesIt) {
    struct Case {
        const char* name;
        NodeRef BranchedGame::*end; // the current node, the end of its line
        const char *from, *to;      // the move entered there
    };
    const Case cases[] = {
        {"a side line of a side line", &BranchedGame::nc6, "g1", "f3"},
        {"a side line", &BranchedGame::nf3b, "b8", "c6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BranchedGame g;
        SGridFrame& game = g.game;
        const NodeRef end = g.*c.end;
        game.SetCurrent(end);
        game.SetLink(end);
        game.SetCurrentLine(game.GetLineRecord(end));
        ASSERT_TRUE(game.PromoteLine(end));
        ASSERT_EQ(CheckTree(game), "");

        ModelContext& app = g.model.app;
        Board board;
        GetBoardAtNode(app, end, board);
        game.FindKings(board);
        const std::uint8_t side = game.Node(end).whiteMoved() ? kBlack : kWhite;
        ASSERT_TRUE(EnterMove(app, board, game, {testing::At(c.from), testing::At(c.to)},
                              kEntryInteractive, side)
                        .entered);
        EXPECT_EQ(game.Node(end).next(), game.current());
        EXPECT_TRUE(g.OnMainLine(game.current()));
        EXPECT_EQ(CheckTree(game), "");
        EXPECT_EQ(game.GetLineRecord(game.current()), game.currentLine());
    }
}

TEST(SGridFrame, GetLineRecordOfAnUnrecordedLineIsNone) {
    BranchedGame g;
    // A line end that no record names: promotion must stop, not exchange unrelated nodes.
    NodeRef link = g.nc3;
    const NodeRef stray = list_insert(g.game, link, nullptr, 1, 2, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(g.game.GetLineRecord(stray), nullptr);
    EXPECT_FALSE(g.game.PromoteLine(stray));
    EXPECT_TRUE(g.OnMainLine(g.e5));
}

TEST(SGridFrame, DeleteLineReleasesEveryDetailOfItsNodes) {
    BranchedGame g;
    ModelContext& app = g.model.app;
    AttachText(app.comments, app, g.e5, "a comment");
    AttachText(app.preTexts, app, g.e5, "before");
    AttachText(app.arrows, app, g.nf3, "Ge2e4");
    AttachText(app.comments, app, g.nc6, "deep in a branch");
    g.game.SetPrimary(g.nf3);
    g.game.StorePosition('3', g.nf3);
    g.game.SetBookmark(g.e5, 0);
    g.game.SetBookmark(g.c5, 0);
    g.game.SetBookmark(g.e4, 0);
    app.commentNodes.nodes = {g.e5};
    app.branchEnds.nodes = {g.nf3};
    g.game.SetChangeFlags(0);

    g.game.DeleteLine(g.e4, /*removeRecords=*/1);
    g.game.Node(g.game.root()).setNext(kNoNode);
    for (NodeRef n : {g.e4, g.e5, g.nf3, g.c5, g.nf3b, g.nc3, g.nc6}) {
        EXPECT_FALSE(g.game.Node(n).inUse());
        EXPECT_EQ(app.comments.FindFirst(n), nullptr);
        EXPECT_EQ(app.preTexts.FindFirst(n), nullptr);
        EXPECT_EQ(app.arrows.FindFirst(n), nullptr);
        EXPECT_TRUE(app.branches.FindAll(n).empty());
    }
    EXPECT_EQ(g.game.primary(), kNoNode);
    EXPECT_FALSE(g.game.HasStoredPositions());
    EXPECT_TRUE(g.game.bookmarks.empty());
    EXPECT_TRUE(app.commentNodes.nodes.empty());
    EXPECT_TRUE(app.branchEnds.nodes.empty());
    EXPECT_EQ(g.game.changeFlags() & kTreeChanged, kTreeChanged);
    // Only the main line's record is left.
    EXPECT_EQ(app.lines.FindAll(g.game.serial).size(), 1u);
}

TEST(SGridFrame, DestroyingAGameReleasesEveryRecordOnce) {
    TestModel model;
    {
        BranchedGame g;
        AttachText(g.model.app.comments, g.model.app, g.nc6, "x");
        // Left extending a side line: its record and the main line's are both released once.
        g.game.SetCurrentLine(g.game.GetLineRecord(g.nc6));
    }
    {
        SGridFrame game(model.app);
        ComposeRoot(game, "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
        Play(game, "e1", "e2");
    }
    EXPECT_EQ(model.app.lines.size(), 0u);
    EXPECT_EQ(model.app.composed.size(), 0u);
    model.app.pools.FreeEmptyPools();
    EXPECT_EQ(model.app.pools.CountUsedSlots(), 0);
}

TEST(SGridFrame, KeepsBookmarksInDescendingOrder) {
    BranchedGame g;
    SGridFrame& game = g.game;
    game.SetBookmark(g.e4, 1);
    game.SetBookmark(g.e5, 3);
    game.SetBookmark(g.nf3, 5);
    auto numbers = [&] {
        std::vector<int> out;
        for (const SBookmarkDetails& b : game.bookmarks)
            out.push_back(b.number);
        return out;
    };
    EXPECT_EQ(numbers(), (std::vector<int>{5, 3, 1}));
    game.SetBookmark(g.c5, 0);
    EXPECT_EQ(numbers(), (std::vector<int>{6, 5, 3, 1}));
    EXPECT_EQ(game.bookmarks.front().node, g.c5);
    game.SetBookmark(g.nc3, 3);
    EXPECT_EQ(numbers(), (std::vector<int>{6, 5, 3, 3, 1}));
    EXPECT_EQ(std::next(game.bookmarks.begin(), 2)->node, g.nc3);
    game.SetBookmark(g.nc3, 0); // replaces its bookmark
    EXPECT_EQ(numbers(), (std::vector<int>{7, 6, 5, 3, 1}));

    int number = -1;
    EXPECT_TRUE(game.FindBookmark(g.e5, &number));
    EXPECT_EQ(number, 3);
    EXPECT_FALSE(game.FindBookmark(g.nc6, &number));
    EXPECT_EQ(number, 0);

    EXPECT_EQ(game.bookmarks.back().label, "e2-e4");
    EXPECT_EQ(game.bookmarks.back().moveNumber, 1);
    EXPECT_EQ(std::next(game.bookmarks.begin(), 3)->label, "...    e7-e5");
    EXPECT_EQ(game.RemoveAllBookmarks(), 5);
}

TEST(SGridFrame, LabelsMovesForTheBookmarkList) {
    BranchedGame g;
    g.model.app.settings.shortNotation = true;
    int moveNumber = 0;
    EXPECT_EQ(g.game.GetMoveLabel(g.e4, &moveNumber), "e4");
    EXPECT_EQ(moveNumber, 1);
    EXPECT_EQ(g.game.GetMoveLabel(g.e5, &moveNumber), "...    e5");
    EXPECT_EQ(moveNumber, 1);
    EXPECT_EQ(g.game.GetMoveLabel(g.nf3, &moveNumber), "Nf3");
    EXPECT_EQ(moveNumber, 2);
    EXPECT_EQ(g.game.GetMoveLabel(g.game.root(), &moveNumber), "");
    EXPECT_EQ(moveNumber, 0);
}

TEST(SGridFrame, StoresPositionsInTenSlots) {
    BranchedGame g;
    SGridFrame& game = g.game;
    game.SetChangeFlags(0);
    EXPECT_TRUE(game.StorePosition('5', g.e4));
    EXPECT_EQ(game.changeFlags(), kTreeChanged);
    game.SetChangeFlags(0);
    EXPECT_FALSE(game.StorePosition('5', g.e4));
    EXPECT_EQ(game.changeFlags(), 0);
    EXPECT_TRUE(game.StorePosition('5', g.e5));
    EXPECT_FALSE(game.Node(g.e4).stored());
    EXPECT_TRUE(game.Node(g.e5).stored());
    EXPECT_EQ(game.GetStoredPosition('5'), g.e5);
    EXPECT_EQ(game.GetStoredPosition('7'), kNoNode);
    EXPECT_EQ(game.FindStoredSlot(g.e5), 5);
    EXPECT_EQ(game.FindStoredSlot(g.e4), -1);

    // Moving a stored node to another slot empties its old slot.
    game.SetCurrent(g.e5);
    EXPECT_TRUE(game.StorePosition('0'));
    EXPECT_EQ(game.GetStoredPosition('5'), kNoNode);
    EXPECT_EQ(game.FindStoredSlot(g.e5), 0);

    // Key codes outside the ten digits are refused, never used as a slot.
    for (int code : {'0' - 1, '9' + 1, 0, 200, -5}) {
        EXPECT_FALSE(game.StorePosition(code, g.nf3));
        EXPECT_EQ(game.GetStoredPosition(code), kNoNode);
    }
    EXPECT_FALSE(game.Node(g.nf3).stored());

    EXPECT_TRUE(game.ClearStoredPositions());
    EXPECT_FALSE(game.Node(g.e5).stored());
    EXPECT_FALSE(game.ClearStoredPositions());
}

// Bookmarks, extra tag pairs and stored positions share one storage: emptying one of them leaves
// the others as they were, and the storage goes only with the last of them.
TEST(SGridFrame, KeepsItsRarePartsApartInTheirSharedStorage) {
    BranchedGame g;
    SGridFrame& game = g.game;
    game.SetExtraTags("[PlyCount \"4\"]");
    game.SetBookmark(g.e4, 1);
    EXPECT_TRUE(game.StorePosition('3', g.e5));
    EXPECT_EQ(game.RemoveAllBookmarks(), 1);
    EXPECT_EQ(game.ExtraTags(), "[PlyCount \"4\"]");
    EXPECT_EQ(game.GetStoredPosition('3'), g.e5);

    EXPECT_TRUE(game.ClearStoredPositions());
    game.SetExtraTags("");
    EXPECT_EQ(game.ExtraTags(), "");
    game.SetBookmark(g.nf3, 0);
    EXPECT_EQ(game.bookmarks.size(), 1u);
    EXPECT_EQ(game.GetStoredPosition('3'), kNoNode);
    EXPECT_EQ(game.RemoveAllBookmarks(), 1);
    EXPECT_TRUE(game.bookmarks.empty());
    EXPECT_EQ(game.bookmarks.Slots(), nullptr);

    // A game that never had any of them: nothing to clear, no storage made.
    TestModel model;
    SGridFrame plain(model.app);
    EXPECT_EQ(plain.RemoveAllBookmarks(), 0);
    EXPECT_FALSE(plain.ClearStoredPositions());
    EXPECT_EQ(plain.GetStoredPosition('0'), kNoNode);
    EXPECT_EQ(plain.bookmarks.Slots(), nullptr);
}

// A game read with another context (as the reading threads do) is taken over with its bookmarks,
// stored positions and extra tag pairs, their nodes under the names the adopted blocks have now.
TEST(SGridFrame, TakesOverTheRarePartsOfAGameReadWithAnotherContext) {
    TestModel reading;
    auto read = std::make_unique<SGridFrame>(reading.app);
    const NodeRef e4 = Play(*read, "e2", "e4");
    const NodeRef e5 = Play(*read, "e7", "e5");
    read->SetBookmark(e4, 2);
    ASSERT_TRUE(read->StorePosition('7', e5));
    read->SetExtraTags("[PlyCount \"2\"]");

    TestModel model;
    const std::vector<std::uint32_t> newIds = model.app.pools.AdoptBlocks(reading.app.pools);
    const auto rename = [&](NodeRef node) { return NodePools::RenameNode(node, newIds); };
    const std::uint32_t serial = read->serial + 100;
    reading.app.lines.MoveEntriesTo(
        model.app.lines, [](std::uint32_t key) { return key + 100; },
        [&](SBranchDetails* line) {
            line->first = rename(line->first);
            line->last = rename(line->last);
        });
    SGridFrame taken(model.app, std::move(*read), serial, newIds);

    ASSERT_NE(rename(e4), e4);
    ASSERT_EQ(taken.bookmarks.size(), 1u);
    EXPECT_EQ(taken.bookmarks.front().node, rename(e4));
    EXPECT_EQ(taken.bookmarks.front().number, 2);
    EXPECT_EQ(taken.GetStoredPosition('7'), rename(e5));
    EXPECT_EQ(taken.FindStoredSlot(rename(e5)), 7);
    EXPECT_EQ(taken.ExtraTags(), "[PlyCount \"2\"]");
    EXPECT_TRUE(read->bookmarks.empty());
    EXPECT_EQ(read->GetStoredPosition('7'), kNoNode);
    EXPECT_EQ(read->ExtraTags(), "");
}

TEST(SGridFrame, FindsMovesThatPgnCannotHold) {
    BranchedGame g;
    int bookmarks = 0;
    EXPECT_FALSE(g.game.HasIrregularMoves(g.game.root(), 1, &bookmarks));
    EXPECT_EQ(bookmarks, 0);
    g.game.Node(g.nc6).setIrregular(true);
    EXPECT_TRUE(g.game.HasIrregularMoves(g.game.root(), 1, &bookmarks));
    EXPECT_FALSE(g.game.HasIrregularMoves(g.game.root(), 0, &bookmarks));
    g.game.SetBookmark(g.c5, 0);
    g.game.HasIrregularMoves(g.game.root(), 0, &bookmarks);
    EXPECT_EQ(bookmarks, 0); // the bookmark is not on the main line
    g.game.HasIrregularMoves(g.game.root(), 1, &bookmarks);
    EXPECT_EQ(bookmarks, 1);

    TestModel model;
    SGridFrame composed(model.app);
    ComposeRoot(composed, "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    Play(composed, "e1", "e2");
    EXPECT_FALSE(composed.HasIrregularMoves(composed.root(), 1, &bookmarks));
}

// A composed start is no move PGN cannot hold, but the first moves that are alternatives to the
// main line's first move hang at it: an irregular move among them must still be found, or a
// PGN save cuts that line short without a warning.
TEST(SGridFrame, FindsMovesThatPgnCannotHoldInSideLinesAtAComposedStart) {
    TestModel model;
    SGridFrame game(model.app);
    ComposeRoot(game, "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    Play(game, "e1", "e2");
    const NodeRef side = testing::StartBranch(game, game.root(), "e1", "d1");
    int bookmarks = 0;
    EXPECT_FALSE(game.HasIrregularMoves(game.root(), 1, &bookmarks));
    game.Node(side).setIrregular(true);
    EXPECT_TRUE(game.HasIrregularMoves(game.root(), 1, &bookmarks));
    EXPECT_FALSE(game.HasIrregularMoves(game.root(), 0, &bookmarks)); // side lines not asked for
}

TEST(GetNodeDepth, CountsLinksToTheRoot) {
    BranchedGame g;
    EXPECT_EQ(GetNodeDepth(g.model.app, g.game.root()), 0);
    EXPECT_EQ(GetNodeDepth(g.model.app, g.nf3), 3);
    EXPECT_EQ(GetNodeDepth(g.model.app, g.nc6), 4);
}

} // namespace
} // namespace varnoth

namespace varnoth {
namespace {

TEST(SGridFrame, DeletesSideLinesNestedTensOfThousandsDeep) {
    testing::TestModel model;
    {
        SGridFrame game(model.app);
        NodeRef junction = testing::Play(game, "g1", "f3");
        const char* moves[2][2] = {{"g8", "f6"}, {"f6", "g8"}};
        for (int depth = 0; depth < 20000; ++depth) {
            // Each side line leaves from the first move of the one before.
            junction =
                testing::StartBranch(game, junction, moves[depth % 2][0], moves[depth % 2][1]);
        }
        EXPECT_GT(model.app.lines.size(), 20000u);
    }
    EXPECT_EQ(model.app.lines.size(), 0u);
    EXPECT_EQ(model.app.branches.size(), 0u);
}

// Deleting side lines nested thousands deep from a game that stays removes each line's record
// and no other: the main line's record, and another game's, are still there.
TEST(SGridFrame, DeletingNestedSideLinesRemovesTheirRecords) {
    testing::TestModel model;
    SGridFrame other(model.app);
    const NodeRef e4 = testing::Play(other, "e2", "e4");
    testing::Play(other, "e7", "e5");
    testing::StartBranch(other, e4, "c7", "c5");
    SGridFrame game(model.app);
    const NodeRef nf3 = testing::Play(game, "g1", "f3");
    testing::Play(game, "g8", "f6");
    const char* moves[4][2] = {{"b8", "c6"}, {"f3", "g1"}, {"c6", "b8"}, {"g1", "f3"}};
    const char* replies[2][2] = {{"a2", "a3"}, {"a7", "a6"}};
    NodeRef junction = nf3;
    for (int depth = 0; depth < 3000; ++depth) {
        const NodeRef first =
            testing::StartBranch(game, junction, moves[depth % 4][0], moves[depth % 4][1]);
        testing::Play(game, replies[depth % 2][0], replies[depth % 2][1]);
        junction = first;
    }
    const std::vector<SBranchDetails*> otherLines = model.app.lines.FindAll(other.serial);
    game.DeleteBranches(nf3, /*removeRecords=*/1);

    const std::vector<SBranchDetails*> lines = model.app.lines.FindAll(game.serial);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->first, game.root());
    EXPECT_EQ(model.app.lines.FindAll(other.serial), otherLines);
    const SGridFrame* games[] = {&other, &game};
    EXPECT_EQ(CheckTrees(games), "");
}

// A line nested thousands deep, each level a side line that leaves from the first move of the one
// above it, is promoted junction by junction: the main line then runs from the root to its end,
// each former continuation is a side line under its record, and the tree stays whole.
TEST(SGridFrame, PromotesALineNestedThousandsDeep) {
    testing::TestModel model;
    SGridFrame game(model.app);
    NodeRef junction = testing::Play(game, "g1", "f3");
    testing::Play(game, "g8", "f6");
    // The first moves of the side lines make a game of knights going out and back; each line's
    // second move is a pawn's, of the side whose move the next line replaces.
    const char* moves[4][2] = {{"b8", "c6"}, {"f3", "g1"}, {"c6", "b8"}, {"g1", "f3"}};
    const char* replies[2][2] = {{"a2", "a3"}, {"a7", "a6"}};
    constexpr int kDepth = 3000;
    NodeRef deepest = kNoNode;
    for (int depth = 0; depth < kDepth; ++depth) {
        const NodeRef first =
            testing::StartBranch(game, junction, moves[depth % 4][0], moves[depth % 4][1]);
        deepest = testing::Play(game, replies[depth % 2][0], replies[depth % 2][1]);
        junction = first;
    }
    ASSERT_EQ(CheckTree(game), "");
    const std::size_t records = model.app.lines.size();
    ASSERT_TRUE(game.PromoteLine(deepest));

    NodeRef end = game.root();
    int plies = 0;
    for (; game.Node(end).next() != kNoNode; ++plies)
        end = game.Node(end).next();
    EXPECT_EQ(end, deepest);
    EXPECT_EQ(plies, kDepth + 2);
    EXPECT_EQ(game.link(), deepest);
    ASSERT_NE(game.GetLineRecord(game.root()), nullptr);
    EXPECT_EQ(game.GetLineRecord(game.root())->first, game.root());
    EXPECT_EQ(model.app.lines.size(), records);
    EXPECT_EQ(CheckTree(game), "");
}

} // namespace
} // namespace varnoth
