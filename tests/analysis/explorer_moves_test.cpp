// Tests of the Explorer's continuations: move texts, loading the games database, the moves of a
// position with their counts and openings, the rows and caption shown, and following the shown
// position.
#include "analysis/eco_database.h"
#include "analysis/eco_resources.h"
#include "analysis/explorer_follow.h"
#include "analysis/explorer_games.h"
#include "analysis/explorer_moves.h"
#include "analysis/position_hash.h"
#include "game/fen.h"
#include "tests/analysis/explorer_test_support.h"
#include "tests/game/game_builder.h"
#include "tests/support/scratch_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::BoardOf;
using testing::ScratchFolder;
using testing::Sq;
using testing::Word;

constexpr const char* kStart = testing::kStartPosition;

TEST(ExplorerMoveText, NamesAndPlaysEveryKindOfMove) {
    struct Case {
        const char* fen;
        std::uint16_t word;
        const char* initials;
        const char* text;
        const char* after; // the board afterwards
    };
    const Case cases[] = {
        {kStart, Word("g1", "f3"), "KQRBNP", "Ng1-f3",
         "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R"},
        {kStart, Word("g1", "f3"), "KDTLSB", "Sg1-f3",
         "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R"},
        {"4k3/8/8/3p4/4P3/8/8/4K3", Word("e4", "d5"), "KQRBNP", "e4:d5", "4k3/8/8/3P4/8/8/8/4K3"},
        // En passant: the pawn passed stands on the to file, on the from rank.
        {"4k3/8/8/3pP3/8/8/8/4K3", Word("e5", "d6"), "KQRBNP", "e5:d6 ep", "4k3/8/3P4/8/8/8/8/4K3"},
        {"4k3/8/8/8/8/8/8/R3K2R", Word("e1", "g1"), "KQRBNP", "O-O", "4k3/8/8/8/8/8/8/R4RK1"},
        {"r3k2r/8/8/8/8/8/8/4K3", Word("e8", "c8"), "KQRBNP", "O-O-O", "2kr3r/8/8/8/8/8/8/4K3"},
        {"4k3/8/8/8/8/8/8/3QK3", Word("d1", "d7", true), "KQRBNP", "Qd1-d7+",
         "4k3/3Q4/8/8/8/8/8/4K3"},
        {"4k3/8/8/8/8/8/3r4/3QK3", Word("d1", "d2"), "KQRBNP", "Qd1:d2", "4k3/8/8/8/8/8/3Q4/4K3"},
        // A king's one-square move is no castling.
        {"4k3/8/8/8/8/8/8/4K3", Word("e1", "f1"), "KQRBNP", "Ke1-f1", "4k3/8/8/8/8/8/8/5K2"},
    };
    for (const Case& c : cases) {
        Board board = BoardOf(c.fen);
        EXPECT_EQ(ExplorerMoveText(c.word, board, c.initials), c.text) << c.fen;
        EXPECT_EQ(BoardToFEN(board), c.after) << c.fen;
    }
}

SExplorerDatabaseBuilder SmallDatabase() {
    return testing::SmallExplorerDatabase();
}

struct Fixture {
    testing::TestModel model;
    EcoDatabase eco{model.app, EcoTableResource(), EcoPositionIndexResource()};
    ScratchFolder folder;
    std::unique_ptr<SExplorerGames> games;

    Fixture() {
        EXPECT_EQ(eco.StartECODatabase(), 1);
        EXPECT_EQ(eco.StartExplorerECODatabase(), 1);
        EXPECT_FALSE(SmallDatabase().WriteFile((folder / kExplorerDatabaseName).string()));
        games = LoadExplorerDatabase(model.ui, folder.path());
        EXPECT_NE(games, nullptr);
    }
};

