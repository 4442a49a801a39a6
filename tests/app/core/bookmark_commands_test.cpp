// tests/app/core/bookmark_commands_test.cpp: the bookmark and arrow commands on a game with a
// side line: toggling with the menu text, deleting all with its counts, bookmarking every move to
// or from a square (reversed board, moves already marked, the root's empty squares), the
// bookmarks dialog's outcome, arrows with duplicates, several arrows and the reversed board, the
// marks an arrow leaves in each collection format, and arrows written and read back.
#include "app/core/bookmark_commands.h"
#include "app/core/close_questions.h"
#include "app/core/command_table.h"
#include "game/ech_writer.h"
#include "game/pgn_writer.h"
#include "support/byte_sink.h"
#include "tests/app/core/collection_fixture.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

// Knight moves from g1 to f3 in the main line and in the side line; 4... Nf6 lands on f6.
constexpr const char* kGame =
    "[Event \"Marks\"]\r\n\r\n"
    "1. e4 e5 (1... c5 2. Nf3 d6) 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 *\r\n\r\n";

FileRow Drawn(int column, int row) {
    return {column, row};
}

class BookmarkTest : public ::testing::Test, protected testing::ShownCollection {
  protected:
    void SetUp() override {
        Load(kGame);
        commands.Register(table);
        display.calls.clear();
    }
    /// The main line's node after ply half-moves.
    NodeRef MainNode(int ply) {
        NodeRef node = Game().root();
        for (int i = 0; i < ply; ++i)
            node = Game().Node(node).next();
        return node;
    }
    /// The bookmarked moves, highest number first, as "number:move".
    std::string Marks() {
        std::string out;
        for (const SBookmarkDetails& b : Game().bookmarks)
            out += (out.empty() ? "" : " ") + std::to_string(b.number) + ":" + Name(b.node);
        return out;
    }
    std::string ArrowText(NodeRef node) {
        const std::vector<std::string*> all = model.arrows.FindAll(node);
        EXPECT_LE(all.size(), 1u) << "one arrow entry per node";
        return all.empty() ? std::string() : *all.front();
    }

    std::function<BookmarkChoice(SGridFrame&)> dialog;
    BookmarkCommands commands{shown, BookmarkServices{ui, [this](SGridFrame& game) {
                                                          return dialog ? dialog(game)
                                                                        : BookmarkChoice{};
                                                      }}};
    CommandTable table;
};

TEST_F(BookmarkTest, ToggleSwitchesTheMenuTextAndTheOtherEntriesFollowTheBookmarks) {
    Game().SetCurrent(MainNode(3));
    EXPECT_EQ(table.Label(kCmdToggleBookmark), kSetBookmarkLabel);
    EXPECT_FALSE(table.IsEnabled(kCmdDisplayBookmarks));
    EXPECT_FALSE(table.IsEnabled(kCmdDeleteAllBookmarks));

    ASSERT_TRUE(table.Dispatch(kCmdToggleBookmark));
    EXPECT_EQ(Marks(), "1:2. Nf3");
    EXPECT_EQ(Game().bookmarks.front().label, "Ng1-f3");
    EXPECT_TRUE(modified);
    EXPECT_NE(Game().changeFlags() & kTreeChanged, 0);
    EXPECT_EQ(display.calls["RefreshMovePane"], 1);
    EXPECT_EQ(table.Label(kCmdToggleBookmark), kRemoveBookmarkLabel);
    EXPECT_TRUE(table.IsEnabled(kCmdDisplayBookmarks));
    EXPECT_TRUE(table.IsEnabled(kCmdDeleteAllBookmarks));

    // Elsewhere the entry offers to set one; back on the move it removes it.
    Game().SetCurrent(MainNode(4));
    EXPECT_EQ(table.Label(kCmdToggleBookmark), kSetBookmarkLabel);
    ASSERT_TRUE(table.Dispatch(kCmdToggleBookmark));
    EXPECT_EQ(Marks(), "2:2... Nc6 1:2. Nf3");
    Game().SetCurrent(MainNode(3));
    modified = false;
    ASSERT_TRUE(table.Dispatch(kCmdToggleBookmark));
    EXPECT_EQ(Marks(), "2:2... Nc6");
    EXPECT_TRUE(modified);

    // Removing where there is none changes nothing.
    modified = false;
    commands.RemoveBookmark(MainNode(1));
    EXPECT_FALSE(modified);
    EXPECT_EQ(Marks(), "2:2... Nc6");
}

