// Tests of the PGN writer's tag section, the tag pairs carried through from a game's text, and
// the per-game step of saving a collection (copy, new header before kept movetext, or whole).
#include "game/collection_io.h"
#include "game/pgn_writer.h"
#include "game_builder.h"
#include "pgn_test_support.h"

#include <fstream>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::ComposeRoot;
using testing::Play;

std::string Header(const SGridFrame& game, std::string_view fileText = {}, int writeAP = 0) {
    MemorySink sink;
    WritePGNHeader(game, sink, writeAP, fileText);
    return sink.bytes;
}

std::string Extra(std::string_view text) {
    MemorySink sink;
    const int wrote = WriteExtraTags(sink, text);
    EXPECT_EQ(wrote, sink.bytes.empty() ? 0 : 1);
    return sink.bytes;
}

TEST(PGNWriterTags, EveryHeaderSlotInItsPlaceWithEscapedValues) {
    testing::TestModel model;
    SGridFrame game(model.app);
    SSGFDetails& h = game.header;
    h.Set(SSGFDetails::Event, "Club [A]");
    h.Set(SSGFDetails::EventDate, "2024.??.??");
    h.Set(SSGFDetails::Site, "C:\\Games");
    h.Set(SSGFDetails::Date, "2024.05.01");
    h.Set(SSGFDetails::Round, "3");
    h.Set(SSGFDetails::White, "Smith [GM]");
    h.Set(SSGFDetails::Black, "Fischer, \"Bobby\"");
    h.Set(SSGFDetails::Result, "1-0");
    h.Set(SSGFDetails::Board, "2");
    h.Set(SSGFDetails::TimeControl, "40/7200");
    h.Set(SSGFDetails::WhiteELO, "2700");
    h.Set(SSGFDetails::BlackELO, "2650");
    h.Set(SSGFDetails::Opening, "Sicilian");
    h.Set(SSGFDetails::ECO, "B20");
    h.Set(SSGFDetails::Annotator, "Jones");
    h.Set(SSGFDetails::GameComment, "A \"short\" game\r\nwon [late]");
    EXPECT_EQ(Header(game),
              "[Event \"Club [A]\"]\r\n[EventDate \"2024.??.??\"]\r\n"
              "[Site \"C:\\\\Games\"]\r\n[Date \"2024.05.01\"]\r\n[Round \"3\"]\r\n"
              "[White \"Smith [GM]\"]\r\n[Black \"Fischer, \\\"Bobby\\\"\"]\r\n"
              "[Result \"1-0\"]\r\n[Board \"2\"]\r\n[TimeControl \"40/7200\"]\r\n"
              "[WhiteElo \"2700\"]\r\n[BlackElo \"2650\"]\r\n[Opening \"Sicilian\"]\r\n"
              "[ECO \"B20\"]\r\n[Annotator \"Jones\"]\r\n"
              "[Description \"A \\\"short\\\" game\\r\\nwon [late]\"]\r\n\r\n");
    EXPECT_EQ(Header(game, {}, 1).substr(Header(game).size()), "%AP[Varnoth:16.3 Portable]\r\n");
}

