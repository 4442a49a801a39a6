// Tag values saved as they stand: brackets, quotes and backslashes in tags read from a file and in
// tags typed anew, the game's description in a tag of its own, line ends escaped, and tags given
// more than once or followed by stray text kept as a comment. Each goes through a save of the
// header alone, a save of the whole game, and a save as ECH read back and saved as PGN; read back,
// every value is the one saved, and pgn-extract reads the files saved with the same moves and
// without a complaint.
#include "game/collection_io.h"
#include "game/node_positions.h"
#include "game/pgn_description_tag.h"
#include "game/pgn_writer.h"
#include "game_builder.h"
#include "pgn_extract_peer.h"
#include "pgn_test_support.h"
#include "tests/case_names.h"
#include "tests/support/scratch_folder.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace varnoth {
namespace {

// A value as it stands between its tag's quotes: "\" and "\"" escaped, nothing else.
std::string Quoted(std::string_view value) {
    std::string out;
    for (const char c : value) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out;
}

// A collection read from text in full, and saved as the application saves it.
struct Collection {
    testing::TestModel model;
    LoadedCollection games{model.app};
    explicit Collection(std::string_view text, int format = kFormatPgn) {
        LoadCollection(games, FileBytes(text), format == kFormatEch ? "games.ech" : "games.pgn",
                       {.readAll = true, .format = format, .threads = 1});
    }
    std::string Save(int format = -1) {
        MemorySink out;
        SaveCollection(games, out, {.format = format});
        return out.bytes;
    }
    bool Clean() const { return model.app.readErrors.IsEmpty(); }
};

enum class SaveKind { HeaderOnly, Whole, ThroughEch };

struct KindCase {
    const char* name;
    SaveKind kind;
};

void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.name;
}

const KindCase kKinds[] = {
    {"header only", SaveKind::HeaderOnly},
    {"whole game", SaveKind::Whole},
    {"as ECH and back", SaveKind::ThroughEch},
};

// text read, edit made to its first game (its header, as the game information dialog changes
// it), then saved as kind says: the PGN saved.
std::string SavedAfter(SaveKind kind, std::string_view text,
                       const std::function<void(SGridFrame&)>& edit) {
    Collection read(text);
    EXPECT_EQ(read.games.size(), 1u);
    SGridFrame& game = read.games[0];
    edit(game);
    game.MarkChanged(kHeaderChanged);
    if (kind == SaveKind::Whole)
        game.MarkChanged(kTreeChanged);
    if (kind != SaveKind::ThroughEch)
        return read.Save();
    Collection ech(read.Save(kFormatEch), kFormatEch);
    EXPECT_TRUE(ech.Clean());
    return ech.Save(kFormatPgn);
}

// text read, its first game's White changed (to "Edited", or from it to "Again"), then saved as
// kind says.
std::string SavedAfterWhiteChanged(SaveKind kind, std::string_view text) {
    return SavedAfter(kind, text, [](SGridFrame& game) {
        game.header.Set(SSGFDetails::White,
                        game.header[SSGFDetails::White] == "Edited" ? "Again" : "Edited");
    });
}

// What pgn-extract made of text, read from a file in a folder of its own: the games it read, what
// it complained of and what it wrote.
struct PgnExtractRun {
    std::size_t games = 0;
    std::string log;
    std::string out;
};

// pgn-extract's run on text; none when pgn-extract is not there.
std::optional<PgnExtractRun> RunPgnExtract(const std::string& text) {
    const std::string pgnExtract = testing::FindPgnExtract();
    if (pgnExtract.empty())
        return std::nullopt;
    const testing::ScratchFolder folder;
    PgnExtractRun run;
    run.games = testing::GamesPgnExtractReads(pgnExtract, text, folder / "saved.pgn");
    run.log = testing::ReadFile(folder / "saved.pgn.log");
    run.out = testing::ReadFile(folder / "saved.pgn.out");
    return run;
}

