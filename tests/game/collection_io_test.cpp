// Tests of loading a collection file into a collection, reading its scanned games on demand and
// saving it: the format told, what is read on load, what is listed, what a save copies and what
// it writes anew.
#include "game/collection_io.h"
#include "game_builder.h"
#include "pgn_extract_peer.h"
#include "pgn_test_support.h"
#include "tests/support/scratch_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace varnoth::testing {
namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(VARNOTH_TESTDATA) + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const char* const kPgnFixture = "pgn/variations-comments-codes.pgn";
const char* const kEchFixture = "ech/scanned-games-with-root-details.ech";

struct Collection {
    TestModel model;
    LoadedCollection games{model.app};
    Collection(const std::string& text, CollectionLoadOptions options = {}) {
        LoadCollection(games, FileBytes(text), "games", options);
    }
    std::string Save() {
        MemorySink sink;
        EXPECT_TRUE(SaveCollection(games, sink));
        return sink.bytes;
    }
};

// Every game of a collection, each read in full on demand, as DumpGame shows it without the
// line of flags and offsets (which differ between a text and its saved form).
std::vector<std::string> Trees(LoadedCollection& games) {
    std::vector<std::string> trees;
    for (std::size_t i = 0; i < games.size(); ++i) {
        std::string dump = DumpGame(GameInFull(games, i));
        const std::size_t flags = dump.find("flipped ");
        dump.erase(flags, dump.find('\n', flags) - flags);
        trees.push_back(dump);
    }
    return trees;
}

TEST(LoadCollection, ReadsTheFirstGameScansTheRestAndTellsTheFormat) {
    struct Case {
        const char* fixture;
        int format;
        std::size_t games;
        int current; // the ECH game with the selected mark, -1 for none
    };
    for (const Case& c :
         {Case{kPgnFixture, kFormatPgn, 3, -1}, Case{kEchFixture, kFormatEch, 4, 2}}) {
        SCOPED_TRACE(c.fixture);
        const std::string text = Fixture(c.fixture);
        Collection loaded(text);
        Collection full(text, {.readAll = true});
        ASSERT_EQ(loaded.games.size(), c.games);
        EXPECT_EQ(loaded.games.format, c.format);
        EXPECT_EQ(loaded.games.current,
                  c.current < 0 ? nullptr : &loaded.games[static_cast<std::size_t>(c.current)]);
        EXPECT_EQ(loaded.games.keptText.view(), text);
        for (std::size_t i = 0; i < c.games; ++i) {
            SCOPED_TRACE(i);
            const SGridFrame& game = loaded.games[i];
            EXPECT_EQ(game.loaded, i == 0 || static_cast<int>(i) == c.current ? 1 : 0);
            EXPECT_EQ(full.games[i].loaded, 1);
            EXPECT_EQ(game.changeFlags(), kTextCurrent);
            EXPECT_EQ(game.textOffset, full.games[i].textOffset);
            EXPECT_EQ(game.textLength, full.games[i].textLength);
            EXPECT_EQ(text[game.textOffset], c.format == kFormatPgn ? '[' : '(');
        }
        // A scanned game read on demand is the game a full load reads.
        EXPECT_EQ(Trees(loaded.games), Trees(full.games));
    }
}

TEST(LoadCollection, ListsTheProblemsOfThisLoadOnly) {
    TestModel model;
    LoadedCollection games(model.app);
    LoadCollection(games, FileBytes("[Event \"x\"]\n\n1. e4 Ke7?? *\n"), "bad.pgn");
    ASSERT_EQ(model.app.readErrors.Texts().size(), 2u);
    EXPECT_EQ(model.app.readErrors.Texts()[0], "\r\nbad.pgn");

    LoadedCollection again(model.app);
    LoadCollection(again, FileBytes("[Event \"x\"]\n\n1. e4 e5 *\n"), "good.pgn");
    EXPECT_TRUE(model.app.readErrors.IsEmpty());
    EXPECT_EQ(again.size(), 1u);
}

