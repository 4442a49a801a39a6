// Tests of the PGN tokenizer on its own: token kinds and extents, tag values, comments and the
// end of the text.
#include "game/pgn_move_text.h"
#include "game/pgn_tokens.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace varnoth {
namespace {

std::string Kinds(std::string_view text) {
    static const char* const kNames[] = {"tag", "move", "comment", "line", "nag", "glyph",
                                         "(",   ")",    "escape",  "skip", "end"};
    PgnTokenizer tokens(text, 0, text.size());
    std::string out;
    for (;;) {
        const PgnToken t = tokens.Next();
        out += kNames[static_cast<int>(t.kind)];
        if (t.kind == PgnTokenKind::End)
            return out;
        out += "'" + std::string(t.text) + "' ";
    }
}

TEST(PgnTokens, SplitsMovetextIntoTokens) {
    EXPECT_EQ(Kinds("1. e4 e5$1 (1... c5 !?) {c} ; rest\n%XP[]\n} 1-0"),
              "move'1.' move'e4' move'e5' nag'1' ('' move'1...' move'c5' glyph'!?' )'' "
              "comment'c' line' rest' escape'%XP[]' skip'}' move'1-0' end");
    // ";" does not end a move token; "{" does, and the comment then follows that token.
    EXPECT_EQ(Kinds("e4;x e5{y}"), "move'e4;x' move'e5' comment'y' end");
    PgnTokenizer tokens("e5{y} {z}", 0, 9);
    tokens.Next();
    EXPECT_TRUE(tokens.Next().afterToken);
    EXPECT_FALSE(tokens.Next().afterToken);
    // A "%" not at the start of a line is no escape line.
    EXPECT_EQ(Kinds("e4 %XP[]"), "move'e4' skip'%XP[]' end");
}

// The tokens other than moves, NAGs, glyphs and skipped text, with their extents and whether a
// comment followed a token directly, each after the last move token before it (since the one
// before); skipping calls SkipMoveTokens before every Next, which names that move token.
std::string StructuralTokens(std::string_view text, bool skipping) {
    PgnTokenizer tokens(text, 0, text.size());
    std::string out;
    PgnToken lastMove;
    for (;;) {
        if (skipping) {
            const PgnToken skipped = tokens.SkipMoveTokens();
            if (skipped.kind == PgnTokenKind::Move)
                lastMove = skipped;
        }
        const PgnToken t = tokens.Next();
        if (t.kind == PgnTokenKind::Move)
            lastMove = t;
        if (t.kind == PgnTokenKind::Move || t.kind == PgnTokenKind::Nag ||
            t.kind == PgnTokenKind::Glyph || t.kind == PgnTokenKind::Skip)
            continue;
        if (lastMove.kind == PgnTokenKind::Move)
            out +=
                "move@" + std::to_string(lastMove.start) + "'" + std::string(lastMove.text) + "' ";
        lastMove = PgnToken{};
        out += std::to_string(static_cast<int>(t.kind)) + "@" + std::to_string(t.start) + "-" +
               std::to_string(t.end) + (t.afterToken ? "a " : " ");
        if (t.kind == PgnTokenKind::End)
            return out;
    }
}

TEST(PgnTokens, SkippingMoveTokensStopsWhereTokenByTokenReadingWould) {
    const char* const kTexts[] = {
        "1. e4 e5 2. Nf3 (2. f4 exf4) {a} 2... Nc6 1-0\n\n[Event \"x\"]",
        "e4{glued} e5 {apart}",           // a comment straight after a token
        "e4[x] Nf3 [Event \"y\"]",        // "[" inside a token is part of it
        "e4$1[x]{c}",                     // "$" ends a move token; a NAG runs to "{"
        "e4 !?{c} +-( )",                 // glyphs, then brackets ending tokens
        "e4 x%AR[] \n%XP[]\nd5",          // "%" only at a line start is an escape line
        "e4 ; line { not a comment\n d5", // ";" at a token start only
        "e4\r%FG[]\r\n\x01\x7f\xff e5",   // a lone CR ends a line; other bytes are text
        "...e5. .. . Nf6",
    };
    for (const char* text : kTexts)
        EXPECT_EQ(StructuralTokens(text, true), StructuralTokens(text, false)) << text;
    // Random texts over the characters that matter to token boundaries.
    const std::string alphabet = "e4N$!?=+-*.[]{}();%\"\\ \t\r\n\x1a"
                                 "0x";
    std::mt19937 random(20261212);
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 40, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        ASSERT_EQ(StructuralTokens(text, true), StructuralTokens(text, false)) << text;
    }
    // Long runs of moves with the characters that may end the skipping here and there.
    const std::string moves = "e4Nf3 . .\n\r\t1-0$12!?+=*";
    const std::string rare = "[](){};%";
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 200, ' ');
        for (char& c : text)
            c = random() % 25 == 0 ? rare[random() % rare.size()] : moves[random() % moves.size()];
        ASSERT_EQ(StructuralTokens(text, true), StructuralTokens(text, false)) << text;
    }
}