TEST(PGNWriterTags, SetUpAndFENOnlyForAStartOtherThanTheStandardOne) {
    struct Case {
        const char* name;
        const char* fen; // composed root; nullptr: the ordinary start
        bool written;
    };
    const Case cases[] = {
        {"ordinary start", nullptr, false},
        {"composed start equal to the standard one", kStandardStartPlacement, false},
        {"other placement", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", true},
        {"standard placement, Black to move",
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", true},
        {"standard placement, no castling", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",
         true},
        {"standard placement, move 20", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 20",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TestModel model;
        SGridFrame game(model.app);
        std::string fen;
        if (c.fen != nullptr) {
            fen = c.fen;
            if (fen == kStandardStartPlacement)
                fen += " w KQkq - 0 1";
            ComposeRoot(game, fen.c_str());
        }
        const std::string header = Header(game);
        if (c.written)
            EXPECT_NE(header.find("[Black \"?\"]\r\n[Result \"*\"]\r\n[SetUp \"1\"]\r\n[FEN \"" +
                                  fen + "\"]\r\n\r\n"),
                      std::string::npos)
                << header;
        else
            EXPECT_EQ(header.find("FEN"), std::string::npos) << header;
    }
}

TEST(PGNWriterTags, ExtraTagsCarriedThroughWhole) {
    struct Case {
        const char* name;
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"kept tags are left out, others kept in their case",
         "[Event \"E\"]\n[white \"W\"]\n[PlyCount \"40\"]\r\n[SetUp \"1\"]\n[FEN \"8/8 w\"]\n"
         "[Annotator \"A\"]\n[WHITEELO \"1\"]\n[EventType \"swiss\"]\n\n1. e4 *",
         "[PlyCount \"40\"]\r\n[EventType \"swiss\"]"},
        {"long names whole", "[SourceVersionDate \"2024.01.01\"]",
         "[SourceVersionDate \"2024.01.01\"]"},
        {"name and value trimmed in front, trailing blanks of the value kept",
         "[ \tMode  \"  OTB  \"]", "[Mode \"OTB  \"]"},
        {"escaped quotes and backslashes stay as written", "[Source \"a \\\"b\\\" c\\\\\"]",
         "[Source \"a \\\"b\\\" c\\\\\"]"},
        {"a backslash left before the closing quote by an older writer",
         "[Source \"C:\\\"]\n[Mode \"X\"]", "[Source \"C:\\\\\"]\r\n[Mode \"X\"]"},
        {"empty and blank values are dropped", "[Mode \"\"]\n[Remark \"   \"]\n[Mode \"OTB\"]",
         "[Mode \"OTB\"]"},
        {"brackets in values are written unchanged", "[Remark \"[x]\"]", "[Remark \"[x]\"]"},
        {"movetext ends the work", "[Mode \"OTB\"]\n1. e4 [Remark \"late\"]", "[Mode \"OTB\"]"},
        {"the end of the text inside a pair", "[Mode \"OTB\"]\n[Remark \"unterminated",
         "[Mode \"OTB\"]"},
        {"the end of the text inside a name", "[Mode \"OTB\"]\n[Rem", "[Mode \"OTB\"]"},
        {"no closing bracket", "[Mode \"OTB\"", "[Mode \"OTB\"]"},
        {"empty text", "", ""},
        {"a byte-order mark before the first pair", "\xEF\xBB\xBF[Mode \"OTB\"]", "[Mode \"OTB\"]"},
        // The reader leaves escape lines out of a name, quotes on them included: written back
        // with them, the pair would swallow the movetext when read again.
        {"escape lines before and between pairs passed over",
         "%first\n[Event \"x\"]\n%note \"q\"\r\n[PlyCount \"3\"]\n%AP[x]\n[Mode \"OTB\"]",
         "[PlyCount \"3\"]\r\n[Mode \"OTB\"]"},
        // A pair stands on one line: a name broken over lines makes no pair, and the lines after
        // it are not swallowed.
        {"a name broken over lines", "[White\n%BM[2]\n \"A\"]\n[Mode\r\n%x \"y\"\r\n \"OTB\"]", ""},
        {"comments and damaged lines among the pairs passed over",
         "[Mode \"OTB\"]\n{c}\n;[Remark \"r\"]\n[Black Theta]\n[Site \"?\"\n[Remark \"x\"]",
         "[Mode \"OTB\"]\r\n[Remark \"x\"]"},
        {"a name that is no symbol", "[Black Theta \"x\"]\n[Mode \"OTB\"]", "[Mode \"OTB\"]"},
        // Other readers refuse a pair over several lines.
        {"a value broken over lines is kept on one line", "[Remark \"a\r\nb\nc\"]",
         "[Remark \"a b c\"]"},
        {"a name given twice: once, with the last value",
         "[Mode \"OTB\"]\n[Remark \"a\"]\n[Mode \"ICS\"]\n[mode \"other case\"]",
         "[Mode \"ICS\"]\r\n[Remark \"a\"]\r\n[mode \"other case\"]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Extra(c.text), c.written);
        EXPECT_EQ(CollectExtraTags(c.text), c.written);
    }
    // Every prefix of a text reads nothing past its end (checked by the sanitizers).
    const std::string text = "[Source \"a \\\"b\\\" C:\\\"]\n[Mode \"OTB\"]\n[Remark \"x\"]";
    for (std::size_t size = 0; size <= text.size(); ++size) {
        const std::string prefix = text.substr(0, size);
        Extra(prefix);
    }
}

TEST(PGNWriterTags, HeaderTakesExtraTagsFromTheGameOrItsTextOnce) {
    testing::TestModel model;
    SGridFrame game(model.app);
    ComposeRoot(game, "4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    game.header.Set(SSGFDetails::White, "W");
    const std::string file =
        "junk before[Event \"E\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/4K2R w "
        "K - 0 1\"]\n[Annotator \"A\"]\n[Mode \"OTB\"]\n\n*\n";
    game.textOffset = 11;
    game.textLength = static_cast<std::uint32_t>(file.size() - 11);
    game.SetChangeFlags(kTextCurrent | kHeaderChanged);
    const std::string expected =
        "[Event \"?\"]\r\n[EventDate \"?\"]\r\n[Site \"?\"]\r\n"
        "[Date \"?\"]\r\n[Round \"?\"]\r\n[White \"W\"]\r\n[Black \"?\"]\r\n"
        "[Result \"*\"]\r\n[SetUp \"1\"]\r\n"
        "[FEN \"4k3/8/8/8/8/8/8/4K2R w K - 0 1\"]\r\n[Mode \"OTB\"]\r\n\r\n";
    EXPECT_EQ(Header(game, file), expected);

    // Not read from the file (a new or pasted game): the file text is not looked at.
    game.SetChangeFlags(kTreeChanged);
    EXPECT_EQ(Header(game, file).find("Mode"), std::string::npos);
    // The pairs kept with the game are written whatever the file text.
    game.SetExtraTags("[Mode \"ICS\"]\r\n[Remark \"r\"]");
    game.SetChangeFlags(kTextCurrent);
    const std::string header = Header(game, file);
    EXPECT_NE(header.find("[Mode \"ICS\"]\r\n[Remark \"r\"]\r\n\r\n"), std::string::npos);
    EXPECT_EQ(header.find("OTB"), std::string::npos);

    // A text slice past the end of the file text is not read.
    game.SetExtraTags({});
    game.textOffset = static_cast<std::uint32_t>(file.size() + 1);
    EXPECT_EQ(Header(game, file).find("Mode"), std::string::npos);
}

TEST(PGNWriterSave, UnchangedCopiedHeaderOnlyBeforeKeptMovetextOtherwiseWhole) {
    const std::string kept = "[Event \"A\"]\n[White \"x\"]\n[Mode \"OTB\"]\n\n{Intro}\n"
                             "%BM[1]\n1. e4 e5 1-0\n\n[Event \"B\"]\n\n1. d4 *\n";
    const std::size_t second = kept.find("[Event \"B\"]");
    testing::TestModel model;
    SGridFrame game(model.app);
    game.header.Set(SSGFDetails::Event, "A");
    game.header.Set(SSGFDetails::White, "y");
    game.header.Set(SSGFDetails::Result, "1-0");
    Play(game, "e2", "e4");
    Play(game, "e7", "e5");
    game.textOffset = 0;
    game.textLength = static_cast<std::uint32_t>(second);
    game.movetextOffset = static_cast<std::int32_t>(kept.find("{Intro}"));

    struct Case {
        const char* name;
        std::uint8_t flags;
        std::string expected;
    };
    const std::string newHeader =
        "[Event \"A\"]\r\n[EventDate \"?\"]\r\n[Site \"?\"]\r\n[Date \"?\"]\r\n[Round \"?\"]\r\n"
        "[White \"y\"]\r\n[Black \"?\"]\r\n[Result \"1-0\"]\r\n[Mode \"OTB\"]\r\n\r\n";
    const Case cases[] = {
        {"unchanged: its text as it was", kTextCurrent, kept.substr(0, second)},
        {"header changed: new tags, then the kept movetext from the root comment on",
         kTextCurrent | kHeaderChanged, newHeader + "{Intro}\n%BM[1]\n1. e4 e5 1-0\n\n"},
        {"moves changed: written whole", kTextCurrent | kTreeChanged,
         newHeader + " 1. e4 e5 1-0 \r\n\r\n"},
        {"header and moves changed: written whole", kTextCurrent | kTreeChanged | kHeaderChanged,
         newHeader + " 1. e4 e5 1-0 \r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.SetChangeFlags(c.flags);
        MemorySink sink;
        SaveGameAsPGN(sink, game, kept);
        EXPECT_EQ(sink.bytes, c.expected);
    }

    // The settings choose codes and the long layout for a game written whole.
    model.app.settings.pgnExtensions = true;
    model.app.settings.pgnLongAlgebraic = true;
    game.SetChangeFlags(kTreeChanged);
    MemorySink whole;
    SaveGameAsPGN(whole, game, kept);
    EXPECT_NE(whole.bytes.find("%AP[Varnoth:16.3 Portable]\r\n 1. e2-e4 e7-e5\r\n%XP[]\r\n 1-0 "),
              std::string::npos)
        << whole.bytes;

    // A slice that does not lie inside the kept text, or a movetext offset outside the slice,
    // is never copied: the game is written whole.
    model.app.settings = ModelSettings{};
    for (auto [offset, length, movetext] :
         {std::tuple{std::uint32_t(second), std::uint32_t(kept.size()), std::int32_t(0)},
          std::tuple{std::uint32_t(0), std::uint32_t(second), std::int32_t(-1)},
          std::tuple{std::uint32_t(0), std::uint32_t(second), std::int32_t(second + 1)}}) {
        game.textOffset = offset;
        game.textLength = length;
        game.movetextOffset = movetext;
        game.SetChangeFlags(kTextCurrent | kHeaderChanged);
        MemorySink sink;
        SaveGameAsPGN(sink, game, kept);
        const std::string tail = " 1. e4 e5 1-0 \r\n\r\n";
        ASSERT_GE(sink.bytes.size(), tail.size());
        EXPECT_EQ(sink.bytes.substr(sink.bytes.size() - tail.size()), tail);
        EXPECT_EQ(sink.bytes.find("{Intro}"), std::string::npos);
    }
}

TEST(PGNWriterSave, AHeaderOnlySaveEndsTheKeptMovetextWithTheTagsResult) {
    using namespace std::string_view_literals;
    struct Case {
        const char* name;
        std::string_view tag; // the header's Result
        const char* movetext; // as kept
        const char* result;   // the Result tag written
        const char* written;  // the movetext written
    };
    const Case cases[] = {
        {"agreeing: copied as it is", "1-0", "1. e4 e5 1-0\n\n", "1-0", "1. e4 e5 1-0\n\n"},
        {"the tag changed: the termination follows it", "0-1", "1. e4 e5 1-0 {end}\n\n", "0-1",
         "1. e4 e5 0-1 {end}\n\n"},
        {"no tag: the termination's result", "", "1. e4 (1. d4 1/2-1/2) e5 1-0\n", "1-0",
         "1. e4 (1. d4 1/2-1/2) e5 1-0\n"},
        {"no termination: one is added", "1/2-1/2", "1. e4 e5\r\n\r\n", "1/2-1/2",
         "1. e4 e5 1/2-1/2\r\n\r\n"},
        {"a tag of another text: unfinished", "1-0 (time)", "1. e4 1-0\n", "1-0 (time)",
         "1. e4 *\n"},
        // A NUL is written as "?": it was taken as another text, and the draw written as "*".
        {"a tag of a lone NUL: the termination's result", "\0"sv, "1. e4 1/2-1/2\n", "1/2-1/2",
         "1. e4 1/2-1/2\n"},
        // A termination added where the text ends must not become part of a text there: each
        // save added one more to the comment.
        {"an unclosed comment at the end: closed first", "1-0", "1. e4 {last words\n\n", "1-0",
         "1. e4 {last words} 1-0\n\n"},
        {"an unclosed comment that ends in an escape line: closed on a line of its own", "1-0",
         "1. e4 {last words\n%note\n", "1-0", "1. e4 {last words\n%note\r\n} 1-0\n"},
        {"a line comment at the end: a line of its own", "0-1", "1. e4 ;last words\n", "0-1",
         "1. e4 ;last words\r\n0-1\n"},
        {"an escape line at the end: a line of its own", "*", "1. e4\n%AR[Ge2e4]\n", "*",
         "1. e4\n%AR[Ge2e4]\r\n*\n"},
        {"side lines left open: closed first", "1-0", "1. e4 (1. d4 d5 (1... c5 *\n", "1-0",
         "1. e4 (1. d4 d5 (1... c5 * ) ) 1-0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string kept = std::string("[Event \"A\"]\n\n") + c.movetext;
        testing::TestModel model;
        SGridFrame game(model.app);
        game.header.Set(SSGFDetails::Event, "A");
        game.header.Set(SSGFDetails::Result, c.tag);
        game.textOffset = 0;
        game.textLength = static_cast<std::uint32_t>(kept.size());
        game.movetextOffset = static_cast<std::int32_t>(kept.find("1."));
        game.SetChangeFlags(kTextCurrent | kHeaderChanged);
        MemorySink sink;
        SaveGameAsPGN(sink, game, kept);
        EXPECT_NE(sink.bytes.find(std::string("[Result \"") + c.result + "\"]\r\n\r\n" + c.written),
                  std::string::npos)
            << sink.bytes;
    }

    // A game whose text has no tag section keeps all of its movetext.
    const std::string kept = "1. d4 d5 *\n";
    testing::TestModel model;
    SGridFrame game(model.app);
    game.textOffset = 0;
    game.textLength = static_cast<std::uint32_t>(kept.size());
    game.movetextOffset = 0;
    game.SetChangeFlags(kTextCurrent | kHeaderChanged);
    MemorySink sink;
    SaveGameAsPGN(sink, game, kept);
    EXPECT_NE(sink.bytes.find("[Result \"*\"]\r\n\r\n1. d4 d5 *\n"), std::string::npos)
        << sink.bytes;
}

// A collection read from text, every game then saved with the given change flags, as saving
// does; with a header edit, each game's Event becomes "New". The program's codes are written, so
// that a game written whole keeps its arrows and marks.
struct Saved {
    testing::TestModel model;
    LoadedCollection games{model.app};
    std::string bytes;
    Saved(std::string_view text, std::uint8_t flags) {
        model.app.settings.pgnExtensions = true;
        LoadCollection(games, FileBytes(text), "games.pgn",
                       {.readAll = true, .format = kFormatPgn, .threads = 1});
        for (std::size_t i = 0; i < games.size(); ++i) {
            if (flags & kHeaderChanged)
                games[i].header.Set(SSGFDetails::Event, "New");
            games[i].SetChangeFlags(flags);
        }
        MemorySink out;
        SaveCollection(games, out);
        bytes = std::move(out.bytes);
    }
};

// A game's tree with its comments and marks, the header left out.
std::string Tree(const SGridFrame& game) {
    const std::string dump = testing::DumpGame(game);
    return dump.substr(dump.find('\n', dump.find("\nflipped ") + 1) + 1);
}

TEST(PGNWriterSave, AHeaderOnlySaveCopiesEveryByteButTheTagPairs) {
    using namespace std::string_literals;
    const auto tags = [](const char* white, const char* result, const char* extra) {
        return std::string(
                   "[Event \"New\"]\r\n[EventDate \"?\"]\r\n[Site \"?\"]\r\n[Date \"?\"]\r\n"
                   "[Round \"?\"]\r\n[White \"") +
               white + "\"]\r\n[Black \"?\"]\r\n[Result \"" + result + "\"]\r\n" + extra + "\r\n";
    };
    struct Case {
        const char* name;
        std::string text;
        std::string saved;
    };
    const Case cases[] = {
        // Each of these lost what stood before its movetext but for the tag pairs.
        {"a comment and a byte above 127 before a lone unknown pair", "{C} \x82\n[W \"A\"]",
         "{C} \x82\n" + tags("?", "*", "[W \"A\"]\r\n") + "*\r\n\r\n"},
        {"a line comment between pairs", "[Event \"E\"]\n;[Site \"S\"]\n[White \"A\"]\n\n1. e4 *\n",
         tags("A", "*", "") + ";[Site \"S\"]\n1. e4 *\n"},
        {"a comment between pairs, an unknown pair after it",
         "[Event \"E\"]\n{a note}  \n\n[Mode \"OTB\"]\n\n1. e4 *\n",
         tags("?", "*", "[Mode \"OTB\"]\r\n") + "{a note}  \n1. e4 *\n"},
        {"an escape line and two comments on a line between pairs",
         "[Event \"E\"]\r\n%note\r\n[White \"A\"] {x} {y}\r\n[Round \"?\"]\r\n\r\n1. e4 *\r\n",
         tags("A", "*", "") + "%note\r\n{x} {y}\r\n1. e4 *\r\n"},
        // It is kept as the comment the reader made of it, never as a pair readers refuse.
        {"a damaged tag line", "[Event \"E\"]\n[Black Theta]\n[White \"A\"]\n\n1. e4 *\n",
         tags("A", "*", "") + "{[Black Theta]}\n1. e4 *\n"},
        {"a damaged line with braces, the last before the movetext",
         "[White \"A\"]\n[Black {T}\n\n{Intro} 1. e4 *\n",
         tags("A", "*", "") + "{[Black [T]}\n{Intro} 1. e4 *\n"},
        // What stood after a value in its pair is kept as the comment the reader made of it.
        {"words after a value", "[Event \"E\"]\n[White \"A\" junk]\n\n1. e4 *\n",
         tags("A", "*", "") + "{junk}\n1. e4 *\n"},
        {"words with braces after a value without ']', before a comment",
         "[White \"A\" {x} y\n[Event \"E\"] {c}\n\n1. e4 *\n",
         tags("A", "*", "") + "{[x] y}\n{c}\n\n1. e4 *\n"},
        {"words after a value, last in the text", "[White \"A\" junk",
         tags("A", "*", "") + "{junk} *\r\n\r\n"},
        // Dots are no token: read again, the movetext begins at the comment after them, and the
        // blank lines between were dropped by the second save only.
        {"dots, a blank line and a damaged tag line, last in the text", "[2\"\"].\n\n[",
         tags("?", "*", "") + ".\n{[} *\r\n\r\n"},
        {"dots, a blank line and a comment between pairs",
         "[Event \"E\"]\n. .\n\n{c}\n[White \"A\"]\n\n1. e4 *\n",
         tags("A", "*", "") + ". .\n{c}\n1. e4 *\n"},
        // A damaged pair read across lines: a line of it that begins with "%" was an escape
        // line in the comment written, dropped when read back.
        {"a damaged pair across a line that begins with %",
         "[Event \"E\"]\n[W! \"a\n%x\"]\n\n1. e4 *\n",
         tags("?", "*", "") + "{[W! \"a\n %x\"]}\n1. e4 *\n"},
        // A "%" that begins no escape line (another thing or blanks stand before it on its line)
        // began one where it was written, at the start of a line: a reader skipped that line,
        // the moves or termination written after it on the line included.
        {"a % after blanks on its line, among the pairs",
         "[Event \"E\"]\n  %x\n[White \"A\"]\n\n1. e4 *\n", tags("A", "*", "") + " %x\n1. e4 *\n"},
        {"a % after blanks on its line, where the movetext begins", "[White \"A\"]\n  %x 1. e4 *\n",
         tags("A", "*", "") + " %x 1. e4 *\n"},
        // Text after a pair's "]" on its line that no reader takes for anything (a "%" there
        // begins no escape line) is kept as the comment the reader made of it, where the pair
        // stood: a header-only save wrote it on a line of its own, and a whole save dropped it.
        {"a % after a pair on its line, among the pairs",
         "[Event \"E\"]\n[White \"A\"] %x [Round \"?\"]\n\n1. e4 *\n",
         tags("A", "*", "") + "{%x} 1. e4 *\n"},
        {"a % after the last pair on its line, the movetext after it", "[White \"A\"] %x 1. e4 *\n",
         tags("A", "*", "") + "{%x} 1. e4 *\n"},
        {"a % among the pairs of a game without movetext", "[Event \"E\"] %x [White \"A\"]",
         tags("A", "*", "") + "{%x}  *\r\n\r\n"},
        // An escape line after a damaged tag line that stood before a pair on its line: it
        // was written right after the comment made of that line, where it begins no line.
        {"an escape line after a damaged line, where the movetext begins",
         "[Black Theta][White \"A\"]\n%x\n1. e4 *\n",
         tags("A", "*", "") + "{[Black Theta]}\r\n%x\n1. e4 *\n"},
        {"an escape line after a damaged line, among the pairs",
         "[Black Theta][White \"A\"]\n%x\n[Round \"?\"]\n\n1. e4 *\n",
         tags("A", "*", "") + "{[Black Theta]}\r\n%x\n1. e4 *\n"},
        {"a stray ']' after the last pair", "[Event \"E\"]\n[White \"A\"]]\n\n1. e4 *\n",
         tags("A", "*", "") + "{]}\n1. e4 *\n"},
        {"stray text after a damaged pair and after a value",
         "[Black Theta]] .]\n[White \"A\" x]}\n\n1. e4 *\n",
         tags("A", "*", "") + "{[Black Theta]} {] .]}\n{x} {]}\n1. e4 *\n"},
        // A pair that a later pair of its tag replaces is kept as the comment the reader made of
        // it, where that later pair stands; the new tag section holds the later value.
        {"a tag given twice", "[Event \"E\"]\n[White \"A\"]\n[White \"B\"]\n\n1. e4 *\n",
         tags("B", "*", "") + "{[White \"A\"]}\n1. e4 *\n"},
        {"extra tags whose names differ in case: two tags",
         "[Event \"E\"]\n[Mode \"a\"]\n[MODE \"b\"]\n\n1. e4 *\n",
         tags("?", "*", "[Mode \"a\"]\r\n[MODE \"b\"]\r\n") + "1. e4 *\n"},
        {"the Event given twice", "[Event \"A\"]\n[Event \"B\"]\n\n1. e4 *\n",
         tags("?", "*", "") + "{[Event \"A\"]}\n1. e4 *\n"},
        {"tags given twice, the first with text after its value",
         "[W \"1\" x]\n[White \"A\"] {c}\n[W \"2\"]\n[white \"B\"]\n\n1. e4 *\n",
         tags("B", "*", "[W \"2\"]\r\n") + "{x}\n{c}\n{[W \"1\"]}\n{[White \"A\"]}\n1. e4 *\n"},
        {"an escape line right after a byte-order mark", "\xEF\xBB\xBF%XF[]\n1. e4 *\n",
         "\xEF\xBB\xBF" + tags("?", "*", "") + "%XF[]\n1. e4 *\n"},
        {"a byte-order mark before the first pair", "\xEF\xBB\xBF[Event \"E\"]\n\n1. e4 *\n",
         "\xEF\xBB\xBF" + tags("?", "*", "") + "1. e4 *\n"},
        // A termination added where the text ends: a second save took a blank before it for
        // the tag section's and dropped it, and one added at the last character that is not
        // blank cut the trailing blanks off a line that is text to its end.
        {"a side line opened before a lone unknown pair", "{C}(\x82\n[W \"A\"]",
         "{C}(\x82\n" + tags("?", "*", "[W \"A\"]\r\n") + ") *\r\n\r\n"},
        {"an arrow's text that ends in a blank, last in the text",
         "[Event \"E\"]\n\n1. e4\n%AR[Ge2nt \n", tags("?", "*", "") + "1. e4\n%AR[Ge2nt \r\n*\n"},
        {"the same without a line end", "[Event \"E\"]\n\n1. e4\n%AR[Ge2nt ",
         tags("?", "*", "") + "1. e4\n%AR[Ge2nt \r\n*\r\n"},
        {"a side line left open where the next game begins", "[Event \"E\"]\n\n1. e4 ([W \"A\"]",
         tags("?", "*", "") + "1. e4 ( ) *\r\n" + tags("?", "*", "[W \"A\"]\r\n") + "*\r\n\r\n"},
        // A NUL is copied as it stands, as in a game saved unchanged: the "?" written for it
        // was read as a glyph on the move before.
        {"a NUL after a glyph's first character", "[Event \"E\"]\n\n!\0\n1. e4 *\n"s,
         tags("?", "*", "") + "!\0\n1. e4 *\n"s},
        {"a NUL on a line of its own after a move number", "[Event \"E\"]\n\n5\r\0"s,
         tags("?", "*", "") + "5\r\0 *\r\n"s},
        {"a line comment that ends in blanks", "[Event \"E\"]\n\n1. e4 ;x \t\r\n",
         tags("?", "*", "") + "1. e4 ;x \t\r\n*\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Saved read(c.text, kTextCurrent);
        ASSERT_EQ(read.bytes, c.text);
        Saved once(c.text, kTextCurrent | kHeaderChanged);
        EXPECT_EQ(once.bytes, c.saved);
        // A second save changes nothing; read back, the game is the one the whole game written
        // reads back as.
        Saved twice(once.bytes, kTextCurrent | kHeaderChanged);
        EXPECT_EQ(twice.bytes, once.bytes);
        Saved whole(c.text, kTextCurrent | kTreeChanged);
        Saved wholeBack(whole.bytes, kTextCurrent);
        ASSERT_EQ(twice.games.size(), read.games.size());
        ASSERT_EQ(wholeBack.games.size(), read.games.size());
        for (std::size_t i = 0; i < read.games.size(); ++i)
            EXPECT_EQ(Tree(twice.games[i]), Tree(wholeBack.games[i]));
    }
}

// Read, a Result tag that contradicts the movetext's termination gives way to it; saved, the
// game says that result in its tag and its termination, and saved again it says the same.
TEST(PGNWriterSave, AContradictedResultIsSavedAsTheMovetextEndsIt) {
    std::ifstream in(std::string(VARNOTH_TESTDATA) + "pgn/result-tag-contradicts-movetext.pgn",
                     std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const char* const kept[] = {"0-1", "1-0", "1/2-1/2", "1-0"};
    for (std::uint8_t flags :
         {std::uint8_t(kTextCurrent | kHeaderChanged), std::uint8_t(kTextCurrent | kTreeChanged)}) {
        SCOPED_TRACE(flags);
        Saved once(text, flags);
        ASSERT_EQ(once.games.size(), 4u);
        EXPECT_EQ(once.model.app.readErrors.GameNumbers(), (std::vector<int>{1, 2, 3, 4}));
        Saved twice(once.bytes, flags);
        EXPECT_EQ(twice.bytes, once.bytes);
        EXPECT_TRUE(twice.model.app.readErrors.IsEmpty());
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const SGridFrame& game = twice.games[i];
            EXPECT_EQ(game.header[SSGFDetails::Result], kept[i]);
            const std::string tag = std::string("[Result \"") + kept[i] + "\"]";
            const std::size_t at = once.bytes.find(tag);
            ASSERT_NE(at, std::string::npos);
            const std::size_t next = once.bytes.find("[Event", at);
            const std::string own = once.bytes.substr(at, next - at);
            EXPECT_NE(own.find(std::string(" ") + kept[i]), std::string::npos) << own;
            EXPECT_EQ(game.Node(MainLineEnd(game)).result(), PGNResultOf(game));
        }
    }
}

} // namespace
} // namespace varnoth
