// Tests of removing games from the statistics and games views: erasing and keeping by opening,
// event, player and game on the hand-counted fixture, the questions and messages, No, nested games
// windows whose parents are recounted, and choosing a game.
#include "statistics_fixture.h"

#include <gtest/gtest.h>

namespace varnoth::testing {
namespace {

// Every question and message box of an exclusion carries this caption.
constexpr const char* kCaption = "ExcludeSelected()";

// Gathers the texts of the shown boxes in the order they appeared.
std::vector<std::string> Texts(const UiServicesRecorder& ui) {
    std::vector<std::string> texts;
    for (const auto& box : ui.boxes)
        texts.push_back(box.text);
    return texts;
}

TEST(StatisticsExclude, ErasingAnOpeningTakesOnlyTheGamesOfItsCode) {
    StatisticsFixture f;
    StatisticsView view(f.host, nullptr, kViewOpenings);
    view.Open();
    view.list.SelectOnly(2); // A20 English opening; A10 has the same name
    // The returned count is the number of games removed: games 1, 2 and 3 are the A20 games.
    EXPECT_EQ(view.list.ExcludeSelected(false), 3);
    EXPECT_EQ(GameOrder(f.host.games), "4,5,6,7,8");
    EXPECT_EQ(f.host.Sent(), std::vector<StatisticsMessage>{StatisticsMessage::RemoveMarked});
    EXPECT_EQ(Texts(f.model.ui),
              (std::vector<std::string>{"Warning.\nAbout to remove the games of the selected "
                                        "opening.\n\nDo you wish to continue?",
                                        "Number of games removed = 3"}));
    for (const auto& box : f.model.ui.boxes)
        EXPECT_EQ(box.caption, kCaption);
    // The question offers Yes and No. With no answer queued by AnswerBoxes, the removal goes
    // ahead, as the count of 3 shows.
    EXPECT_EQ(f.model.ui.boxes[0].style, MB_YESNO);
    // Gathered again from what is left.
    EXPECT_EQ(RowsText(view.list, 5),
              "||1|1.00|0 / A10|English opening|2|0.25|0 / B20|Sicilian defence|2|0.50|0");
}

TEST(StatisticsExclude, KeepingRemovesExactlyTheGamesOfTheOtherRows) {
    // Kept rows include the opening without code or name and an event without site or date:
    // their games stay.
    const struct {
        int mode;
        std::vector<std::size_t> kept;
        const char* left;
        const char* question;
    } cases[] = {
        {kViewOpenings,
         {0, 2},
         "1,2,3,6",
         "Warning.\nAbout to remove the games of the 'other' openings ( 2 ).\n\nDo you wish to "
         "continue?"},
        {kViewEvents,
         {2, 3},
         "1,2,3,7",
         "Warning.\nAbout to remove the 'other' event games.\n\nDo you wish to continue?"},
        // Players: every game that none of the kept players took part in goes.
        {kViewPlayers,
         {1},
         "1,2,3,4,5",
         "Warning.\nAbout to remove the 'other' players games.\n\nDo you wish to continue?"},
        {kViewGames,
         {0, 1},
         "1,2",
         "Warning.\nAbout to remove the 'other' games ( 6 in total ) from the collection.\n\nDo "
         "you wish to continue?"},
    };
    // In the games view, keeping rows 0 and 1 removes the other six games, which the question
    // counts. In the players view, keeping only Anand leaves games 1 to 5.
    for (const auto& c : cases) {
        StatisticsFixture f;
        StatisticsView view(f.host, nullptr, c.mode);
        view.Open();
        view.list.SelectOnly(c.kept[0]);
        for (const std::size_t row : c.kept)
            view.list.Select(row, true);
        view.list.ExcludeSelected(true);
        EXPECT_EQ(GameOrder(f.host.games), c.left) << "mode " << c.mode;
        ASSERT_FALSE(f.model.ui.boxes.empty());
        EXPECT_EQ(f.model.ui.boxes[0].text, c.question);
    }
}

TEST(StatisticsExclude, NoSelectionAllKeptAndNoRemoveNothingAndLeaveNoGameFlagged) {
    StatisticsFixture f;
    StatisticsView view(f.host, nullptr, kViewEvents);
    view.Open();
    for (std::size_t row = 0; row < view.list.RowCount(); ++row)
        view.list.Select(row, false);
    // With nothing selected, the function returns -1 after a message and removes nothing. Keeping
    // every row also returns -1.
    EXPECT_EQ(view.list.ExcludeSelected(false), -1);
    for (std::size_t row = 0; row < view.list.RowCount(); ++row)
        view.list.Select(row, true);
    EXPECT_EQ(view.list.ExcludeSelected(true), -1);
    view.list.SelectOnly(1);
    // The stale flag must be cleared even when the answer is No.
    f.host.games[0].SetSelected(1); // left over from an earlier command
    f.model.ui.AnswerBoxes({IDNO});
    // Answering No returns 0 and sends no message to the host.
    EXPECT_EQ(view.list.ExcludeSelected(false), 0);

    EXPECT_EQ(Texts(f.model.ui),
              (std::vector<std::string>{
                  "No records have been selected", "All records have been selected",
                  "Warning.\nAbout to remove the event games.\n\nDo you wish to continue?"}));
    EXPECT_EQ(f.host.games.size(), 8u);
    EXPECT_TRUE(f.host.messages.empty());
    for (std::size_t i = 0; i < f.host.games.size(); ++i)
        EXPECT_FALSE(f.host.games[i].IsSelected()) << i;
    EXPECT_EQ(view.list.RowCount(), 4u);
}

TEST(StatisticsExclude, ErasingTheLastGamesOfANestedWindowClosesItAndRecountsItsParent) {
    StatisticsFixture f;
    StatisticsView openings(f.host, nullptr, kViewOpenings);
    openings.Open();
    // The nested window takes byTransposition from its parent at opening, as checked inside the
    // callback.
    openings.byTransposition = true;
    openings.list.SelectOnly(1); // A10 English opening: games 4 and 8
    int nestedRuns = 0;
    f.host.onNested = [&](StatisticsView& nested) {
        ++nestedRuns;
        EXPECT_EQ(nested.Caption(), "A10 English opening");
        EXPECT_EQ(nested.parent, &openings);
        EXPECT_TRUE(nested.byTransposition);
        ASSERT_EQ(nested.list.RowCount(), 2u);
        EXPECT_EQ(nested.list.CellText(0, 1), "Kramnik");
        EXPECT_EQ(nested.list.CellText(1, 1), "Carlsen");
        nested.list.Select(0, true);
        nested.list.Select(1, true);
        EXPECT_EQ(nested.list.ExcludeSelected(false), 2);
        // The nested window then has no rows, so it reports the last deletion and closes.
        EXPECT_EQ(nested.list.RowCount(), 0u);
    };
    openings.list.OpenNested();
    EXPECT_EQ(nestedRuns, 1);
    EXPECT_EQ(GameOrder(f.host.games), "1,2,3,5,6,7");
    EXPECT_EQ(Texts(f.model.ui),
              (std::vector<std::string>{
                  "Warning.\nAbout to remove the selected games ( 2 in total ) from the "
                  "collection.\n\nDo you wish to continue?",
                  "Number of games removed = 2", "Final item in the list has been deleted."}));
    EXPECT_EQ(f.host.closed, std::vector<std::string>{"A10 English opening"});
    // The parent is repainted, not closed, and its A10 row stays with 0 games.
    EXPECT_EQ(f.host.repainted, std::vector<std::string>{openings.Caption()});
    // The parent keeps its rows; the games without opening still count under the empty one.
    EXPECT_EQ(RowsText(openings.list, 5),
              "||1|1.00|0 / A10|English opening|0||0 / A20|English opening|3|0.75|1 / "
              "B20|Sicilian defence|2|0.50|0");
}

TEST(StatisticsExclude, OnlyOneGameLeftIsNotCountedAloud) {
    StatisticsFixture f;
    StatisticsView view(f.host, nullptr, kViewGames);
    view.Open();
    view.list.SelectOnly(3);
    // Keeping row 3 removes the other seven games, and with one game left only the question is
    // shown.
    EXPECT_EQ(view.list.ExcludeSelected(true), 7);
    EXPECT_EQ(GameOrder(f.host.games), "4");
    EXPECT_EQ(f.model.ui.boxes.size(), 1u); // the question only
}

TEST(StatisticsExclude, AfterErasingGamesTheGameBelowTheRowAboveThemIsFocused) {
    const struct {
        std::vector<std::size_t> erased;
        const char* focused; // Round of the focused game
    } cases[] = {{{2, 3}, "5"}, {{0}, "2"}, {{6, 7}, "6"}};
    for (const auto& c : cases) {
        StatisticsFixture f;
        StatisticsView view(f.host, nullptr, kViewGames);
        view.Open();
        view.list.SelectOnly(c.erased[0]);
        for (const std::size_t row : c.erased)
            view.list.Select(row, true);
        view.list.ExcludeSelected(false);
        ASSERT_GE(view.list.focus, 0);
        EXPECT_EQ(view.list.Rows()[view.list.focus].game->header[SSGFDetails::Round], c.focused);
        EXPECT_EQ(view.list.SelectedCount(), 1u);
    }
}

TEST(StatisticsExclude, ChoosingAGameInANestedWindowSelectsItAndClosesTheWindowChain) {
    StatisticsFixture f;
    StatisticsView players(f.host, nullptr, kViewPlayers);
    players.Open();
    // Carlsen and Kramnik, and the empty name, which has a game as Black.
    players.list.SelectOnly(2);
    players.list.Select(3, true);
    f.host.onNested = [&](StatisticsView& nested) {
        // The caption names the first chosen player and the number of players chosen.
        EXPECT_EQ(nested.Caption(), "Carlsen, ... ( 2 )");
        EXPECT_EQ(GameOrder(f.host.games), "1,2,3,4,5,6,7,8");
        ASSERT_EQ(nested.list.RowCount(), 5u); // games 1, 2, 3, 4 and 8
        // Row 4 of the nested list is game 8, the last of games 1, 2, 3, 4 and 8.
        nested.list.commandRow = 4;
        nested.list.SelectGame();
    };
    players.list.OpenNested();
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].message, StatisticsMessage::SelectGame);
    // lParam gives the chosen game's 1-based place in the collection.
    EXPECT_EQ(f.host.messages[0].lParam, 8); // game 8 by its 1-based place
    // The nested window closes first, then its parent.
    EXPECT_EQ(f.host.closed,
              (std::vector<std::string>{"Carlsen, ... ( 2 )", " Players Statistics"}));
}

TEST(StatisticsExclude, APlayerWithoutGamesOpensNothing) {
    StatisticsFixture f;
    // Solo's only game has Solo on both sides.
    f.host.games[0].header.Set(SSGFDetails::White, "Solo");
    f.host.games[0].header.Set(SSGFDetails::Black, "Solo");
    StatisticsView players(f.host, nullptr, kViewPlayers);
    players.Open();
    ASSERT_EQ(players.list.CellText(4, 1), "Solo");
    players.list.SelectOnly(4);
    int nestedRuns = 0;
    f.host.onNested = [&](StatisticsView&) { ++nestedRuns; };
    // Opening Solo's row starts no nested window.
    players.list.OpenRows();
    EXPECT_EQ(nestedRuns, 0);
}

} // namespace
} // namespace varnoth::testing
