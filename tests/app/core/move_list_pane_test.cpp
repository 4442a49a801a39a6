// Tests of the move-list pane without a display: rows drawn with their styles and the shown move,
// marks, following the shown move, the scrolling limits, hit testing and the move a board
// preview follows under the pointer.
#include "app/core/move_list_box.h"
#include "app/core/move_list_hover.h"
#include "move_list_test_text.h"
#include "tests/game/game_builder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnoth {
namespace {

using testing::AttachText;
using testing::Play;
using testing::RecordingText;
using testing::StartBranch;
using testing::TestModel;

constexpr int W = RecordingText::kWidth;
constexpr int H = RecordingText::kHeight;

struct Shown final : GameList {
    int GetGameNumber(const SGridFrame&) const override { return 1; }
    int GetGameCount() const override { return 1; }
    SGridFrame* GetCurrentGame() const override { return game; }
    SGridFrame* game = nullptr;
};

/// A pane height that holds exactly rows rows: rows = (height - 3/4 line - 2) / line.
constexpr int HeightForRows(int rows) {
    return rows * H + H * 3 / 4 + 2;
}

// Plays the knights out and back, plies moves in all, from the game's current node.
std::vector<NodeRef> Shuffle(SGridFrame& game, int plies) {
    static const char* const kMoves[4][2] = {
        {"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};
    std::vector<NodeRef> nodes;
    for (int i = 0; i < plies; ++i) {
        nodes.push_back(Play(game, kMoves[i % 4][0], kMoves[i % 4][1]));
    }
    return nodes;
}

class MoveListPane : public ::testing::Test {
  protected:
    void SetUp() override { shown_.game = &game_; }

    /// Makes the pane rows rows high and 400 pixels wide over the game's lines.
    SWnd& Open(int rows, int width = 400) {
        box_.CreatePane(text_, colours_);
        box_.MovePane({10, 20, 10 + width, 20 + HeightForRows(rows)});
        box_.Refresh();
        return *box_.Pane();
    }
    int LineStarting(std::string_view start) const {
        const auto& lines = box_.Lines().Lines();
        for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
            if (lines[i].text.rfind(start, 0) == 0) {
                return i;
            }
        }
        ADD_FAILURE() << "no line starts with " << start;
        return -1;
    }
    std::vector<testing::DrawnText> DrawnIn(MoveListRole role) const {
        std::vector<testing::DrawnText> out;
        std::copy_if(text_.drawn.begin(), text_.drawn.end(), std::back_inserter(out),
                     [role](const testing::DrawnText& d) { return d.role == role; });
        return out;
    }

    TestModel model_;
    SGridFrame game_{model_.app};
    Shown shown_;
    RecordingText text_;
    MoveListColours colours_;
    SBox box_{model_.app, shown_, 0};
};

TEST_F(MoveListPane, RowsAreDrawnInTheirStylesWithTheShownMoveInTheHighRole) {
    const NodeRef e4 = Play(game_, "e2", "e4");
    const NodeRef e5 = Play(game_, "e7", "e5");
    AttachText(model_.app.comments, model_.app, e5, "Open game");
    Play(game_, "g1", "f3");
    StartBranch(game_, e4, "c7", "c5");
    game_.SetCurrent(e5);
    SWnd& pane = Open(20);
    pane.Render();

    // Moves row: number and White's move in the moves role, Black's move (shown) picked out.
    const auto moves = DrawnIn(MoveListRole::Moves);
    const auto high = DrawnIn(MoveListRole::HighMove);
    ASSERT_EQ(high.size(), 1u);
    EXPECT_EQ(high[0].text, " e7-e5");
    EXPECT_EQ(high[0].x, W / 2 + 21 * W);
    EXPECT_EQ(high[0].colour, colours_.highMove);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves[0].text, "  1.   e2-e4");
    EXPECT_EQ(moves[0].x, W / 2 + 2 * W);
    // The side line in the branch role, the comment indented by one character in the main role.
    const auto branch = DrawnIn(MoveListRole::Branch);
    ASSERT_EQ(branch.size(), 1u);
    EXPECT_EQ(branch[0].text, " c7-c5 (1)");
    EXPECT_EQ(branch[0].x, W / 2 + 21 * W);
    const auto main = DrawnIn(MoveListRole::Main);
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(main[0].text, "Open game");
    EXPECT_EQ(main[0].x, W / 2 + W);
    // The side line broke the row: Black's move opens a row of its own.
    EXPECT_EQ(pane.ShownLine(), LineStarting("\x82\t\t e7-e5"));
    EXPECT_EQ(pane.Follow(), 1);

    // White's move shown: the number and White's move are picked out instead.
    game_.SetCurrent(e4);
    text_.drawn.clear();
    pane.Render();
    const auto white = DrawnIn(MoveListRole::HighMove);
    ASSERT_EQ(white.size(), 1u);
    EXPECT_EQ(white[0].text, "  1.   e2-e4");
    EXPECT_EQ(DrawnIn(MoveListRole::Moves)[0].text, " e7-e5");

    // The root shown: nothing is picked out and the pane stays at the top, following.
    game_.SetCurrent(game_.root());
    text_.drawn.clear();
    pane.Render();
    EXPECT_TRUE(DrawnIn(MoveListRole::HighMove).empty());
    EXPECT_EQ(pane.ShownLine(), -1);
    EXPECT_EQ(pane.Follow(), 1);
}

TEST_F(MoveListPane, ABlackMoveOpeningItsRowIsPickedOutWhenShown) {
    const NodeRef e4 = Play(game_, "e2", "e4");
    AttachText(model_.app.comments, model_.app, e4, "Best by test");
    const NodeRef e5 = Play(game_, "e7", "e5");
    game_.SetCurrent(e5);
    SWnd& pane = Open(20);
    pane.Render();
    const auto high = DrawnIn(MoveListRole::HighMove);
    ASSERT_EQ(high.size(), 1u);
    EXPECT_EQ(high[0].text, " e7-e5");
    EXPECT_EQ(pane.ShownLine(), LineStarting("\x82\t\t e7-e5"));
}

TEST_F(MoveListPane, MarksStandInLabelledBoxesInTheirOrder) {
    Play(game_, "e2", "e4");
    const NodeRef e5 = Play(game_, "e7", "e5");
    game_.SetPrimary(e5);
    game_.SetBookmark(e5, 1);
    ASSERT_TRUE(game_.StorePosition('3', e5));
    model_.app.pools.Node(e5).setDiagram(true);
    game_.SetCurrent(e5);
    SWnd& pane = Open(20);
    pane.Render();
    std::vector<std::string> labels;
    int x = 0;
    for (const auto& d : DrawnIn(MoveListRole::Main)) {
        labels.push_back(d.text);
        EXPECT_GT(d.x, x) << d.text;
        x = d.x;
        EXPECT_EQ(d.colour, colours_.highMove) << "the shown node's marks row is the hit one";
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"  primary  ", "  BMarked  ", "  store 3  ",
                                                "  diagram  "}));
    // The first box starts one character in; each next one a character after the last.
    EXPECT_EQ(DrawnIn(MoveListRole::Main)[0].x, W / 2 + W);
    EXPECT_EQ(DrawnIn(MoveListRole::Main)[1].x, W / 2 + W + 11 * W + W);

    // Seen from another node, the labels are in the moves colour.
    game_.SetCurrent(game_.root());
    text_.drawn.clear();
    pane.Render();
    for (const auto& d : DrawnIn(MoveListRole::Main)) {
        EXPECT_EQ(d.colour, colours_.moves);
    }
}

