// tests/app/core/branch_commands_test.cpp: deleting side lines: one branch, the branching above
// or below a node and the neighbouring branches, with their questions and the primary-position
// warning, the tree left whole, and the current node and the line end never left on a freed node.
#include "app/core/branch_commands.h"
#include "app/core/command_table.h"
#include "game/move_entry.h"
#include "tests/app/core/collection_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

// Junctions at 1. e4 (1... c5), at 1... c5 (2. c3) and at 2. Nf3 (2... d6).
constexpr const char* kLines = "[Event \"Lines\"]\r\n\r\n"
                               "1. e4 e5 (1... c5 2. Nc3 (2. c3 Nf6) 2... g6) 2. Nf3 Nc6 "
                               "(2... d6 3. d4) 3. Bb5 a6 *\r\n\r\n";

constexpr const char* kPrimaryLine = "The primary position will be deleted by this action.\n\n";

class BranchTest : public ::testing::Test, protected testing::ShownCollection {
  protected:
    void SetUp() override {
        Load(kLines);
        Game().SetPrimary(kNoNode); // the reader marks the final position
        commands.Register(table);
    }
    void At(const std::string& name) { shown.GoToNode(Node(name), false); }
    /// Every line of the game, each as its numbered moves.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const SBranchDetails* line : model.lines.FindAll(Game().serial)) {
            std::string text;
            for (NodeRef at = line->first; at != kNoNode; at = Game().Node(at).next())
                text += (text.empty() ? "" : " ") + Name(at);
            out.push_back(text);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    /// Plays from-to (square indexes, 0 = a8) at the current node as the board does.
    int Play(int from, int to) {
        const MoveRequest move{{from % 8, from / 8}, {to % 8, to / 8}};
        return EnterMove(model, board, Game(), move, kEntryInteractive,
                         static_cast<std::uint8_t>(sideToMove))
            .entered;
    }

    BranchCommands commands{shown, ui};
    CommandTable table;
};

TEST_F(BranchTest, DeleteBranchAsksAndTakesTheLineBelowTheNearestJunction) {
    struct Case {
        const char* node;    // the current node when the command runs
        const char* primary; // or null
        int answer;
        const char* text; // the question's middle part
        std::vector<std::string> lines;
        const char* current; // after the command
    };
    const Case cases[] = {
        // Inside a side line: the line goes, and the current node with it to the junction.
        {"3. d4",
         nullptr,
         IDYES,
         "",
         {"2. c3 2... Nf6", "1... c5 2. Nc3 2... g6",
          "root 1. e4 1... e5 2. Nf3 2... Nc6 3. Bb5 3... a6"},
         "2. Nf3"},
        // The continuation: the latest side line takes its place and is gone to.
        {"3... a6",
         nullptr,
         IDYES,
         "",
         {"2. c3 2... Nf6", "1... c5 2. Nc3 2... g6", "root 1. e4 1... e5 2. Nf3 2... d6 3. d4"},
         "2... d6"},
        // The primary position goes too: the question says so. 2. Nc3 continues 1... c5, whose
        // side line 2. c3 takes its place.
        {"2. Nc3",
         "2... g6",
         IDYES,
         kPrimaryLine,
         {"1... c5 2. c3 2... Nf6", "2... d6 3. d4",
          "root 1. e4 1... e5 2. Nf3 2... Nc6 3. Bb5 3... a6"},
         "2. c3"},
        // No: nothing changes.
        {"2... Nf6",
         nullptr,
         IDNO,
         "",
         {"2. c3 2... Nf6", "2... d6 3. d4", "1... c5 2. Nc3 2... g6",
          "root 1. e4 1... e5 2. Nf3 2... Nc6 3. Bb5 3... a6"},
         "2... Nf6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        Load(kLines);
        Game().SetPrimary(c.primary != nullptr ? Node(c.primary) : kNoNode);
        At(c.node);
        ui.AnswerBoxes({c.answer});
        table.Dispatch(kCmdDeleteBranch);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].caption, "DeleteBranch()");
        EXPECT_EQ(ui.boxes[0].text, std::string("Warning.\nAbout to delete branch.\n\n") + c.text +
                                        "Do you wish to continue?");
        std::vector<std::string> expected = c.lines;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Lines(), expected);
        EXPECT_EQ(Name(Game().current()), c.current);
        EXPECT_EQ(modified, c.answer == IDYES);
        EXPECT_EQ(CheckAllTrees(), "");
        if (c.primary != nullptr && c.answer == IDYES) {
            EXPECT_EQ(Game().primary(), kNoNode);
        }
    }

    // On the main line without a junction above: nothing is asked or done.
    Load(kLines);
    At("1. e4");
    table.Dispatch(kCmdDeleteBranch);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(modified);
}

