// Tests of re-reading scanned ECH games (LoadEchFromRollback) and of saving ECH games
// (WriteEchGameForSave): copies of unchanged games, new headers in front of kept movetext.
#include "ech_test_support.h"
#include "game/collection_io.h"
#include "game/ech_saving.h"
#include "game/ech_writer.h"
#include "game/pgn_collection_text.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace varnoth {
namespace {

using testing::EchLoad;
using testing::EchMainLine;
using testing::WriteGame;

std::string ReadFixture(const char* name) {
    std::ifstream file(std::string(VARNOTH_TESTDATA) + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string SaveText(SGridFrame& game, const std::string& kept) {
    MemorySink sink;
    WriteEchGameForSave(game, kept, sink);
    return sink.bytes;
}

const char* const kFixture = "ech/scanned-games-with-root-details.ech";

TEST(LoadEchFromRollback, ScanThenReReadEqualsAFullRead) {
    const std::string text = ReadFixture(kFixture);
    ASSERT_FALSE(text.empty());
    EchLoad full(text);
    EchLoad scanned(text, kEchFullRead, kEchScan);
    ASSERT_EQ(full.list.games.size(), 4u);
    ASSERT_EQ(scanned.list.games.size(), 4u);
    EXPECT_EQ(scanned.Game(1).loaded, 0);
    EXPECT_EQ(scanned.Game(2).loaded, 1); // the selected game is read during the scan
    EXPECT_EQ(scanned.Game(3).loaded, 0);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        SGridFrame& game = scanned.Game(i);
        LoadEchFromRollback(game, text);
        EXPECT_EQ(game.loaded, 1);
        EXPECT_EQ(game.changeFlags(), kTextCurrent);
        EXPECT_EQ(WriteGame(game), WriteGame(full.Game(i)));
    }
    // The bad move of the fourth game is reported again, under the game's number.
    // (The re-read sees the text only up to the game's end, so its extract stops there.)
    ASSERT_EQ(scanned.Errors().size(), 1u);
    const std::string& error = full.Errors()[0];
    const std::size_t extract = error.find("(;GM[Chess]PW[Fourth]");
    ASSERT_NE(extract, std::string::npos);
    EXPECT_EQ(scanned.Errors()[0].substr(0, extract + 79), error.substr(0, extract + 79));
    EXPECT_EQ(scanned.app().readErrors.GameNumbers(), std::vector<int>{4});
}

TEST(LoadEchFromRollback, IsWhatTheCollectionUsesForEchTexts) {
    testing::TestModel model;
    LoadedCollection games(model.app);
    ASSERT_GE(LoadCollection(games, FileBytes(ReadFixture(kFixture)), ""), 2);
    ASSERT_EQ(games.format, kFormatEch);
    EXPECT_EQ(games[1].loaded, 0);
    LoadFromRollback(games, games[1]);
    EXPECT_EQ(games[1].loaded, 1);
    EXPECT_EQ(EchMainLine(games[1]), "e2e4 e8d7 e1d2");
}

// A header edited while the game was only scanned used to be forgotten by the re-read (the
// flags became 1), and the next save copied the old header back.
TEST(LoadEchFromRollback, KeepsAHeaderChangedBeforehand) {
    const std::string text = ReadFixture(kFixture);
    EchLoad load(text, kEchFullRead, kEchScan);
    SGridFrame& game = load.Game(1);
    game.header.Set(SSGFDetails::White, "Renamed");
    game.SetChangeFlags(kTextCurrent | kHeaderChanged);
    LoadEchFromRollback(game, text);
    EXPECT_EQ(game.changeFlags(), kTextCurrent | kHeaderChanged);
    EXPECT_EQ(game.header[SSGFDetails::White], "Renamed");
    EXPECT_EQ(EchMainLine(game), "e2e4 e8d7 e1d2");

    const std::string before = WriteGame(game);
    LoadEchFromRollback(game, text); // a loaded game is left alone
    EXPECT_EQ(WriteGame(game), before);
}

TEST(WriteEchGameForSave, UnchangedGamesAreCopied) {
    const std::string text = ReadFixture(kFixture);
    EchLoad load(text, kEchFullRead, kEchScan);
    std::string saved;
    for (auto& game : load.list.games)
        saved += SaveText(*game, text);
    EXPECT_EQ(load.Game(3).loaded, 0); // nothing needed reading
    std::string expected;
    for (auto& game : load.list.games)
        expected += text.substr(game->textOffset, game->textLength) + "\r\n\r\n";
    EXPECT_EQ(saved, expected);
}

TEST(WriteEchGameForSave, HeaderChangeWritesANewHeaderBeforeTheKeptMovetext) {
    const std::string text = ReadFixture(kFixture);
    EchLoad load(text);
    SGridFrame& game = load.Game(0);
    game.header.Set(SSGFDetails::Event, "Club ] cup");
    game.SetChangeFlags(kTextCurrent | kHeaderChanged);
    MemorySink header;
    WriteSGFHeader(game, header);
    const std::string kept = text.substr(game.textOffset, game.textLength);
    EXPECT_EQ(SaveText(game, text), header.bytes +
                                        kept.substr(static_cast<std::size_t>(game.movetextOffset)) +
                                        "\r\n\r\n");
    EXPECT_NE(header.bytes.find("EV[Club \\] cup]"), std::string::npos);
    EXPECT_EQ(kept.substr(static_cast<std::size_t>(game.movetextOffset), 7), "W[e2e4]");
}

// The new header of a game that was only scanned used to be written from a root that the scan
// had not filled: its comment, arrows, bookmark and stored slot were lost.
TEST(WriteEchGameForSave, HeaderChangeOfAScannedGameKeepsTheRootDetails) {
    const std::string text = ReadFixture(kFixture);
    EchLoad load(text, kEchFullRead, kEchScan);
    SGridFrame& game = load.Game(1);
    game.header.Set(SSGFDetails::White, "Renamed");
    game.SetChangeFlags(kTextCurrent | kHeaderChanged);
    const std::string saved = SaveText(game, text);
    for (const char* kept : {"PW[Renamed]", "FN[4k3/8/8/8/8/8/4P3/4K3 w - - 0 1]", "BM[4]", "XN[6]",
                             "C[a root note]", "AR[Ge2e4]"}) {
        SCOPED_TRACE(kept);
        EXPECT_NE(saved.find(kept), std::string::npos);
    }
    EchLoad again(saved);
    SGridFrame& back = again.Game();
    EXPECT_EQ(back.header[SSGFDetails::White], "Renamed");
    EXPECT_EQ(back.GetStoredPosition('6'), back.root());
    EXPECT_EQ(EchMainLine(back), "e2e4 e8d7 e1d2");
    EXPECT_TRUE(again.Errors().empty());
}

// A set-up node before the first move used to be made by the scan and again by the re-read,
// and a header-only save dropped it with the header it was taken to belong to.
TEST(WriteEchGameForSave, SetUpNodeBeforeTheFirstMoveIsKept) {
    const std::string text = "(W[e2e4])\r\n(;PW[Old]FN[4k3/8/8/8/8/8/4P3/4K3 w - - 0 1]"
                             "FN[3k4/8/8/8/8/8/4P3/4K3 w - - 0 1]W[e2e4])";
    EchLoad full(text);
    EXPECT_EQ(EchMainLine(full.Game(1)), "FN e2e4");
    EchLoad load(text, kEchFullRead, kEchScan);
    SGridFrame& game = load.Game(1);
    EXPECT_EQ(EchMainLine(game), "");
    EXPECT_EQ(game.movetextOffset,
              static_cast<std::int32_t>(text.find("FN[3k4") - text.find("(;PW[Old]")));
    game.header.Set(SSGFDetails::White, "New");
    game.SetChangeFlags(kTextCurrent | kHeaderChanged);
    const std::string saved = SaveText(game, text);
    EXPECT_EQ(EchMainLine(game), "FN e2e4");
    EchLoad again(saved);
    EXPECT_EQ(EchMainLine(again.Game()), "FN e2e4");
    EXPECT_EQ(again.Game().header[SSGFDetails::White], "New");
}

// A game without moves has no movetext to keep: a header change writes the whole game rather
// than the new header followed by the whole old game.
TEST(WriteEchGameForSave, HeaderChangeOfAGameWithoutMoves) {
    const std::string text = "(;GM[Chess]PW[Old]C[only a note])";
    EchLoad load(text);
    SGridFrame& game = load.Game();
    EXPECT_EQ(game.movetextOffset, 0);
    game.header.Set(SSGFDetails::White, "New");
    game.SetChangeFlags(kTextCurrent | kHeaderChanged);
    const std::string saved = SaveText(game, text);
    EXPECT_EQ(saved, WriteGame(game));
    EchLoad again(saved);
    ASSERT_EQ(again.list.games.size(), 1u);
    EXPECT_EQ(again.Game().header[SSGFDetails::White], "New");
}

TEST(WriteEchGameForSave, ChangedTreesAreWrittenWhole) {
    const std::string text = ReadFixture(kFixture);
    EchLoad load(text, kEchFullRead, kEchScan);
    EchLoad full(text);
    SGridFrame& game = load.Game(3);
    game.SetChangeFlags(kTextCurrent | kTreeChanged);
    EXPECT_EQ(SaveText(game, text), WriteGame(full.Game(3)));
    // A recorded extent outside the kept text is never copied from.
    SGridFrame& first = load.Game(0);
    first.textLength = static_cast<std::uint32_t>(text.size());
    first.textOffset = 5;
    EXPECT_EQ(SaveText(first, text), WriteGame(full.Game(0)));
}

} // namespace
} // namespace varnoth