TEST_F(MoveListPane, APaneTooSmallForOneRowShowsOnlyItsFrame) {
    Shuffle(game_, 6);
    SWnd& pane = Open(0);
    ASSERT_EQ(pane.Rows(), 0);
    pane.Render();
    EXPECT_TRUE(text_.drawn.empty());
    EXPECT_EQ(pane.ShownLine(), -1);
    EXPECT_EQ(pane.FindLine(50, pane.TopMargin()), -1);
    const SMemoryDC& image = *pane.Image();
    EXPECT_EQ(image.PixelAt(0, 0), colours_.moves);
    EXPECT_EQ(image.PixelAt(image.width() - 1, image.height() - 1), colours_.moves);
    EXPECT_EQ(image.PixelAt(5, 5), colours_.box);

    // The path view (mode 2) has no frame.
    SBox path(model_.app, shown_, 2);
    path.CreatePane(text_, colours_);
    path.MovePane({0, 0, 100, 40});
    path.Refresh();
    path.Pane()->Render();
    EXPECT_EQ(path.Pane()->Image()->PixelAt(0, 0), colours_.box);
}

TEST_F(MoveListPane, FollowingKeepsTheShownMoveInTheFirstRowsLessFive) {
    const std::vector<NodeRef> nodes = Shuffle(game_, 120);
    SWnd& pane = Open(12);
    const int look = 12 - 5;
    // Forwards far down, back near the top, then down again a little: each time the shown
    // move's row is drawn within the first rows looked at.
    for (const int ply : {80, 3, 30, 31, 119}) {
        game_.SetCurrent(nodes[ply]);
        pane.Render();
        ASSERT_GE(pane.ShownLine(), 0) << ply;
        EXPECT_GE(pane.ShownLine(), pane.FirstDrawnLine()) << ply;
        EXPECT_LT(pane.ShownLine(), pane.FirstDrawnLine() + look) << ply;
        EXPECT_EQ(pane.Follow(), 1);
    }
    // Moving to a node already in view does not scroll.
    game_.SetCurrent(nodes[117]);
    const int first = pane.FirstDrawnLine();
    pane.Render();
    EXPECT_EQ(pane.FirstDrawnLine(), first);

    // Scrolling stops the following; the shown move out of view keeps it stopped.
    pane.OnVScroll(ScrollRequest::Top);
    EXPECT_EQ(pane.Follow(), 0);
    pane.Render();
    EXPECT_EQ(pane.FirstDrawnLine(), 0);
    EXPECT_EQ(pane.ShownLine(), -1);
    EXPECT_EQ(pane.Follow(), 0);
    game_.SetCurrent(nodes[100]);
    pane.Render();
    EXPECT_EQ(pane.FirstDrawnLine(), 0);
    // ResetScroll follows again.
    box_.ResetScroll();
    pane.Render();
    EXPECT_LT(pane.ShownLine(), pane.FirstDrawnLine() + look);
    EXPECT_GE(pane.ShownLine(), pane.FirstDrawnLine());
}

