// Tests of the list's other commands on the hand-counted fixture: renaming events and players,
// exporting, importing after a game, moving, reversing and reordering games, fetching opening
// classifications, the openings display and the context menus.
#include "game/opening_lookup_fake.h"
#include "statistics_fixture.h"

#include <gtest/gtest.h>

namespace varnoth::testing {
namespace {

TEST(StatisticsCommands, RenamingAPlayerReplacesEveryNameAndCountsBothSidesOfOneGame) {
    StatisticsFixture f;
    StatisticsView view(f.host, nullptr, kViewPlayers);
    view.Open();
    view.list.SelectOnly(1); // Anand, who also played himself in game 5
    // A 3000-character name checks that the message and both header fields carry the whole new
    // name, with nothing cut off.
    const std::string name(3000, 'V');
    f.host.newName = name;
    view.list.EditPlayerNames();

    ASSERT_EQ(f.model.ui.boxes.size(), 1u);
    EXPECT_EQ(f.model.ui.boxes[0].caption, "SListCtrl::EditPlayerNames()");
    EXPECT_EQ(f.model.ui.boxes[0].text,
              "6 player name edits were made.\r\n\r\nFrom\t'Anand'\r\nto\t'" + name + "'");
    // The rename sends exactly one CollectionChanged message to the host, whatever the number of
    // edits.
    EXPECT_EQ(f.host.Sent(), std::vector<StatisticsMessage>{StatisticsMessage::CollectionChanged});
    // The host counts six modifications, matching the "6 edits" message, because game 5 has Anand
    // on both sides and each side is renamed and counted.
    EXPECT_EQ(f.host.modified, 6);
    EXPECT_EQ(f.host.games[4].header[SSGFDetails::White], name);
    EXPECT_EQ(f.host.games[4].header[SSGFDetails::Black], name);
    EXPECT_TRUE(f.host.games[4].changeFlags() & kHeaderChanged);
    // Game 6 has no Anand, so its header is not marked changed.
    EXPECT_FALSE(f.host.games[5].changeFlags() & kHeaderChanged);
    // Gathered again: the new name sorts after Topalov.
    EXPECT_EQ(view.list.RowCount(), 5u);
    EXPECT_EQ(RowText(view.list, 4, 6), name + "|2|2|1.00|0.75|1");

    // A cancelled dialog or an empty new name change nothing.
    f.host.newName.reset();
    // A cancelled dialog (no new name) and an empty new name each leave the box and message counts
    // at one.
    view.list.SelectOnly(1);
    view.list.EditPlayerNames();
    f.host.newName = "";
    view.list.EditPlayerNames();
    EXPECT_EQ(f.model.ui.boxes.size(), 1u);
    EXPECT_EQ(f.host.messages.size(), 1u);
}

TEST(StatisticsCommands, EditingEventDetailsMovesEveryGameOfTheEvent) {
    StatisticsFixture f;
    StatisticsView view(f.host, nullptr, kViewEvents);
    view.Open();
    view.list.SelectOnly(1); // Match, Bonn: games 4, 5 and 8
    f.host.newEvent = std::array<std::string, 3>{"Open", "Oslo", "2020.01.01"};
    view.list.EditEventDetails();
    ASSERT_EQ(f.model.ui.boxes.size(), 1u);
    EXPECT_EQ(f.model.ui.boxes[0].text, "3 event edits were made");
    EXPECT_EQ(f.model.ui.boxes[0].caption, "SListCtrl::EditEventDetails()");
    // Only three rows remain and the last counts 6: the three moved games joined the games already
    // under Open, Oslo, 2020.01.01.
    EXPECT_EQ(RowsText(view.list, 4), "|||1 / Open|||1 / Open|Oslo|2020.01.01|6");
    EXPECT_EQ(f.host.Sent(), std::vector<StatisticsMessage>{StatisticsMessage::CollectionChanged});
}

// Two games whose tags mix UTF-8 ("W\xC3\xBC", "Z\xC3\xBCrich") with Windows-1252 ("M\xFCller",
// "M\xFCnchen", "K\xF6nigsgambit"). The rename message and the titles of the windows opened from
// a row are screen text: each stored text in them is read by itself, as UTF-8 when it is, else as
// Windows-1252, so that neither garbles the other.
std::string MixedEncodingsText() {
    // Both games share event, site, date and opening, and each player plays once as White and once
    // as Black, so each name is edited in two games.
    return FixtureGame("1", "M\xFCller", "W\xC3\xBC", "1-0", "A20", "K\xF6nigsgambit",
                       "Z\xC3\xBCrich", "M\xFCnchen", "2020.01.01") +
           FixtureGame("2", "W\xC3\xBC", "M\xFCller", "0-1", "A20", "K\xF6nigsgambit",
                       "Z\xC3\xBCrich", "M\xFCnchen", "2020.01.01");
}

// The row of list whose first cell is text.
std::size_t RowNamed(const StatisticsList& list, const std::string& text) {
    // Looks in the first cell of each row and returns the first row that matches.
    for (std::size_t row = 0; row < list.RowCount(); ++row)
        if (list.CellText(row, 1) == text)
            return row;
    // ADD_FAILURE fails the test but lets it run on, so row 0 is returned to keep the caller
    // going.
    ADD_FAILURE() << "no row " << text;
    return 0;
}

TEST(StatisticsCommands, ARenameTellsBothNamesAsTheyAreMeantWhateverTheirEncodings) {
    struct Case {
        const char* name;
        const char* old;
        const char* typed;
        const char* told;
    };
    // In the first case the old Windows-1252 name is converted to UTF-8 and the typed UTF-8 is
    // kept. In the second, the typed "W\xFC\x80" is not valid UTF-8, so both of its high bytes are
    // converted, while the old UTF-8 name is kept.
    const Case cases[] = {
        {"Windows-1252 renamed in UTF-8", "M\xFCller", "M\xC3\xBCllerx",
         "From\t'M\xC3\xBCller'\r\nto\t'M\xC3\xBCllerx'"},
        {"UTF-8 renamed in Windows-1252", "W\xC3\xBC", "W\xFC\x80",
         "From\t'W\xC3\xBC'\r\nto\t'W\xC3\xBC\xE2\x82\xAC'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestModel model;
        StatisticsHostRecorder host(model.app);
        // Each case builds its own model and host, so the box count starts from zero.
        LoadPgnText(host.games, MixedEncodingsText());
        StatisticsView view(host, nullptr, kViewPlayers);
        view.Open();
        view.list.SelectOnly(RowNamed(view.list, c.old));
        host.newName = c.typed;
        view.list.EditPlayerNames();
        ASSERT_EQ(model.ui.boxes.size(), 1u);
        EXPECT_EQ(model.ui.boxes[0].text,
                  std::string("2 player name edits were made.\r\n\r\n") + c.told);
    }
}

TEST(StatisticsCommands, TheTitleOfAWindowOpenedFromARowShowsEachTextAsMeant) {
    struct Case {
        int mode;
        const char* row; // the first cell of the row opened
        const char* title;
    };
    // Openings titles join code and name, event titles join event and site with " - ", and player
    // titles show the name alone. The Windows-1252 parts come out as UTF-8.
    const Case cases[] = {
        {kViewOpenings, "A20", "A20 K\xC3\xB6nigsgambit"},
        {kViewEvents, "Z\xC3\xBCrich", "Z\xC3\xBCrich - M\xC3\xBCnchen"},
        {kViewPlayers, "M\xFCller", "M\xC3\xBCller"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TestModel model;
        StatisticsHostRecorder host(model.app);
        LoadPgnText(host.games, MixedEncodingsText());
        StatisticsView view(host, nullptr, c.mode);
        view.Open();
        view.list.SelectOnly(RowNamed(view.list, c.row));
        std::string title;
        // The nested window exists only while OpenNested runs, so its caption is captured from the
        // callback.
        host.onNested = [&title](StatisticsView& nested) { title = nested.Caption(); };
        view.list.OpenNested();
        EXPECT_EQ(title, c.title);
    }
}

TEST(StatisticsCommands, ExportFlagsExactlyTheGamesOfTheSelectedRows) {
    const struct {
        int mode;
        std::size_t row;
        const char* flagged;                  // rounds of the flagged games
    } cases[] = {{kViewOpenings, 2, "1,2,3"}, // A20 only, not the A10 games of the same name
                 {kViewEvents, 2, "3"},       // Open without site or date
                 {kViewPlayers, 3, "3,4,8"},
                 {kViewGames, 6, "7"}};
    for (const auto& c : cases) {
        StatisticsFixture f;
        StatisticsView view(f.host, nullptr, c.mode);
        view.Open();
        // Game 5's stale flag must be cleared by Export, since it is in none of the expected
        // lists.
        f.host.games[4].SetSelected(1); // left over from an earlier command
        view.list.SelectOnly(c.row);
        view.list.Export();
        std::string flagged;
        for (std::size_t i = 0; i < f.host.games.size(); ++i)
            if (f.host.games[i].IsSelected())
                flagged += (flagged.empty() ? "" : ",") + std::to_string(i + 1);
        EXPECT_EQ(flagged, c.flagged) << "mode " << c.mode;
        ASSERT_EQ(f.host.messages.size(), 1u);
        EXPECT_EQ(f.host.messages[0].message, StatisticsMessage::ExportSelected);
        // wParam carries the address of the list that asked for the export.
        EXPECT_EQ(f.host.messages[0].wParam, reinterpret_cast<std::intptr_t>(&view.list));
    }
}

TEST(StatisticsCommands, ImportedGamesAreListedAfterTheAnchorRow) {
    StatisticsFixture f;
    StatisticsView view(f.host, nullptr, kViewGames);
    view.Open();
    view.list.SelectOnly(1);
    f.host.imports = {"New1", "New2"};
    view.list.Import();
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].message, StatisticsMessage::CollImport);
    EXPECT_EQ(f.host.messages[0].wParam, reinterpret_cast<std::intptr_t>(&view.list));
    // Row 1 holds game 2, so lParam is 2 and the two imported games follow it in the collection.
    EXPECT_EQ(f.host.messages[0].lParam, 2); // the anchor game's 1-based place
    EXPECT_EQ(GameOrder(f.host.games), "1,2,New1,New2,3,4,5,6,7,8");
    ASSERT_EQ(view.list.RowCount(), 10u);
    for (std::size_t row = 0; row < 10; ++row)
        EXPECT_EQ(view.list.Rows()[row].game, &f.host.games[row]) << row;
    // After the rows are rebuilt, the focus and selection stay on the anchor row.
    EXPECT_EQ(view.list.focus, 1);
    EXPECT_TRUE(view.list.Rows()[1].selected);
}

TEST(StatisticsCommands, MovingSelectedGamesStopsAtTheEndsAndKeepsTheirSpacing) {
    // Every selected row moves by the same amount, clamped so the block stops at either end. {3,5}
    // with -8 moves by -3 to {0,2}, and {2,4} with +8 moves by +3 to {5,7}. When a selected row is
    // already at the end, as with {0,4} going up or {7} going down, nothing moves.
    const struct {
        std::vector<std::size_t> selected;
        int n;
        const char* order;
        std::vector<std::size_t> selectedAfter;
    } cases[] = {
        {{3, 5}, -8, "4,1,6,2,3,5,7,8", {0, 2}}, // Alt+Home
        {{2, 4}, 8, "1,2,4,6,7,3,8,5", {5, 7}},  // Alt+End
        {{0, 4}, -1, "1,2,3,4,5,6,7,8", {0, 4}}, // the first row cannot go up
        {{1}, 1, "1,3,2,4,5,6,7,8", {2}},        {{7}, 3, "1,2,3,4,5,6,7,8", {7}},
    };
    for (const auto& c : cases) {
        StatisticsFixture f;
        StatisticsView view(f.host, nullptr, kViewGames);
        view.Open();
        view.list.SelectOnly(c.selected[0]);
        for (const std::size_t row : c.selected)
            view.list.Select(row, true);
        view.list.MoveSelected(c.n);
        EXPECT_EQ(GameOrder(f.host.games), c.order) << c.n;
        std::vector<std::size_t> selectedAfter;
        for (std::size_t row = 0; row < view.list.RowCount(); ++row) {
            // The rows are rebuilt in the games' new order.
            EXPECT_EQ(view.list.Rows()[row].game, &f.host.games[row]);
            if (view.list.Rows()[row].selected)
                selectedAfter.push_back(row);
        }
        EXPECT_EQ(selectedAfter, c.selectedAfter) << c.n;
        // The focus ends on the first selected row.
        EXPECT_EQ(view.list.focus, static_cast<int>(c.selectedAfter[0])) << c.n;
    }
}

TEST(StatisticsCommands, ReversingAndReorderingRefillTheRowsOnTheRememberedGame) {
    StatisticsFixture f;
    StatisticsView view(f.host, nullptr, kViewGames);
    view.Open();
    view.list.SelectOnly(1);
    view.list.Reverse();
    EXPECT_EQ(GameOrder(f.host.games), "8,7,6,5,4,3,2,1");
    // Game 2 was remembered at row 1, and after reversing eight games it sits at row 6, where the
    // focus follows it.
    EXPECT_EQ(view.list.focus, 6);
    EXPECT_EQ(view.list.Rows()[6].game, &f.host.games[6]);

    // A declined reorder records nothing.
    f.host.reorderAccepted = false;
    view.list.Reorder();
    EXPECT_TRUE(f.host.reorders.empty());
    f.host.reorderAccepted = true;
    view.list.Reorder();
    EXPECT_EQ(f.host.reorders, (std::vector<std::pair<int, bool>>{{3, true}}));
    EXPECT_EQ(GameOrder(f.host.games), "1,2,3,4,5,6,7,8");
    // After reordering, game 2 is back at row 1, and the focus follows it there.
    EXPECT_EQ(view.list.focus, 1);
}

TEST(StatisticsCommands, FetchingClassificationsReadsScannedGamesAndCountsTheChanges) {
    StatisticsFixture f;
    OpeningLookupFake table({{"C20\te2e4e7e5\tKing's Pawn Game", "", false}});
    table.built = false; // built on first use, once
    f.model.app.openings = &table;
    StatisticsView view(f.host, nullptr, kViewGames);
    view.Open();
    view.list.SelectOnly(0);
    for (const std::size_t row : {1, 2, 5})
        view.list.Select(row, true);
    // Game 6 is not loaded beforehand, so fetching its classification must load it first.
    ASSERT_FALSE(f.host.games[5].loaded);
    view.list.FetchEco();
    ASSERT_EQ(f.model.ui.boxes.size(), 1u);
    EXPECT_EQ(f.model.ui.boxes[0].caption, "SListCtrl::CmFoldersECO()");
    EXPECT_EQ(f.model.ui.boxes[0].text,
              "ECO classifications for 4 games were fetched\r\n\r\nUnchanged: 0 games\r\n\r\n3 "
              "games were loaded from the rollback segment.");
    EXPECT_EQ(f.host.games[5].header[SSGFDetails::ECO], "C20");
    EXPECT_EQ(f.host.games[5].header[SSGFDetails::Opening], "King's Pawn Game");
    EXPECT_TRUE(f.host.games[5].loaded);
    // Game 4 is not among the selected rows and keeps its A10 code.
    EXPECT_EQ(f.host.games[3].header[SSGFDetails::ECO], "A10"); // not selected
    EXPECT_EQ(f.host.modified, 1);
    // The table is built once, on first use.
    EXPECT_EQ(table.builds, 1);

    // A second fetch over the same four games finds nothing to change and reports it in a single
    // line.
    view.list.FetchEco();
    EXPECT_EQ(f.model.ui.boxes.back().text, "Unchanged ECO classifications.  4 games");
}

TEST(StatisticsCommands, TheOpeningsDisplayChangesTheTitleAndMenuButNotTheRows) {
    StatisticsFixture f;
    StatisticsView view(f.host, nullptr, kViewOpenings);
    view.Open();
    EXPECT_EQ(view.Caption(), " Openings Statistics ( by Move Order )");
    // The rows are captured before the toggle, so the test can show the toggle leaves them as they
    // were.
    const std::string rows = RowsText(view.list, 5);
    view.list.SelectOnly(1);
    EXPECT_EQ(view.list.ContextMenu().back().text, "Display Openings 'by Transposition'");
    // RunCommand returns true for a command it handles.
    EXPECT_TRUE(view.list.RunCommand(kCmToggleOpenings));
    EXPECT_EQ(view.Caption(), " Openings Statistics ( by Transposition )");
    EXPECT_EQ(RowsText(view.list, 5), rows);
    view.list.SelectOnly(1);
    // The menu's last item always offers the display that is not currently shown.
    EXPECT_EQ(view.list.ContextMenu().back().text, "Display Openings 'by Move Order'");
}

std::vector<int> MenuIds(const StatisticsList& list) {
    // Gathers the context menu's command ids in menu order.
    std::vector<int> ids;
    for (const StatisticsMenuItem& item : list.ContextMenu())
        ids.push_back(item.id);
    return ids;
}

TEST(StatisticsCommands, TheGamesMenuDependsOnTheSelectionTheRowsAndTheWindow) {
    StatisticsFixture f;
    StatisticsView top(f.host, nullptr, kViewGames);
    top.Open();
    EXPECT_EQ(MenuIds(top.list),
              (std::vector<int>{kCmListHelp, kCmEditGameDetails, kCmOpenRows, kCmErase, kCmKeep,
                                kCmFetchEco, kCmImport, kCmReverse, kCmReorder, kCmExport}));
    top.list.Select(3, true);
    // With row 3 added to the selection, the menu drops edit details, open rows, import, reverse
    // and reorder.
    EXPECT_EQ(MenuIds(top.list),
              (std::vector<int>{kCmListHelp, kCmErase, kCmKeep, kCmFetchEco, kCmExport}));

    StatisticsView events(f.host, nullptr, kViewEvents);
    events.Open();
    events.list.SelectOnly(0);
    StatisticsFilters filters;
    // The nested window is filtered to the first event row by pointing at that row's event record.
    filters.events = {events.events[0].get()};
    StatisticsView nested(f.host, &events, kViewGames, filters);
    nested.Open();
    ASSERT_EQ(nested.list.RowCount(), 1u); // game 6 alone
    // A nested games window offers only editing details and fetching classifications.
    EXPECT_EQ(MenuIds(nested.list), (std::vector<int>{kCmEditGameDetails, kCmFetchEco}));
    EXPECT_TRUE(MenuIds(events.list).back() == kCmEditNames);
}

} // namespace
} // namespace varnoth::testing