TEST(ExplorerContinuations, SmallDatabaseGivesTheHandCountedRowsReversed) {
    Fixture f;
    const Board start = BoardOf(kStart);
    const std::vector<SExplorerMove> moves =
        BuildContinuations(start, false, *f.games, &f.eco, "KQRBNP");
    ASSERT_EQ(moves.size(), 3u);
    // Falling totals, the equal totals of e4 and d4 in database order.
    EXPECT_EQ(moves[0].text, "e2-e4");
    EXPECT_EQ(moves[1].text, "d2-d4");
    EXPECT_EQ(moves[2].text, "Ng1-f3");
    EXPECT_EQ(moves[0].from, Sq("e2"));
    EXPECT_EQ(moves[0].to, Sq("e4"));
    EXPECT_EQ(moves[0].total, 2u);
    EXPECT_EQ(moves[1].draws, 1u);
    // The opening each move leads into comes from the built-in table.
    ASSERT_TRUE(moves[0].openingCode.has_value());
    EXPECT_EQ(*moves[0].openingCode, "B00");

    const std::vector<ExplorerRow> rows = ExplorerRows(moves, start, false);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (ExplorerRow{"Ng1-f3", "1", "100", "0", "0", rows[0][5]}));
    EXPECT_EQ(rows[1], (ExplorerRow{"d2-d4", "2", "50", "50", "0", rows[1][5]}));
    EXPECT_EQ(rows[2], (ExplorerRow{"e2-e4", "2", "50", "0", "50", rows[2][5]}));
    EXPECT_EQ(rows[2][5].substr(0, 8), "  B00   ");

    // After 1.e4, Black's two replies, one game each.
    Board afterE4 = start;
    ExplorerMoveText(Word("e2", "e4"), afterE4, "KQRBNP");
    const auto replies = BuildContinuations(afterE4, true, *f.games, &f.eco, "KQRBNP");
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].text, "e7-e5");
    EXPECT_EQ(replies[0].whiteWins, 1u);
    EXPECT_EQ(replies[1].text, "c7-c5");
    EXPECT_EQ(replies[1].blackWins, 1u);
    EXPECT_EQ(ExplorerCaption(ExplorerOpening(f.eco, afterE4, true)).substr(0, 5), " B00 ");

    // A position the database does not hold: no continuations, and one row of zeros.
    Board elsewhere = start;
    ExplorerMoveText(Word("a2", "a3"), elsewhere, "KQRBNP");
    const auto none = BuildContinuations(elsewhere, true, *f.games, &f.eco, "KQRBNP");
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(ExplorerRows(none, elsewhere, true),
              (std::vector<ExplorerRow>{{"0", "0", "0", "0", "0", ""}}));
}

TEST(ExplorerContinuations, RowsUseWholePercentagesAndSkipMovesOfTheOtherSide) {
    const Board start = BoardOf(kStart);
    SExplorerMove mixed{21, 10, 5, 6, Sq("g1"), Sq("f3"), "Ng1-f3", std::nullopt, std::nullopt};
    SExplorerMove unplayed{0, 0, 0, 0, Sq("b1"), Sq("c3"), "Nb1-c3", "A00", "Van Geet"};
    // A record inconsistent with the shown position: a black piece moving with White to move.
    SExplorerMove wrongSide{5, 5, 0, 0, Sq("e7"), Sq("e5"), "e7-e5", std::nullopt, std::nullopt};
    const auto rows = ExplorerRows({mixed, wrongSide, unplayed}, start, false);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (ExplorerRow{"Nb1-c3", "0", "", "", "", "  A00   Van Geet"}));
    // 10 x 200 + 21 = 2,021, divided by 42: 48.
    EXPECT_EQ(rows[1], (ExplorerRow{"Ng1-f3", "21", "48", "29", "24", ""}));
    // The same moves with Black to move show only the black one.
    const auto black = ExplorerRows({mixed, wrongSide, unplayed}, start, true);
    ASSERT_EQ(black.size(), 1u);
    EXPECT_EQ(black[0][0], "e7-e5");
    // Largest counts the database holds: no overflow.
    EXPECT_EQ(ExplorerPercent(65535, 3 * 65535), 33u);
    EXPECT_EQ(ExplorerPercent(65535, 65535), 100u);
    EXPECT_EQ(ExplorerCaption(std::nullopt), "");
}

TEST(ExplorerContinuations, MovesAfterWhichTheDatabaseHoldsNothingCountZero) {
    // A record naming a move whose position after it was never filed.
    SExplorerDatabaseBuilder builder;
    const Board start = BoardOf(kStart);
    builder.AddGame({{HashPosition(start, 0), Word("h2", "h4")}}, std::nullopt,
                    SGameOutcome::Unknown);
    const std::vector<std::uint8_t> image = builder.Image();
    SExplorerGames games(image);
    const auto moves = BuildContinuations(start, false, games, nullptr, "KQRBNP");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].total, 0u);
    EXPECT_FALSE(moves[0].openingCode.has_value());
    EXPECT_EQ(ExplorerRows(moves, start, false)[0], (ExplorerRow{"h2-h4", "0", "", "", "", ""}));
}

