// Tests of the tree walks: branch ends, comment nodes, stepping through both lists, the search of
// the comment texts and FixNestedBraces.
#include "game/game_record.h"
#include "game/tree_walks.h"
#include "game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::AttachText;
using testing::Play;
using testing::StartBranch;
using testing::TestModel;

// 1.e4 e5 2.Nf3, with two side lines at e4 filed in this order: (1...c5 2.Nf3) and (1...e6).
struct TwoSideLines {
    TestModel model;
    SGridFrame game{model.app};
    NodeRef e4, e5, nf3, c5, nf3b, e6;

    TwoSideLines() {
        SBranchDetails* mainLine = game.currentLine();
        e4 = Play(game, "e2", "e4");
        e5 = Play(game, "e7", "e5");
        nf3 = Play(game, "g1", "f3");
        c5 = StartBranch(game, e4, "c7", "c5");
        nf3b = Play(game, "g1", "f3");
        e6 = StartBranch(game, e4, "e7", "e6");
        game.SetLink(game.root());
        game.SetCurrent(game.root());
        game.SetCurrentLine(mainLine);
    }
    ModelContext& app() { return model.app; }
    void Comment(NodeRef node, const char* text) { AttachText(app().comments, app(), node, text); }
    void PreText(NodeRef node, const char* text) { AttachText(app().preTexts, app(), node, text); }
};

TEST(NextBranchEnd, StepsThroughTheLineEndsAndWraps) {
    TwoSideLines t;
    std::vector<NodeRef> forward;
    for (int i = 0; i < 4; ++i) {
        t.game.SetCurrent(NextBranchEnd(t.app(), t.game, /*backward=*/0));
        forward.push_back(t.game.current());
    }
    EXPECT_EQ(forward, (std::vector<NodeRef>{t.nf3b, t.e6, t.nf3, t.nf3b}));

    t.game.SetCurrent(NextBranchEnd(t.app(), t.game, /*backward=*/1));
    EXPECT_EQ(t.game.current(), t.nf3); // back past the head wraps to the tail

    // From inside a line the list is rebuilt from there.
    t.game.SetCurrent(t.c5);
    EXPECT_EQ(NextBranchEnd(t.app(), t.game, 0), t.nf3b);
    EXPECT_EQ(t.app().branchEnds.nodes, std::vector<NodeRef>{t.nf3b});
}

TEST(CollectCommentNodes, ANodeComesBeforeItsSideLinesTheNewestFirst) {
    TwoSideLines t;
    t.Comment(t.e4, "e4");
    t.Comment(t.c5, "c5");
    t.PreText(t.e6, "e6");
    t.Comment(t.e5, "e5");
    CollectCommentNodes(t.app(), t.game.root());
    EXPECT_EQ(t.app().commentNodes.nodes, (std::vector<NodeRef>{t.e4, t.e6, t.c5, t.e5}));
}

TEST(CreateCommentsList, FindsACommentInASideLineAndStaysThere) {
    TwoSideLines t;
    t.Comment(t.nf3b, "only here");
    t.game.SetCurrent(CreateCommentsList(t.app(), t.game, /*backward=*/0));
    EXPECT_EQ(t.game.current(), t.nf3b);
    // The only entry is now the current node: stepping on comes back to it.
    EXPECT_EQ(CreateCommentsList(t.app(), t.game, 0), t.nf3b);
    EXPECT_EQ(CreateCommentsList(t.app(), t.game, 1), t.nf3b);
    EXPECT_TRUE(t.model.ui.boxes.empty());
}

TEST(CreateCommentsList, SkipsTheCurrentNodeBothWays) {
    TwoSideLines t;
    t.Comment(t.e4, "a");
    t.Comment(t.c5, "b");
    t.Comment(t.nf3, "c");
    t.game.SetCurrent(t.e4);
    EXPECT_EQ(CreateCommentsList(t.app(), t.game, 0), t.c5);
    t.app().commentNodes.Clear();
    EXPECT_EQ(CreateCommentsList(t.app(), t.game, 1), t.nf3);
    t.game.SetCurrent(t.nf3);
    EXPECT_EQ(CreateCommentsList(t.app(), t.game, 1), t.c5);
}

TEST(CreateCommentsList, TellsWhenTheGameHasNoComment) {
    TwoSideLines t;
    EXPECT_EQ(CreateCommentsList(t.app(), t.game, 0), kNoNode);
    ASSERT_EQ(t.model.ui.boxes.size(), 1u);
    EXPECT_EQ(t.model.ui.boxes[0].text, "No comments were found in the game tree");
    EXPECT_EQ(t.model.ui.boxes[0].caption, "CreateCommentsList()");
}

using Outcome = CommentTextSearch::Outcome;

CommentTextSearch Search(TwoSideLines& t, const char* text, bool forward = true,
                         bool matchCase = false) {
    return SearchCommentTexts(t.app(), t.game, text, matchCase, forward);
}

