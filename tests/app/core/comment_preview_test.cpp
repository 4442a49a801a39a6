// Tests of the comment windows' logic: the texts loaded for a node, what a changed text stores,
// and how far the move list scrolls after a comment was stored.
#include "app/core/comment_preview.h"
#include "tests/game/game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::AttachText;
using testing::Play;
using testing::TestModel;

TEST(CommentPreviewText, LoadsTheTextOfItsModeForTheScreen) {
    TestModel model;
    SGridFrame game(model.app);
    const NodeRef e4 = Play(game, "e2", "e4");
    const NodeRef e5 = Play(game, "e7", "e5");
    const NodeRef nf3 = Play(game, "g1", "f3");
    AttachText(model.app.comments, model.app, e4, "caf\xe9\r\nline two\rthree");
    AttachText(model.app.preTexts, model.app, e5, "before");
    AttachText(model.app.comments, model.app, nf3, ""); // an entry with an empty text
    const NodeRef nc6 = Play(game, "b8", "c6");
    AttachText(model.app.comments, model.app, nc6, "");
    *model.app.comments.FindFirst(nc6) = std::string("cut\0 here", 9);

    CommentPreviewText pre(model.app, kPreMoveCommentPane);
    CommentPreviewText after(model.app, kCommentPane);
    EXPECT_EQ(pre.Refresh(e4), "");
    EXPECT_EQ(after.Refresh(e4), "caf\xc3\xa9\nline two\nthree");
    EXPECT_EQ(pre.Refresh(e5), "before");
    EXPECT_EQ(after.Refresh(e5), "");
    EXPECT_EQ(after.Refresh(nf3), "");
    EXPECT_EQ(after.node(), nf3);
    // An edit box holds no NUL: the text shows without it.
    EXPECT_EQ(after.Refresh(nc6), "cut here");
    EXPECT_EQ(after.Refresh(kNoNode), "");
    // A bit without an index entry shows nothing.
    model.app.pools.Node(e5).setHasComment(true);
    EXPECT_EQ(after.Refresh(e5), "");
}

TEST(CommentPreviewText, StoresOnlyATextEditedInTheBoxWithWindowsLineEnds) {
    TestModel model;
    SGridFrame game(model.app);
    const NodeRef e4 = Play(game, "e2", "e4");
    AttachText(model.app.comments, model.app, e4, "caf\xe9\r\nold");
    CommentPreviewText pane(model.app, kCommentPane);
    const std::string shown = pane.Refresh(e4);
    // Unchanged (the stored bytes are Windows-1252 and would differ once re-encoded): nothing.
    EXPECT_EQ(pane.Changed(shown), std::nullopt);
    EXPECT_EQ(pane.Changed("caf\xc3\xa9\nnew\n"), "caf\xc3\xa9\r\nnew\r\n");
    EXPECT_EQ(pane.Changed(""), "");
    // A box that changed the text given to it (here: cut it) is compared with what it held.
    pane.Refresh(e4);
    pane.Held("caf\xc3\xa9");
    EXPECT_EQ(pane.Changed("caf\xc3\xa9"), std::nullopt);
    EXPECT_EQ(pane.Changed(shown), "caf\xc3\xa9\r\nold");
    // Without a node nothing is stored.
    CommentPreviewText unset(model.app, kPreMoveCommentPane);
    EXPECT_EQ(unset.Changed("typed"), std::nullopt);
}

TEST(CommentScrollLines, BringTheNewTextUnderTheShownRowIntoView) {
    struct Case {
        int below;
        bool marks;
        int lines;
    };
    const Case cases[] = {{0, false, 2}, {1, false, 1}, {2, false, 0}, {5, false, 0}, {0, true, 4},
                          {1, true, 3},  {2, true, 2},  {3, true, 1},  {4, true, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CommentScrollLines(c.below, c.marks), c.lines) << c.below << " " << c.marks;
    }
}

} // namespace
} // namespace varnoth