TEST_F(MoveListPane, ANewSizeOrNewLinesLeaveNoEmptyRowsBelowTheLastWhileLinesAreHidden) {
    const std::vector<NodeRef> nodes = Shuffle(game_, 58);
    const int start = 0;   // the first move, on line 1 (line 0 is blank)
    const int middle = 29; // Black's fifteenth move, on line 15
    const int end = 57;    // the last move, on line 29
    struct Case {
        const char* what;
        int ply;
        int rowsBefore;
        int firstBefore;
        int rowsAfter;
        int firstAfter;
    };
    // 30 lines. Drawn first after the lines were built, the list stands as far down as following
    // takes it, but no further than lines - rows; a new number of rows fits it again.
    const std::vector<Case> cases = {
        {"grown past the lines, at the end", end, 8, 22, 40, 0},
        {"grown to the lines, at the end", end, 8, 22, 30, 0},
        {"grown short of the lines, at the end", end, 8, 22, 20, 10},
        {"grown short of the lines, in the middle", middle, 8, 13, 20, 10},
        {"grown past the lines, in the middle", middle, 8, 13, 40, 0},
        {"grown, at the start", start, 8, 0, 40, 0},
        {"shrunk, at the end", end, 40, 0, 8, 22},
        {"shrunk, in the middle", middle, 40, 0, 8, 13},
        {"shrunk, at the start", start, 40, 0, 8, 0},
        {"shrunk to the lines, at the end", end, 40, 0, 30, 0},
        {"shrunk below the lines, at the end", end, 20, 10, 12, 18},
    };
    for (const Case& c : cases) {
        game_.SetCurrent(nodes[c.ply]);
        SWnd& pane = Open(c.rowsBefore);
        ASSERT_EQ(box_.Lines().LineCount(), 30);
        pane.Render();
        EXPECT_EQ(pane.FirstDrawnLine(), c.firstBefore) << c.what;
        box_.MovePane({10, 20, 410, 20 + HeightForRows(c.rowsAfter)});
        ASSERT_EQ(pane.Rows(), c.rowsAfter);
        pane.Render();
        EXPECT_EQ(pane.FirstDrawnLine(), c.firstAfter) << c.what;
        EXPECT_GE(pane.ShownLine(), pane.FirstDrawnLine()) << c.what;
        EXPECT_LE(pane.ShownLine(), pane.LastDrawnLine()) << c.what;
    }

    // Between changes, a scroll request may still show a few empty rows below the last line,
    // and a drawing leaves it there; the next change of size fits the list again.
    game_.SetCurrent(nodes[end]);
    SWnd& pane = Open(20);
    pane.Render();
    pane.OnVScroll(ScrollRequest::Bottom);
    pane.Render();
    EXPECT_EQ(pane.FirstDrawnLine(), 15);
    box_.MovePane({10, 20, 410, 20 + HeightForRows(22)});
    pane.Render();
    EXPECT_EQ(pane.FirstDrawnLine(), 8);
    // A change of width alone changes no rows and keeps the scrolled place.
    pane.OnVScroll(ScrollRequest::Bottom);
    box_.MovePane({10, 20, 300, 20 + HeightForRows(22)});
    pane.Render();
    EXPECT_EQ(pane.FirstDrawnLine(), 13);
}