TEST_F(BookmarkTest, DeletingAllReportsTheCountInTheSingularOrPlural) {
    struct Case {
        int bookmarks;
        int answer;
        const char* report; // last box text
        int left;
    };
    const Case cases[] = {
        {0, IDYES, "No bookmarks were found in the current game", 0},
        {1, IDYES, "1 bookmark deleted", 0},
        {3, IDYES, "3 bookmarks deleted", 0},
        {3, IDNO,
         "Warning.\nAbout to delete all bookmarks from the current game.\n\n"
         "Do you wish to continue?",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bookmarks);
        Load(kGame);
        for (int i = 0; i < c.bookmarks; ++i)
            commands.AddBookmark(MainNode(i + 1), false, 0);
        modified = false;
        ui.AnswerBoxes({c.answer});
        commands.DeleteAllBookmarks();
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_EQ(ui.boxes.back().text, c.report);
        EXPECT_EQ(ui.boxes.back().caption,
                  c.bookmarks > 0 && c.answer == IDYES ? "RemoveBookmarks()" : "CmBMDeleteAll()");
        EXPECT_EQ(static_cast<int>(Game().bookmarks.size()), c.left);
        EXPECT_EQ(modified, c.bookmarks > 0 && c.answer == IDYES);
    }
}

TEST_F(BookmarkTest, EveryMoveToOrFromASquareIsBookmarkedOnEveryLineOnce) {
    struct Case {
        bool to;
        FileRow drawn;
        bool reversed;
        const char* box;
        const char* caption;
        const char* marks;
    };
    const Case cases[] = {
        // Both knight moves from g1, the main line's and the side line's.
        {false, Drawn(6, 7), false, "2 bookmarks have been added", "CmBMPlayedFrom()",
         "2:2. Nf3 1:2. Nf3"},
        {true, Drawn(3, 2), false, "1 bookmark has been added", "CmBMPlayedTo()", "1:2... d6"},
        // Drawn top-left area of a reversed board: column 2, row 5 is f6.
        {true, Drawn(2, 5), true, "1 bookmark has been added", "CmBMPlayedTo()", "1:4... Nf6"},
        {true, Drawn(2, 5), false, "No moves have been played to square c3", "CmBMPlayedTo()", ""},
        // The root keeps the empty squares of a8: it is no move to or from there.
        {true, Drawn(0, 0), false, "No moves have been played to square a8", "CmBMPlayedTo()", ""},
        {false, Drawn(0, 0), false, "No moves have been played from square a8", "CmBMPlayedFrom()",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        Load(kGame);
        Game().flipped = c.reversed ? 1 : 0;
        commands.SetSquares(c.drawn, c.drawn);
        ASSERT_TRUE(table.Dispatch(c.to ? kCmdBookmarkPlayedTo : kCmdBookmarkPlayedFrom));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, c.box);
        EXPECT_EQ(ui.boxes[0].caption, c.caption);
        EXPECT_EQ(Marks(), c.marks);
        EXPECT_EQ(modified, *c.marks != '\0');
    }

    // A move marked already is skipped and not counted.
    Load(kGame);
    commands.AddBookmark(MainNode(3), false, 0);
    display.calls.clear();
    EXPECT_EQ(commands.BookmarkMovesTo(Drawn(5, 5)), 1);
    EXPECT_EQ(ui.boxes.back().text, "1 bookmark has been added");
    EXPECT_EQ(Game().bookmarks.size(), 2u);
    EXPECT_EQ(display.calls["RefreshMovePane"], 1);
}

