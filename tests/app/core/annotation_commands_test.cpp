// tests/app/core/annotation_commands_test.cpp: the annotation commands on a game with nested side
// lines: the result with its one question, ratings and assessments from the board selection
// chooser, the diagram mark with its label and scrolling, comments removed, the primary and stored
// positions, and stepping to line ends and comments, each bringing its line forward.
#include "app/core/annotation_commands.h"
#include "app/core/command_table.h"
#include "tests/app/core/collection_fixture.h"

#include <deque>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

// Junctions at 1. e4 (1... c5), at 1... c5 (2. c3) and at 2. Nf3 (2... d6); comments on 1... c5
// (before and after the move) and on 3. d4.
constexpr const char* kLines =
    "[Event \"Lines\"]\r\n\r\n"
    "1. e4 e5 (1... {Before} c5 {Sicilian} 2. Nc3 (2. c3 Nf6) 2... g6) 2. Nf3 Nc6 "
    "(2... d6 3. d4 {Centre}) 3. Bb5 a6 *\r\n\r\n";

/// The board selection chooser answered from a script; message boxes go to the recorder.
class Chooser final : public UiServices {
  public:
    explicit Chooser(UiServicesRecorder& boxes) : boxes_(boxes) {}
    int MessageBox(std::string_view text, std::string_view caption, unsigned style) override {
        return boxes_.MessageBox(text, caption, style);
    }
    bool ChoosePromotion(int&) override { return false; }
    bool ChooseSelection(int mode, int& result) override {
        modes.push_back(mode);
        if (answers.empty())
            return false;
        const std::optional<int> answer = answers.front();
        answers.pop_front();
        if (answer)
            result = *answer;
        return answer.has_value();
    }

    std::deque<std::optional<int>> answers; ///< nothing: cancelled
    std::vector<int> modes;

  private:
    UiServicesRecorder& boxes_;
};

class FakeFindDialog final : public CommentFindDialog {
  public:
    void Open(const std::string& text) override { opened.push_back(text); }
    std::vector<std::string> opened;
};

class AnnotationTest : public ::testing::Test, protected testing::ShownCollection {
  protected:
    void SetUp() override {
        Load(kLines);
        Game().SetPrimary(kNoNode); // the reader marks the final position
        display.calls.clear();
        commands.Register(table);
    }
    void At(const std::string& name) { Game().SetCurrent(Node(name)); }
    SMoveNode& N(const std::string& name) { return Game().Node(Node(name)); }
    NodeRef MainEnd() {
        NodeRef at = Game().root();
        while (Game().Node(at).next() != kNoNode)
            at = Game().Node(at).next();
        return at;
    }

    Chooser chooser{ui};
    FakeFindDialog finder;
    int below = -1;
    std::vector<int> scrolled;
    AnnotationCommands commands{shown, AnnotationServices{chooser, [this] { return below; },
                                                          [this](int n) { scrolled.push_back(n); },
                                                          &finder}};
    CommandTable table;
};

