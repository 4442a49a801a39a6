// Round trip of games through ECH as a property: random games and hand-damaged PGN texts are
// read from PGN, written as ECH and read back. The game read back holds everything the first
// one held (moves, side lines, texts, glyphs, results, set-ups, tags, codes), writes the same
// PGN, and its ECH is byte for byte the ECH it was read from.
#include "ech_test_support.h"
#include "game/pgn_writer.h"
#include "pgn_test_support.h"
#include "pgn_writer_random_games.h"
#include "tests/fuzz_support.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace varnoth {
namespace {

std::string Pgn(const SGridFrame& game) {
    MemorySink sink;
    WritePGN(game, sink, /*variations=*/1, /*glyphs=*/0, /*codes=*/1, kPGNShort, "");
    return sink.bytes;
}

// Every game of pgn through ECH and back; a failure names the game and shows its texts. A
// damaged source may hold set-ups that are read with a warning again.
void ExpectEveryGameKeptThroughEch(const std::string& pgn, bool damaged = false) {
    testing::TestModel model;
    LoadedCollection games(model.app);
    testing::LoadPgnText(games, pgn, "games.pgn", kPgnFullRead);
    for (std::size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "game " << i);
        const SGridFrame& game = games[i];
        const std::string ech = testing::WriteGame(game);
        EXPECT_EQ(ech.find('\0'), std::string::npos);
        EXPECT_EQ(ech.find('\x1A'), std::string::npos);
        testing::EchLoad back(ech);
        ASSERT_EQ(back.list.games.size(), 1u) << ech;
        if (!damaged) {
            EXPECT_TRUE(back.Errors().empty()) << ech;
        }
        EXPECT_EQ(testing::DumpModel(back.Game()), testing::DumpModel(game)) << ech;
        EXPECT_EQ(Pgn(back.Game()), Pgn(game)) << ech;
        EXPECT_EQ(testing::WriteGame(back.Game()), ech);
    }
}

// Comments with the bytes that need care in ECH values.
constexpr const char* kAwkwardTexts[] = {"a ] b",    "back\\slash",  "bare\nline",
                                         "cr\rhere", "ends with \\", "[bracketed]"};

// Random games, some from a composed start, with texts that need escaping and tag pairs the
// header has no field for, written as PGN: that text is the source of the round trip.
std::string RandomPgn(testing::RandomGames& random, int count) {
    testing::TestModel model;
    std::string pgn;
    for (int i = 0; i < count; ++i) {
        SGridFrame game(model.app);
        if (random.Pick(4) == 0)
            testing::ComposeRoot(game,
                                 random.Pick(2) == 0
                                     ? "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 7"
                                     : "r3k2r/pppq1ppp/8/8/8/8/PPPQ1PPP/R3K2R w Kq - 3 12");
        const int plies = 6 + random.Pick(60);
        random.Fill(game, plies, random.Pick(6), /*details=*/true, /*codes=*/true);
        if (random.Pick(2) == 0) {
            std::string text = kAwkwardTexts[random.Pick(6)];
            game.SetComment(SGridFrame::kCommentText, 0, game.Node(game.root()).next(), &text);
        }
        if (random.Pick(2) == 0)
            game.SetExtraTags("[PlyCount \"" + std::to_string(plies) +
                              "\"]\r\n[Termination \"time forfeit\"]\r\n[UTCDate \"2024.05.01\"]");
        if (random.Pick(3) == 0)
            game.header.Set(SSGFDetails::Annotator, "A ] \\ B");
        MemorySink sink;
        WritePGN(game, sink, 1, 0, 1, kPGNShort, "");
        pgn += sink.bytes;
    }
    return pgn;
}

TEST(EchRoundTripProperty, RandomGamesKeepEverything) {
    testing::RandomGames random(20261213);
    ExpectEveryGameKeptThroughEch(RandomPgn(random, 40));
}

// Texts damaged by hand: bad and missing moves in main and side lines, unclosed variations and
// comments, stray brackets, NUL and 0x1A bytes, odd tag pairs.
TEST(EchRoundTripProperty, HandDamagedGamesKeepEverything) {
    const std::string damaged[] = {
        "[Event \"x\"]\n[PlyCount \"4\"]\n[Variant \"odd\"]\n\n1. e4 e5 2. Nf3 (2. Qxf7 Nc6) "
        "Nc6 3. Bb5 a6 *\n",
        "[Event \"x\"]\n\n1. e4 (1. d4 d5 (1... Nf6 2. c4 2. Zz9) 2. c4) e5 {unclosed ( comment "
        "2. Nf3 *\n",
        "[Event \"x\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 (2. Nf3 Nc6 3. Bb5) 1-0\n",
        std::string("[Event \"a") + '\0' + "b\"]\n[Remark \"nul" + '\0' + "here\"]\n\n1. e4 {x" +
            '\0' + "y} e5 *\n",
        "[Event \"x\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/R3K3 w - - 2147483647 1\"]\n\n1. Ra2 "
        "Kd8 2. Ra8+ *\n",
        "[Event \"x\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 2\"]\n\n2. "
        "e4 e5 *\n",
        "[White \"\"Chess Guru\"\"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n",
        "1. e4 ) e5 ( 2. Nf3 ((( Nc6 } $300 !!!? 3. O-O-O-O *\n",
        "[Event \"x\"]\n\n1. e4 e5 2. Nf3 {%BM[99999999999]} %XN[12]\n%AR[Ge2e4\\]\n2... Nc6 *\n",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        ExpectEveryGameKeptThroughEch(text, /*damaged=*/true);
    }

    // And random damage to random games.
    testing::RandomGames random(7);
    const std::string source = RandomPgn(random, 12);
    constexpr std::string_view kPieces[] = {"(",   ")",          "{",       "}",    "[",
                                            "]",   "\\",         "\"",      " 1-0", " e4",
                                            " $1", "\n%XN[3]\n", {"\0", 1}, "\x1A"};
    std::mt19937 rng(2026);
    for (int round = 0; round < 60; ++round) {
        std::string text = source;
        for (int m = 1 + static_cast<int>(rng() % 6); m > 0; --m)
            testing::Mutate(text, rng, 40, kPieces);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        ExpectEveryGameKeptThroughEch(text, /*damaged=*/true);
        if (::testing::Test::HasFailure())
            break;
    }
}

} // namespace
} // namespace varnoth
