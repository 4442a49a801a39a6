// Tests of the PGN reader's error reports and of the damaged or unusual texts it must read
// without losing or inventing anything.
#include "game/fen.h"
#include "game/pgn_reader.h"
#include "game_builder.h"
#include "pgn_test_support.h"
#include "support/str_format.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

namespace varnoth::testing {
namespace {

std::string Fixture(const char* name) {
    std::ifstream in(std::string(VARNOTH_TESTDATA) + "pgn/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Loaded {
    TestModel model;
    LoadedCollection games{model.app};
    int count = 0;
    explicit Loaded(std::string text, int scanMode = kPgnScan,
                    std::string_view file = "games.pgn") {
        count = LoadPgnText(games, std::move(text), file, scanMode);
    }
    const std::vector<std::string>& Errors() const { return model.app.readErrors.Texts(); }
    std::string Comment(const SGridFrame& game, NodeRef ref) const {
        return game.Node(ref).hasComment() ? *model.app.comments.FindFirst(ref) : std::string();
    }
};

TEST(PgnReaderErrors, MoveNotFoundNamesTheGameLineMoveAndExtract) {
    const std::string text =
        "[Event \"Ch\"]\n[White \"A\"]\n[Black \"?\"]\n\n1. e4 e5 2. Qxf7!? Nc6 *\n";
    Loaded r(text);
    ASSERT_EQ(r.count, 1);
    const std::vector<std::string> expected = {
        "\r\ngames.pgn",
        "Error in game number 1 of the collection, on line number 5.\r\nThe following move "
        "caused the error.\r\n\r\n\tQf7!?\r\n\r\nThe error occurred within the following "
        "extract.\r\n\r\n" +
            text +
            "\n\nMove number = 2\r\n\r\nThe variation was truncated at this point.\r\n\r\n"
            "Event    \t= Ch\r\nPlayer W \t= A",
    };
    EXPECT_EQ(r.Errors(), expected);
    EXPECT_EQ(r.model.app.readErrors.GameNumbers(), std::vector<int>{1});
    // The rest of the game is kept as unreadable text on the last good move.
    const SGridFrame& game = r.games[0];
    EXPECT_EQ(MainLine(game), "e2e4 e7e5");
    EXPECT_EQ(r.Comment(game, game.current()), "Varnoth: bad PGN -\r\n\r\n[ Qxf7!? Nc6 * ]");
}

TEST(PgnReaderErrors, TheExtractIsCutAroundTheErrorWithinTheGame) {
    std::string text = "[Event \"E\"]\n\n1. e4 e5 {";
    text += std::string(200, 'x') + "} 2. Nf3 Zz9 3. d4 {" + std::string(200, 'y') + "}";
    Loaded r(text, kPgnScan, "");
    ASSERT_EQ(r.Errors().size(), 1u); // no file name entry without a file name
    const std::size_t at = text.find("Zz9") + 3;
    const std::string extract = text.substr(at - 90, 180);
    EXPECT_NE(r.Errors()[0].find("\r\n\r\n" + extract + "\n\nMove number = 3"), std::string::npos);
    EXPECT_EQ(r.Errors()[0].find("truncated"), std::string::npos);
}

TEST(PgnReaderErrors, InvalidFenWarnsOrStopsTheMoves) {
    // A castling right the pieces do not allow: a warning, and the game is read from the FEN.
    const char* warnFen = "4k3/8/8/8/8/8/8/4K3 w K - 0 1";
    const char* fatalFen = "8/8/8/8/8/8/8/3kK3 w - - 0 1";
    std::string reason;
    FENExtras extras;
    int fatal = 0;
    ASSERT_EQ(CheckFEN(warnFen, &reason, &extras, &fatal), 0);
    ASSERT_EQ(fatal, 0);
    const std::string warnText =
        std::string("[White \"W\"]\n[FEN \"") + warnFen + "\"]\n\n1. Kd2 Kd7 *\n";
    Loaded warn(warnText, kPgnScan, "");
    ASSERT_EQ(warn.Errors().size(), 1u);
    EXPECT_EQ(warn.Errors()[0],
              "Warning.\r\nError in game number 1 of the collection, on line number 2.\r\nThe "
              "FEN string is invalid.\r\n( " +
                  reason +
                  " ).\r\nThe error occurred within the following extract from the "
                  "file.\r\n\r\n" +
                  warnText + "\r\nPlayer W \t= W");
    EXPECT_EQ(MainLine(warn.games[0]), "e1d2 e8d7");

    std::string fatalReason;
    fatal = 0;
    ASSERT_EQ(CheckFEN(fatalFen, &fatalReason, &extras, &fatal), 0);
    ASSERT_EQ(fatal, 1);
    const std::string fatalText = std::string("[FEN \"") + fatalFen + "\"]\n1. Kf1 *\n";
    Loaded stop(fatalText, kPgnScan, "");
    ASSERT_EQ(stop.Errors().size(), 1u);
    EXPECT_EQ(stop.Errors()[0],
              "Error in game number 1 of the collection, on line number 1.\r\nThe FEN string is "
              "invalid.\r\n( " +
                  fatalReason +
                  " ).\r\nThe error occurred within the following extract from the "
                  "file.\r\n\r\n" +
                  fatalText + "\r\n\r\nThe variation was truncated at this point.");
    EXPECT_EQ(MainLine(stop.games[0]), "");
    EXPECT_FALSE(stop.games[0].Node(stop.games[0].root()).composed());
}

TEST(PgnReaderErrors, AFatalFenDoesNotSwallowTheGamesAfterIt) {
    for (int scanMode : {kPgnScan, kPgnFullRead}) {
        SCOPED_TRACE(scanMode);
        Loaded r(Fixture("fatal-fen-then-more-games.pgn"), scanMode);
        ASSERT_EQ(r.count, 3);
        EXPECT_EQ(r.games[1].header[SSGFDetails::Event], "Second");
        EXPECT_EQ(r.games[2].header[SSGFDetails::White], "C");
        EXPECT_EQ(r.model.app.readErrors.GameNumbers(), std::vector<int>{1});
    }
}

TEST(PgnReaderErrors, UnbalancedBracketsWarnOnceAndReturnToTheBranchPoint) {
    Loaded r(Fixture("unbalanced-variation-brackets.pgn"));
    ASSERT_EQ(r.count, 3);
    LoadFromRollback(r.games, r.games[1]);
    LoadFromRollback(r.games, r.games[2]);
    const char* format = "'%s'\r\n\r\nWarning.\r\nBad PGN formatting detected.\r\nThere are an "
                         "irregular number of variation brackets in game number %d of the "
                         "collection.\r\nNumbers of '(', ')' are %d %d";
    ASSERT_EQ(r.model.ui.boxes.size(), 1u);
    EXPECT_EQ(r.model.ui.boxes[0].caption, "Do_FilePGN()");
    EXPECT_EQ(r.model.ui.boxes[0].text, strformat(format, "games.pgn", 1, 1, 0));
    // Later ones (a re-read has no file name) go to the error list with the same text.
    const auto& errors = r.Errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), strformat(format, "", 2, 1, 0)),
              errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), strformat(format, "", 3, 0, 1)),
              errors.end());
    // "(" without ")": the game ends on the move the variation is an alternative to.
    const SGridFrame& first = r.games[0];
    EXPECT_EQ(MainLine(first), "e2e4 e7e5");
    EXPECT_EQ(first.current(), first.Node(first.root()).next()
                                   ? first.Node(first.Node(first.root()).next()).next()
                                   : kNoNode);
    EXPECT_EQ(MainLine(r.games[2]), "c2c4 e7e5");
}

