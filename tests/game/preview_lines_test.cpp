// Tests of the move-list lines (SPreview): rows, results, comments, marks and side lines in both
// notations, the path view, composed positions and the cut of long texts.
#include "game/game_record.h"
#include "game/move_entry.h"
#include "game/preview_lines.h"
#include "game_builder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnoth {
namespace {

using testing::AttachText;
using testing::ComposeRoot;
using testing::Play;
using testing::StartBranch;
using testing::TestModel;
using Lines = std::vector<std::string>;

struct Shown final : GameList {
    int GetGameNumber(const SGridFrame&) const override { return 1; }
    int GetGameCount() const override { return 1; }
    SGridFrame* GetCurrentGame() const override { return game; }
    SGridFrame* game = nullptr;
};

Lines Texts(const SPreview& preview) {
    Lines out;
    for (const SPreviewLine& line : preview.Lines())
        out.push_back(line.text);
    return out;
}

// The lines of game in mode 0 with the given notation.
Lines MoveList(SGridFrame& game, bool shortNotation) {
    game.app.settings.shortNotation = shortNotation;
    Shown shown;
    shown.game = &game;
    SPreview preview(game.app, shown, 0);
    preview.Fill(0);
    return Texts(preview);
}

TEST(SPreview, NoGameOrAnEmptyGameGivesNoLines) {
    TestModel model;
    Shown shown;
    SPreview preview(model.app, shown, 0);
    preview.Fill(0);
    EXPECT_EQ(preview.LineCount(), 0);
    SGridFrame game(model.app);
    shown.game = &game;
    preview.Fill(0);
    EXPECT_EQ(preview.LineCount(), 0);
    SPreview path(model.app, shown, 2); // no path node chosen
    path.Fill(0);
    EXPECT_EQ(path.LineCount(), 0);
}

// 1.e4 e5 {Good} 2.Nf3 Nc6 3.Bb5 1-0, and a second game 1.e4 {!} e5 2.Nf3 1/2-1/2.
TEST(SPreview, RowsCommentsAndResultsInBothNotations) {
    TestModel model;
    SGridFrame game(model.app);
    Play(game, "e2", "e4");
    const NodeRef e5 = Play(game, "e7", "e5");
    Play(game, "g1", "f3");
    Play(game, "b8", "c6");
    const NodeRef bb5 = Play(game, "f1", "b5");
    AttachText(model.app.comments, model.app, e5, "Good");
    model.app.pools.Node(bb5).setResult(1);

    EXPECT_EQ(MoveList(game, false), (Lines{
                                         "\r",
                                         "\x82\t  1.   e2-e4\t e7-e5\r",
                                         "\r",
                                         "\x83Good\r",
                                         "\r",
                                         "\x82\t  2.  Ng1-f3\tNb8-c6\r",
                                         "\x82\t  3.  Bf1-b5\r",
                                         "\x87\t        1-0  \r",
                                     }));
    EXPECT_EQ(MoveList(game, true), (Lines{
                                        "\r",
                                        "\x82\t  1.    e4\te5\r",
                                        "\r",
                                        "\x83Good\r",
                                        "\r",
                                        "\x82\t  2.    Nf3\tNc6\r",
                                        "\x82\t  3.    Bb5\r",
                                        "\x87\t        1-0  \r",
                                    }));

    // A comment on White's move: Black's move opens the next row in the second column.
    SGridFrame other(model.app);
    const NodeRef e4 = Play(other, "e2", "e4");
    Play(other, "e7", "e5");
    const NodeRef nf3 = Play(other, "g1", "f3");
    AttachText(model.app.comments, model.app, e4, "!");
    model.app.pools.Node(nf3).setResult(3);
    EXPECT_EQ(MoveList(other, false), (Lines{
                                          "\r",
                                          "\x82\t  1.   e2-e4\r",
                                          "\r",
                                          "\x83!\r",
                                          "\r",
                                          "\x82\t\t e7-e5\r",
                                          "\x82\t  2.  Ng1-f3\r",
                                          "\x87\t      1/2-1/2\r",
                                      }));
    model.app.pools.Node(nf3).setResult(2);
    EXPECT_EQ(MoveList(other, true).back(), "\x87\t        0-1  \r");
}

// 1.e4 (1.d4 d5 (1...Nf6) 2.c4) (1.c4) 1...e5 (1...c5 2.Nf3) 2.Nf3
struct NestedLines {
    TestModel model;
    SGridFrame game{model.app};
    NodeRef e4, e5, nf3, d4, d5, c4, nf6, c4alone, c5;