TEST(SearchCommentTexts, MatchCaseDecidesWhetherCapitalsFindSmallLetters) {
    struct Case {
        const char* find;
        bool matchCase;
        bool found;
    };
    const Case cases[] = {
        {"QUIET", false, true},
        {"QUIET", true, false},
        {"quiet", true, true},
        {"Quiet Move", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.find + std::string(c.matchCase ? " matching case" : ""));
        TwoSideLines t;
        t.Comment(t.c5, "a quiet move");
        const CommentTextSearch found = Search(t, c.find, true, c.matchCase);
        EXPECT_EQ(found.outcome, c.found ? Outcome::Found : Outcome::NotFound);
        EXPECT_EQ(found.node, c.found ? t.c5 : kNoNode);
    }
}

TEST(SearchCommentTexts, CountsTheNodesItSearchedAndTellsNoCommentsApart) {
    TwoSideLines t;
    EXPECT_EQ(Search(t, "x").outcome, Outcome::NoComments);
    t.Comment(t.e4, "one");
    t.app().commentNodes.Clear();
    CommentTextSearch found = Search(t, "absent");
    EXPECT_EQ(found.outcome, Outcome::NotFound);
    EXPECT_EQ(found.searched, 1);

    t.Comment(t.e6, "two");
    t.PreText(t.nf3, "three");
    t.app().commentNodes.Clear();
    found = Search(t, "absent", false);
    EXPECT_EQ(found.outcome, Outcome::NotFound);
    EXPECT_EQ(found.searched, 3);
    EXPECT_TRUE(t.model.ui.boxes.empty()); // the caller tells the user
}

TEST(SearchCommentTexts, StepsFromHitToHitAndFindsPreMoveTexts) {
    TwoSideLines t;
    t.Comment(t.e4, "good move");
    t.PreText(t.c5, "a good idea");
    t.Comment(t.e5, "nothing");
    // On a fresh list the first entry is looked at last.
    t.game.SetCurrent(Search(t, "good").node);
    EXPECT_EQ(t.game.current(), t.c5);
    t.game.SetCurrent(Search(t, "good").node);
    EXPECT_EQ(t.game.current(), t.e4);
    t.game.SetCurrent(Search(t, "good", false).node);
    EXPECT_EQ(t.game.current(), t.c5);
}

TEST(SearchCommentTexts, AHitOnlyInTheCurrentNodeIsTheOnlyOne) {
    TwoSideLines t;
    t.Comment(t.e4, "elsewhere");
    t.Comment(t.e5, "the point");
    t.game.SetCurrent(t.e5);
    const CommentTextSearch found = Search(t, "point");
    EXPECT_EQ(found.outcome, Outcome::OnlyCurrent);
    EXPECT_EQ(found.node, kNoNode);
    EXPECT_EQ(found.searched, 2);
}

// A hit in the current node met first must not hide a later hit in another node.
TEST(SearchCommentTexts, TheCurrentNodeMatchingFirstDoesNotHideAnotherMatch) {
    TwoSideLines t;
    t.Comment(t.e4, "nothing");
    t.Comment(t.e6, "the point");
    t.Comment(t.e5, "the point again");
    t.game.SetCurrent(t.e6); // the second entry, met first on a fresh list
    EXPECT_EQ(Search(t, "point").node, t.e5);
}

// The entry where the search starts is looked at last, and both of its texts count.
TEST(SearchCommentTexts, SearchesThePreMoveTextOfTheStartNodeToo) {
    TwoSideLines t;
    t.Comment(t.c5, "nothing here");
    t.PreText(t.c5, "the point");
    EXPECT_EQ(Search(t, "point").node, t.c5);
}

TEST(FixNestedBraces, InnerBracesBecomeBrackets) {
    const std::pair<const char*, const char*> cases[] = {
        {"{a {b} c}", "{a [b] c}"}, {"{a {b {c}} d}", "{a [b [c]] d}"},
        {"a } b", "a } b"},         {"{ a", "{ a"},
        {"{a} {b}", "{a} {b}"},     {"", ""},
    };
    for (const auto& [in, out] : cases) {
        std::string text = in;
        FixNestedBraces(text);
        EXPECT_EQ(text, out) << in;
    }
}

// Side lines nested thousands deep (as a damaged or hostile file can give) are walked without
// recursion.
TEST(CollectBranchEnds, WalksDeeplyNestedSideLines) {
    TestModel model;
    SGridFrame game(model.app);
    NodeRef junction = Play(game, "g1", "f3");
    Play(game, "g8", "f6");
    constexpr int kDepth = 3000;
    NodeRef deepest = kNoNode;
    for (int i = 0; i < kDepth; ++i) {
        // Each side line replaces the move after the previous side line's first move.
        const NodeRef first = StartBranch(game, junction, i % 2 ? "g1" : "g8", i % 2 ? "f3" : "f6");
        deepest = Play(game, i % 2 ? "g8" : "g1", i % 2 ? "f6" : "f3");
        junction = first;
    }
    game.SetCurrent(game.root());
    CollectBranchEnds(model.app, game.root());
    ASSERT_EQ(model.app.branchEnds.nodes.size(), static_cast<std::size_t>(kDepth) + 1);
    EXPECT_EQ(model.app.branchEnds.nodes.front(), deepest);
}

} // namespace
} // namespace varnoth