TEST(PgnTokens, TagPairsKeepNameAndRawValue) {
    const std::string text = "[ White  \"  A \\\"B\\\" \" junk ] [Site \"x\\\" ] e4";
    PgnTokenizer tokens(text, 0, text.size());
    const PgnToken white = tokens.Next();
    ASSERT_EQ(white.kind, PgnTokenKind::TagPair);
    EXPECT_EQ(std::string(white.name, white.nameLength), " White  ");
    ASSERT_TRUE(white.hasValue);
    EXPECT_EQ(white.text, "A \\\"B\\\" ");
    EXPECT_EQ(UnescapeTagValue(white.text), "A \"B\" ");
    EXPECT_EQ(text[white.end - 1], ']');
    EXPECT_EQ(white.tail, "junk");
    const PgnToken site = tokens.Next();
    EXPECT_EQ(UnescapeTagValue(site.text), "x\\");
    EXPECT_EQ(site.tail, "");
    EXPECT_EQ(tokens.Next().text, "e4");

    // The text ends inside the value: the pair has no value, and the text is used up.
    PgnTokenizer open("[Event \"never closed", 0, 20);
    const PgnToken event = open.Next();
    EXPECT_FALSE(event.hasValue);
    EXPECT_EQ(open.Next().kind, PgnTokenKind::End);
}