TEST_F(AnnotationTest, AResultClearsTheOthersOnItsPathAfterOneQuestion) {
    N("1. e4").setResult(2);
    N("3... a6").setResult(1);
    N("3. d4").setResult(3); // another line: stays
    At("2. Nf3");

    // "No" changes nothing.
    chooser.answers = {1};
    ui.AnswerBoxes({IDNO});
    table.Dispatch(kCmdResult);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "CmResult()");
    EXPECT_EQ(ui.boxes[0].text, "A game result has been detected elsewhere in the current game "
                                "line.\r\nDo you wish to replace it?");
    EXPECT_EQ(N("1. e4").result(), 2);
    EXPECT_EQ(N("2. Nf3").result(), 0);
    EXPECT_FALSE(modified);

    // Yes: asked once for both, both cleared.
    chooser.answers = {3};
    table.Dispatch(kCmdResult);
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(N("1. e4").result(), 0);
    EXPECT_EQ(N("3... a6").result(), 0);
    EXPECT_EQ(N("3. d4").result(), 3);
    EXPECT_EQ(N("2. Nf3").result(), 3);
    EXPECT_TRUE(modified);
    EXPECT_TRUE(Game().changeFlags() & kTreeChanged);

    // None clears the node's own result without a question; a cancelled chooser does nothing.
    chooser.answers = {std::nullopt, 0};
    table.Dispatch(kCmdResult);
    EXPECT_EQ(N("2. Nf3").result(), 3);
    table.Dispatch(kCmdResult);
    EXPECT_EQ(N("2. Nf3").result(), 0);
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(chooser.modes, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(AnnotationTest, RatingAndAssessmentComeFromTheirChooserModes) {
    struct Case {
        int command;
        int mode;
        int answer;
        int rating;
        int assessment;
    };
    const Case cases[] = {
        {kCmdRateGameMove, 2, 5, 5, 0},
        {kCmdRateGameMove, 2, 0, 0, 0},
        {kCmdRatePosition, 3, 4, 0, 4},
        {kCmdRatePosition, 3, 9, 0, 1}, // held to three bits
    };
    At("2... Nc6");
    SMoveNode& node = Game().Node(Game().current()); // its text shows the rating from now on
    for (const Case& c : cases) {
        chooser.modes.clear();
        chooser.answers = {c.answer};
        modified = false;
        table.Dispatch(c.command);
        EXPECT_EQ(chooser.modes, std::vector<int>{c.mode});
        EXPECT_EQ(node.rating(), c.rating) << c.command << " " << c.answer;
        EXPECT_EQ(node.assessment(), c.assessment) << c.command << " " << c.answer;
        EXPECT_TRUE(modified);
        node.setRating(0);
        node.setAssessment(0);
    }
    // Cancelled: nothing changes.
    modified = false;
    table.Dispatch(kCmdRateGameMove);
    EXPECT_FALSE(modified);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(AnnotationTest, DiagramTogglesWithItsLabelAndKeepsTheShownMoveInView) {
    struct Case {
        int below;
        std::vector<int> scrolled;
    };
    const Case cases[] = {{0, {2}}, {1, {1}}, {2, {}}, {-1, {}}};
    At("3. Bb5");
    for (const Case& c : cases) {
        below = c.below;
        scrolled.clear();
        EXPECT_EQ(commands.DiagramLabel(), "Add a &Diagram\tCtrl+D");
        table.Dispatch(kCmdDiagram);
        EXPECT_TRUE(N("3. Bb5").diagram());
        EXPECT_EQ(scrolled, c.scrolled) << c.below;
        EXPECT_EQ(commands.DiagramLabel(), "Remove &Diagram\tCtrl+D");
        table.Dispatch(kCmdDiagram); // removing never scrolls
        EXPECT_FALSE(N("3. Bb5").diagram());
        EXPECT_EQ(scrolled, c.scrolled) << c.below;
    }
    // A node other than the shown one (the node menu's) never scrolls.
    below = 0;
    scrolled.clear();
    commands.SetDiagram(Node("1. e4"), true);
    EXPECT_TRUE(N("1. e4").diagram());
    EXPECT_TRUE(scrolled.empty());
    EXPECT_TRUE(modified);
}

TEST_F(AnnotationTest, RemovingCommentsTakesBothTextsAndTheirEntries) {
    const NodeRef c5 = Node("1... c5");
    commands.RemoveComments(Node("2. Nf3")); // none: nothing
    EXPECT_FALSE(modified);
    At("1... c5");
    commands.RemoveComments(c5);
    EXPECT_FALSE(N("1... c5").hasComment());
    EXPECT_FALSE(N("1... c5").hasPreText());
    EXPECT_EQ(model.comments.FindFirst(c5), nullptr);
    EXPECT_EQ(model.preTexts.FindFirst(c5), nullptr);
    EXPECT_TRUE(N("3. d4").hasComment());
    EXPECT_TRUE(modified);
    EXPECT_EQ(display.calls["ShowNodeComments"], 1);
    EXPECT_EQ(CheckAllTrees(), "");
}

TEST_F(AnnotationTest, PrimaryPositionIsMarkedAndBroughtForward) {
    table.Dispatch(kCmdGoToPrimary); // disabled without one
    EXPECT_TRUE(ui.boxes.empty());
    commands.GoToPrimary();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "CmGoToPrimary()");
    EXPECT_EQ(ui.boxes[0].text, "No position in the game tree is marked as the primary position");

    At("3. d4");
    table.Dispatch(kCmdMarkPrimary);
    EXPECT_EQ(Game().primary(), Node("3. d4"));
    EXPECT_TRUE(modified);
    EXPECT_EQ(display.calls["RefreshMovePane"], 1);
    table.Dispatch(kCmdMarkPrimary); // the same node again: the pane stays
    EXPECT_EQ(display.calls["RefreshMovePane"], 1);
    EXPECT_FALSE(table.IsEnabled(kCmdGoToPrimary)); // standing on it

    At("root");
    EXPECT_TRUE(table.IsEnabled(kCmdGoToPrimary));
    table.Dispatch(kCmdGoToPrimary);
    EXPECT_EQ(Name(Game().current()), "3. d4");
    EXPECT_EQ(MainLine(), "1. e4 1... e5 2. Nf3 2... d6 3. d4");
    EXPECT_EQ(CheckAllTrees(), "");
}

TEST_F(AnnotationTest, StoredPositionsAreClearedOnlyWhenThereAreAny) {
    EXPECT_FALSE(table.IsEnabled(kCmdClearStoredPositions));
    ASSERT_TRUE(Game().StorePosition('3', Node("2... g6")));
    EXPECT_TRUE(table.IsEnabled(kCmdClearStoredPositions));
    table.Dispatch(kCmdClearStoredPositions);
    EXPECT_FALSE(Game().HasStoredPositions());
    EXPECT_TRUE(modified);
    EXPECT_FALSE(table.IsEnabled(kCmdClearStoredPositions));
}

TEST_F(AnnotationTest, BranchEndsAreVisitedWithTheirLinesBroughtForward) {
    At("root");
    std::vector<std::string> visited;
    for (int i = 0; i < 5; ++i) {
        table.Dispatch(kCmdBranchEndForward);
        visited.push_back(Name(Game().current()));
        EXPECT_EQ(MainEnd(), Game().current()) << visited.back(); // brought forward
    }
    EXPECT_EQ(visited,
              (std::vector<std::string>{"2... Nf6", "2... g6", "3. d4", "3... a6", "2... Nf6"}));
    table.Dispatch(kCmdBranchEndBackward);
    EXPECT_EQ(Name(Game().current()), "3... a6");
    EXPECT_EQ(CheckAllTrees(), "");
}

TEST_F(AnnotationTest, CommentsAreSteppedAndFoundThroughTheSearchDialog) {
    At("root");
    table.Dispatch(kCmdNextComment);
    EXPECT_EQ(Name(Game().current()), "1... c5");
    EXPECT_EQ(MainLine(), "1. e4 1... c5 2. Nc3 2... g6");
    table.Dispatch(kCmdNextComment);
    EXPECT_EQ(Name(Game().current()), "3. d4");

    // The search dialog opens with the last search text; its find-next searches in its
    // direction, ignoring case unless asked.
    table.Dispatch(kCmdFindComment);
    commands.FindNext("absent", false, true);
    EXPECT_EQ(Name(Game().current()), "3. d4");
    table.Dispatch(kCmdFindComment);
    EXPECT_EQ(finder.opened, (std::vector<std::string>{"", "absent"}));
    commands.FindNext("sicilian", false, true);
    EXPECT_EQ(Name(Game().current()), "1... c5");
    EXPECT_EQ(commands.Search().Text(), "sicilian");
    commands.FindNext("sicilian", true, true); // matching case: nothing found
    EXPECT_EQ(Name(Game().current()), "1... c5");
    EXPECT_TRUE(commands.Search().MatchCase());
    EXPECT_EQ(CheckAllTrees(), "");
}

TEST_F(AnnotationTest, FindingCommentsInAGameWithoutAnySaysSo) {
    Load("[Event \"Bare\"]\r\n\r\n1. d4 d5 *\r\n\r\n");
    table.Dispatch(kCmdFindComment);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "CmFind()");
    EXPECT_EQ(ui.boxes[0].text, "No comments were found in the game tree");
    EXPECT_TRUE(finder.opened.empty());
}

} // namespace
} // namespace varnoth