TEST_F(BookmarkTest, TheDialogsOutcomeMarksTheGameAndGoesToTheChosenMoveOnTheMainLine) {
    // Without bookmarks the dialog does not open.
    bool opened = false;
    dialog = [&](SGridFrame&) {
        opened = true;
        return BookmarkChoice{};
    };
    commands.DisplayBookmarks();
    EXPECT_FALSE(opened);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "There are no bookmarks in the game tree");
    EXPECT_EQ(ui.boxes[0].caption, "CmBMDisplay()");

    // Closed without a change: nothing is marked or rebuilt.
    commands.BookmarkMovesFrom(Drawn(6, 7));
    Game().SetChangeFlags(kTextCurrent);
    modified = false;
    display.calls.clear();
    ASSERT_TRUE(table.Dispatch(kCmdDisplayBookmarks));
    EXPECT_TRUE(opened);
    EXPECT_FALSE(modified);
    EXPECT_EQ(Game().changeFlags(), kTextCurrent);
    EXPECT_EQ(display.calls["RefreshMovePane"], 0);

    // One deleted, the side line's move accepted: the game is changed, that line becomes the
    // main line and its move the current one.
    const NodeRef sideNf3 = Game().bookmarks.back().node;
    ASSERT_EQ(Name(sideNf3), "2. Nf3");
    ASSERT_NE(sideNf3, MainNode(3));
    dialog = [&](SGridFrame& game) {
        game.bookmarks.pop_front();
        return BookmarkChoice{true, sideNf3};
    };
    ASSERT_TRUE(table.Dispatch(kCmdDisplayBookmarks));
    EXPECT_TRUE(modified);
    EXPECT_NE(Game().changeFlags() & kTreeChanged, 0);
    EXPECT_EQ(Game().current(), sideNf3);
    EXPECT_EQ(MainNode(3), sideNf3);
    EXPECT_EQ(testing::ShownCollection::MainLine(), "1. e4 1... c5 2. Nf3 2... d6");
    EXPECT_EQ(display.calls["RefreshMovePane"], 1);
    EXPECT_EQ(CheckAllTrees(), "");
}

TEST_F(BookmarkTest, AnArrowIsAddedOnceAndSeveralShareOneText) {
    const NodeRef node = MainNode(2);
    Game().SetCurrent(node);
    commands.Arrow(node, "e2e4", true);
    commands.Arrow(node, "e2e4", true);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Arrow 'e2e4' already exists");
    EXPECT_EQ(ui.boxes[0].caption, "CmArrow()");
    EXPECT_EQ(ArrowText(node), "e2e4");
    commands.Arrow(node, "e2e4", false); // not reported, still one copy
    EXPECT_EQ(ui.boxes.size(), 1u);

    commands.Arrow(node, "g1f3", true);
    commands.Arrow(node, "d7d5", true);
    EXPECT_EQ(ArrowText(node), "e2e4:g1f3:d7d5");
    EXPECT_EQ(ArrowText(node).size(), 14u);
    EXPECT_TRUE(Game().Node(node).hasArrows());

    // A drag on a reversed board from the top-left square to the one below is h1 to h2.
    Game().flipped = 1;
    commands.SetSquares(Drawn(0, 0), Drawn(0, 1));
    ASSERT_TRUE(table.Dispatch(kCmdArrowBetween));
    EXPECT_EQ(ArrowText(node), "e2e4:g1f3:d7d5:h1h2");
    // The same square twice, or a square off the board, draws nothing.
    const std::string before = ArrowText(node);
    commands.ArrowFromTo(Drawn(3, 3), Drawn(3, 3));
    commands.ArrowFromTo(Drawn(3, 3), Drawn(8, 3));
    EXPECT_EQ(ArrowText(node), before);

    ASSERT_TRUE(table.Dispatch(kCmdDeleteArrows));
    EXPECT_EQ(model.arrows.FindFirst(node), nullptr);
    EXPECT_FALSE(Game().Node(node).hasArrows());
    EXPECT_EQ(CheckAllTrees(), "");
}