// A value ends at its closing quote, whatever brackets it holds: the writer writes them as they
// are, escaping only quotes and backslashes, so that a value may hold \"] itself. A \" that an
// older writer left before the "]" of its pair (a backslash at the value's end unescaped) still
// ends the value, when no quote that closes a value follows it on its line.
TEST(PgnTokens, ValuesEndAtTheirClosingQuoteWhateverBracketsTheyHold) {
    struct Case {
        const char* text;
        const char* value; // the first pair's raw value
        const char* next;  // the next token's text
    };
    const Case cases[] = {
        {"[Event \"Open [B] x]\"] e4", "Open [B] x]", "e4"},
        {"[Event \"]\"] e4", "]", "e4"},
        {"[Event \"[\"]\n[Site \"S\"]", "[", "S"},
        {"[Event \"a\\\"]b\"] e4", "a\\\"]b", "e4"},
        {"[Event \"\\\"]\"]\n[Site \"S\"]", "\\\"]", "S"},
        {"[Event \"x\\\"] [y\"] e4", "x\\\"] [y", "e4"},
        {"[Event \"x\\\\\"] e4", "x\\\\", "e4"},
        // As an older writer left it.
        {"[Site \"C:\\\"]\n[Black \"]\"]", "C:\\", "]"},
        {"[Site \"C:\\\"] [Black \"B\"] e4", "C:\\", "B"},
        {"[Site \"C:\\\" ] e4", "C:\\", "e4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string_view text = c.text;
        PgnTokenizer tokens(text, 0, text.size());
        const PgnToken first = tokens.Next();
        ASSERT_EQ(first.kind, PgnTokenKind::TagPair);
        ASSERT_TRUE(first.hasValue);
        EXPECT_EQ(first.text, c.value);
        EXPECT_EQ(first.tail, "");
        EXPECT_FALSE(first.strayQuotes);
        EXPECT_EQ(tokens.Next().text, c.next);
    }
}

// A tag pair stands on one line. A "[" that begins none that can be read is a damaged pair:
// its text runs to its "]", or to the end of its line, and the next line is read afresh.
TEST(PgnTokens, DamagedTagPairsEndWithTheirLine) {
    struct Case {
        const char* text;
        const char* first;  // the first token's text
        bool damaged;       // and whether it is damaged
        bool unclosed;      // or read, but without a "]"
        const char* second; // the next token's text
    };
    const Case cases[] = {
        {"[Site \"?\"\n[Date \"D\"]", "?", false, true, "D"},
        {"[Site \"?\"  x\r\n[Date \"D\"]", "?", false, true, "D"},
        {"[Site \"?\n[Date \"D\"]", "[Site \"?", true, false, "D"},
        {"[Site \"?\n\n1. e4 \"x\"", "[Site \"?", true, false, "1."},
        {"[Site \"?", "[Site \"?", true, false, ""},
        {"[Black Theta]\n[Date \"D\"]", "[Black Theta]", true, false, "D"},
        {"[Black Theta] [Date \"D\"]", "[Black Theta]", true, false, "D"},
        {"[Black\n\"B\"]", "[Black", true, false, "\"B\"]"},
        {"[Black Theta \"B\"]\n[Date \"D\"]", "[Black Theta \"B\"]", true, false, "D"},
        {"[\"B\"]", "[\"B\"]", true, false, ""},
        {"[_x \"B\"]", "[_x \"B\"]", true, false, ""},
        {"[Black \"B\nC\"]\n[Date \"D\"]", "B\nC", false, false, "D"},
        {"[White-Title+#=:_2 \"B\"]", "B", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string_view text = c.text;
        PgnTokenizer tokens(text, 0, text.size());
        const PgnToken first = tokens.Next();
        ASSERT_EQ(first.kind, PgnTokenKind::TagPair);
        EXPECT_EQ(first.text, c.first);
        EXPECT_EQ(first.damaged, c.damaged);
        EXPECT_EQ(first.hasValue, !c.damaged);
        EXPECT_EQ(first.unclosedBracket, c.unclosed);
        EXPECT_EQ(tokens.Next().text, c.second);
    }
}

// What stands after a pair's "]" on its line and would be skipped as no token is the pair's
// stray text, which readers keep: up to the first token of another kind or the end of the line.
TEST(PgnTokens, TextAfterAPairsBracketThatIsNoTokenIsItsStrayText) {
    struct Case {
        const char* text;
        const char* stray;
        PgnTokenKind next; // the kind of the token after the pair
        const char* nextText;
    };
    const Case cases[] = {
        {"[Round \"1\"]]\n1. e4", "]", PgnTokenKind::Move, "1."},
        {"[Round \"1\"]  ] ]x. %y\t\r\n[W \"x\"]", "] ]x. %y", PgnTokenKind::TagPair, "x"},
        {"[Round \"1\"]] 1. e4", "]", PgnTokenKind::Move, "1."},
        {"[Black Theta]] [W \"x\"]", "]", PgnTokenKind::TagPair, "x"},
        {"[Round \"1\"] .]", ".]", PgnTokenKind::End, ""},
        // Tokens of other kinds are read as they were.
        {"[Round \"1\"] [W \"x\"]", "", PgnTokenKind::TagPair, "x"},
        {"[Round \"1\"] 1. e4", "", PgnTokenKind::Move, "1."},
        {"[Round \"1\"] ;x", "", PgnTokenKind::LineComment, "x"},
        {"[Round \"1\"] $1", "", PgnTokenKind::Nag, "1"},
        {"[Round \"1\"] !", "", PgnTokenKind::Glyph, "!"},
        {"[Round \"1\"] ( )", "", PgnTokenKind::VariationOpen, ""},
        {"[Round \"1\"] . ]", ". ]", PgnTokenKind::End, ""},
        {"[Round \"1\"].\n]", "", PgnTokenKind::Skip, "]"},
        // Moves, NAGs, glyphs and side lines on the rest of the line, when another pair
        // follows them, on the line or at the next one's start: the tag section goes on.
        {"[Round \"1\"] 1. e4\n[W \"x\"]", "1. e4", PgnTokenKind::TagPair, "x"},
        {"[Round \"1\"] $1 (e4) !? -\t\r\n  [W \"x\"]", "$1 (e4) !? -", PgnTokenKind::TagPair, "x"},
        {"[Round \"1\"]] x [W \"x\"]", "] x", PgnTokenKind::TagPair, "x"},
        // Not when they end in a termination, when the next game's Event pair follows them, when
        // a blank line or a comment comes before the next pair, nor when none follows.
        {"[Round \"1\"] 1. e4 e5 *\n[W \"x\"]", "", PgnTokenKind::Move, "1."},
        {"[Round \"1\"] e4 1/2-1/2 [W \"x\"]", "", PgnTokenKind::Move, "e4"},
        {"[Round \"1\"] x\n[Event \"x\"]", "", PgnTokenKind::Move, "x"},
        {"[Round \"1\"] x\n\n[W \"x\"]", "", PgnTokenKind::Move, "x"},
        {"[Round \"1\"] x {c}\n[W \"x\"]", "", PgnTokenKind::Move, "x"},
        {"[Round \"1\"] x ;c\n[W \"x\"]", "", PgnTokenKind::Move, "x"},
        {"[Round \"1\"]] x\n1. e4", "]", PgnTokenKind::Move, "x"},
        // A pair without "]" ends with its line: the next line is no stray text.
        {"[Round \"1\"\n]", "", PgnTokenKind::Skip, "]"},
        {"[Round \"1\" x\n]", "", PgnTokenKind::Skip, "]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string_view text = c.text;
        PgnTokenizer tokens(text, 0, text.size());
        const PgnToken pair = tokens.Next();
        ASSERT_EQ(pair.kind, PgnTokenKind::TagPair);
        EXPECT_EQ(pair.stray, c.stray);
        if (*c.stray != '\0') {
            EXPECT_EQ(pair.end, static_cast<std::size_t>(pair.stray.data() - text.data()) +
                                    pair.stray.size());
        }
        const PgnToken next = tokens.Next();
        EXPECT_EQ(next.kind, c.next);
        EXPECT_EQ(next.text, c.nextText);
    }
    // A comment right after the stray text follows a token, as after skipped text.
    const std::string_view text = "[Round \"1\"]]{c}";
    PgnTokenizer tokens(text, 0, text.size());
    EXPECT_EQ(tokens.Next().stray, "]");
    const PgnToken comment = tokens.Next();
    ASSERT_EQ(comment.kind, PgnTokenKind::Comment);
    EXPECT_TRUE(comment.afterToken);
}

TEST(PgnTokens, UnclosedCommentEndsAtTheNextGamesEventTag) {
    const std::string text = "{open\n[Event \"Next\"]\n1. e4";
    PgnTokenizer tokens(text, 0, text.size());
    const PgnToken comment = tokens.Next();
    EXPECT_FALSE(comment.closed);
    EXPECT_EQ(comment.text, "open\n");
    EXPECT_EQ(tokens.Next().kind, PgnTokenKind::TagPair);

    PgnTokenizer toEnd("{open [Event \"x\"]", 0, 17);
    const PgnToken rest = toEnd.Next();
    EXPECT_FALSE(rest.closed);
    EXPECT_EQ(rest.text, "open [Event \"x\"]");
}

TEST(PgnTokens, CommentTextDropsBracesEscapeLinesAndLeadingBlanks) {
    std::string out;
    AppendCommentText("  \r\n a {b\r\n%FG[] }\r\n%x\nc", out);
    EXPECT_EQ(out, "a b\r\nc");
}

TEST(PgnTokens, TheTextEndsAtADosEndMark) {
    const std::string text = std::string("e4 e5") + '\x1A' + "Nf3";
    EXPECT_EQ(PgnTextEnd(text, 0), 5u);
    EXPECT_EQ(PgnTextEnd(text, 6), text.size());
    EXPECT_EQ(Kinds(std::string_view(text).substr(0, PgnTextEnd(text, 0))),
              "move'e4' move'e5' end");
}

TEST(PgnMoveText, CollectsTheMoveAndItsSigns) {
    struct Case {
        const char* token;
        const char* collected;
        const char* raw;
        int check;
        bool promotion;
    };
    const Case cases[] = {
        {"12.e4", "e4", "e4", 0, false},
        {"12...exd5+", "ed5", "exd5+", 1, false},
        {"e8=Q#", "e8Q", "e8=Q#", 2, true},
        {"1-0", "10", "1-0", 0, false},
        {"--", "", "--", 0, false},
        {"-/+", "/", "-/+", 1, false},
        {"Nbxd7abcdefgh", "Nbd7abcd", "Nbxd7abcdefgh", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        const PgnMoveToken move = CollectMoveToken(c.token);
        EXPECT_EQ(move.Collected(), c.collected);
        EXPECT_EQ(move.raw, c.raw);
        EXPECT_EQ(move.check, c.check);
        EXPECT_EQ(move.promotion, c.promotion);
    }
}

} // namespace
} // namespace varnoth