    NestedLines() {
        e4 = Play(game, "e2", "e4");
        e5 = Play(game, "e7", "e5");
        nf3 = Play(game, "g1", "f3");
        d4 = StartBranch(game, game.root(), "d2", "d4");
        d5 = Play(game, "d7", "d5");
        c4 = Play(game, "c2", "c4");
        nf6 = StartBranch(game, d4, "g8", "f6");
        c4alone = StartBranch(game, game.root(), "c2", "c4");
        c5 = StartBranch(game, e4, "c7", "c5");
        Play(game, "g1", "f3");
    }
};

TEST(SPreview, SideLinesOfTheMainLineInBothNotations) {
    NestedLines g;
    EXPECT_EQ(MoveList(g.game, false), (Lines{
                                           "\r",
                                           "\x86\t       d2-d4 (3)\r",
                                           "\x86\t       c2-c4 (1)\r",
                                           "\x82\t  1.   e2-e4\r",
                                           "\x86\t\t c7-c5 (2)\r",
                                           "\x82\t\t e7-e5\r",
                                           "\x82\t  2.  Ng1-f3\r",
                                       }));
    EXPECT_EQ(MoveList(g.game, true), (Lines{
                                          "\r",
                                          "\x86\t        d4 (3)\r",
                                          "\x86\t        c4 (1)\r",
                                          "\x82\t  1.    e4\r",
                                          "\x86\t\tc5 (2)\r",
                                          "\x82\t\te5\r",
                                          "\x82\t  2.    Nf3\r",
                                      }));

    // Each line knows its node and depth, and is numbered in order.
    Shown shown;
    shown.game = &g.game;
    SPreview preview(g.model.app, shown, 0);
    preview.Fill(0);
    struct Expected {
        NodeRef node;
        int depth;
    };
    const Expected expected[] = {{kNoNode, 0}, {g.d4, 1}, {g.c4alone, 1}, {g.e4, 1},
                                 {g.c5, 2},    {g.e5, 2}, {g.nf3, 3}};
    ASSERT_EQ(preview.Lines().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(preview.Lines()[i].number, static_cast<int>(i));
        EXPECT_EQ(preview.Lines()[i].node, expected[i].node);
        EXPECT_EQ(preview.Lines()[i].depth, expected[i].depth);
        EXPECT_EQ(preview.Lines()[i].highlight, 0);
    }
}

// The path view through a node inside a nested side line follows that line; at each branch
// point the side line that the path took is shown by the move it left instead.
TEST(SPreview, PathViewFollowsTheChosenLine) {
    NestedLines g;
    Shown shown;
    shown.game = &g.game;
    SPreview preview(g.model.app, shown, 2);
    preview.pathNode = g.nf6;
    preview.Fill(0);
    EXPECT_EQ(preview.path(), (std::vector<NodeRef>{g.game.root(), g.d4, g.nf6}));
    EXPECT_EQ(Texts(preview), (Lines{
                                  "\r",
                                  "\x86\t       e2-e4 (3)\r",
                                  "\x86\t       c2-c4 (1)\r",
                                  "\x82\t  1.   d2-d4\r",
                                  "\x86\t\t d7-d5 (2)\r",
                                  "\x82\t\tNg8-f6\r",
                              }));
    EXPECT_EQ(preview.Lines()[1].node, g.e4);
    EXPECT_EQ(preview.Lines()[4].node, g.d5);
    EXPECT_EQ(preview.Lines()[5].depth, 2);

    // A path node in the middle of a line shows that line to its end.
    preview.pathNode = g.d5;
    preview.Fill(0);
    EXPECT_EQ(preview.path(), (std::vector<NodeRef>{g.game.root(), g.d4, g.d5, g.c4}));
    EXPECT_EQ(Texts(preview).back(), "\x82\t  2.   c2-c4\r");
}

// Every kind of mark on 1...e5 gives a marks line set apart by blank lines.
TEST(SPreview, MarksLinesForEveryKindOfMark) {
    struct Case {
        const char* name;
        void (*mark)(SGridFrame&, NodeRef);
    };
    const Case cases[] = {
        {"diagram", [](SGridFrame& g, NodeRef n) { g.Node(n).setDiagram(true); }},
        {"primary position", [](SGridFrame& g, NodeRef n) { g.SetPrimary(n); }},
        {"stored position", [](SGridFrame& g, NodeRef n) { g.StorePosition('3', n); }},
        {"bookmark", [](SGridFrame& g, NodeRef n) { g.SetBookmark(n, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestModel model;
        SGridFrame game(model.app);
        Play(game, "e2", "e4");
        const NodeRef e5 = Play(game, "e7", "e5");
        Play(game, "g1", "f3");
        c.mark(game, e5);
        EXPECT_EQ(MoveList(game, false), (Lines{
                                             "\r",
                                             "\x82\t  1.   e2-e4\t e7-e5\r",
                                             "\r",
                                             "\x84\r",
                                             "\r",
                                             "\x82\t  2.  Ng1-f3\r",
                                         }));
    }
}

TEST(SPreview, RootMarksAndCommentOpenTheList) {
    TestModel model;
    SGridFrame game(model.app);
    Play(game, "e2", "e4");
    model.app.pools.Node(game.root()).setDiagram(true);
    AttachText(model.app.comments, model.app, game.root(), "Opening\r\nnotes");
    EXPECT_EQ(MoveList(game, false), (Lines{
                                         "\r",
                                         "\x84\r",
                                         "\r",
                                         "\x83Opening\\notes\r",
                                         "\r",
                                         "\x82\t  1.   e2-e4\r",
                                     }));

    // A root comment of 300 characters: a blank line and one comment line of 250.
    TestModel plain;
    SGridFrame long300(plain.app);
    AttachText(plain.app.comments, plain.app, long300.root(), std::string(300, 'x').c_str());
    EXPECT_EQ(MoveList(long300, false), (Lines{"\r", "\x83" + std::string(250, 'x') + "\r"}));
}

// The lines of game in mode 1 (the RTF document) with flag (set: main line only).
Lines Document(SGridFrame& game, int flag) {
    Shown shown;
    shown.game = &game;
    SPreview preview(game.app, shown, 1);
    preview.Fill(flag);
    return Texts(preview);
}

TEST(SPreview, DocumentMakesOneCommentLinePerTextLine) {
    TestModel model;
    SGridFrame game(model.app);
    Play(game, "e2", "e4");
    const std::string text = "first\r\n\nsecond " + std::string(300, 'y') + "\nthird";
    AttachText(model.app.comments, model.app, game.root(), text.c_str());
    EXPECT_EQ(Document(game, 0), (Lines{
                                     "\r",
                                     "\x83"
                                     "first\r\r",
                                     "\x83"
                                     "second " +
                                         std::string(300, 'y') + "\r",
                                     "\x83"
                                     "third\r",
                                     "\r", "\x82\\tab 1.\\tab e2-e4\r",
                                     "\x84\r", // the end diagram of the main line
                                 }));
}

// 1.e4 e5 (1...c5 2.Nf3 (2.c3) 2...d6) 2.Nf3 {Good move} 2...Nc6 3.Bb5 1-0
struct AnnotatedGame {
    TestModel model;
    SGridFrame game{model.app};
    NodeRef nf3;

    AnnotatedGame() {
        const NodeRef e4 = Play(game, "e2", "e4");
        Play(game, "e7", "e5");
        nf3 = Play(game, "g1", "f3");
        Play(game, "b8", "c6");
        const NodeRef bb5 = Play(game, "f1", "b5");
        model.app.pools.Node(bb5).setResult(1);
        AttachText(model.app.comments, model.app, nf3, "Good move");
        const NodeRef c5 = StartBranch(game, e4, "c7", "c5");
        Play(game, "g1", "f3");
        Play(game, "d7", "d6");
        StartBranch(game, c5, "c2", "c3");
    }
};

TEST(SPreview, DocumentWithRunningTextAndNestedVariations) {
    AnnotatedGame g;
    PrintOptions& options = g.model.app.settings.printOptions;
    options.indentMainLine = 0;
    options.shortMainLine = 1;
    options.shortVariations = 1;
    options.diagramForComments = 0;
    options.endDiagramMainLine = 0;
    EXPECT_EQ(Document(g.game, 0), (Lines{
                                       "\r",
                                       "\x82"
                                       "1.e4 e5\r",
                                       "\x86[ 1...c5  2.Nf3 [ 2.c3 ]  2...d6 ]\r",
                                       "\x82"
                                       "2.Nf3\r",
                                       "\x83"
                                       "Good move\r",
                                       "\x82"
                                       "2...Nc6  3.Bb5\r",
                                       "\x87\\tab\\tab 1-0  \r",
                                   }));
}

TEST(SPreview, DocumentWithIndentedRowsDiagramsAndLongNotation) {
    AnnotatedGame g; // the print options as they come: indented rows, long main-line moves
    EXPECT_EQ(Document(g.game, 0),
              (Lines{
                  "\r", "\x82\\tab 1.\\tab e2-e4\\tab e7-e5\r",
                  "\x86[ 1...c5  2.Nf3 [ 2.c3 ]  2...d6 ]\r", "\x82\\tab 2.\\tab Ng1-f3\r",
                  "\x84\r", // a diagram for the commented position
                  "\x83"
                  "Good move\r",
                  "\x82\\tab 2.\\tab...\\tab Nb8-c6\r", "\x82\\tab 3.\\tab Bf1-b5\r",
                  "\x87\\tab\\tab 1-0  \r",
                  "\x84\r", // the end diagram of the main line
              }));
    // The flag leaves the variations out.
    const Lines mainOnly = Document(g.game, 1);
    ASSERT_EQ(mainOnly.size(), 9u);
    EXPECT_EQ(mainOnly[1], "\x82\\tab 1.\\tab e2-e4\\tab e7-e5\r");
    EXPECT_EQ(mainOnly[2], "\x82\\tab 2.\\tab Ng1-f3\r");
}

// Deeply nested variations: each one replaces the reply to the previous one's first move. They
// are built on a stack of their own, not by recursion.
TEST(SPreview, DocumentWithDeeplyNestedVariations) {
    TestModel model;
    SGridFrame game(model.app);
    Play(game, "g1", "f3");
    NodeRef junction = Play(game, "g8", "f6");
    Play(game, "f3", "g1");
    constexpr int kDepth = 3000;
    for (int i = 0; i < kDepth; ++i) {
        const NodeRef first = StartBranch(game, junction, i % 2 ? "f6" : "f3", i % 2 ? "g8" : "e5");
        Play(game, i % 2 ? "e5" : "f6", i % 2 ? "f3" : "g8");
        junction = first;
    }
    const Lines lines = Document(game, 0);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "\x82\\tab 1.\\tab Ng1-f3\\tab Ng8-f6\r");
    EXPECT_EQ(lines[2], "\x82\\tab 2.\\tab Nf3-g1\r");
    EXPECT_EQ(lines[3], "\x84\r");
    const std::string& variations = lines[4];
    EXPECT_EQ(variations.rfind("\x86[ 2.Ne5 Ng8 [ 2...Ng8  3.Nf3 [", 0), 0u)
        << variations.substr(0, 80);
    EXPECT_EQ(std::count(variations.begin(), variations.end(), '['), kDepth);
    EXPECT_EQ(std::count(variations.begin(), variations.end(), ']'), kDepth);
    EXPECT_EQ(variations.substr(variations.size() - 6), "]]]]]\r");
}

// Side lines and the lines nested in them are numbered from a composed start and from a
// composition inside the game, as their moves are counted from the nearest composed position.
TEST(SPreview, DocumentNumbersSideLinesFromComposedPositions) {
    TestModel model;
    SGridFrame game(model.app);
    ComposeRoot(game, "4k3/4p3/8/8/8/8/4P3/4K3 b - - 0 20");
    const NodeRef e5 = Play(game, "e7", "e5");
    Play(game, "e2", "e4");
    Play(game, "e8", "d7");
    std::int16_t changed = 0;
    InsertComposedNode(game, &changed, /*asMain=*/1);
    std::string message;
    FENExtras* record = nullptr;
    std::uint8_t side = 0;
    int fatal = 0;
    ASSERT_EQ(game.SetPositionFromFEN("4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 40", &message, &record,
                                      &side, &fatal),
              1)
        << message;
    const NodeRef e4 = Play(game, "e2", "e4");
    Play(game, "e7", "e5");
    const NodeRef kd2 = StartBranch(game, e5, "e1", "d2");
    Play(game, "e8", "d8");
    StartBranch(game, kd2, "e8", "f7");
    StartBranch(game, e4, "e7", "e6");
    EXPECT_EQ(Document(game, 0), (Lines{
                                     "\r",
                                     "\x84\r",
                                     "\r",
                                     "\x82\\tab 20.\\tab...\\tab e7-e5\r",
                                     "\x82\\tab 21.\\tab e2-e4\r",
                                     "\x86[ 21.Kd2 Kd8 [ 21...Kf7 ]]\r",
                                     "\x82\\tab 21.\\tab...\\tab Ke8-d7\r",
                                     "\x82\\tab ( compose )\r",
                                     "\x82\\tab 40.\\tab e2-e4\\tab e7-e5\r",
                                     "\x84\r",
                                     "\x86[ 40...e6 ]\r",
                                 }));
}

TEST(SPreview, TidyInlineLineSpacesRunningText) {
    struct Case {
        const char* name;
        std::string line;
        std::string tidy;
    };
    const Case cases[] = {
        {"row of the main line", "\x82\t  1.  e4\t e5\t  2.  Nf3",
         "\x82"
         "1.e4 e5  2.Nf3"},
        {"Black's move opens the row", "\x82  2...\tNc6\t  3.  Bb5",
         "\x82"
         "2...Nc6  3.Bb5"},
        {"variation", "\x86 [   1.  e4 e5 ]", "\x86[ 1.e4 e5 ]"},
        // The blank rule for a digit judges the text written so far: the blanks after "[" are
        // dropped, so the first number gets the one blank that "[" asks for.
        {"number after the bracket", "\x86 [ 12... Nf6 ]", "\x86[ 12...Nf6 ]"},
        {"number after a closing bracket", "\x86 [ 1.e4 [ 1.d4 ] 1...e5 ]",
         "\x86[ 1.e4 [ 1.d4 ]  1...e5 ]"},
        {"closing brackets together", "\x86 [ 1.e4 [ 1.d4 ] ]", "\x86[ 1.e4 [ 1.d4 ]]"},
        {"a bracket after a bracket", "\x86 [ 1.e4 ] [ 1.d4 ]", "\x86[ 1.e4 ][ 1.d4 ]"},
        {"result and draw", "\x86 [ 1.e4 e5 1-0 ] [ 1.d4 draw ]",
         "\x86[ 1.e4 e5  1-0 ][ 1.d4  draw ]"},
        {"digits inside moves", "\x86 [ 1.Nf3 O-O-O a8=Q+ ]", "\x86[ 1.Nf3 O-O-O a8=Q+ ]"},
        {"trailing blanks and line ends", "\x82 1.e4 \t\r\n",
         "\x82"
         "1.e4"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line = c.line;
        SPreview::TidyInlineLine(line);
        EXPECT_EQ(line, c.tidy);
    }
}

// Pre-move text and comment share one line, each cut to 250 bytes with carriage returns dropped
// (they still count) and line feeds shown as a backslash; a cut never splits a UTF-8 character.
// The line is screen text: each text is read as UTF-8 when it is, else as Windows-1252, by
// itself, so that texts of both encodings on one line each show as meant.
TEST(SPreview, NodeTextsAreJoinedAndCutAtCharacterBoundaries) {
    struct Case {
        const char* name;
        std::string pre;     // empty: none
        std::string comment; // empty: none
        std::string shown;
    };
    const std::string e = "\xC3\xA9"; // e acute in UTF-8
    const Case cases[] = {
        {"both texts", "A\r\nB", "C", "A\\B\\C"},
        {"comment only", "", "x\ny", "x\\y"},
        {"pre-move text only", "p", "", "p"},
        {"carriage returns count toward the limit", "",
         std::string(10, '\r') + std::string(250, 'z'), std::string(240, 'z')},
        {"a two-byte character across the limit is left out", "", std::string(249, 'a') + e + "b",
         std::string(249, 'a')},
        {"a two-byte character inside the limit stays", "", std::string(248, 'a') + e + "b",
         std::string(248, 'a') + e},
        {"Windows-1252 text is cut at the limit", "", std::string(249, 'a') + "\xE9\xE9",
         std::string(249, 'a') + e},
        {"Windows-1252 before UTF-8", "M\xFCller", "W\xC3\xBC", "M\xC3\xBCller\\W\xC3\xBC"},
        {"UTF-8 before Windows-1252", "W\xC3\xBC", "M\xFCller\n\x80",
         "W\xC3\xBC\\M\xC3\xBCller\\\xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestModel model;
        SGridFrame game(model.app);
        const NodeRef e4 = Play(game, "e2", "e4");
        if (!c.pre.empty())
            AttachText(model.app.preTexts, model.app, e4, c.pre.c_str());
        if (!c.comment.empty())
            AttachText(model.app.comments, model.app, e4, c.comment.c_str());
        const Lines lines = MoveList(game, false);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[3], "\x83" + c.shown + "\r");
    }
}

// A composed root with Black to move at move 20: the next move is Black's 20th, in the second
// column of a new row, and White's 21st opens the row after it.
TEST(SPreview, ComposedRootSetsTheMoveNumberAndColumn) {
    TestModel model;
    SGridFrame game(model.app);
    ComposeRoot(game, "4k3/4p3/8/8/8/8/4P3/4K3 b - - 0 20");
    Play(game, "e7", "e5");
    Play(game, "e2", "e4");
    EXPECT_EQ(MoveList(game, false), (Lines{
                                         "\r",
                                         "\x84\r",
                                         "\r",
                                         "\x82\t\t e7-e5\r",
                                         "\x82\t 21.   e2-e4\r",
                                     }));
}

// A composition inside the game is written with the count before it; the moves after it are
// numbered from its position (Black to move at move 20).
TEST(SPreview, InnerCompositionRestartsTheCountAfterItsOwnMove) {
    TestModel model;
    SGridFrame game(model.app);
    Play(game, "e2", "e4");
    Play(game, "e7", "e5");
    Play(game, "g1", "f3");
    std::int16_t changed = 0;
    InsertComposedNode(game, &changed, /*asMain=*/1);
    std::string message;
    FENExtras* record = nullptr;
    std::uint8_t side = 0;
    int fatal = 0;
    ASSERT_EQ(game.SetPositionFromFEN("4k3/4p3/8/8/8/8/4P3/4K3 b - - 0 20", &message, &record,
                                      &side, &fatal),
              1)
        << message;
    model.app.pools.Node(game.current()).setWhiteMoved(true);
    Play(game, "e7", "e5");
    Play(game, "e2", "e4");
    EXPECT_EQ(MoveList(game, false), (Lines{
                                         "\r",
                                         "\x82\t  1.   e2-e4\t e7-e5\r",
                                         "\x82\t  2.  Ng1-f3\t   --c \r",
                                         "\r",
                                         "\x84\r",
                                         "\r",
                                         "\x82\t\t e7-e5\r",
                                         "\x82\t 21.   e2-e4\r",
                                     }));
}

// Side lines of every move kind, from a composed position: castling both ways, a knight that
// needs its file, a capturing promotion with check, and a pass.
TEST(SPreview, SideLineMovesOfEveryKind) {
    TestModel model;
    SGridFrame game(model.app);
    ComposeRoot(game, "r3k2r/1P6/8/8/8/2N3N1/8/R3K2R w KQkq - 0 1");
    Play(game, "a1", "a2");
    const NodeRef castleShort = StartBranch(game, game.root(), "e1", "g1");
    model.app.pools.Node(castleShort).setMoveKind(kCastling);
    const NodeRef castleLong = StartBranch(game, game.root(), "e1", "c1");
    model.app.pools.Node(castleLong).setMoveKind(kCastling);
    StartBranch(game, game.root(), "c3", "e4");
    const NodeRef promotion = StartBranch(game, game.root(), "b7", "a8");
    SMoveNode& p = model.app.pools.Node(promotion);
    p.setMoveKind(kPromotion);
    p.setCapture(true);
    p.setCheck(true);
    ASSERT_TRUE(p.hasSnapshot());
    p.snapshot()[0] = kWhite | kQueen;
    StartBranch(game, game.root(), "e1", "e1");

    const Lines head = {"\r", "\x84\r", "\r"};
    Lines longLines = head;
    for (const char* line :
         {"\x86\t        O-O  (1)\r", "\x86\t      O-O-O  (1)\r", "\x86\t      Nc3-e4 (1)\r",
          "\x86\t       b7:a8=Q+ (1)\r", "\x86\t         --n (1)\r", "\x82\t  1.  Ra1-a2\r"})
        longLines.push_back(line);
    EXPECT_EQ(MoveList(game, false), longLines);

    Lines shortLines = head;
    for (const char* line :
         {"\x86\t        O-O (1)\r", "\x86\t        O-O-O  (1)\r", "\x86\t        Nce4 (1)\r",
          "\x86\t        bxa8=Q+ (1)\r", "\x86\t        --n (1)\r", "\x82\t  1.    Ra2\r"})
        shortLines.push_back(line);
    EXPECT_EQ(MoveList(game, true), shortLines);

    // The user's piece letters.
    model.app.settings.pieceInitials = "KDTLSB";
    const Lines local = MoveList(game, true);
    EXPECT_EQ(local[5], "\x86\t        Sce4 (1)\r");
    EXPECT_EQ(local[6], "\x86\t        bxa8=D+ (1)\r");
    EXPECT_EQ(local[8], "\x82\t  1.    Ta2\r");
}

TEST(SPreview, LineLengthCountsToTheEndOfTheLine) {
    NestedLines g;
    Shown shown;
    SPreview preview(g.model.app, shown, 0);
    EXPECT_EQ(preview.LineLength(g.game.root()), 4);
    EXPECT_EQ(preview.LineLength(g.d4), 3);
    EXPECT_EQ(preview.LineLength(g.nf6), 1);
    EXPECT_EQ(preview.LineLength(kNoNode), 0);
}

} // namespace
} // namespace varnoth