// pgn-extract reads text as one game with the main line e4 e5 (or the movetext given) and no
// complaint, and writes the tag lines given as they stand; skipped when it is not installed.
void ExpectPgnExtractReads(const std::string& text, const std::vector<std::string>& lines,
                           std::string_view movetext = "1. e4 e5 *") {
    const std::optional<PgnExtractRun> run = RunPgnExtract(text);
    if (!run)
        return;
    EXPECT_EQ(run->games, 1u) << text;
    EXPECT_EQ(run->log, "") << text;
    for (const std::string& line : lines)
        EXPECT_NE(run->out.find(line + "\n"), std::string::npos) << line << "\n" << run->out;
    EXPECT_NE(run->out.find(movetext), std::string::npos) << run->out;
}

// The comment where the first game of c starts; "" when it has none.
std::string StartComment(const Collection& c) {
    const SGridFrame& game = c.games[0];
    const NodeRef root = game.root();
    return game.Node(root).hasComment() ? *c.model.app.comments.FindFirst(root) : "";
}

class TagValues : public ::testing::TestWithParam<KindCase> {};

// A value read from a file keeps its brackets when the tags are written anew for a change of
// another tag, and so does a value typed anew; the reader takes a value up to its closing quote,
// a "]" in it or a "\"]" (an escaped quote before a bracket) included.
TEST_P(TagValues, BracketsQuotesAndBackslashesAreSavedAsTheyStand) {
    const char* const values[] = {
        "Open [B] x]", "]",     "[",   "[Open", "Open]", "[Open]",    "a \"quoted\" word",
        "C:\\games\\", "a\"]b", "\"]", "]\"[",  "\\\"",  "x\\\"] [y",
    };
    for (const std::string value : values) {
        SCOPED_TRACE(value);
        const std::string text =
            "[Event \"" + Quoted(value) +
            "\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1. e4 e5 *\n";
        Collection read(text);
        ASSERT_EQ(read.games.size(), 1u);
        EXPECT_EQ(read.games[0].header[SSGFDetails::Event], value);
        EXPECT_TRUE(read.Clean()) << read.model.app.readErrors.FileContents();
        EXPECT_EQ(read.Save(), text); // untouched, every byte as it stood

        const std::string saved = SavedAfter(GetParam().kind, text, [&](SGridFrame& game) {
            game.header.Set(SSGFDetails::White, value);
        });
        const std::string event = "[Event \"" + Quoted(value) + "\"]";
        const std::string white = "[White \"" + Quoted(value) + "\"]";
        EXPECT_NE(saved.find(event + "\r\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find(white + "\r\n"), std::string::npos) << saved;
        Collection back(saved);
        ASSERT_EQ(back.games.size(), 1u);
        EXPECT_TRUE(back.Clean()) << back.model.app.readErrors.FileContents();
        EXPECT_EQ(back.games[0].header[SSGFDetails::Event], value);
        EXPECT_EQ(back.games[0].header[SSGFDetails::White], value);
        EXPECT_EQ(testing::MainLine(back.games[0]), "e2e4 e7e5");
        ExpectPgnExtractReads(saved, {event, white});
    }
}

// The description typed for a game (the header's GameComment) is saved in a Description tag
// pair and read back into the header as typed, line ends and leading blanks included; pgn-extract
// carries the pair as it stands. An empty description writes no pair.
TEST_P(TagValues, TheDescriptionIsSavedInATagOfItsOwnAndReadBackAsTyped) {
    struct Case {
        const char* name;
        std::string description;
        const char* written; // the pair's value
    };
    const Case cases[] = {
        {"a word", "hello", "hello"},
        {"lines parted by CR LF", "first line\r\nsecond line", "first line\\r\\nsecond line"},
        {"lines parted by LF, a line end last", "one\ntwo\n", "one\\ntwo\\n"},
        {"a lone CR", "a\rb", "a\\rb"},
        {"a line end alone", "\r\n", "\\r\\n"},
        {"leading and trailing blanks", "  indented  ", "  indented  "},
        {"blanks alone", "   ", "   "},
        {"a backslash before an n, and at the end", "C:\\new\\", "C:\\\\new\\\\"},
        {"quotes and brackets", "a \"quote\"] [b", "a \\\"quote\\\"] [b"},
    };
    const std::string text = "[Event \"E\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n"
                             "1. e4 e5 *\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DescriptionTagValue(c.description), c.written);
        const std::string saved = SavedAfter(GetParam().kind, text, [&](SGridFrame& game) {
            game.header.Set(SSGFDetails::GameComment, c.description);
        });
        const std::string pair = std::string("[Description \"") + c.written + "\"]";
        EXPECT_NE(saved.find(pair + "\r\n"), std::string::npos) << saved;
        Collection back(saved);
        ASSERT_EQ(back.games.size(), 1u);
        EXPECT_TRUE(back.Clean()) << back.model.app.readErrors.FileContents();
        EXPECT_EQ(back.games[0].header[SSGFDetails::GameComment], c.description);
        EXPECT_EQ(back.games[0].ExtraTags(), "");
        EXPECT_EQ(testing::MainLine(back.games[0]), "e2e4 e7e5");
        // Saved again after another change, the pair stands as it did.
        const std::string again = SavedAfter(GetParam().kind, saved, [](SGridFrame& game) {
            game.header.Set(SSGFDetails::Round, "2");
        });
        EXPECT_NE(again.find(pair + "\r\n"), std::string::npos) << again;
        ExpectPgnExtractReads(saved, {pair});
    }
    // A description taken away writes no pair.
    const std::string described = "[Event \"E\"]\n[Description \"old\"]\n[Result \"*\"]\n\n"
                                  "1. e4 e5 *\n";
    const std::string saved = SavedAfter(GetParam().kind, described, [](SGridFrame& game) {
        EXPECT_EQ(game.header[SSGFDetails::GameComment], "old");
        game.header.Set(SSGFDetails::GameComment, "");
    });
    EXPECT_EQ(saved.find("Description"), std::string::npos) << saved;
}

// A tag given more than once, and text after a pair's "]": loaded, the game shows the value it
// showed before (the last one given), and what its tag section cannot hold is reported and kept
// as a comment where the game starts. A save that wrote the tags anew dropped it without a word.
// Saved after a change of White, the saved file holds the comment once and reads back without a
// report to the same values and comment; saved again after another change, it still does, and
// pgn-extract reads the file saved without a complaint.
// Text after a pair's "]" that a reader could take for moves, with more pairs on the lines after,
// is such text too: the tag section goes on, and the game is not split in two. A FEN pair whose
// position the game refuses leaves it the position of an earlier FEN pair, and the report says
// so; a later FEN pair the game takes replaces a refused one as any pair, and its moves are read
// from that position (see AFenPairRefusedWithNoneTakenKeepsItsGameThroughEverySave below for a
// FEN refused with none taken).
TEST_P(TagValues, RepeatedPairsAndTextAfterAPairAreKeptAsACommentThroughEverySave) {
    constexpr int kExtraTags = -1, kPosition = -2;
    // A position the moves e4 e5 can be played from, and its FEN, which the header writes: the
    // start without castling rights.
    constexpr const char* kFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1";
    struct Case {
        const char* name;
        const char* tags;    // between the Event and the Result pairs
        int field;           // the header field that shows the tag, kExtraTags or kPosition
        const char* shown;   // what it shows
        const char* kept;    // the pair the saved tag section holds, once ("" for none)
        const char* comment; // at the game's start
        std::size_t reports;
        const char* said = ""; // a text one of the reports holds
    };
    const Case cases[] = {
        {"a known tag given twice", "[Black \"first\"]\n[Black \"second\"]\n", SSGFDetails::Black,
         "second", "[Black \"second\"]", "[Black \"first\"]", 1},
        {"a known tag given again in other letters", "[Black \"first\"]\n[BLACK \"second\"]\n",
         SSGFDetails::Black, "second", "[Black \"second\"]", "[Black \"first\"]", 1},
        // Each replaced pair's report names the pair whose value the game keeps: the last.
        {"a known tag given three times, another pair between",
         "[Black \"1\"]\n[Black \"2\"]\n[Round \"3\"]\n[Black \"3\"]\n", SSGFDetails::Black, "3",
         "[Black \"3\"]", "[Black \"1\"]\r\n\r\n[Black \"2\"]", 2,
         "on line number 2.\r\nThe tag pair on this line is given again on line number 5 (a game "
         "holds one pair of each tag): the game keeps the value given there"},
        {"an extra tag given twice", "[Foo \"first\"]\n[Mode \"OTB\"]\n[Foo \"second\"]\n",
         kExtraTags, "[Foo \"second\"]\r\n[Mode \"OTB\"]", "[Foo \"second\"]", "[Foo \"first\"]",
         1},
        {"the description given twice", "[Description \"first\"]\n[Description \"second\"]\n",
         SSGFDetails::GameComment, "second", "[Description \"second\"]", "[Description \"first\"]",
         1},
        {"the description emptied by a later pair", "[Description \"first\"]\n[Description \"\"]\n",
         SSGFDetails::GameComment, "", "", "[Description \"first\"]", 1},
        {"a stray ']' after a pair", "[Round \"1\"]]\n", SSGFDetails::Round, "1", "[Round \"1\"]",
         "]", 1},
        {"a repeated pair with text after the first's ']' and the second's value",
         "[Black \"first\"]]\n[Black \"second\" x]\n", SSGFDetails::Black, "second",
         "[Black \"second\"]", "]\r\n\r\n[Black \"first\"]\r\n\r\nx", 3},
        // Text after a pair's "]" that reads as moves, a NAG, a glyph or a side line, more pairs
        // following it: each split the game in two, or was dropped or left as a bare line.
        {"a letter after a pair's ']'", "[Round \"1\"] x\n[Black \"B\"]\n", SSGFDetails::Round, "1",
         "[Round \"1\"]", "x", 1, "2.\r\nThis tag pair has text after its closing ']'"},
        {"a '-' after a pair's ']'", "[Round \"1\"] -\n[Black \"B\"]\n", SSGFDetails::Round, "1",
         "[Round \"1\"]", "-", 1},
        {"a NAG after a pair's ']'", "[Round \"1\"] $1\n[Black \"B\"]\n", SSGFDetails::Round, "1",
         "[Round \"1\"]", "$1", 1},
        {"'!?' after a pair's ']'", "[Round \"1\"] !?\n[Black \"B\"]\n", SSGFDetails::Round, "1",
         "[Round \"1\"]", "!?", 1},
        {"'+' after a pair's ']'", "[Round \"1\"] +\n[Black \"B\"]\n", SSGFDetails::Round, "1",
         "[Round \"1\"]", "+", 1},
        {"'=' after a pair's ']'", "[Round \"1\"] =\n[Black \"B\"]\n", SSGFDetails::Round, "1",
         "[Round \"1\"]", "=", 1},
        {"a dot and a letter after a pair's ']'", "[Round \"1\"] .x\n[Black \"B\"]\n",
         SSGFDetails::Round, "1", "[Round \"1\"]", ".x", 1},
        {"a side line after a pair's ']'", "[Round \"1\"] (1. d4)\n[Black \"B\"]\n",
         SSGFDetails::Round, "1", "[Round \"1\"]", "(1. d4)", 1},
        {"a move after a pair's ']'", "[Round \"1\"] 1. e4\n[Black \"B\"]\n", SSGFDetails::Round,
         "1", "[Round \"1\"]", "1. e4", 1},
        {"a move after a pair's ']', CR LF after it", "[Round \"1\"] 1. e4 \r\n[Black \"B\"]\n",
         SSGFDetails::Round, "1", "[Round \"1\"]", "1. e4", 1},
        {"a word with a dot after a pair's ']'", "[Date \"2024.01.01\"] approx.\n[Black \"B\"]\n",
         SSGFDetails::Date, "2024.01.01", "[Date \"2024.01.01\"]", "approx.", 1},
        {"a move after a stray ']', a pair after them on the line",
         "[Round \"1\"]] 1. e4 [Black \"B\"]\n", SSGFDetails::Black, "B", "[Black \"B\"]",
         "] 1. e4", 1},
        // A FEN pair refused after one the game took: the game keeps the earlier position, the
        // report says so, and the refused pair is the comment; the header writes the position
        // once.
        {"a FEN refused after one taken",
         "[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1\"]\n"
         "[FEN \"garbage\"]\n",
         kPosition, kFen, "[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1\"]",
         "[FEN \"garbage\"]", 2,
         "on line number 4.\r\nThe tag pair on this line gives a position that the game refuses, "
         "to a tag given before on line number 3 (a game holds one pair of each tag): the game "
         "keeps the value given there"},
        {"a FEN refused after one taken, which a later one replaces",
         "[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n"
         "[FEN \"garbage\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1\"]\n",
         kPosition, kFen, "[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1\"]",
         "[FEN \"garbage\"]\r\n\r\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 "
         "1\"]",
         3,
         "on line number 4.\r\nThe tag pair on this line gives a position that the game refuses (a "
         "game holds one pair of each tag): the game keeps the value given on line number 5"},
        {"a FEN taken after one refused",
         "[SetUp \"1\"]\n[FEN \"garbage\"]\n"
         "[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1\"]\n",
         kPosition, kFen, "[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1\"]",
         "[FEN \"garbage\"]", 2,
         "on line number 3.\r\nThe FEN string is invalid.\r\n( Program has counted 1 FEN lines.  "
         "Should be 8. ).\r\nThe error occurred within the following extract from the "
         "file.\r\n\r\n[Event \"E\"]\n[SetUp \"1\"]\n[FEN \"garbage\"]\n[FEN \"rnbqkbnr/"},
    };
    const auto shown = [](const SGridFrame& game, int field) {
        if (field == kPosition) {
            Board board;
            GetBoardAtNode(game.app, game.root(), board);
            return game.GetFENAtNode(game.root(), board);
        }
        return std::string(field == kExtraTags
                               ? game.ExtraTags()
                               : game.header[static_cast<SSGFDetails::Field>(field)]);
    };
    const auto comment = StartComment;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text =
            std::string("[Event \"E\"]\n") + c.tags + "[Result \"*\"]\n\n1. e4 e5 *\n";
        Collection read(text);
        ASSERT_EQ(read.games.size(), 1u);
        EXPECT_EQ(shown(read.games[0], c.field), c.shown);
        EXPECT_EQ(comment(read), c.comment);
        const std::vector<std::string>& reports = read.model.app.readErrors.Texts();
        ASSERT_EQ(reports.size(), c.reports + 1) << read.model.app.readErrors.FileContents();
        for (std::size_t i = 1; i < reports.size(); ++i)
            EXPECT_TRUE(reports[i].starts_with("Warning.\r\nError in game number 1 of the "
                                               "collection, on line number "))
                << reports[i];
        EXPECT_NE(read.model.app.readErrors.FileContents().find(c.said), std::string::npos)
            << read.model.app.readErrors.FileContents();
        EXPECT_EQ(testing::MainLine(read.games[0]), "e2e4 e7e5");
        EXPECT_EQ(read.Save(), text); // untouched, every byte as it stood

        std::string saved = text;
        for (const char* second : {"", "a second time"}) {
            SCOPED_TRACE(second);
            saved = SavedAfterWhiteChanged(GetParam().kind, saved);
            if (*c.kept != '\0') {
                const std::size_t at = saved.find(std::string(c.kept) + "\r\n");
                EXPECT_NE(at, std::string::npos) << saved;
                EXPECT_EQ(saved.find(c.kept, at + 1), std::string::npos) << saved;
            }
            Collection back(saved);
            ASSERT_EQ(back.games.size(), 1u);
            EXPECT_TRUE(back.Clean()) << back.model.app.readErrors.FileContents();
            EXPECT_EQ(shown(back.games[0], c.field), c.shown);
            EXPECT_EQ(comment(back), c.comment) << saved;
            EXPECT_EQ(testing::MainLine(back.games[0]), "e2e4 e7e5");
            ExpectPgnExtractReads(saved, *c.kept != '\0' ? std::vector<std::string>{c.kept}
                                                         : std::vector<std::string>{});
        }
    }
}