TEST(PgnReaderErrors, AnUnclosedCommentEndsBeforeTheNextGame) {
    for (int scanMode : {kPgnScan, kPgnFullRead}) {
        SCOPED_TRACE(scanMode);
        Loaded r(Fixture("unclosed-comment-before-next-game.pgn"), scanMode);
        ASSERT_EQ(r.count, 2);
        EXPECT_EQ(r.games[1].header[SSGFDetails::Event], "Second");
        ASSERT_FALSE(r.Errors().empty());
        EXPECT_NE(r.Errors()[1].find("on line number 4.\r\nThe comment that begins on this line "
                                     "has no closing '}': it was ended before the next line that "
                                     "begins with [Event \"."),
                  std::string::npos);
        const SGridFrame& first = r.games[0];
        EXPECT_EQ(r.Comment(first, first.current()), "a comment that is never closed\n2. Nf3");
    }
}

TEST(PgnReaderErrors, AnUnclosedCommentBeforeAnyMoveStillEndsTheGame) {
    // No move token came before the comment: the game still ends where the comment was ended,
    // and the next game keeps its own tags and moves.
    for (int scanMode : {kPgnScan, kPgnFullRead}) {
        SCOPED_TRACE(scanMode);
        Loaded r(Fixture("unclosed-comment-before-any-move.pgn"), scanMode);
        ASSERT_EQ(r.count, 2);
        const SGridFrame& first = r.games[0];
        EXPECT_EQ(first.header[SSGFDetails::Event], "First");
        EXPECT_EQ(first.header[SSGFDetails::White], "A");
        EXPECT_EQ(MainLine(first), "");
        EXPECT_EQ(r.Comment(first, first.root()), "a comment that is never closed\n1. e4 e5");
        const SGridFrame& second = GameInFull(r.games, 1);
        EXPECT_EQ(second.header[SSGFDetails::Event], "Second");
        EXPECT_EQ(second.header[SSGFDetails::White], "B");
        EXPECT_EQ(MainLine(second), "d2d4 d7d5");
        ASSERT_EQ(r.Errors().size(), 2u);
        EXPECT_NE(r.Errors()[1].find("on line number 4.\r\nThe comment that begins on this line "
                                     "has no closing '}'"),
                  std::string::npos);
    }
}

