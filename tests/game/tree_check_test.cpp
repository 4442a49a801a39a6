// Tests of CheckTree: a whole game passes, and each kind of broken invariant is reported.
#include "game/tree_check.h"
#include "game_builder.h"

#include <functional>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::AttachText;
using testing::Play;
using testing::StartBranch;
using testing::TestModel;

// 1.e4 e5 (1...c5 2.Nf3) 2.Nf3 {good}, with a bookmark and a stored position.
struct SmallTree {
    TestModel model;
    // The model is declared before the game, so it is built first and is still alive while the
    // game's destructor runs, since members are destroyed in reverse order.
    SGridFrame game{model.app};
    // All four are set by the constructor. The side line's own Nf3 is played but not kept, so no
    // case can reach it by name.
    NodeRef e4, e5, c5, nf3;

    SmallTree() {
        e4 = Play(game, "e2", "e4");
        e5 = Play(game, "e7", "e5");
        nf3 = Play(game, "g1", "f3");
        AttachText(model.app.comments, model.app, nf3, "good");
        // Play after StartBranch goes on in the new side line, so the next move is the side line's
        // 2.Nf3, not a second move after the main line's Nf3.
        c5 = StartBranch(game, e4, "c7", "c5");
        Play(game, "g1", "f3");
        // Bookmark 1 is the one the last case moves off the tree. The position stored in slot '3'
        // sets nf3's stored bit, which is why the stored-bit case uses e4, a node that has no
        // slot.
        game.SetBookmark(e5, 1);
        game.StorePosition('3', nf3);
    }
};

TEST(CheckTree, AWholeTreePasses) {
    SmallTree t;
    EXPECT_EQ(CheckTree(t.game), "");
    SGridFrame other(t.model.app);
    Play(other, "d2", "d4");
    const SGridFrame* both[] = {&t.game, &other};
    // Both games are built on the same model.app, so only a check of both at once accounts for
    // every node in use.
    EXPECT_EQ(CheckTrees(both), "");
    // Checked alone, the first game does not account for the second's nodes.
    EXPECT_NE(CheckTree(t.game), "");
}

TEST(CheckTree, ReportsEachBrokenInvariant) {
    // Each case breaks one invariant and names a piece of the report it must produce. mend is
    // given only where the broken state would trouble the game's destructor.
    struct Case {
        const char* name;
        const char* expected; // a piece of the fault's text
        std::function<void(SmallTree&)> breakTree;
        std::function<void(SmallTree&)> mend; // what the game's destructor needs back
    };
    const Case cases[] = {
        {"a flag without its entry", "has hasPreText without",
         [](SmallTree& t) { t.game.Node(t.e5).setHasPreText(true); },
         [](SmallTree& t) { t.game.Node(t.e5).setHasPreText(false); }},
        {"an entry without its flag",
         "lacks hasArrows",
         [](SmallTree& t) { t.model.app.arrows.Insert(t.e4, std::make_unique<std::string>("x")); },
         {}},
        {"a position record of a node that is not composed",
         "lacks composed",
         [](SmallTree& t) { t.model.app.composed.Insert(t.e5, std::make_unique<FENExtras>()); },
         {}},
        {"a stored bit without a slot", "has stored",
         [](SmallTree& t) { t.game.Node(t.e4).setStored(true); },
         [](SmallTree& t) { t.game.Node(t.e4).setStored(false); }},
        {"a side that moves twice",
         "side of its prev",
         [](SmallTree& t) { t.game.Node(t.e5).setWhiteMoved(true); },
         {}},
        {"a line record short of its end",
         "does not end",
         [](SmallTree& t) { t.game.GetLineRecord(t.e4)->last = t.e5; },
         {}},
        {"a node in use that no tree reaches",
         "in use",
         [](SmallTree& t) {
             // A fresh empty link means the node that list_insert takes is put in use but hangs
             // from no node of any tree.
             NodeRef link = kNoNode;
             list_insert(t.game, link, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0);
         },
         {}},
        {"a side line that is no line record", "not a line record",
         [](SmallTree& t) {
             // It is static so that it outlives the lambda while the branch table still points at
             // it, until mend takes it out.
             static SBranchDetails stray;
             stray.first = stray.last = t.c5;
             t.model.app.branches.Insert(t.e4, &stray);
         },
         [](SmallTree& t) {
             // This keeps e4's real record of the c5 line and erases only the entries that are not
             // the line record of their own last node, which is the stray.
             for (SBranchDetails* record : t.model.app.branches.FindAll(t.e4))
                 if (t.game.GetLineRecord(record->last) != record)
                     t.model.app.branches.Erase(t.e4, record);
         }},
        {"a bookmark on a node of no tree", "bookmark 1",
         [](SmallTree& t) { t.game.bookmarks.front().node = 0x7FFFFF00; },
         [](SmallTree& t) { t.game.bookmarks.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallTree t;
        // Each case starts from a fresh tree that passes, so the fault found comes from breakTree
        // alone.
        ASSERT_EQ(CheckTree(t.game), "");
        c.breakTree(t);
        // On a miss the whole report is streamed out, so the failure shows what was found instead.
        EXPECT_NE(CheckTree(t.game).find(c.expected), std::string::npos) << CheckTree(t.game);
        if (c.mend)
            c.mend(t);
    }
}

} // namespace
} // namespace varnoth
