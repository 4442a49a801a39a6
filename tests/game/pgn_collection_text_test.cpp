// Tests of the format test of a collection text and of re-reading scanned games from the kept
// text: a scan followed by a re-read must give what a full read gives.
#include "game/pgn_collection_text.h"
#include "game_builder.h"
#include "pgn_test_support.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace varnoth::testing {
namespace {

// Reads the fixture in binary mode so that lone CR or CRLF line ends and 8-bit bytes reach the
// reader as stored; a missing file yields an empty string.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(VARNOTH_TESTDATA) + "pgn/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only an upper-case GM property whose value is Chess or 3 marks the ECH format, and only when it
// ends within the first 100 characters: 91 blanks plus the 9 characters of GM[Chess] end at
// character 100 and are found, while 92 blanks end it at 101 and give PGN.
TEST(PgnCollectionText, FileFormatLooksForTheEchGameProperty) {
    struct Case {
        const char* name;
        std::string text;
        int format;
    };
    const Case cases[] = {
        {"empty", "", kFormatEmpty},
        {"PGN", "[Event \"x\"]\n1. e4 *", kFormatPgn},
        {"GM[1]GM[Chess]", "(;FF[4]GM[Chess]AP[x])", kFormatEch},
        {"blanks and line ends inside", "(;GM[ 3\r\n ]SZ[8])", kFormatEch},
        {"any case of the value", "(;GM[cHeSs])", kFormatEch},
        {"lower-case property", "(;gm[Chess])", kFormatPgn},
        {"other game", "(;GM[1])", kFormatPgn},
        {"after 100 characters", std::string(100, ' ') + "GM[Chess]", kFormatPgn},
        {"ends at character 100", std::string(91, ' ') + "GM[Chess]", kFormatEch},
        {"cut by the budget", std::string(92, ' ') + "GM[Chess]", kFormatPgn},
        {"a tab is kept", "(;GM[\tChess])", kFormatPgn},
    };
    for (const Case& c : cases) {
        // Labels each failure with its case name, so that one row of the table does not hide which
        // input failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetFileFormat(c.text), c.format);
    }
}

// Each fixture is loaded twice, in full and by scan; the two must count the same games and agree
// on every game's text place and header before any re-read.
TEST(PgnCollectionText, ScanThenReReadEqualsAFullRead) {
    for (const char* name : {"variations-comments-codes.pgn", "unbalanced-variation-brackets.pgn",
                             "cr-only-line-ends.pgn", "unclosed-comment-before-next-game.pgn",
                             "fatal-fen-then-more-games.pgn", "latin1-bytes-kept.pgn"}) {
        SCOPED_TRACE(name);
        TestModel fullModel, scanModel;
        LoadedCollection full(fullModel.app), scanned(scanModel.app);
        const int count = LoadPgnText(full, Fixture(name), "games.pgn", kPgnFullRead);
        ASSERT_EQ(LoadPgnText(scanned, Fixture(name), "games.pgn", kPgnScan), count);
        // The loop starts at the second game, since the first is read in full even by a scan.
        for (std::size_t i = 1; i < scanned.size(); ++i) {
            SCOPED_TRACE(i);
            SGridFrame& game = scanned[i];
            EXPECT_EQ(game.loaded, 0);
            EXPECT_EQ(game.textOffset, full[i].textOffset);
            EXPECT_EQ(game.textLength, full[i].textLength);
            EXPECT_EQ(game.movetextOffset, full[i].movetextOffset);
            EXPECT_EQ(game.header, full[i].header);
            // The re-read must turn an unloaded game (loaded 0) into one that is loaded, marked
            // kTextCurrent only, and dumped exactly as the full read dumped it.
            LoadFromRollback(scanned, game);
            EXPECT_EQ(game.loaded, 1);
            EXPECT_EQ(game.changeFlags(), kTextCurrent);
            EXPECT_EQ(DumpGame(game), DumpGame(full[i]));
        }
        // The re-read finds the same faults, without the file's name or the player lines.
        EXPECT_EQ(scanModel.app.readErrors.GameNumbers(), fullModel.app.readErrors.GameNumbers());
    }
}

TEST(PgnCollectionText, ReReadMessagesUseTheGamesPlaceAndNoFileName) {
    TestModel model;
    LoadedCollection games(model.app);
    // Ke6 is illegal after 1. e4, but a scan does not read moves, so no error is listed until the
    // re-read.
    ASSERT_EQ(
        LoadPgnText(games, "[Event \"A\"]\n1. e4 *\n\n[Event \"B\"]\n[White \"W\"]\n1. e4 Ke6 *\n"),
        2);
    EXPECT_TRUE(model.app.readErrors.IsEmpty());
    LoadFromRollback(games, games[1]);
    ASSERT_EQ(model.app.readErrors.GetCount(), 1u);
    const std::string& text = model.app.readErrors.Texts()[0];
    // The 60 characters are the 59 of the sentence plus its CR: the line is 6, counted from the
    // start of the whole text, and no file name entry comes first.
    EXPECT_EQ(text.substr(0, 60), "Error in game number 2 of the collection, on line number 6.\r");
    EXPECT_EQ(text.find("truncated"), std::string::npos);
    EXPECT_EQ(text.find("Player"), std::string::npos);
    // A re-read of a loaded game, or without kept text, does nothing.
    LoadFromRollback(games, games[1]);
    EXPECT_EQ(model.app.readErrors.GetCount(), 1u);
}

// A header edited before the re-read keeps its value and its flag, and the game's single composed
// FEN record is not added a second time.
TEST(PgnCollectionText, ReReadKeepsAHeaderChangeAndTheOneComposedRecord) {
    TestModel model;
    LoadedCollection games(model.app);
    ASSERT_EQ(LoadPgnText(games, "[Event \"A\"]\n1. e4 *\n\n[Event \"B\"]\n[FEN "
                                 "\"4k3/8/8/8/8/8/4P3/4K3 b - - 0 1\"]\n1... Kd7 2. e4 *\n"),
              2);
    SGridFrame& game = games[1];
    game.header.Set(SSGFDetails::Event, "Renamed");
    game.MarkChanged(kHeaderChanged);
    LoadFromRollback(games, game);
    EXPECT_EQ(game.changeFlags(), kTextCurrent | kHeaderChanged);
    EXPECT_EQ(game.header[SSGFDetails::Event], "Renamed");
    EXPECT_EQ(MainLine(game), "e8d7 e2e4");
    EXPECT_EQ(model.app.composed.FindAll(game.root()).size(), 1u);
}

TEST(PgnCollectionText, MovetextStartsAfterTheTagSection) {
    TestModel model;
    LoadedCollection games(model.app);
    const std::string first = "1. d4 *\n\n";
    const std::string second = "[Event \"A\"]\n\n{Intro}\n%FG[]\n1. e4 *\n\n";
    const std::string third = "[Event \"Tags only\"]\n";
    ASSERT_EQ(LoadPgnText(games, first + second + third), 3);
    EXPECT_EQ(games[0].movetextOffset, 0); // no tag section: the whole text is movetext
    // The offset is counted within the game's own text: the 11 characters of its Event tag plus
    // two line ends put the '{' at 13.
    EXPECT_EQ(games[1].movetextOffset, static_cast<std::int32_t>(second.find('{')));
    // Without movetext nothing is copied: the offset is the game's length.
    EXPECT_EQ(games[2].movetextOffset, static_cast<std::int32_t>(games[2].textLength));
    EXPECT_EQ(games[2].header[SSGFDetails::Event], "Tags only");
}

} // namespace
} // namespace varnoth::testing
