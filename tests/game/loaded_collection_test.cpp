// Tests of a loaded collection: its game numbers, and its kept text packed once every game is
// read.
#include "game/loaded_collection.h"
#include "game/pgn_collection_text.h"
#include "game/pgn_writer.h"
#include "game_builder.h"
#include "pgn_test_support.h"
#include "support/load_file.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <memory>

namespace varnoth::testing {
namespace {

// A game's number is its place plus one; a game outside the collection gets the count, 3 here,
// even when its listNumber names a place in the collection.
TEST(LoadedCollection, GamesAreNumberedByTheirPlaceAndStrangersGetTheCount) {
    TestModel model;
    LoadedCollection games(model.app);
    for (int i = 0; i < 3; ++i)
        games.Append(std::make_unique<SGridFrame>(model.app));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(games.GetGameNumber(games[i]), i + 1);
    // A game that is not in the collection, also one that claims a place in it.
    SGridFrame stranger(model.app);
    EXPECT_EQ(games.GetGameNumber(stranger), 3);
    stranger.listNumber = 2;
    EXPECT_EQ(games.GetGameNumber(stranger), 3);
}

// The games in order, by their Event strings, each checked to know its own place.
std::string Order(const LoadedCollection& games) {
    // Event names in list order, with "?" after any game whose number disagrees with its place, so
    // a stale number shows up in the expected string.
    std::string order;
    for (std::size_t i = 0; i < games.size(); ++i) {
        order += games[i].header[SSGFDetails::Event];
        if (games.GetGameNumber(games[i]) != static_cast<int>(i + 1))
            order += "?";
    }
    return order;
}

TEST(LoadedCollection, InsertRemoveSwapAndMoveKeepEveryGamesNumber) {
    TestModel model;
    LoadedCollection games(model.app);
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        auto game = std::make_unique<SGridFrame>(model.app);
        game->header.Set(SSGFDetails::Event, name);
        games.Append(std::move(game));
    }
    // Move takes the game out, then puts it in at the target: abcde loses d at 3 and gains it at
    // 0, giving dabce; Move(1, 4) then gives dbcea.
    games.Move(3, 0);
    EXPECT_EQ(Order(games), "dabce");
    games.Move(1, 4);
    EXPECT_EQ(Order(games), "dbcea");
    games.Move(1, 9); // past the end: nothing
    // Swapping places 0 and 4 of dbcea gives abced, which also shows that the move past the end
    // left the order alone.
    games.Swap(0, 4);
    EXPECT_EQ(Order(games), "abced");
    auto extra = std::make_unique<SGridFrame>(model.app);
    extra->header.Set(SSGFDetails::Event, "x");
    games.Insert(2, std::move(extra));
    EXPECT_EQ(Order(games), "abxced");
    // Marked are b and d, and the current game is d, so removing the marked games must also clear
    // current.
    games[1].SetSelected(1);
    games[5].SetSelected(1);
    games.current = &games[5];
    EXPECT_EQ(games.RemoveSelected(), 2u);
    EXPECT_EQ(Order(games), "axce");
    EXPECT_EQ(games.current, nullptr);
}

TEST(LoadedCollection, TheKeptTextIsPackedOnlyWhenEveryGameIsReadAndStillSavesTheSame) {
    std::string text;
    // 200 copies of one short game, so the kept text repeats heavily.
    for (int i = 0; i < 200; ++i)
        text += "[Event \"Club " + std::to_string(i) +
                "\"]\r\n[Result \"1-0\"]\r\n\r\n1. e4 {open} e5 (1... c5) 2. Nf3 1-0\r\n\r\n";
    TestModel model;
    LoadedCollection games(model.app);
    ASSERT_EQ(LoadPgnText(games, text), 200);
    // Packing is refused until every game has been read from the rollback in the loop below.
    EXPECT_FALSE(games.PackKeptText()); // later games are only scanned
    EXPECT_FALSE(games.keptText.packed());
    for (std::size_t i = 0; i < games.size(); ++i)
        LoadFromRollback(games, games[i]);
    // One game carries a change, so the saved output mixes changed and unchanged games; the last
    // check confirms the change survives packing.
    games[7].header.Set(SSGFDetails::White, "Changed");
    games[7].MarkChanged(kHeaderChanged);
    // Writes every game in order into memory against the given kept text, so output before and
    // after packing can be compared byte for byte.
    const auto save = [&](std::string_view kept) {
        MemorySink sink;
        for (std::size_t i = 0; i < games.size(); ++i)
            SaveGameAsPGN(sink, games[i], kept);
        return sink.bytes;
    };
    const std::string before = save(games.keptText.view());
    ASSERT_TRUE(games.PackKeptText());
    // The packed form must hold fewer than a quarter of the bytes of the original text.
    EXPECT_LT(games.keptText.HeldBytes(), text.size() / 4);
    FileBytes scratch;
    EXPECT_EQ(save(games.keptText.Text(scratch)), before);
    EXPECT_NE(before.find("[White \"Changed\"]"), std::string::npos);
}

// A collection saved as UTF-16 (either byte order, with its mark) loads every game, with its
// names in UTF-8, as the same collection saved as UTF-8 does.
TEST(LoadedCollection, AUtf16FileLoadsItsGames) {
    const std::u16string text = u"[Event \"A\"]\r\n[White \"J\u00f6rg\"]\r\n\r\n1. e4 e5 *\r\n\r\n"
                                u"[Event \"B\"]\r\n\r\n1. d4 {\u2654} d5 1-0\r\n";
    for (const bool little : {true, false}) {
        // The byte order mark, then each UTF-16 unit in the chosen order: 'J' (0x004A) becomes 4A
        // 00 little-endian and 00 4A big-endian.
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (const char16_t unit : text) {
            const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
            bytes += little ? std::string{low, high} : std::string{high, low};
        }
        ScratchFolder folder;
        std::ofstream(folder / "games.pgn", std::ios::binary) << bytes;
        TestModel model;
        std::optional<FileBytes> loaded = LoadCollectionFile(model.ui, folder / "games.pgn");
        ASSERT_TRUE(loaded.has_value());
        LoadedCollection games(model.app);
        ASSERT_EQ(LoadPgnText(games, std::move(*loaded)), 2) << little;
        EXPECT_EQ(games.format, kFormatPgn);
        // U+00F6 arrives as one UTF-16 unit and must come out as its two UTF-8 bytes C3 B6.
        EXPECT_EQ(games[0].header[SSGFDetails::White], "J\xC3\xB6rg");
        LoadFromRollback(games, games[1]);
        EXPECT_EQ(games[1].header[SSGFDetails::Event], "B");
        // Loading in either byte order must report no read errors.
        EXPECT_TRUE(model.app.readErrors.Texts().empty());
    }
}

} // namespace
} // namespace varnoth::testing