TEST(PgnReaderErrors, AFailedVariationIsKeptAndTheMainLineGoesOn) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        TestModel model;
        model.app.settings.badContinuation = keep;
        SGridFrame game(model.app);
        Board board = model.app.startBoard;
        std::int16_t changed = 0;
        std::size_t cursor = 0;
        int count = 0, seen = 0;
        const std::string text = "1. e4 e5 (1... Ke6?? 2. Nf3 (2. d4) Nc6) 2. Nf3 Nc6";
        PgnReaderSession session;
        ASSERT_EQ(Do_FilePGN(game, board, kPgnFullRead, &changed, "", text, &cursor, &count, &seen,
                             session),
                  1);
        EXPECT_EQ(MainLine(game), "e2e4 e7e5 g1f3 b8c6");
        const NodeRef e4 = game.Node(game.root()).next();
        EXPECT_EQ(game.Node(e4).hasComment(), keep);
        if (keep) {
            EXPECT_EQ(*model.app.comments.FindFirst(e4),
                      "Varnoth: bad PGN -\r\n\r\n[ Ke6?? 2. Nf3 (2. d4) Nc6 ]");
        }
        // The failed move's glyph is not given to the next move read.
        EXPECT_EQ(game.Node(game.Node(game.Node(e4).next()).next()).rating(), 0);
        EXPECT_EQ(seen, 1);
    }
}

TEST(PgnReaderErrors, CommentsInTheTextSkippedAfterAnErrorAreNotKeptAgain) {
    // The comments after the failed move belong to the skipped text: kept inside the unreadable
    // text, or dropped with it, but never also made a comment of the move the variation left.
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        TestModel model;
        model.app.settings.badContinuation = keep;
        SGridFrame game(model.app);
        Board board = model.app.startBoard;
        std::int16_t changed = 0;
        std::size_t cursor = 0;
        int count = 0, seen = 0;
        const std::string text = "1. e4 e5 (1... Ke6?? {pre} 2. Nf3 {after}) 2. Nf3 Nc6";
        PgnReaderSession session;
        ASSERT_EQ(Do_FilePGN(game, board, kPgnFullRead, &changed, "", text, &cursor, &count, &seen,
                             session),
                  1);
        EXPECT_EQ(MainLine(game), "e2e4 e7e5 g1f3 b8c6");
        const NodeRef e4 = game.Node(game.root()).next();
        EXPECT_EQ(game.Node(e4).hasComment(), keep);
        if (keep) {
            EXPECT_EQ(*model.app.comments.FindFirst(e4),
                      "Varnoth: bad PGN -\r\n\r\n[ Ke6?? {pre} 2. Nf3 {after} ]");
        }
        for (NodeRef ref = game.root(); ref != kNoNode; ref = game.Node(ref).next()) {
            EXPECT_FALSE(game.Node(ref).hasPreText());
            if (ref != e4) {
                EXPECT_FALSE(game.Node(ref).hasComment());
            }
        }
    }
}