TEST(LoadCollectionFromFile, ConvertsUtf16AndReportsAFileThatCannotBeRead) {
    ScratchFolder folder;
    // "[Site "Zürich"] 1. e4 *" as UTF-16, little-endian with its mark.
    const std::string utf8 = "[Site \"Z\xc3\xbcrich\"]\n\n1. e4 *\n";
    std::string utf16 = "\xff\xfe";
    for (char c : std::string("[Site \"Z\xfcrich\"]\n\n1. e4 *\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    std::ofstream(folder / "wide.pgn", std::ios::binary) << utf16;

    TestModel model;
    LoadedCollection games(model.app);
    ASSERT_EQ(LoadCollectionFromFile(games, folder / "wide.pgn"), 1);
    EXPECT_EQ(games.keptText.view(), utf8);
    EXPECT_EQ(games[0].header[SSGFDetails::Site], "Z\xc3\xbcrich");
    EXPECT_EQ(MainLine(games[0]), "e2e4");

    LoadedCollection missing(model.app);
    EXPECT_EQ(LoadCollectionFromFile(missing, folder / "none.pgn"), std::nullopt);
    EXPECT_EQ(missing.size(), 0u);
    ASSERT_EQ(model.ui.boxes.size(), 1u);
    EXPECT_NE(model.ui.boxes[0].text.find("none.pgn"), std::string::npos);
}

TEST(LoadCollectionFromFile, CleansWideTextAndRefusesAFileOfNoFormat) {
    ScratchFolder folder;
    // UTF-16 without a byte-order mark is told by its NUL bytes; padding alone is no collection.
    std::string wide;
    for (char c : std::string("[White \"A\"]\n\n1. e4 *\n")) {
        wide += c;
        wide += '\0';
    }
    std::ofstream(folder / "wide.pgn", std::ios::binary) << wide;
    std::ofstream(folder / "padding.pgn", std::ios::binary) << std::string("\xFF\xFE\0\0", 4);
    struct Case {
        const char* name;
        std::optional<int> games;
        CollectionFileFailure failure;
    };
    for (const Case& c : {Case{"wide.pgn", 1, CollectionFileFailure::None},
                          Case{"padding.pgn", std::nullopt, CollectionFileFailure::NotACollection},
                          Case{"none.pgn", std::nullopt, CollectionFileFailure::Unreadable}}) {
        SCOPED_TRACE(c.name);
        TestModel model;
        LoadedCollection games(model.app);
        CollectionFileFailure failure = CollectionFileFailure::None;
        EXPECT_EQ(LoadCollectionFromFile(games, folder / c.name, {}, &failure), c.games);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(games.size(), c.games ? static_cast<std::size_t>(*c.games) : 0u);
        // Only a file that cannot be read says so itself.
        EXPECT_EQ(model.ui.boxes.size(), c.failure == CollectionFileFailure::Unreadable ? 1u : 0u);
    }
}

TEST(SaveCollection, WritesTheSelectedGamesInTheFormatAndLineEndsAsked) {
    const std::string text = "[White \"A\"]\n\n1. e4 *\n\n[White \"B\"]\n\n1. d4 *\n";
    Collection loaded(text);
    loaded.games[1].SetSelected(1);
    loaded.games[1].header.Set(SSGFDetails::White, "C");
    loaded.games[1].MarkChanged(kHeaderChanged);
    MemorySink pgn;
    const std::optional<CollectionSaved> saved =
        SaveCollection(loaded.games, pgn, {.selectedOnly = true, .lineEndsOfFile = true});
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->games, 1);
    EXPECT_EQ(saved->bytes, pgn.bytes.size());
    // The new tag section ends its lines in LF alone, as the file does.
    EXPECT_NE(pgn.bytes.find("[White \"C\"]\n"), std::string::npos) << pgn.bytes;
    EXPECT_EQ(pgn.bytes.find('\r'), std::string::npos) << pgn.bytes;
    EXPECT_EQ(pgn.bytes.find("\"A\""), std::string::npos) << pgn.bytes;
    EXPECT_NE(pgn.bytes.find("1. d4"), std::string::npos) << pgn.bytes;

    // Without the file's line ends the writers' CR LF stays.
    MemorySink crlf;
    ASSERT_TRUE(SaveCollection(loaded.games, crlf, {.selectedOnly = true}));
    EXPECT_NE(crlf.bytes.find("[White \"C\"]\r\n"), std::string::npos) << crlf.bytes;

    // As ECH every game is written from its tree, the one only scanned read first.
    MemorySink ech;
    ASSERT_TRUE(SaveCollection(loaded.games, ech, {.format = kFormatEch}));
    Collection back(ech.bytes, {.readAll = true});
    ASSERT_EQ(back.games.format, kFormatEch);
    ASSERT_EQ(back.games.size(), 2u);
    EXPECT_EQ(back.games[1].header[SSGFDetails::White], "C");
    EXPECT_EQ(MainLine(back.games[1]), "d2d4");
}

TEST(SaveCollection, NamesTheCurrentGameOfAnEchFileWhenAsked) {
    const std::string text = Fixture(kEchFixture);
    Collection loaded(text);
    SGridFrame* named = loaded.games.current;
    ASSERT_EQ(named, &loaded.games[2]);
    loaded.games.current = &loaded.games[0];
    // Without the file's current game named the headers are copied as they stand; with it, the
    // game current now is named and the one the file named is not.
    for (const bool name : {false, true}) {
        SCOPED_TRACE(name);
        MemorySink out;
        ASSERT_TRUE(SaveCollection(loaded.games, out,
                                   {.nameCurrentGame = name, .fileCurrentSerial = named->serial}));
        Collection back(out.bytes);
        EXPECT_EQ(back.games.current, name ? &back.games[0] : &back.games[2]);
        EXPECT_EQ(Trees(back.games), Trees(loaded.games));
    }
}

TEST(GameInFull, AChangeRecordedBeforeTheReadStays) {
    for (const char* fixture : {kPgnFixture, kEchFixture}) {
        SCOPED_TRACE(fixture);
        Collection loaded(Fixture(fixture));
        SGridFrame& game = loaded.games[1];
        ASSERT_EQ(game.loaded, 0);
        game.MarkChanged(kTreeChanged | kHeaderChanged);
        EXPECT_EQ(GameInFull(loaded.games, 1).changeFlags(),
                  kTextCurrent | kTreeChanged | kHeaderChanged);
    }
}

TEST(SaveCollection, CopiesUnchangedGamesAndWritesChangedOnes) {
    for (const char* fixture : {kPgnFixture, kEchFixture}) {
        SCOPED_TRACE(fixture);
        const std::string text = Fixture(fixture);
        const bool pgn = GetFileFormat(text) == kFormatPgn;
        {
            // Unchanged: a PGN file comes back byte for byte (an ECH one with its games
            // separated by empty lines), and so it does from packed kept text.
            Collection loaded(text, {.readAll = true});
            const std::string saved = loaded.Save();
            if (pgn) {
                EXPECT_EQ(saved, text);
            }
            ASSERT_TRUE(loaded.games.PackKeptText());
            EXPECT_EQ(loaded.Save(), saved);
            Collection back(saved, {.readAll = true});
            EXPECT_EQ(Trees(back.games), Trees(loaded.games));
        }
        // A scanned game's new header, and a scanned game marked as changed without being read
        // (its tree must still be written, not only its root).
        Collection loaded(text);
        loaded.games[1].header.Set(SSGFDetails::White, "Renamed");
        loaded.games[1].MarkChanged(kHeaderChanged);
        loaded.games[loaded.games.size() - 1].MarkChanged(kTreeChanged);
        ASSERT_EQ(loaded.games[1].loaded, 0);
        const std::string saved = loaded.Save();
        Collection back(saved);
        EXPECT_EQ(back.games[1].header[SSGFDetails::White], "Renamed");
        const std::size_t last = loaded.games.size() - 1;
        EXPECT_NE(MainLine(loaded.games[last]), "");
        EXPECT_EQ(MainLine(GameInFull(back.games, last)), MainLine(loaded.games[last]));
        if (pgn) {
            const SGridFrame& first = back.games[0];
            EXPECT_EQ(saved.substr(0, first.textLength), text.substr(0, first.textLength));
        }
    }
}

// A game nobody changed is copied byte for byte when another game is saved anew, whatever bytes
// it holds: a NUL (which a game written anew may not hold) and the Latin-1 letters 0xFE and 0xFF
// read back as they were read.
TEST(SaveCollection, UnchangedGamesKeepEveryByteWhenAnotherIsWrittenAnew) {
    using namespace std::string_literals;
    const std::string first = "[Event \"One\"]\r\n[Result \"1-0\"]\r\n\r\n1. e4 e5 1-0\r\n\r\n";
    const std::string third = "[Event \"Three\"]\r\n[Result \"*\"]\r\n\r\n1. c4 *\r\n\r\n";
    struct Case {
        const char* name;
        std::string second;
    };
    const Case cases[] = {
        {"NUL in a comment",
         "[Event \"Two\"]\r\n[Result \"*\"]\r\n\r\n1. d4 {a \0 b} d5 *\r\n\r\n"s},
        {"NUL in a tag value and between moves",
         "[Event \"T\0wo\"]\r\n[Result \"*\"]\r\n\r\n1. d4 \0 d5 *\r\n\r\n"s},
        {"Latin-1 thorn and y with diaeresis in names",
         "[Event \"Two\"]\r\n[White \"\xDEor \xFEor\"]\r\n[Black \"Ma\xFF\"]\r\n[Result "
         "\"*\"]\r\n\r\n{Caf\xE9 \xFF\xFE} 1. d4 *\r\n\r\n"},
    };
    for (const Case& c : cases) {
        for (const std::uint8_t edit : {kHeaderChanged, kTreeChanged}) {
            SCOPED_TRACE(std::string(c.name) + (edit == kHeaderChanged ? ", header" : ", tree"));
            Collection loaded(first + c.second + third, {.readAll = true});
            ASSERT_EQ(loaded.games.size(), 3u);
            loaded.games[0].header.Set(SSGFDetails::White, "Ute");
            loaded.games[0].MarkChanged(edit);
            const std::size_t errors = loaded.model.app.readErrors.Texts().size();
            const std::string saved = loaded.Save();
            const std::size_t second = saved.find("[Event \"T");
            ASSERT_NE(second, std::string::npos) << saved;
            EXPECT_EQ(saved.substr(second), c.second + third);
            EXPECT_NE(saved.find("[White \"Ute\"]"), std::string::npos);
            // Nothing of the copy was replaced, so nothing is reported.
            EXPECT_EQ(loaded.model.app.readErrors.Texts().size(), errors);
            Collection back(saved, {.readAll = true});
            ASSERT_EQ(back.games.size(), 3u);
            EXPECT_EQ(Trees(back.games)[1], Trees(loaded.games)[1]);
        }
    }
}

// What a file holds outside its games is no game, yet a save of the whole collection in the
// file's format keeps it as it stands: the blank lines before the first game, and the text after
// the place where reading stopped (a 0x1A end mark in PGN, a NUL between ECH games), which the
// error list says was not read. Unchanged, a PGN file comes back byte for byte; with its first
// game written anew it still holds all that, and a read of it tells again what it did not read.
TEST(SaveCollection, AWholeSaveInTheFilesFormatKeepsWhatLiesOutsideItsGames) {
    using namespace std::string_literals;
    const std::string echGame = "(;GM[Chess]PW[A]W[e2e4])";
    const std::string echOther = "(;GM[Chess]PW[B]W[d2d4])";
    struct Case {
        const char* what;
        std::string text;
        std::string front; // what the save must begin with
        std::string tail;  // what it must end with
    };
    const std::string endMark = Fixture("pgn/dos-end-mark.pgn");
    const Case cases[] = {
        {"PGN text after an end mark", endMark, "", endMark.substr(endMark.find('\x1A'))},
        {"blank lines before the first PGN game", "\r\n\r\n[Event \"A\"]\r\n\r\n1. e4 *\r\n",
         "\r\n\r\n[", ""},
        {"both, LF line ends", "\n \t\n[Event \"A\"]\n\n1. e4 *\n\x1A\n[Event \"B\"]\n\n1. d4 *\n",
         "\n \t\n[", "\x1A\n[Event \"B\"]\n\n1. d4 *\n"},
        {"ECH text after a NUL between games", "\r\n" + echGame + "\r\n\0"s + echOther + "\r\n",
         "\r\n(", "\0"s + echOther + "\r\n"},
    };
    for (const Case& c : cases) {
        for (const bool changed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (changed ? ", first game changed" : ""));
            Collection loaded(c.text);
            const std::vector<std::string> errors = loaded.model.app.readErrors.Texts();
            if (changed) {
                loaded.games[0].header.Set(SSGFDetails::White, "Ute");
                loaded.games[0].MarkChanged(kTreeChanged | kHeaderChanged);
            }
            const std::string saved = loaded.Save();
            EXPECT_TRUE(saved.starts_with(c.front)) << saved;
            EXPECT_TRUE(saved.ends_with(c.tail)) << saved;
            if (!changed && loaded.games.format == kFormatPgn) {
                EXPECT_EQ(saved, c.text);
            }
            // Read again, the file holds the same games and the same text not read.
            Collection back(saved);
            EXPECT_EQ(back.games.size(), loaded.games.size());
            const std::vector<std::string>& again = back.model.app.readErrors.Texts();
            EXPECT_EQ(again.size(), errors.size());
            for (std::size_t i = 0; i < errors.size() && i < again.size(); ++i) {
                EXPECT_EQ(again[i].substr(0, 40), errors[i].substr(0, 40));
            }
            if (changed) {
                EXPECT_EQ(back.games[0].header[SSGFDetails::White], "Ute");
            }
        }
    }

    // That text belongs to a save of the whole file in its format: a save of some games, or in
    // the other format, writes the games alone.
    Collection loaded("\r\n\r\n" + endMark);
    loaded.games[1].SetSelected(1);
    struct Partial {
        const char* what;
        CollectionSaveOptions options;
    };
    for (const Partial& p :
         {Partial{"selected", {.selectedOnly = true}}, Partial{"as ECH", {.format = kFormatEch}}}) {
        SCOPED_TRACE(p.what);
        MemorySink out;
        ASSERT_TRUE(SaveCollection(loaded.games, out, p.options));
        EXPECT_EQ(out.bytes.find("trailing junk"), std::string::npos) << out.bytes;
        EXPECT_EQ(out.bytes.find('\x1A'), std::string::npos) << out.bytes;
        EXPECT_FALSE(out.bytes.starts_with("\r\n")) << out.bytes;
    }
}

