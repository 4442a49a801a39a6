// Tests of opening classification (FetchECO, LoadECOAndFetch) over a fake opening table, of the
// words that tell it (OpeningFetchMessage), and of SplitOpeningLine.
#include "game/fen.h"
#include "game/opening_classify.h"
#include "game/opening_lookup_fake.h"
#include "tests/game/game_builder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace varnoth {
namespace {

using testing::Play;
using testing::TestModel;

const char* kAfterNc6 = "r1bqkbnr/pppppppp/2n5/8/8/5N2/PPPPPPPP/RNBQKB1R";

OpeningLookupFake Table() {
    return OpeningLookupFake({
        {"B00\te2e4\tKing's Pawn", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", true},
        {"C20\te2e4e7e5\tKing's Pawn Game", "", false},
        {"C60\te2e4e7e5g1f3b8c6f1b5\tRuy Lopez", "", false},
        {"A04\tg1f3b8c6\tZukertort, Nc6", kAfterNc6, false},
        {"B20\te2e4c7c5\t", "", false}, // no name
    });
}

// Classifies game and, with show, tells the outcome through its context as the commands do;
// whether the game changed.
bool FetchAndTell(SGridFrame& game, int show, int number) {
    const OpeningFetch fetched = FetchECO(game);
    if (show) {
        const std::string text = OpeningFetchMessage(fetched, game, number);
        if (!text.empty())
            game.app.ui.MessageBox(text, kOpeningFetchCaption, MB_OK | MB_TASKMODAL);
    }
    return fetched.changed;
}

bool Changed(const std::optional<OpeningFetch>& fetched) {
    return fetched && fetched->changed;
}

void PlayRuyLopez(SGridFrame& game) {
    for (const auto& [from, to] : {std::pair{"e2", "e4"},
                                   {"e7", "e5"},
                                   {"g1", "f3"},
                                   {"b8", "c6"},
                                   {"f1", "b5"},
                                   {"a7", "a6"}})
        Play(game, from, to);
}

TEST(FetchECO, ByMoveOrderTakesTheDeepestLineAndTellsIt) {
    TestModel model;
    OpeningLookupFake table = Table();
    model.app.openings = &table;
    SGridFrame game(model.app);
    PlayRuyLopez(game);

    EXPECT_TRUE(FetchAndTell(game, 1, 0));
    EXPECT_EQ(game.header[SSGFDetails::ECO], "C60");
    EXPECT_EQ(game.header[SSGFDetails::Opening], "Ruy Lopez");
    EXPECT_TRUE(game.changeFlags() & kHeaderChanged);
    ASSERT_EQ(model.ui.boxes.size(), 1u);
    EXPECT_EQ(model.ui.boxes[0].text, "C60\nRuy Lopez\n\ne2e4e7e5g1f3b8c6f1b5\nMoves = 5");
    EXPECT_EQ(model.ui.boxes[0].caption, "SGridFrame::FetchECO()");

    // Again: nothing changes, and the message says so.
    game.SetChangeFlags(0);
    EXPECT_FALSE(FetchAndTell(game, 1, 0));
    EXPECT_EQ(game.changeFlags(), 0);
    EXPECT_EQ(model.ui.boxes.back().text,
              "C60\nRuy Lopez\n\ne2e4e7e5g1f3b8c6f1b5\nMoves = 5\n\nNo change");
    // Without show nothing is told.
    EXPECT_FALSE(FetchAndTell(game, 0, 0));
    EXPECT_EQ(model.ui.boxes.size(), 2u);
}

TEST(FetchECO, GamesThatCannotBeClassified) {
    TestModel model;
    OpeningLookupFake table = Table();
    model.app.openings = &table;

    SGridFrame composed(model.app);
    testing::ComposeRoot(composed, "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    Play(composed, "e2", "e4");
    EXPECT_FALSE(FetchAndTell(composed, 1, 0));
    ASSERT_EQ(model.ui.boxes.size(), 1u);
    EXPECT_EQ(model.ui.boxes[0].text,
              "Unable to identify opening.  Starting position is a composed position.");

    SGridFrame empty(model.app);
    EXPECT_FALSE(FetchAndTell(empty, 1, 0));
    EXPECT_EQ(model.ui.boxes.size(), 1u) << "a game without moves is passed over silently";

    SGridFrame unknown(model.app);
    unknown.header.Set(SSGFDetails::White, "Carlsen");
    unknown.header.Set(SSGFDetails::Black, "Nepo");
    unknown.header.Set(SSGFDetails::ECO, "Z00");
    Play(unknown, "d2", "d4");
    EXPECT_FALSE(FetchAndTell(unknown, 1, 0));
    EXPECT_EQ(model.ui.boxes.back().text, "Opening classification could not be found");
    EXPECT_FALSE(FetchAndTell(unknown, 1, 12));
    EXPECT_EQ(model.ui.boxes.back().text, "Opening classification could not be found\n\nGame "
                                          "number = 12\nPlayers = 'Carlsen'/'Nepo'");

    // The deepest line found has no name: not found, and the header keeps what it had.
    SGridFrame nameless(model.app);
    Play(nameless, "e2", "e4");
    Play(nameless, "c7", "c5");
    EXPECT_FALSE(FetchAndTell(nameless, 1, 0));
    EXPECT_EQ(model.ui.boxes.back().text, "Opening classification could not be found");
    EXPECT_EQ(nameless.header[SSGFDetails::ECO], "");
    EXPECT_EQ(unknown.header[SSGFDetails::ECO], "Z00");
}

// The message naming the players is screen text: each name is read by itself, as UTF-8 when it
// is, else as Windows-1252, so that a name of either encoding beside one of the other shows as
// meant.
TEST(FetchECO, TheMessageShowsPlayersOfDifferentEncodingsAsMeant) {
    struct Case {
        const char* white;
        const char* black;
        const char* players;
    };
    const Case cases[] = {
        {"W\xC3\xBC", "M\xFCller", "'W\xC3\xBC'/'M\xC3\xBCller'"},
        {"M\xFCller \x80", "Ren\xC3\xA9", "'M\xC3\xBCller \xE2\x82\xAC'/'Ren\xC3\xA9'"},
    };
    TestModel model;
    OpeningLookupFake table = Table();
    model.app.openings = &table;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        SGridFrame game(model.app);
        game.header.Set(SSGFDetails::White, c.white);
        game.header.Set(SSGFDetails::Black, c.black);
        Play(game, "d2", "d4");
        EXPECT_EQ(OpeningFetchMessage(FetchECO(game), game, 3),
                  std::string("Opening classification could not be found\n\nGame number = "
                              "3\nPlayers = ") +
                      c.players);
    }
}

TEST(FetchECO, OnlyTheFirst36PliesCount) {
    // Knights out and back: 40 plies, the table knows 36 and 37 of them.
    const char* cycle[4][2] = {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};
    std::string moves;
    for (int ply = 0; ply < 37; ++ply)
        moves += std::string(cycle[ply % 4][0]) + cycle[ply % 4][1];
    OpeningLookupFake table({{"A05\t" + moves.substr(0, 144) + "\tThirty-six", "", false},
                             {"A06\t" + moves + "\tThirty-seven", "", false}});
    TestModel model;
    model.app.openings = &table;
    SGridFrame game(model.app);
    for (int ply = 0; ply < 40; ++ply)
        Play(game, cycle[ply % 4][0], cycle[ply % 4][1]);
    EXPECT_TRUE(FetchAndTell(game, 0, 0));
    EXPECT_EQ(game.header[SSGFDetails::Opening], "Thirty-six");
    EXPECT_EQ(table.longestAsked, 144u);

    model.app.settings.ecoByTransposition = true;
    EXPECT_FALSE(FetchAndTell(game, 0, 0));
    EXPECT_EQ(table.positionsAsked, 36);
}

// 1.Nf3 Nc6 2.e4 reaches no line by its order, but its second ply reaches A04's position; with
// the setting off the deepest exact order is taken instead (1.e4 Nc6 2.Nf3 gives B00).
TEST(FetchECO, ByTranspositionFindsThePositionReached) {
    TestModel model;
    OpeningLookupFake table = Table();
    model.app.openings = &table;
    SGridFrame game(model.app);
    Play(game, "e2", "e4");
    Play(game, "b8", "c6");
    Play(game, "g1", "f3");
    EXPECT_TRUE(FetchAndTell(game, 0, 0));
    EXPECT_EQ(game.header[SSGFDetails::ECO], "B00");
    EXPECT_EQ(game.header[SSGFDetails::Opening], "King's Pawn");

    SGridFrame other(model.app);
    Play(other, "g1", "f3");
    Play(other, "b8", "c6");
    Play(other, "e2", "e4");
    model.app.settings.ecoByTransposition = true;
    EXPECT_TRUE(FetchAndTell(other, 0, 0));
    EXPECT_EQ(other.header[SSGFDetails::ECO], "A04");
    // By position the first game still ends at 1.e4's line: nothing changes.
    EXPECT_FALSE(FetchAndTell(game, 0, 0));
    EXPECT_EQ(game.header[SSGFDetails::ECO], "B00");
}

TEST(LoadECOAndFetch, BuildsTheTableOnceAndGivesUpWithoutIt) {
    TestModel model;
    SGridFrame game(model.app);
    PlayRuyLopez(game);
    EXPECT_FALSE(Changed(LoadECOAndFetch(game))) << "no table at all";

    OpeningLookupFake table = Table();
    table.built = false;
    table.buildSucceeds = false;
    model.app.openings = &table;
    EXPECT_FALSE(Changed(LoadECOAndFetch(game)));
    EXPECT_EQ(table.builds, 1);
    EXPECT_TRUE(model.ui.boxes.empty());

    table.buildSucceeds = true;
    EXPECT_TRUE(Changed(LoadECOAndFetch(game)));
    EXPECT_FALSE(Changed(LoadECOAndFetch(game)));
    EXPECT_EQ(table.builds, 2);
}

TEST(SplitOpeningLine, Fields) {
    struct Case {
        const char* text;
        const char *code, *moves, *name;
    };
    for (const Case& c : {
             Case{"C60\te2e4\tRuy Lopez\nC61\t", "C60", "e2e4", "Ruy Lopez"},
             Case{"C60\t\t\te2e4\t\tRuy\r\n", "C60", "e2e4", "Ruy"},
             Case{"C60\te2e4\tRuy\tmore", "C60", "e2e4", "Ruy"},
             Case{"C60\te2e4", "C60", "e2e4", ""},
             Case{"C60\ne2e4\tRuy", "C60", "", ""}, // fields never pass the line's end
             Case{"", "", "", ""},
         }) {
        const OpeningLine line = SplitOpeningLine(c.text);
        EXPECT_EQ(line.code, c.code) << c.text;
        EXPECT_EQ(line.moves, c.moves) << c.text;
        EXPECT_EQ(line.name, c.name) << c.text;
    }
}

} // namespace
} // namespace varnoth