TEST(PgnReaderErrors, MovesThatNameNoPawnOrAnIllegalCastlingAreRefused) {
    struct Case {
        const char* text;
        const char* mainLine;
        const char* token;
    };
    const Case cases[] = {
        {"1. e4 e5 2. nf3", "e2e4 e7e5", "nf3"},
        {"1. e4 e5 2. Sf3", "e2e4 e7e5", "Sf3"},
        {"1. e4 e5 2. Dh5", "e2e4 e7e5", "Dh5"},
        {"1. O-O", "", "OO"},
        {"1. e4 e5 2. Ke2 Ke7 3. Ke1 Ke8 4. Nf3 Nf6 5. Bc4 Bc5 6. O-O",
         "e2e4 e7e5 e1e2 e8e7 e2e1 e7e8 g1f3 g8f6 f1c4 f8c5", "OO"},
        {"[FEN \"4k3/8/8/8/8/8/8/5K1R w - - 0 1\"] 1. O-O", "", "OO"},
        {"1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. Nxd9", "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5", "Nd9"},
        {"1. e", "", "e"},
        // A promotion letter on a pawn's move short of the last rank: the pawn became a knight
        // on f3.
        {"1. e4 e5 2. f3N", "e2e4 e7e5", "f3N"},
        {"1. e4 (1. d3Q) e5", "e2e4 e7e5", "d3Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Loaded r(c.text, kPgnScan, "");
        EXPECT_EQ(MainLine(r.games[0]), c.mainLine);
        ASSERT_EQ(r.Errors().size(), 1u);
        EXPECT_NE(r.Errors()[0].find(std::string("\t") + c.token + "\r\n"), std::string::npos)
            << r.Errors()[0];
    }
}

TEST(PgnReaderErrors, LineNumbersCountCrLfLfAndLoneCr) {
    const std::string crOnly = Fixture("cr-only-line-ends.pgn");
    std::string lf = crOnly, crlf;
    for (char& c : lf)
        if (c == '\r')
            c = '\n';
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string* text : {&crOnly, &std::as_const(lf), &std::as_const(crlf)}) {
        Loaded r(*text);
        ASSERT_EQ(r.count, 2);
        ASSERT_EQ(r.Errors().size(), 2u);
        EXPECT_NE(r.Errors()[1].find("on line number 6.\r\n"), std::string::npos);
        EXPECT_EQ(MainLine(r.games[0]), "e2e4 e7e5 g1f3 b8c6 f1b5");
    }
}

TEST(PgnReaderErrors, ByteOrderMarkEndMarkAndEightBitBytes) {
    Loaded bom(Fixture("utf8-bom.pgn"));
    ASSERT_EQ(bom.count, 1);
    EXPECT_EQ(bom.games[0].header[SSGFDetails::Event], "Signed");
    EXPECT_EQ(bom.games[0].header[SSGFDetails::White], "Jos\xC3\xA9");
    EXPECT_EQ(bom.games[0].textOffset, 0u); // the game's text still starts at the mark

    // 0x1A ends the text: what follows is no game, and no empty game is made for it; the error
    // list says that the text after the mark was not read.
    Loaded end(Fixture("dos-end-mark.pgn"));
    EXPECT_EQ(end.count, 2);
    EXPECT_EQ(end.games.size(), 2u);
    ASSERT_EQ(end.Errors().size(), 2u);
    EXPECT_EQ(end.Errors()[1], "Warning.\r\nThe text ends at a 0x1A byte (an end-of-file mark) on "
                               "line number 8, after game number 2 of the collection.\r\nThe 43 "
                               "bytes after it were not read: any game among them was not loaded.");

    // No byte of game text is dropped, 0xFE and 0xFF included.
    Loaded latin(Fixture("latin1-bytes-kept.pgn"), kPgnFullRead);
    const SGridFrame& game = latin.games[0];
    EXPECT_EQ(game.header[SSGFDetails::Event], "Latin-1 \xfe\xff");
    EXPECT_EQ(game.header[SSGFDetails::White], "Jos\xe9 \xfeor");
    EXPECT_EQ(latin.Comment(game, game.root()), "Caf\xe9 \xff\xfe");
}

