// Tests of ChosenRecords, the lookup through which the statistics windows find the games of the
// chosen records: each kind of record takes exactly the games that gathering counted in it.
#include "dialogs/core/statistics_chosen.h"
#include "tests/game/game_builder.h"

#include <functional>
#include <gtest/gtest.h>

namespace varnoth::testing {
namespace {

TEST(ChosenRecords, AGameBelongsOnlyByTheExactStringsOfItsOwnFields) {
    TestModel model;
    SGridFrame game(model.app);
    game.header.Set(SSGFDetails::White, "Anand");
    game.header.Set(SSGFDetails::Black, "Carlsen");
    game.header.Set(SSGFDetails::ECO, "A20");
    game.header.Set(SSGFDetails::Opening, "English");
    game.header.Set(SSGFDetails::Event, "Open");
    game.header.Set(SSGFDetails::Site, "Oslo");
    // EventDate left empty.
    SGridFrame other(model.app);

    const SOpening opening("A20", "English"), otherCode("A10", "English"),
        swapped("English", "A20");
    const SEvent event("Open", "Oslo", ""), dated("Open", "Oslo", "2020.01.01"),
        shifted("Oslo", "Open", "");
    const SPlayer black("Carlsen"), lower("anand"), prefix("Ana"), site("Oslo");

    const struct {
        const char* what;
        std::function<void(ChosenRecords&)> add;
        bool expected;
    } cases[] = {
        {"its opening", [&](ChosenRecords& c) { c.AddOpening(opening); }, true},
        {"the name under another code", [&](ChosenRecords& c) { c.AddOpening(otherCode); }, false},
        {"code and name swapped", [&](ChosenRecords& c) { c.AddOpening(swapped); }, false},
        {"its event, the empty date included", [&](ChosenRecords& c) { c.AddEvent(event); }, true},
        {"its event with a date", [&](ChosenRecords& c) { c.AddEvent(dated); }, false},
        {"event and site swapped", [&](ChosenRecords& c) { c.AddEvent(shifted); }, false},
        {"its Black player", [&](ChosenRecords& c) { c.AddPlayer(black); }, true},
        {"a name differing in case", [&](ChosenRecords& c) { c.AddPlayer(lower); }, false},
        {"a name's prefix", [&](ChosenRecords& c) { c.AddPlayer(prefix); }, false},
        {"a player named as its site", [&](ChosenRecords& c) { c.AddPlayer(site); }, false},
        {"the game itself", [&](ChosenRecords& c) { c.AddGame(game); }, true},
        {"another game", [&](ChosenRecords& c) { c.AddGame(other); }, false},
    };
    for (const auto& c : cases) {
        ChosenRecords chosen;
        EXPECT_FALSE(chosen.HasAny(game)) << c.what;
        c.add(chosen);
        EXPECT_EQ(chosen.HasAny(game), c.expected) << c.what;
    }
}

TEST(ChosenRecords, EachKindIsAskedOnItsOwn) {
    // The games windows opened from statistics rows filter by openings and players together:
    // each lookup must answer for its own kind only.
    TestModel model;
    SGridFrame game(model.app);
    game.header.Set(SSGFDetails::White, "Anand");
    game.header.Set(SSGFDetails::ECO, "B20");
    const SOpening sicilian("B20", ""), english("A20", "");
    const SPlayer anand("Anand"), kramnik("Kramnik");
    const SEvent none("", "", "");

    ChosenRecords chosen;
    chosen.AddOpening(english);
    chosen.AddPlayer(anand);
    EXPECT_FALSE(chosen.HasOpening(game));
    EXPECT_TRUE(chosen.HasPlayer(game));
    EXPECT_FALSE(chosen.HasEvent(game));
    EXPECT_FALSE(chosen.HasGame(game));

    chosen.AddOpening(sicilian);
    chosen.AddPlayer(kramnik);
    chosen.AddEvent(none); // the game has no event, site or date: it belongs to the empty one
    EXPECT_TRUE(chosen.HasOpening(game));
    EXPECT_TRUE(chosen.HasEvent(game));
}

} // namespace
} // namespace varnoth::testing