TEST_F(MoveListPane, ScrollingKeepsToItsLimits) {
    Shuffle(game_, 58);
    SWnd& pane = Open(10);
    const int count = box_.Lines().LineCount();
    ASSERT_EQ(count, 30); // limit = 30 - 10 + 5 = 25
    pane.Render();        // drawn once as loaded: from here on only the scrolling moves it
    struct Case {
        int first;
        ScrollRequest request;
        int position;
        int expected;
    };
    const std::vector<Case> cases = {
        {5, ScrollRequest::LineUp, 0, 4},
        {0, ScrollRequest::LineUp, 0, 0},
        {24, ScrollRequest::LineDown, 0, 25},
        {25, ScrollRequest::LineDown, 0, 25},
        {15, ScrollRequest::PageUp, 0, 5},
        {5, ScrollRequest::PageUp, 0, 0},
        {10, ScrollRequest::PageDown, 0, 20},
        {20, ScrollRequest::PageDown, 0, 25},
        {26, ScrollRequest::PageDown, 0, 26},
        {3, ScrollRequest::ThumbTrack, 25, 25},
        {3, ScrollRequest::ThumbPosition, 26, 3},
        {3, ScrollRequest::ThumbPosition, -4, 0},
        {7, ScrollRequest::Top, 0, 0},
        {7, ScrollRequest::Bottom, 0, 25},
    };
    for (const Case& c : cases) {
        pane.SetFirstVisibleLine(c.first);
        pane.OnVScroll(c.request, c.position);
        EXPECT_EQ(pane.FirstVisibleLine(), c.expected)
            << c.first << " request " << static_cast<int>(c.request);
    }

    // A first line past the list's end is drawn from its last line.
    game_.SetCurrent(game_.root());
    pane.SetFirstVisibleLine(500);
    pane.Render();
    EXPECT_EQ(pane.FirstDrawnLine(), count - 1);
    box_.ScrollBy(-3);
    pane.Render();
    EXPECT_EQ(pane.FirstDrawnLine(), count - 4);
    // More rows than lines: the limit is below zero and nothing scrolls down.
    SWnd& tall = Open(40); // a new pane in place of the first
    for (const ScrollRequest request :
         {ScrollRequest::LineDown, ScrollRequest::PageDown, ScrollRequest::Bottom}) {
        tall.SetFirstVisibleLine(0);
        tall.OnVScroll(request);
        EXPECT_EQ(tall.FirstVisibleLine(), 0);
    }
}