TEST(PgnReaderErrors, AnEndMarkThatHidesGamesIsReportedOnce) {
    struct Case {
        const char* name;
        std::string text;
        int games;
        bool reported;
    };
    const std::string game = "[Event \"A\"]\n\n1. e4 e5 *\n";
    const Case cases[] = {
        {"a mark between games", game + '\x1A' + "\n" + game, 1, true},
        {"a mark inside a comment", "[Event \"A\"]\n\n1. e4 {x\x1Ay} e5 *\n\n" + game, 1, true},
        {"a mark at the very start", std::string("\x1A") + game, 0, true},
        {"padding after the last game", game + std::string("\x1A\x1A\0\r\n \x1A", 7), 1, false},
        {"no mark", game + game, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded r(c.text);
        EXPECT_EQ(r.count, c.games);
        const auto& errors = r.Errors();
        const auto reports = std::count_if(errors.begin(), errors.end(), [](const std::string& e) {
            return e.find("0x1A byte") != std::string::npos;
        });
        EXPECT_EQ(reports, c.reported ? 1 : 0);
        EXPECT_EQ(r.model.app.readErrors.IsEmpty(), !c.reported);
    }
}

TEST(PgnReaderErrors, UnescapedQuotesInATagValueAreKeptAndReported) {
    struct Case {
        const char* name;
        const char* text;
        const char* white;
        const char* black;
        bool reported;
    };
    const Case cases[] = {
        {"quotes around the value", "[White \"\"Chess Guru\"\"]\n[Black \"B\"]\n\n1. e4 *\n",
         "\"Chess Guru\"", "B", true},
        {"a quoted nickname", "[White \"Anna \"the Rook\" Berg\" ]\n[Black \"B\"]\n\n*\n",
         "Anna \"the Rook\" Berg", "B", true},
        {"text after the closing quote", "[White \"A\" x] [Black \"B\"]\n\n*\n", "A", "B", false},
        {"escaped quotes", "[White \"A \\\"B\\\"\"]\n[Black \"C\"]\n\n*\n", "A \"B\"", "C", false},
        {"a pair per line with a blank before ']'", "[White \"A\" ]\n[Black \"B\"]\n\n*\n", "A",
         "B", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded r(c.text, kPgnFullRead);
        ASSERT_EQ(r.count, 1);
        EXPECT_EQ(r.games[0].header[SSGFDetails::White], c.white);
        EXPECT_EQ(r.games[0].header[SSGFDetails::Black], c.black);
        // Text after the closing quote is reported as such (DamagedTagLines... below), not as
        // quotes in the value.
        if (!c.reported) {
            for (const std::string& error : r.Errors())
                EXPECT_EQ(error.find("double quotes"), std::string::npos) << error;
            continue;
        }
        ASSERT_EQ(r.Errors().size(), 2u);
        EXPECT_NE(r.Errors()[1].find("Error in game number 1 of the collection, on line number "
                                     "1.\r\nThe value of the tag pair White holds double quotes "
                                     "that are not escaped"),
                  std::string::npos)
            << r.Errors()[1];
    }
}

// The reports of a load but the file name line, in order.
std::vector<std::string> Reports(const Loaded& r) {
    std::vector<std::string> reports = r.Errors();
    if (!reports.empty() && reports[0] == "\r\ngames.pgn")
        reports.erase(reports.begin());
    return reports;
}

TEST(PgnReaderErrors, DamagedTagLinesAreReportedAndKeptAsAComment) {
    const std::string cannot =
        "\r\nThis tag pair cannot be read (a tag pair is a name and a value in double quotes "
        "between '[' and ']', on one line): it is kept as a comment at the start of the "
        "game.\r\n\r\n";
    struct Case {
        const char* name;
        const char* tags; // followed by a blank line and "1. e4 *"
        const char* site;
        const char* date;
        const char* black;
        const char* comment;    // of the root
        std::string report;     // "" when none
        std::string after = {}; // a second report; "" when none
    };
    // What stood after a value is reported as a damaged line is, the pair quoted.
    const std::string afterValue =
        "\r\nThis tag pair holds text after its value: that text is kept "
        "as a comment at the start of the game.\r\n\r\n";
    // A pair that a later pair of its tag replaces, and text after a pair's "]", were dropped
    // without a word by the first save that wrote the tags anew.
    const auto givenAgain = [](int line) {
        return strformat("\r\nThe tag pair on this line is given again on line number %d (a game "
                         "holds one pair of each tag): the game keeps the value given there, and "
                         "this pair is kept as a comment at the start of the game.\r\n\r\n",
                         line);
    };
    const std::string afterBracket = "\r\nThis tag pair has text after its closing ']': that text "
                                     "is kept as a comment at the start of the game.\r\n\r\n";
    const Case cases[] = {
        // Each swallowed the line after it, whose value was lost.
        {"no ']': the pair ends with its line", "[Site \"?\"\n[Date \"2024.01.04\"]", "?",
         "2024.01.04", "", "",
         "on line number 1.\r\nThe tag pair on this line has no closing ']': it was read up to "
         "the end of the line.\r\n\r\n[Site \"?\""},
        {"a value left open", "[Site \"?\n[Date \"2024.01.04\"]", "", "2024.01.04", "", "[Site \"?",
         "on line number 1." + cannot + "[Site \"?"},
        {"no quoted value", "[Black Theta]\n[Date \"2024.01.04\"]", "", "2024.01.04", "",
         "[Black Theta]", "on line number 1." + cannot + "[Black Theta]"},
        {"no value at all", "[Date \"2024.01.04\"]\n[Black]\n[Site \"S\"]", "S", "2024.01.04", "",
         "[Black]", "on line number 2." + cannot + "[Black]"},
        // Written back, a name with a blank makes a pair that other readers refuse.
        {"a name that is not a symbol", "[Black Theta \"B\"]\n[Site \"S\"]", "S", "", "",
         "[Black Theta \"B\"]", "on line number 1." + cannot + "[Black Theta \"B\"]"},
        // The comment holds the line as it is written back, a brace as a bracket; the report
        // quotes it as it stood.
        {"braces in a damaged line", "[Black {T}]\n[Site \"S\"]", "S", "", "", "[Black [T]]",
         "on line number 1." + cannot + "[Black {T}]"},
        {"two pairs on a line, one damaged", "[Black Theta] [Site \"S\"]", "S", "", "",
         "[Black Theta]", "on line number 1." + cannot + "[Black Theta]"},
        // A value broken over lines that begin no other pair is still read as it stands, and
        // reported, since a tag pair stands on one line.
        {"a value over two lines", "[Black \"B\nC\"]\n[Site \"S\"]", "S", "", "B\nC", "",
         "on line number 1.\r\nThe tag pair on this line runs on to line number 2 (a tag pair "
         "stands on one line): its value was read up to its closing quote there.\r\n\r\n[Black "
         "\"B\nC\"]"},
        // What stands after the value in its pair is kept as a damaged line is, and reported
        // alike; it was lost, and then kept without a word.
        {"words after the value", "[Black \"B\" junk]\n[Site \"S\"]", "S", "", "B", "junk",
         "on line number 1." + afterValue + "[Black \"B\" junk]"},
        {"words after an empty value, no ']'", "[Black \"\"  {x} y \n[Site \"S\"]", "S", "", "",
         "[x] y",
         "on line number 1.\r\nThe tag pair on this line has no closing ']': it was read up to "
         "the end of the line.\r\n\r\n[Black \"\"  {x} y ",
         "on line number 1." + afterValue + "[Black \"\"  {x} y "},
        {"a value over three lines", "[Site \"S\"]\r\n[Black \"B\r\nC\r\nD\"]", "S", "",
         "B\r\nC\r\nD", "",
         "on line number 2.\r\nThe tag pair on this line runs on to line number 4 (a tag pair "
         "stands on one line): its value was read up to its closing quote there.\r\n\r\n[Black "
         "\"B\r\nC\r\nD\"]"},
        // The game keeps the later value, as it showed it; the earlier pair is reported when the
        // tag section has been read, its comment made where the later pair stands.
        {"a tag given twice", "[Black \"B1\"  x]\n[Site \"S\"]\n[black \"B2\"]", "S", "", "B2",
         "x\r\n\r\n[Black \"B1\"]", "on line number 1." + afterValue + "[Black \"B1\"  x]",
         "on line number 1." + givenAgain(3) + "[Black \"B1\"]\r\nPlayer B \t= B2"},
        {"text after the ']'", "[Black \"B\"]]\n[Site \"S\"]", "S", "", "B", "]",
         "on line number 1." + afterBracket + "[Black \"B\"]]\r\nPlayer B \t= B"},
        {"text after a damaged pair's ']'", "[Black Theta] ]x %y\n[Site \"S\"]", "S", "", "",
         "[Black Theta]\r\n\r\n]x %y", "on line number 1." + cannot + "[Black Theta]",
         "on line number 1." + afterBracket + "[Black Theta] ]x %y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int scanMode : {kPgnFullRead, kPgnScan}) {
            SCOPED_TRACE(scanMode);
            Loaded r(std::string(c.tags) + "\n\n1. e4 *\n", scanMode);
            ASSERT_EQ(r.count, 1);
            const SGridFrame& game = GameInFull(r.games, 0);
            EXPECT_EQ(game.header[SSGFDetails::Site], c.site);
            EXPECT_EQ(game.header[SSGFDetails::Date], c.date);
            EXPECT_EQ(game.header[SSGFDetails::Black], c.black);
            EXPECT_EQ(game.ExtraTags(), "");
            EXPECT_EQ(r.Comment(game, game.root()), c.comment);
            EXPECT_EQ(MainLine(game), "e2e4");
            // Reported once, whether the game was read at once or scanned and read later.
            const std::vector<std::string> reports = Reports(r);
            if (c.report.empty()) {
                EXPECT_TRUE(reports.empty());
                continue;
            }
            ASSERT_EQ(reports.size(), c.after.empty() ? 1u : 2u);
            EXPECT_EQ(reports[0],
                      "Warning.\r\nError in game number 1 of the collection, " + c.report);
            if (!c.after.empty()) {
                EXPECT_EQ(reports[1],
                          "Warning.\r\nError in game number 1 of the collection, " + c.after);
            }
        }
    }
}

// Five games; the fourth has a tag line without "]" and one without a quoted value. The first
// swallowed the Date, the second left Black empty and, read as an unknown pair that ran on to
// the next quote, was written back as a second Result tag.
TEST(PgnReaderErrors, TheDamagedTagFixtureKeepsEveryValueThatCanBeRead) {
    for (int scanMode : {kPgnFullRead, kPgnScan}) {
        SCOPED_TRACE(scanMode);
        Loaded r(Fixture("damaged-tag-lines.pgn"), scanMode);
        ASSERT_EQ(r.count, 5);
        const SGridFrame& game = GameInFull(r.games, 3);
        EXPECT_EQ(game.header[SSGFDetails::Site], "?");
        EXPECT_EQ(game.header[SSGFDetails::Date], "2024.01.04");
        EXPECT_EQ(game.header[SSGFDetails::Round], "4");
        EXPECT_EQ(game.header[SSGFDetails::White], "Eta");
        EXPECT_EQ(game.header[SSGFDetails::Black], "");
        EXPECT_EQ(game.header[SSGFDetails::Result], "1-0");
        EXPECT_EQ(game.ExtraTags(), "");
        EXPECT_EQ(r.Comment(game, game.root()), "[Black Theta]");
        EXPECT_EQ(MainLine(game), "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6");
        EXPECT_EQ(r.model.app.readErrors.GameNumbers(), std::vector<int>{4});
        const std::vector<std::string> reports = Reports(r);
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_NE(reports[0].find("on line number 32.\r\nThe tag pair on this line has no closing "
                                  "']'"),
                  std::string::npos);
        EXPECT_NE(reports[1].find("on line number 36.\r\nThis tag pair cannot be read"),
                  std::string::npos);
        EXPECT_NE(reports[1].find("\r\n\r\n[Black Theta]\r\nEvent    \t= Bad tag\r\nPlayer W \t= "
                                  "Eta"),
                  std::string::npos)
            << reports[1];
        for (std::size_t i : {0u, 1u, 2u, 4u}) {
            const SGridFrame& other = GameInFull(r.games, i);
            EXPECT_EQ(r.Comment(other, other.root()), "");
        }
    }
}

TEST(PgnReaderErrors, AResultTagThatContradictsTheMovetextGivesWayToIt) {
    using namespace std::string_view_literals;
    struct Case {
        const char* name;
        std::optional<std::string_view> tag; // none: no Result tag
        const char* movetext;
        const char* kept; // the header's Result after reading
        bool reported;
    };
    const Case cases[] = {
        {"a win for the other side", "1-0", "1. e4 e5 2. Nf3 0-1", "0-1", true},
        {"a draw tagged, a win played", "1/2-1/2", "1. d4 d5 1-0", "1-0", true},
        {"unfinished tagged, a draw played", "*", "1. c4 c5 1/2-1/2", "1/2-1/2", true},
        {"a mate and its result against the tag", "0-1",
         "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0", "1-0", true},
        {"an unknown result tagged", "?", "1. e4 0-1", "0-1", true},
        // A NUL, which no text carries, is written as "?": the draw was lost at a save.
        {"a tag of a lone NUL", "\0"sv, "1. e4 1/2-1/2", "1/2-1/2", true},
        {"a termination in text that could not be read", "1-0", "1. e4 Zz9 0-1", "0-1", true},
        {"agreeing", "0-1", "1. e4 0-1", "0-1", false},
        // A result known where the moves are not, as for a game lost by default.
        {"a termination of '*' leaves the tag", "1-0", "1. e4 *", "1-0", false},
        {"no Result tag", std::nullopt, "1. e4 0-1", "", false},
        {"a result in a side line is no termination", "1-0", "1. e4 e5 (1... d5 0-1)", "1-0",
         false},
        {"a tag of another text", "1-0 (time)", "1. e4 0-1", "1-0 (time)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = "[Event \"E\"]\n" +
                                 (c.tag ? "[Result \"" + std::string(*c.tag) + "\"]\n" : "") +
                                 "\n" + c.movetext + "\n";
        for (int scanMode : {kPgnFullRead, kPgnScan}) {
            SCOPED_TRACE(scanMode);
            Loaded r(text, scanMode);
            ASSERT_EQ(r.count, 1);
            EXPECT_EQ(r.games[0].header[SSGFDetails::Result], c.kept);
            std::vector<std::string> reports = Reports(r);
            reports.erase(std::remove_if(reports.begin(), reports.end(),
                                         [](const std::string& report) {
                                             return report.find("Result tag") == std::string::npos;
                                         }),
                          reports.end());
            if (!c.reported) {
                EXPECT_TRUE(reports.empty());
                continue;
            }
            ASSERT_EQ(reports.size(), 1u);
            const std::string line = c.tag ? "4" : "3";
            // The tag is quoted as it is written.
            std::string quoted(c.tag.value_or(""));
            std::replace(quoted.begin(), quoted.end(), '\0', '?');
            EXPECT_NE(reports[0].find("Warning.\r\nError in game number 1 of the collection, on "
                                      "line number " +
                                      line + ".\r\nThe Result tag \"" + quoted +
                                      "\" contradicts the result " + c.kept +
                                      " that ends the movetext: the game keeps " + c.kept + "."),
                      std::string::npos)
                << reports[0];
        }
    }
}

} // namespace
} // namespace varnoth::testing
