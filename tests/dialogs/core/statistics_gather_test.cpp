// Tests of the statistics gathered from a collection's headers: each view's rows and scores on the
// eight-game fixture worked out by hand, names of any length in byte order, recounts by the rules
// of gathering, and the score texts.
#include "dialogs/core/statistics_cells.h"
#include "dialogs/core/statistics_gather.h"
#include "statistics_fixture.h"

#include <gtest/gtest.h>

namespace varnoth::testing {
namespace {

// The fixture's rows as worked out by hand. Openings: ECO|Opening|games|White's score|unfinished;
// the three A20 games ("1-0", "1/2-1/2", "*") give 3 half-points over 2 decided games.
constexpr const char* kOpenings = "||1|1.00|0 / A10|English opening|2|0.25|0 / "
                                  "A20|English opening|3|0.75|1 / B20|Sicilian defence|2|0.50|0";
// Events: Event|Site|EventDate|games; game 6 counts under the all-empty record.
constexpr const char* kEvents =
    "|||1 / Match|Bonn|2008.10.14|3 / Open|||1 / Open|Oslo|2020.01.01|3";
// Players: name|games as White|as Black|score as White|as Black|unfinished. Game 5 (Anand
// against himself) counts for nobody, game 7 (no names) is skipped, game 6 lists the empty name
// as Black.
constexpr const char* kPlayers = "|0|1||0.00|0 / Anand|2|2|1.00|0.75|1 / Carlsen|2|1|0.50|0.00|0 / "
                                 "Kramnik|1|2|0.00|0.50|1 / Topalov|1|0|1.00||0";

TEST(StatisticsGather, EachViewOfTheFixtureHasTheHandCountedRows) {
    StatisticsFixture f;
    // Games 2 to 8 were only scanned: gathering reads their headers, never their moves.
    ASSERT_EQ(f.host.games.size(), 8u);
    ASSERT_FALSE(f.host.games[7].loaded);
    const struct {
        int mode;
        int lastColumn;
        const char* rows;
    } cases[] = {
        {kViewOpenings, 5, kOpenings}, {kViewEvents, 4, kEvents}, {kViewPlayers, 6, kPlayers}};
    for (const auto& c : cases) {
        StatisticsView view(f.host, nullptr, c.mode);
        view.Open();
        EXPECT_EQ(RowsText(view.list, c.lastColumn), c.rows) << "mode " << c.mode;
        EXPECT_EQ(view.list.CellText(0, 0), "1");
    }
    EXPECT_FALSE(f.host.games[7].loaded);
}

TEST(StatisticsGather, TheGamesViewShowsTheHeaderStringsWithTheEventDateForAMissingDate) {
    StatisticsFixture f;
    f.host.games[1].header.Set(SSGFDetails::Date, "2020.01.02");
    f.host.games[1].header.Set(SSGFDetails::Board, "4");
    StatisticsView view(f.host, nullptr, kViewGames);
    view.Open();
    ASSERT_EQ(view.list.RowCount(), 8u);
    EXPECT_EQ(RowText(view.list, 0, 13),
              "Anand|Carlsen|||A20|English opening|1-0|Open||Oslo|2020.01.01||");
    EXPECT_EQ(RowText(view.list, 1, 12),
              "Carlsen|Anand|||A20|English opening|1/2-1/2|Open|4|Oslo|2020.01.02|");
}

// A collection made from (White, Black, Result) triples.
void AddGames(LoadedCollection& games, std::initializer_list<std::array<std::string, 3>> triples) {
    for (const auto& [white, black, result] : triples) {
        auto game = std::make_unique<SGridFrame>(games.app);
        game->header.Set(SSGFDetails::White, white);
        game->header.Set(SSGFDetails::Black, black);
        game->header.Set(SSGFDetails::Result, result);
        games.Append(std::move(game));
    }
}

TEST(StatisticsGather, PlayerNamesOfAnyLengthAreKeptInUnsignedByteOrder) {
    TestModel model;
    LoadedCollection games(model.app);
    // Two names far longer than an index page, alike up to their last byte, and a name whose
    // first byte is above 0x7F, which sorts after every ASCII name.
    const std::string longA(5000, 'L'), longB = std::string(4999, 'L') + "M";
    AddGames(games, {{longB, "\xC3\x89lodie", "1-0"},
                     {longA, "Zed", "1-0"},
                     {longA, "Zed", "1/2-1/2"},
                     {longA, "Zed", "*"},
                     {longA, "Zed", "1-0"}});
    PlayerRecords players;
    GatherPlayers(games, players);
    ASSERT_EQ(players.size(), 4u);
    EXPECT_EQ(players[0]->name, longA);
    EXPECT_EQ(players[1]->name, longB);
    EXPECT_EQ(players[2]->name, "Zed");
    EXPECT_EQ(players[3]->name, "\xC3\x89lodie");
    // Two wins, a draw and an unfinished game as White: 4 games, 5 half-points over 3 decided.
    EXPECT_EQ(PlayerCellText(*players[0], 2), "4");
    EXPECT_EQ(PlayerCellText(*players[0], 4), "0.83");
    EXPECT_EQ(PlayerCellText(*players[0], 6), "1");
    EXPECT_EQ(PlayerCellText(*players[3], 5), "0.00");
}

TEST(StatisticsGather, RecountsKeepTheRecordsAndCountAsGatheringDoes) {
    StatisticsFixture f;
    StatisticsView openings(f.host, nullptr, kViewOpenings), events(f.host, nullptr, kViewEvents),
        players(f.host, nullptr, kViewPlayers);
    const SOpening* emptyOpening = openings.openings[0].get();
    const SEvent* emptyEvent = events.events[0].get();
    // Games 4 (A10, Match, Kramnik-Anand) and 6 (no opening, no event, Topalov alone) go.
    f.host.games[3].SetSelected(1);
    f.host.games[5].SetSelected(1);
    ASSERT_EQ(f.host.games.RemoveSelected(), 2u);
    for (StatisticsView* view : {&openings, &events, &players}) {
        view->Recount();
        view->Open();
    }
    EXPECT_EQ(openings.openings[0].get(), emptyOpening);
    EXPECT_EQ(events.events[0].get(), emptyEvent);
    EXPECT_EQ(RowsText(openings.list, 5),
              "||0||0 / A10|English opening|1|0.50|0 / A20|English opening|3|0.75|1 / "
              "B20|Sicilian defence|2|0.50|0");
    EXPECT_EQ(RowsText(events.list, 4),
              "|||0 / Match|Bonn|2008.10.14|2 / Open|||1 / Open|Oslo|2020.01.01|3");
    EXPECT_EQ(RowsText(players.list, 6), "|0|0|||0 / Anand|2|1|1.00|0.50|1 / "
                                         "Carlsen|2|1|0.50|0.00|0 / Kramnik|0|2||0.50|1 / "
                                         "Topalov|0|0|||0");

    // A game of an all-empty event and of an empty opening counts again once it is back.
    auto game = std::make_unique<SGridFrame>(f.model.app);
    game->header.Set(SSGFDetails::Result, "1/2-1/2");
    f.host.games.Append(std::move(game));
    openings.Recount();
    events.Recount();
    EXPECT_EQ(OpeningCellText(*emptyOpening, 3), "1");
    EXPECT_EQ(OpeningCellText(*emptyOpening, 4), "0.50");
    EXPECT_EQ(EventCellText(*emptyEvent, 4), "1");
}

TEST(StatisticsCells, ScoresArePointsPerDecidedGameWithTwoDecimals) {
    const struct {
        int halfPoints, decided;
        const char* text;
    } cases[] = {{5, 3, "0.83"}, {1, 3, "0.17"}, {2, 3, "0.33"}, {2, 1, "1.00"},
                 {0, 5, "0.00"}, {0, 0, ""},     {3, -1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ScoreText(c.halfPoints, c.decided), c.text) << c.halfPoints << "/" << c.decided;
    // An opening whose games are all unfinished has no score.
    SOpening open("A00", "Unusual");
    CountOpeningGame(open, "*");
    CountOpeningGame(open, "");
    EXPECT_EQ(OpeningCellText(open, 3), "2");
    EXPECT_EQ(OpeningCellText(open, 4), "");
    EXPECT_EQ(OpeningCellText(open, 5), "2");
    EXPECT_EQ(OpeningCellText(open, 6), "");
}

} // namespace
} // namespace varnoth::testing