TEST_F(BookmarkTest, ArrowEntriesReadFromAFileBecomeOneTextWhenAnArrowIsAdded) {
    // An ECH file may give a node two arrow properties; each is its own entry.
    const NodeRef node = MainNode(1);
    model.arrows.Insert(node, std::make_unique<std::string>("a2a4"));
    model.arrows.Insert(node, std::make_unique<std::string>("b2b4"));
    Game().Node(node).setHasArrows(true);
    commands.Arrow(node, "b2b4", true); // in the second entry: refused, nothing changes
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(model.arrows.FindAll(node).size(), 2u);
    EXPECT_FALSE(arrowsChanged);
    commands.Arrow(node, "c2c4", true);
    EXPECT_EQ(ArrowText(node), "a2a4:b2b4:c2c4");
}

TEST_F(BookmarkTest, AnArrowMarksTheGameChangedOnlyInAnEchCollection) {
    struct Case {
        int format;
        bool add; // add an arrow, else delete the node's arrows
        bool gameChanged;
        bool saveWanted;
    };
    const Case cases[] = {
        {kFormatEch, true, true, true},     {kFormatPgn, true, false, false},
        {kFormatEmpty, true, false, false}, {kFormatEch, false, true, true},
        {kFormatPgn, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "format " << c.format << (c.add ? " add" : " delete"));
        Load(kGame);
        const NodeRef node = MainNode(1);
        Game().SetCurrent(node);
        if (!c.add)
            model.arrows.Insert(node, std::make_unique<std::string>("e2e4"));
        Game().Node(node).setHasArrows(!c.add);
        collection->format = c.format;
        Game().SetChangeFlags(kTextCurrent);
        arrowsChanged = false;
        display.calls.clear();
        if (c.add)
            commands.Arrow(node, "d2d4", true);
        else
            ASSERT_TRUE(table.Dispatch(kCmdDeleteArrows));
        EXPECT_EQ((Game().changeFlags() & kTreeChanged) != 0, c.gameChanged);
        EXPECT_TRUE(arrowsChanged);
        EXPECT_FALSE(modified);
        EXPECT_EQ(HasUnsavedChanges(modified, arrowsChanged, collection->format), c.saveWanted);
        EXPECT_EQ(display.calls["RepaintBoard"], 1);
        EXPECT_EQ(display.calls["ShowBoard"], 1);
    }
    // Deleting where there are no arrows marks nothing.
    arrowsChanged = false;
    commands.DeleteArrows(MainNode(5));
    EXPECT_FALSE(arrowsChanged);
}

TEST_F(BookmarkTest, ArrowsAreWrittenToEchAndPgnAndReadBack) {
    const NodeRef e5 = MainNode(2);
    commands.Arrow(Game().root(), "d2d4", true);
    commands.Arrow(e5, "g1f3", true);
    commands.Arrow(e5, "f1c4", true);
    commands.AddBookmark(e5, false, 0);

    MemorySink ech;
    WriteSGF(Game(), ech);
    MemorySink pgn;
    WritePGN(Game(), pgn, /*variations=*/1, /*glyphs=*/0, /*codes=*/1, kPGNShort, "");
    for (MemorySink* written : {&ech, &pgn}) {
        SCOPED_TRACE(written == &ech ? "ECH" : "PGN");
        const std::string text(written->bytes.begin(), written->bytes.end());
        Load(text);
        EXPECT_EQ(ArrowText(Game().root()), "d2d4");
        EXPECT_EQ(ArrowText(MainNode(2)), "g1f3:f1c4");
        EXPECT_EQ(Marks(), "1:1... e5");
        EXPECT_EQ(CheckAllTrees(), "");
    }
}

TEST_F(BookmarkTest, RelabellingFollowsTheNotationSetting) {
    commands.AddBookmark(MainNode(3), false, 0);
    commands.AddBookmark(MainNode(4), false, 0);
    model.settings.shortNotation = false;
    commands.RelabelBookmarks();
    EXPECT_EQ(Game().bookmarks.front().label, "...    Nb8-c6");
    EXPECT_EQ(Game().bookmarks.back().label, "Ng1-f3");
    EXPECT_EQ(Game().bookmarks.back().moveNumber, 2);
    model.settings.shortNotation = true;
    commands.RelabelBookmarks();
    EXPECT_EQ(Game().bookmarks.front().label, "...    Nc6");
}

} // namespace
} // namespace varnoth