// A FEN pair whose position the game refuses, with no FEN pair taken before or after it: the game
// keeps the standard start and does not read its moves, as the report says. A save that wrote the
// tags anew dropped the pair without a word: the whole game was then written without moves, and
// a header-only save left the moves after a header without the pair, so that they were read back
// from the standard start (e4 e5 without a report). The pair is now kept as a comment where the
// game starts, after those of the other pairs and the comments before the moves, and the moves
// not read as unreadable text after it; a header-only save writes the pair itself again before
// the moves it kept, and the game reads back as it was read.
TEST_P(TagValues, AFenPairRefusedWithNoneTakenKeepsItsGameThroughEverySave) {
    constexpr const char* kTouching = "[FEN \"8/8/8/8/8/8/8/3kK3 w - - 0 1\"]";
    struct Case {
        const char* name;
        std::string tags;      // between the Event and the Result pairs
        const char* moves;     // the movetext
        const char* pair;      // the FEN pair refused last, written again by a header-only save
        std::string comment;   // where the game starts
        const char* said = ""; // a text one of the reports holds
    };
    const auto unread = [](std::string_view moves) {
        return "\r\n--\r\nVarnoth: bad PGN -\r\n\r\n[ " + std::string(moves) + " ]";
    };
    const Case cases[] = {
        {"no position, moves the standard start allows", "[SetUp \"1\"]\n[FEN \"garbage\"]\n",
         "1. e4 e5 *", "[FEN \"garbage\"]", "[FEN \"garbage\"]" + unread("1. e4 e5 *")},
        {"kings side by side", std::string("[SetUp \"1\"]\n") + kTouching + "\n", "1. Kf1 Kc2 *",
         kTouching, kTouching + unread("1. Kf1 Kc2 *")},
        {"a tag given twice after it",
         "[SetUp \"1\"]\n[FEN \"garbage\"]\n[Black \"A\"]\n[Black \"B\"]\n", "1. e4 e5 *",
         "[FEN \"garbage\"]", "[Black \"A\"]\r\n\r\n[FEN \"garbage\"]" + unread("1. e4 e5 *")},
        {"a comment before the moves", "[SetUp \"1\"]\n[FEN \"garbage\"]\n", "{intro} 1. e4 e5 *",
         "[FEN \"garbage\"]", "intro\r\n\r\n[FEN \"garbage\"]" + unread("1. e4 e5 *")},
        // The game keeps neither position: the report of the pair replaced says so.
        {"two refused", std::string("[FEN \"garbage\"]\n") + kTouching + "\n", "1. Kf1 Kc2 *",
         kTouching, std::string("[FEN \"garbage\"]\r\n\r\n") + kTouching + unread("1. Kf1 Kc2 *"),
         "on line number 2.\r\nThe tag pair on this line is given again on line number 3 (a game "
         "holds one pair of each tag), whose position the game refuses too: the game keeps the "
         "standard starting position"},
        {"three refused", std::string("[FEN \"garbage\"]\n[FEN \"x\"]\n") + kTouching + "\n",
         "1. Kf1 Kc2 *", kTouching,
         std::string("[FEN \"garbage\"]\r\n\r\n[FEN \"x\"]\r\n\r\n") + kTouching +
             unread("1. Kf1 Kc2 *"),
         "on line number 2.\r\nThe tag pair on this line is given again on line number 4 (a game "
         "holds one pair of each tag), whose position the game refuses too"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = "[Event \"E\"]\n" + c.tags + "[Result \"*\"]\n\n" + c.moves + "\n";
        Collection read(text);
        ASSERT_EQ(read.games.size(), 1u);
        EXPECT_EQ(StartComment(read), c.comment);
        EXPECT_EQ(testing::MainLine(read.games[0]), "");
        EXPECT_FALSE(read.games[0].Node(read.games[0].root()).composed());
        const std::string reports = read.model.app.readErrors.FileContents();
        EXPECT_NE(reports.find("The FEN string is invalid."), std::string::npos) << reports;
        EXPECT_NE(reports.find("The variation was truncated at this point."), std::string::npos)
            << reports;
        EXPECT_NE(reports.find(c.said), std::string::npos) << reports;
        EXPECT_EQ(read.Save(), text); // untouched, every byte as it stood

        std::string saved = text;
        for (const char* second : {"", "a second time"}) {
            SCOPED_TRACE(second);
            saved = SavedAfterWhiteChanged(GetParam().kind, saved);
            Collection back(saved);
            ASSERT_EQ(back.games.size(), 1u);
            EXPECT_EQ(StartComment(back), c.comment) << saved;
            EXPECT_EQ(testing::MainLine(back.games[0]), "") << saved;
            const std::string pair = std::string("[SetUp \"1\"]\r\n") + c.pair + "\r\n";
            if (GetParam().kind == SaveKind::HeaderOnly) {
                // The moves stand as they were written, after the pair they were written from.
                const std::size_t at = saved.find(pair);
                EXPECT_NE(at, std::string::npos) << saved;
                EXPECT_EQ(saved.find(pair, at + 1), std::string::npos) << saved;
                EXPECT_NE(saved.find(c.moves, at), std::string::npos) << saved;
                EXPECT_NE(back.model.app.readErrors.FileContents().find(
                              "The variation was truncated at this point."),
                          std::string::npos)
                    << saved;
            } else {
                // Written from the game, which has neither the pair nor moves: the comment holds
                // them, and the file reads back without a report, by pgn-extract too.
                const std::string tags = saved.substr(0, saved.find("\r\n\r\n"));
                EXPECT_EQ(tags.find("[SetUp"), std::string::npos) << saved;
                EXPECT_EQ(tags.find("[FEN"), std::string::npos) << saved;
                EXPECT_TRUE(back.Clean()) << back.model.app.readErrors.FileContents();
                ExpectPgnExtractReads(saved, {}, "*");
            }
        }
    }
}

// Moves on the line of a game's last tag pair, after its "]", are the game's moves, as for other
// readers: with a termination, or before a pair [Event "...", the pairs on the next line begin the
// next game.
TEST(TagSectionEnd, MovesAfterTheLastPairOnItsLineAreTheGamesMoves) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> mainLines;
    };
    const Case cases[] = {
        {"the game's moves alone", "[Event \"E\"]\n[Result \"*\"] 1. e4 e5 *\n", {"e2e4 e7e5"}},
        {"the next game's tags on the next line",
         "[Event \"E\"]\n[Result \"*\"] 1. e4 e5 *\n[Event \"F\"]\n[Result \"*\"]\n\n1. d4 *\n",
         {"e2e4 e7e5", "d2d4"}},
        {"the next game's tags on the next line, CR LF",
         "[Event \"E\"]\r\n[Result \"1-0\"] 1. e4 e5 1-0\r\n[Event \"F\"]\r\n[Result \"*\"]\r\n"
         "\r\n1. d4 *\r\n",
         {"e2e4 e7e5", "d2d4"}},
        {"the next game's tags on the next line, without an Event pair",
         "[Event \"E\"]\n[Result \"*\"] 1. e4 e5 *\n[White \"F\"]\n[Result \"*\"]\n\n1. d4 *\n",
         {"e2e4 e7e5", "d2d4"}},
        {"the next game's tags on the same line",
         "[Event \"E\"]\n[Result \"*\"] 1. e4 e5 * [Event \"F\"]\n[Result \"*\"]\n\n1. d4 *\n",
         {"e2e4 e7e5", "d2d4"}},
        {"no termination, the next game's Event pair on the next line",
         "[Event \"E\"]\n[Result \"*\"] 1. e4 e5\n[Event \"F\"]\n[Result \"*\"]\n\n1. d4 *\n",
         {"e2e4 e7e5", "d2d4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collection read(c.text);
        ASSERT_EQ(read.games.size(), c.mainLines.size());
        EXPECT_TRUE(read.Clean()) << read.model.app.readErrors.FileContents();
        for (std::size_t i = 0; i < c.mainLines.size(); ++i)
            EXPECT_EQ(testing::MainLine(read.games[i]), c.mainLines[i]);
        EXPECT_EQ(read.Save(), c.text);
        if (const std::optional<PgnExtractRun> run = RunPgnExtract(c.text)) {
            EXPECT_EQ(run->games, c.mainLines.size());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(By, TagValues, ::testing::ValuesIn(kKinds), testing::CaseName());

// A Description pair from elsewhere: its file saved untouched is copied byte for byte, and when
// another tag of its game changes the pair is written with the bytes it had (a conforming value
// reads back and writes again as it stood). The pair is the description's, not a tag the game
// carries beside its header, and the game information dialog's further tags leave it out.
TEST(DescriptionTag, APairFromElsewhereKeepsItsBytes) {
    const char* const values[] = {
        "Played in the last round",
        "a\\\\b \\\"q\\\" [x]",
        "Two lines\\nthe second",
        "  blank first",
    };
    for (const std::string value : values) {
        SCOPED_TRACE(value);
        const std::string pair = "[Description \"" + value + "\"]";
        const std::string text = "[Event \"E\"]\r\n[White \"A\"]\r\n" + pair +
                                 "\r\n[Mode \"OTB\"]\r\n[Result \"*\"]\r\n\r\n1. e4 e5 *\r\n\r\n";
        Collection read(text);
        ASSERT_EQ(read.games.size(), 1u);
        EXPECT_TRUE(read.Clean());
        EXPECT_EQ(read.games[0].ExtraTags(), "[Mode \"OTB\"]");
        EXPECT_EQ(CollectExtraTags(text), "[Mode \"OTB\"]");
        EXPECT_EQ(read.Save(), text);
        for (const SaveKind kind : {SaveKind::HeaderOnly, SaveKind::Whole, SaveKind::ThroughEch}) {
            const std::string saved = SavedAfter(
                kind, text, [](SGridFrame& game) { game.header.Set(SSGFDetails::White, "W"); });
            EXPECT_NE(saved.find(pair + "\r\n"), std::string::npos) << saved;
            EXPECT_NE(saved.find("[Mode \"OTB\"]\r\n"), std::string::npos) << saved;
            EXPECT_EQ(saved.find("Description"), saved.rfind("Description")) << saved;
        }
    }
}

// An ECH file written before the description had a tag of its own may hold a Description pair
// among the tag pairs it carries for PGN: the description is taken from it when the file gives
// none of its own, and the pair is not carried twice.
TEST(DescriptionTag, AnEchFileWithThePairAmongItsPgnTagsGivesTheDescription) {
    // As the ECH writer escapes them: a backslash before each backslash and each "]".
    const std::string pairs =
        "[Description \"From \\\\\"XT\\\\\"\\\\nline\"\\]\r\n[Mode \"OTB\"\\]";
    for (const bool ownDescription : {false, true}) {
        SCOPED_TRACE(ownDescription ? "with GC" : "without GC");
        const std::string ech = "(\r\nGM[Chess]\r\nAP[Varnoth:16.3 Portable]\r\nEV[E]\r\n" +
                                std::string(ownDescription ? "GC[Own]\r\n" : "") + "XT[" + pairs +
                                "]\r\n;W[e2e4]\r\n)\r\n\r\n";
        Collection read(ech, kFormatEch);
        ASSERT_EQ(read.games.size(), 1u);
        EXPECT_TRUE(read.Clean()) << read.model.app.readErrors.FileContents();
        EXPECT_EQ(read.games[0].header[SSGFDetails::GameComment],
                  ownDescription ? "Own" : "From \"XT\"\nline");
        EXPECT_EQ(read.games[0].ExtraTags(), "[Mode \"OTB\"]");
    }
}

} // namespace
} // namespace varnoth
