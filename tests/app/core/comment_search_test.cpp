// tests/app/core/comment_search_test.cpp: the comment search as the search dialog drives it: a
// match found, the boxes for no match, a match only at the current node and a game without
// comments, case, and the text and case kept for the dialog.
#include "app/core/comment_search.h"
#include "game/game_record.h"
#include "tests/game/game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::AttachText;
using testing::Play;

// 1.e4 e5 2.Nf3 with comments at e4 ("A quiet start") and Nf3 ("the knight comes out").
struct CommentedGame {
    testing::TestModel model;
    SGridFrame game{model.app};
    NodeRef e4, e5, nf3;
    CommentSearch search{model.ui};

    explicit CommentedGame(bool comments = true) {
        e4 = Play(game, "e2", "e4");
        e5 = Play(game, "e7", "e5");
        nf3 = Play(game, "g1", "f3");
        game.SetLink(game.root());
        game.SetCurrent(game.root());
        if (comments) {
            AttachText(model.app.comments, model.app, e4, "A quiet start");
            AttachText(model.app.comments, model.app, nf3, "the knight comes out");
        }
    }
};

TEST(CommentSearch, FindsOrTellsWhyNot) {
    struct Case {
        const char* name;
        bool comments;
        const char* find;
        bool matchCase;
        NodeRef CommentedGame::*at; // the current node
        NodeRef CommentedGame::*found;
        const char* box; // text, "" for none
        const char* caption;
    };
    const Case cases[] = {
        {"found", true, "knight", false, &CommentedGame::e4, &CommentedGame::nf3, "", ""},
        {"case ignored", true, "QUIET", false, &CommentedGame::nf3, &CommentedGame::e4, "", ""},
        {"case matched", true, "QUIET", true, &CommentedGame::nf3, nullptr,
         "'QUIET'\r\n\r\nThis string could not be found.\r\n2 comments were searched.",
         "CmFindNext()"},
        {"not found", true, "castles", false, &CommentedGame::e4, nullptr,
         "'castles'\r\n\r\nThis string could not be found.\r\n2 comments were searched.",
         "CmFindNext()"},
        {"only the current node", true, "knight", false, &CommentedGame::nf3, nullptr,
         "'knight'\r\n\r\nOnly one occurrence of this string could be found\r\n2 comments were "
         "searched.",
         "CmFindNext()"},
        {"no comments", false, "knight", false, &CommentedGame::e4, nullptr,
         "No comments were found in the game tree", "FindNext()"},
        {"empty text", true, "", false, &CommentedGame::e4, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommentedGame g(c.comments);
        g.game.SetCurrent(g.*c.at);
        const NodeRef found = g.search.FindNext(g.game, c.find, c.matchCase, true);
        EXPECT_EQ(found, c.found != nullptr ? g.*c.found : kNoNode);
        EXPECT_EQ(g.search.Text(), c.find);
        EXPECT_EQ(g.search.MatchCase(), c.matchCase);
        if (*c.box == '\0') {
            EXPECT_TRUE(g.model.ui.boxes.empty());
            continue;
        }
        ASSERT_EQ(g.model.ui.boxes.size(), 1u);
        EXPECT_EQ(g.model.ui.boxes[0].text, c.box);
        EXPECT_EQ(g.model.ui.boxes[0].caption, c.caption);
    }
}

TEST(CommentSearch, OneCommentFoundIsCountedAsSuch) {
    CommentedGame g(false);
    AttachText(g.model.app.comments, g.model.app, g.e5, "a reply");
    EXPECT_EQ(g.search.FindNext(g.game, "absent", false, false), kNoNode);
    ASSERT_EQ(g.model.ui.boxes.size(), 1u);
    EXPECT_EQ(g.model.ui.boxes[0].text,
              "'absent'\r\n\r\nThis string could not be found.\r\n1 comment was found.");
}

} // namespace
} // namespace varnoth