TEST_F(BranchTest, RemovingHigherOrLowerBranchingKeepsTheCurrentLineWhole) {
    struct Case {
        const char* node;
        int command;
        const char* primary;
        const char* question;
        std::vector<std::string> lines;
        const char* current;
    };
    const Case cases[] = {
        {"3. Bb5",
         kCmdRemoveHigherBranching,
         nullptr,
         "Warning.\nAbout to remove higher branching.\n\nDo you wish to continue?",
         {"root 1. e4 1... e5 2. Nf3 2... Nc6 3. Bb5 3... a6"},
         "3. Bb5"},
        {"1. e4",
         kCmdRemoveLowerBranching,
         nullptr,
         "Warning.\nAbout to remove lower branching.\n\nDo you wish to continue?",
         {"root 1. e4 1... e5 2. Nf3 2... Nc6 3. Bb5 3... a6"},
         "1. e4"},
        {"2. Nf3",
         kCmdRemoveLowerBranching,
         "3. d4",
         "Warning.\nAbout to remove lower branching.\n\nThe primary position will be deleted by "
         "this action.\n\nDo you wish to continue?",
         {"2. c3 2... Nf6", "1... c5 2. Nc3 2... g6",
          "root 1. e4 1... e5 2. Nf3 2... Nc6 3. Bb5 3... a6"},
         "2. Nf3"},
        // Higher branching seen from inside a side line removes that line too: the current node
        // is left for the junction where the line hung, never on a freed node. Branching below
        // that junction (at 2. Nf3) stays.
        {"2... Nf6",
         kCmdRemoveHigherBranching,
         nullptr,
         "Warning.\nAbout to remove higher branching.\n\nDo you wish to continue?",
         {"2... d6 3. d4", "root 1. e4 1... e5 2. Nf3 2... Nc6 3. Bb5 3... a6"},
         "1. e4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        Load(kLines);
        Game().SetPrimary(c.primary != nullptr ? Node(c.primary) : kNoNode);
        At(c.node);
        table.Dispatch(c.command);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].caption, "RemoveOffBranches()");
        EXPECT_EQ(ui.boxes[0].text, c.question);
        std::vector<std::string> expected = c.lines;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Lines(), expected);
        EXPECT_EQ(Name(Game().current()), c.current);
        EXPECT_TRUE(modified);
        EXPECT_EQ(CheckAllTrees(), "");
    }
}

TEST_F(BranchTest, NeighboursOfTheCurrentNodeGoAndTheLineEndStaysUsable) {
    At("2... Nc6");
    EXPECT_TRUE(table.IsEnabled(kCmdRemoveNeighbours));
    At("3. Bb5");
    EXPECT_FALSE(table.IsEnabled(kCmdRemoveNeighbours));

    // The primary position in a neighbouring line is warned of; "No" keeps everything.
    Game().SetPrimary(Node("3. d4"));
    At("2... d6");
    ui.AnswerBoxes({IDNO});
    table.Dispatch(kCmdRemoveNeighbours);
    EXPECT_EQ(ui.boxes.back().caption, "CmRemoveNeighbours()");
    EXPECT_EQ(ui.boxes.back().text,
              "Warning.\nAbout to remove neighbouring branching.\n\nThe primary position will be "
              "deleted by this action.\n\nDo you wish to continue?");
    EXPECT_TRUE(Game().Node(Node("2. Nf3")).hasBranches());
    EXPECT_FALSE(modified);

    // From the first move of the side line at 2. Nf3, which was extended last (the line end is
    // in it): that line is a neighbour too, so the current node goes back to 2. Nf3, and the
    // line end comes back to the main line.
    Game().SetPrimary(kNoNode);
    At("3. d4");
    ASSERT_EQ(Play(6, 21), 1); // 3... Nf6
    At("2... d6");
    table.Dispatch(kCmdRemoveNeighbours);
    EXPECT_EQ(ui.boxes.back().text, "Warning.\nAbout to remove neighbouring branching.\n\nDo you "
                                    "wish to continue?");
    EXPECT_FALSE(Game().Node(Node("2. Nf3")).hasBranches());
    EXPECT_EQ(Name(Game().current()), "2. Nf3");
    EXPECT_EQ(Name(Game().link()), "3... a6");
    EXPECT_TRUE(modified);
    EXPECT_EQ(CheckAllTrees(), "");

    // Moves are entered from there as before.
    ASSERT_EQ(Play(11, 27), 1); // 2... d5
    EXPECT_EQ(Name(Game().current()), "2... d5");
    EXPECT_EQ(CheckAllTrees(), "");
}

} // namespace
} // namespace varnoth