TEST(ExplorerDatabaseFile, DamagedOrMissingFilesAreReportedAndGiveNothing) {
    const std::vector<std::uint8_t> good = SmallDatabase().FileBytes();
    ASSERT_GT(good.size(), 8u);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 3);
    std::vector<std::uint8_t> wrongSize = good;
    wrongSize[0] ^= 1; // declared size one off from what the stream unpacks to
    std::vector<std::uint8_t> huge = good;
    huge[3] = 0x7F; // about 2 GiB declared
    std::vector<std::uint8_t> garbage = good;
    for (std::size_t i = 4; i < garbage.size(); ++i)
        garbage[i] = static_cast<std::uint8_t>(i * 37);
    const Case cases[] = {{"truncated", truncated},    {"wrong size", wrongSize},
                          {"huge size", huge},         {"garbage stream", garbage},
                          {"size only", {1, 0, 0, 0}}, {"shorter than the size field", {1, 0}}};
    for (const Case& c : cases) {
        ScratchFolder folder;
        {
            std::ofstream out(folder / kExplorerDatabaseName, std::ios::binary);
            out.write(reinterpret_cast<const char*>(c.bytes.data()),
                      static_cast<std::streamsize>(c.bytes.size()));
        }
        UiServicesRecorder ui;
        EXPECT_EQ(LoadExplorerDatabase(ui, folder.path()), nullptr) << c.name;
        ASSERT_EQ(ui.boxes.size(), 1u) << c.name;
        EXPECT_EQ(ui.boxes[0].caption, "LoadExplorerDatabase") << c.name;
        EXPECT_NE(ui.boxes[0].text.find("The games database is damaged"), std::string::npos);
    }
    ScratchFolder empty;
    UiServicesRecorder ui;
    EXPECT_EQ(LoadExplorerDatabase(ui, empty.path()), nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "::LoadFile");
    EXPECT_NE(ui.boxes[0].text.find("Varnoth.db"), std::string::npos);
}

TEST(ExplorerDatabaseFile, DamagedImagesFindNothingInsteadOfReadingPastThem) {
    // An image whose bytes were spoiled after its size was fixed: every search must stay inside
    // it and at worst find nothing (the sanitizers catch a read past the end).
    const std::vector<std::uint8_t> image = SmallDatabase().Image();
    const std::uint32_t startKey = HashPosition(BoardOf(kStart), 0);
    for (std::size_t at = 0; at < image.size(); ++at) {
        for (const std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
            std::vector<std::uint8_t> spoiled = image;
            spoiled[at] = value;
            const SExplorerGames games(spoiled);
            if (const auto record = games.Find(startKey)) {
                EXPECT_LE(record->moves.size(), 127u);
            }
        }
    }
    for (std::size_t cut = 0; cut < image.size(); ++cut) {
        const SExplorerGames games(
            std::vector<std::uint8_t>(image.begin(), image.begin() + static_cast<long>(cut)));
        games.Find(startKey);
    }
}

TEST(ExplorerFollower, SeesAnotherGameNodeOrPositionAndNothingElse) {
    ExplorerFollower follower;
    ExplorerShown shown{7, 0x10002, BoardOf(kStart), false};
    EXPECT_TRUE(follower.Take(shown)); // the first look always counts
    EXPECT_FALSE(follower.Take(shown));
    EXPECT_FALSE(follower.Take(shown)); // nothing moves: nothing is sent

    ExplorerShown otherGame = shown;
    otherGame.serial = 8; // same node handle in another game
    EXPECT_TRUE(follower.Take(otherGame));

    ExplorerShown reused = otherGame;
    ExplorerMoveText(Word("e2", "e4"), reused.board, "KQRBNP");
    reused.blackToMove = true; // the node's slot taken again by another move
    EXPECT_TRUE(follower.Take(reused));

    ExplorerShown otherNode = reused;
    otherNode.node = 0x10003;
    EXPECT_TRUE(follower.Take(otherNode));
    EXPECT_FALSE(follower.Take(otherNode));
    follower.Reset();
    EXPECT_TRUE(follower.Take(otherNode));
}

} // namespace
} // namespace varnoth