TEST_F(MoveListPane, HitTestingFindsTheMoveUnderThePoint) {
    const NodeRef e4 = Play(game_, "e2", "e4");
    const NodeRef e5 = Play(game_, "e7", "e5");
    AttachText(model_.app.comments, model_.app, e5, "Open game");
    const NodeRef nf3 = Play(game_, "g1", "f3");
    Play(game_, "b8", "c6");
    const NodeRef result = Play(game_, "f1", "b5");
    model_.app.pools.Node(result).setResult(1);
    game_.SetPrimary(nf3);
    const NodeRef f6 = StartBranch(game_, nf3, "g8", "f6");
    const NodeRef d4 = StartBranch(game_, game_.root(), "d2", "d4");
    game_.SetCurrent(game_.root());
    SWnd& pane = Open(20);
    pane.Render();
    const auto rowOf = [&](std::string_view start) {
        return pane.TopMargin() + (LineStarting(start) - pane.FirstDrawnLine()) * H + H / 2;
    };
    struct Case {
        std::string_view line;
        int x;
        NodeRef node;
    };
    const std::vector<Case> cases = {
        {"\x82\t  1.", 8 * W + 1, e4},
        {"\x82\t  1.", 17 * W, e4},
        {"\x82\t  1.", 8 * W, kNoNode},
        {"\x82\t  1.", 17 * W + 1, kNoNode},
        {"\x82\t  1.", 20 * W, kNoNode},
        {"\x82\t  1.", 21 * W, kNoNode},
        {"\x82\t  1.", 21 * W + 1, e5},
        {"\x82\t  1.", 30 * W, e5},
        {"\x82\t  1.", 30 * W + 1, kNoNode},
        {"\x86\t       d2", 10 * W, d4},
        {"\x86\t       d2", 25 * W, kNoNode},
        {"\x86\t\tNg8", 25 * W, f6},
        {"\x86\t\tNg8", 10 * W, kNoNode},
        {"\x83", 0, e5},
        {"\x83", 300, e5},
        {"\x84", 2 * W + 1, nf3},
        {"\x84", 38 * W + 1, kNoNode},
        {"\x87", 15 * W, result},
        {"\x87", 15 * W + 1, kNoNode},
        {"\x87", 2 * W, kNoNode},
        {"\x82\t  3.", 10 * W, result},
        {"\x82\t  3.", 25 * W, kNoNode},
    };
    for (const Case& c : cases) {
        const int line = pane.FindLine(c.x, rowOf(c.line));
        ASSERT_EQ(line, LineStarting(c.line)) << c.line;
        EXPECT_EQ(pane.NodeAtPoint(c.x, line), c.node) << c.line << " at " << c.x;
    }
    // Above the first row, below the last drawn row and blank lines give nothing.
    EXPECT_EQ(pane.FindLine(0, pane.TopMargin() - 1), -1);
    EXPECT_EQ(pane.FindLine(0, pane.TopMargin() + 20 * H), -1);
    const int blank = LineStarting("\r");
    EXPECT_EQ(pane.NodeAtPoint(10 * W, blank), kNoNode);
    EXPECT_EQ(pane.NodeAtPoint(10 * W, -1), kNoNode);
}

TEST_F(MoveListPane, ThePreviewFollowsTheMoveUnderThePointerOncePerMove) {
    const NodeRef e4 = Play(game_, "e2", "e4");
    const NodeRef e5 = Play(game_, "e7", "e5");
    const NodeRef d4 = StartBranch(game_, game_.root(), "d2", "d4");
    game_.SetCurrent(game_.root());
    SWnd& pane = Open(20);
    pane.Render();
    const PaneRect& rect = box_.rect; // the pane at (10, 20) of its owner
    const auto rowOf = [&](std::string_view start) {
        return rect.top + pane.TopMargin() + (LineStarting(start) - pane.FirstDrawnLine()) * H +
               H / 2;
    };
    const int moves = rowOf("\x82\t  1.");
    const int branch = rowOf("\x86\t       d2");
    struct Step {
        int x;
        int y;
        NodeRef shown;
    };
    const Step steps[] = {
        {rect.left + 10 * W, moves, e4},
        {rect.left + 12 * W, moves, kNoNode}, // still over e4
        {rect.left + 19 * W, moves, kNoNode}, // between the two moves
        {rect.left + 12 * W, moves, kNoNode}, // back on e4, the move last shown
        {rect.left + 25 * W, moves, e5},
        {rect.left + 10 * W, branch, d4},
        {rect.left - 1, moves, kNoNode},            // left of the pane
        {rect.left + 10 * W, rect.bottom, kNoNode}, // below it
        {rect.left + 10 * W, moves, e4},
    };
    MoveListHover hover;
    for (const Step& step : steps) {
        EXPECT_EQ(hover.NodeToShow(pane, rect, step.x, step.y), step.shown)
            << step.x << ", " << step.y;
    }
}

TEST_F(MoveListPane, TextWidthsFollowTheRowStyle) {
    SWnd& pane = Open(5);
    EXPECT_EQ(pane.GetTextWidth("\x82\t  1.   e2-e4\t e7-e5\r"), 21 * W + 6 * W);
    EXPECT_EQ(pane.GetTextWidth("\x83\tab"), 4 * W + 2 * W);
    EXPECT_EQ(pane.GetTextWidth("\x84"), 0);
    EXPECT_EQ(pane.GetTextWidth("\r"), 0);
}

} // namespace
} // namespace varnoth