// The last game of a file is copied as it stands, and may end as no other game can: without a
// line end, inside a comment or a side line, without a termination. When another game follows it
// in a save (the games put in another order, or a game added after it), it is closed first: an
// open comment gets its "}", each open side line its ")", the game a termination (on a line of
// its own after tag pairs alone), then a line end: "*[Event" would be one token, an open comment
// would take the games after it for any other reader, and tag pairs after tag pairs would be one
// game. The program and pgn-extract read every game back, each as it was read. An ECH game is
// closed as ECH is: a value left open gets its "]", each open bracket its ")", or the next game
// falls inside the value. Games that follow each other in the file stay as they stand there, also
// where one ends inside a line. A game whose tags alone are written anew over its kept movetext
// has a comment left open closed as well, also one after its termination.
TEST(SaveCollection, AGameCopiedWithoutALineEndIsPartedFromTheGameAfterIt) {
    const std::string pgnExtract = FindPgnExtract();
    ASSERT_FALSE(pgnExtract.empty())
        << "pgn-extract is missing (Debian package pgn-extract, /usr/games/pgn-extract; "
           "scripts/setup.sh installs it)";
    const ScratchFolder folder;
    const std::string first = "[Event \"A\"]\n\n1. e4 *\n\n[Event \"B\"]";
    const std::string pgn = first + "\n\n1. d4 *";
    const std::string withinALine = "[Event \"A\"]\n\n1. e4 ([Event \"B\"]";
    const std::string ech = "(;GM[Chess]EV[A]W[e2e4])(;GM[Chess]EV[B]W[d2d4])";
    const std::string openComment = first + "\n\n1. d4 {never closed comment";
    const std::string openSideLine = first + "\n\n1. d4 (1. e4 e5 2. Nf3";
    const std::string lineComment = first + "\n\n1. d4 ; to the end";
    const std::string tagPairsAlone = first;
    const std::string commentAfterTheEnd = first + "\n\n1. d4 1-0 {after the termination";
    const std::string commentOnAnEscapeLine = first + "\n\n1. d4 {never closed\n%XN[x";
    const std::string commentInASideLine = first + "\n\n1. d4 (1. e4 {never closed";
    const std::string sideLineAndLineComment = first + "\n\n1. d4 (1. e4 ;to the end";
    const std::string echFirst = "(;GM[Chess]EV[A]W[e2e4])\n(;GM[Chess]EV[B]W[d2d4]";
    const std::string echOpenValue = echFirst + "C[never closed";
    const std::string echOpenGame = echFirst + ";B[d7d5]";
    const std::string echOpenSideLine = echFirst + "(;B[e7e5]";
    const std::string echOpenName = echFirst + ";B";
    const std::string echNul = echFirst + std::string("C[x\0y])", 7);
    const std::string openInTheMiddle =
        "[Event \"A\"]\n\n1. e4 {never closed\n\n[Event \"B\"]\n\n1. d4 *\n";
    struct Case {
        const char* what;
        const std::string& text;
        void (*edit)(LoadedCollection&);
        std::vector<std::string> events;
        bool unchanged; // the save gives the text back byte for byte
        // The games pgn-extract reads from the save: all but one that ends it as it ended the
        // text read (open, or tag pairs alone), which it refuses, as it did in that text; in a
        // text where an open comment took the next game, none.
        std::size_t peer;
    };
    const auto none = [](LoadedCollection&) {};
    const auto lastFirst = [](LoadedCollection& games) { games.Move(1, 0); };
    // The last game's header edited, then the game moved first: its tags are written anew over
    // the movetext kept as it stands.
    const auto editedFirst = [](LoadedCollection& games) {
        games[1].header.Set(SSGFDetails::White, "Ute");
        games[1].MarkChanged(kHeaderChanged);
        games.Move(1, 0);
    };
    const auto added = [](LoadedCollection& games) {
        SGridFrame& game = games.Append(std::make_unique<SGridFrame>(games.app));
        game.header.Set(SSGFDetails::Event, "New");
        game.MarkChanged(kTreeChanged | kHeaderChanged);
    };
    // clang-format off
    const Case cases[] = {
        {"unchanged", pgn, none, {"A", "B"}, true, 2},
        {"the last game moved first", pgn, lastFirst, {"B", "A"}, false, 2},
        {"a game added after it", pgn, added, {"A", "B", "New"}, false, 3},
        {"a game ending inside a line, unchanged", withinALine, none, {"A", "B"}, true, 1},
        {"the games ending inside a line swapped", withinALine, lastFirst, {"B", "A"}, false, 1},
        {"ECH games side by side, the last moved first", ech, lastFirst, {"B", "A"}, false, 0},
        {"an open comment, unchanged", openComment, none, {"A", "B"}, true, 1},
        {"an open comment moved first", openComment, lastFirst, {"B", "A"}, false, 2},
        {"an open comment, a game added after it", openComment, added, {"A", "B", "New"}, false, 3},
        {"an open side line moved first", openSideLine, lastFirst, {"B", "A"}, false, 2},
        {"an open side line, a game added", openSideLine, added, {"A", "B", "New"}, false, 3},
        {"a line comment moved first", lineComment, lastFirst, {"B", "A"}, false, 2},
        {"a line comment, a game added", lineComment, added, {"A", "B", "New"}, false, 3},
        {"tag pairs alone moved first", tagPairsAlone, lastFirst, {"B", "A"}, false, 2},
        {"tag pairs alone, a game added", tagPairsAlone, added, {"A", "B", "New"}, false, 3},
        {"a comment after the termination, moved first", commentAfterTheEnd, lastFirst,
         {"B", "A"}, false, 2},
        {"a comment after the termination, header edited, moved first", commentAfterTheEnd,
         editedFirst, {"B", "A"}, false, 2},
        {"an open comment, header edited, moved first", openComment, editedFirst, {"B", "A"},
         false, 2},
        {"a comment on an escape line, moved first", commentOnAnEscapeLine, lastFirst,
         {"B", "A"}, false, 2},
        {"a comment in a side line, moved first", commentInASideLine, lastFirst, {"B", "A"}, false,
         2},
        {"a line comment in a side line, a game added", sideLineAndLineComment, added,
         {"A", "B", "New"}, false, 3},
        {"a comment a game followed, unchanged", openInTheMiddle, none, {"A", "B"}, true, 0},
        {"a comment a game followed, moved last", openInTheMiddle, lastFirst, {"B", "A"}, false, 1},
        {"an open ECH value, unchanged", echOpenValue, none, {"A", "B"}, false, 0},
        {"an open ECH value moved first", echOpenValue, lastFirst, {"B", "A"}, false, 0},
        {"an open ECH value, a game added", echOpenValue, added, {"A", "B", "New"}, false, 0},
        {"an open ECH game moved first", echOpenGame, lastFirst, {"B", "A"}, false, 0},
        {"an open ECH side line moved first", echOpenSideLine, lastFirst, {"B", "A"}, false, 0},
        {"an ECH name without its value moved first", echOpenName, lastFirst, {"B", "A"}, false,
         0},
        {"an ECH game holding a NUL moved first", echNul, lastFirst, {"B", "A"}, false, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Collection loaded(c.text);
        c.edit(loaded.games);
        const std::string saved = loaded.Save();
        if (c.unchanged) {
            EXPECT_EQ(saved, c.text);
        }
        Collection back(saved, {.readAll = true});
        std::vector<std::string> events;
        for (std::size_t i = 0; i < back.games.size(); ++i)
            events.emplace_back(back.games[i].header[SSGFDetails::Event]);
        EXPECT_EQ(events, c.events) << saved;
        // Each game's moves and texts read back as they were read; a termination added marks
        // the main line's end as the game's end, as it does for a reader.
        std::vector<std::string> want = Trees(loaded.games), got = Trees(back.games);
        for (std::vector<std::string>* trees : {&want, &got}) {
            for (std::string& tree : *trees) {
                tree.erase(0, tree.find("\nroot"));
                if (const std::size_t at = tree.find(" primary"); at != std::string::npos)
                    tree.erase(at, 8);
            }
        }
        EXPECT_EQ(got, want) << saved;
        if (c.text.front() == '[') {
            EXPECT_EQ(GamesPgnExtractReads(pgnExtract, saved, folder.path() / "saved.pgn"), c.peer)
                << saved;
        }
    }
    // An open ECH value that ends in a backslash keeps it as a character: the "]" that closes the
    // value is not escaped by it. A NUL ends the text for a reader: what an ECH game held from it
    // on goes after the last game, where it ends the text again.
    for (const std::string& text : {echFirst + "C[ends in \\", echNul}) {
        Collection loaded(text);
        lastFirst(loaded.games);
        const std::string saved = loaded.Save();
        Collection back(saved, {.readAll = true});
        ASSERT_EQ(back.games.size(), 2u) << saved;
        EXPECT_EQ(back.games[1].header[SSGFDetails::Event], "A") << saved;
        if (text == echNul) {
            EXPECT_TRUE(saved.ends_with(std::string("\0y])", 4))) << saved;
        }
    }
}

} // namespace
} // namespace varnoth::testing
