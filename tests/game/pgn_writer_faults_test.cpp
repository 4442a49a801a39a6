// What the PGN writer must never do, each case from a game that once broke it: put out a byte
// that ends a reader's text, overflow the call stack on deeply nested side lines, write a game
// whose termination and Result tag disagree or whose result ends it early for other readers,
// write a tag value with unescaped quotes, let an arrow text end its "%" line early, or mark a
// move written as a pass so that no reader takes it for one.
#include "game/pgn_reader.h"
#include "game/pgn_writer.h"
#include "game_builder.h"
#include "pgn_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace varnoth {
namespace {

using testing::AttachText;
using testing::MainLine;
using testing::Play;

// Reads every game of text fully.
struct Read {
    testing::TestModel model;
    LoadedCollection games{model.app};
    int count = 0;
    explicit Read(std::string_view text) {
        count = testing::LoadPgnText(games, text, "", kPgnFullRead);
    }
    const std::vector<std::string>& Errors() const { return model.app.readErrors.Texts(); }
};

std::string Write(const SGridFrame& game, int codes = 1, int layout = kPGNShort,
                  std::string_view fileText = {}) {
    MemorySink sink;
    WritePGN(game, sink, /*variations=*/1, /*glyphs=*/0, codes, layout, fileText);
    return sink.bytes;
}

bool HasTextEndByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '\0' || c == '\x1A'; });
}

TEST(PGNWriterFaults, NoByteThatEndsAReadersTextIsWritten) {
    // NUL bytes read from a PGN text, and a 0x1A that only another reader (or an edit) can
    // bring into a game: in tag values, kept and unkept tags, comments, pre-move texts and
    // arrows.
    const std::string text = std::string("[Event \"E\0v\"]\n[Nick \"N\0k\"]\n\n", 28) +
                             std::string("{root\0} 1. e4 {c\0} e5 *\n", 25);
    Read r(text);
    ASSERT_EQ(r.count, 1);
    SGridFrame& game = r.games[0];
    EXPECT_EQ(game.header[SSGFDetails::Event], std::string_view("E\0v", 3));
    game.header.Set(SSGFDetails::White, "W\x1A");
    const NodeRef e4 = game.Node(game.root()).next();
    AttachText(r.model.app.arrows, r.model.app, e4, "Ge2e4\x1A");
    testing::StartBranch(game, e4, "c7", "c5");
    AttachText(r.model.app.preTexts, r.model.app, game.current(), "pre\x1A");

    for (int codes : {0, 1}) {
        SCOPED_TRACE(codes);
        r.model.app.readErrors.RemoveAll();
        const std::string written = Write(game, codes, kPGNShort, text);
        EXPECT_FALSE(HasTextEndByte(written)) << written;
        ASSERT_EQ(r.Errors().size(), 1u);
        EXPECT_NE(r.Errors()[0].find(codes ? "holds 7 byte(s) NUL or 0x1A" : "holds 6 byte(s)"),
                  std::string::npos)
            << r.Errors()[0];
        Read again(written);
        ASSERT_EQ(again.count, 1);
        const SGridFrame& copy = again.games[0];
        EXPECT_EQ(copy.header[SSGFDetails::Event], "E?v");
        EXPECT_EQ(copy.header[SSGFDetails::White], "W?");
        EXPECT_EQ(copy.ExtraTags(), "[Nick \"N?k\"]");
        EXPECT_EQ(*again.model.app.comments.FindFirst(copy.root()), "root?");
        EXPECT_EQ(MainLine(copy), "e2e4 e7e5");
        EXPECT_EQ(Write(copy, codes), written);
    }

    // A game copied unchanged from its kept text keeps its NUL bytes, without a warning: they
    // were read from that text, and the copy reads back the same.
    r.model.app.readErrors.RemoveAll();
    LoadedCollection kept{r.model.app};
    testing::LoadPgnText(kept, text, "");
    MemorySink sink;
    SaveGameAsPGN(sink, kept[0], kept.keptText.view());
    EXPECT_EQ(sink.bytes, text);
    EXPECT_EQ(r.Errors().size(), 0u);
}

TEST(PGNWriterFaults, ACommentLineLikeANewGamesFirstTagIsWrittenApart) {
    // Reading ends an unclosed comment at a line that begins with [Event ", so that it does not
    // swallow the next game; a comment holding such a line (typed, pasted, or read from an ECH
    // file) must not end there when read again, in a comment or a pre-move text.
    testing::TestModel model;
    SGridFrame game(model.app);
    const NodeRef e4 = Play(game, "e2", "e4");
    AttachText(model.app.comments, model.app, e4, "see\r\n[Event \"x\"] tail");
    Play(game, "e7", "e5");
    Play(game, "g1", "f3");
    const NodeRef c5 = testing::StartBranch(game, e4, "c7", "c5");
    AttachText(model.app.preTexts, model.app, c5, "pre\n{Event \"y\"}");
    const std::string written = Write(game);
    EXPECT_NE(written.find(" {see\r\n [Event \"x\"] tail}"), std::string::npos) << written;
    Read again(written);
    ASSERT_EQ(again.count, 1) << written;
    EXPECT_TRUE(again.Errors().empty()) << again.Errors().front();
    const SGridFrame& copy = again.games[0];
    EXPECT_EQ(MainLine(copy), "e2e4 e7e5 g1f3");
    const NodeRef readE4 = copy.Node(copy.root()).next();
    EXPECT_EQ(*again.model.app.comments.FindFirst(readE4), "see\r\n [Event \"x\"] tail");
    const NodeRef readC5 = again.model.app.branches.FindFirst(readE4)->first;
    EXPECT_EQ(*again.model.app.preTexts.FindFirst(readC5), "pre\n [Event \"y\"]");
    EXPECT_EQ(Write(copy), written);
}

// A main line of knight moves, each with a side line that holds the next: lines nested depth
// deep, each one ply longer than the one it branches from.
std::string NestedLines(int depth) {
    constexpr const char* kMain[] = {"Nf3", "Nf6", "Nf4", "Nf5"};
    constexpr const char* kSide[] = {"Nh3", "Nh6", "Ng1", "Ng8"};
    std::string text = "[Event \"Deep\"]\n\n";
    for (int ply = 0; ply < depth; ++ply) {
        const int number = ply / 2 + 1;
        const bool white = ply % 2 == 0;
        text += std::to_string(number) + (white ? ". " : "... ") + kMain[ply % 4] + " (" +
                std::to_string(number) + (white ? ". " : "... ") + kSide[ply % 4] + " ";
    }
    text += std::string(static_cast<std::size_t>(depth), ')') + " *\n";
    return text;
}

TEST(PGNWriterFaults, SideLinesNestedTwentyThousandDeepAreWrittenAndReadBack) {
    constexpr int kDepth = 20'000;
    Read r(NestedLines(kDepth));
    ASSERT_EQ(r.count, 1);
    EXPECT_TRUE(r.Errors().empty());
    const std::string written = Write(r.games[0]);
    EXPECT_EQ(std::count(written.begin(), written.end(), '('), kDepth);
    EXPECT_NE(written.find(" 10000... Ng8 )"), std::string::npos);
    Read again(written);
    ASSERT_EQ(again.count, 1);
    EXPECT_TRUE(again.Errors().empty());
    EXPECT_EQ(Write(again.games[0]), written);
}

// The movetext of a written game: what follows the tag section's empty line.
std::string Movetext(const std::string& written) {
    return written.substr(written.find("\r\n\r\n") + 4);
}

TEST(PGNWriterFaults, TheTerminationAgreesWithTheResultTagAndEndsTheGame) {
    using namespace std::string_view_literals;
    struct Case {
        const char* name;
        std::string_view text;
        const char* tag;       // the Result tag written
        const char* withCodes; // the movetext written with codes
        const char* plain;     // and without
    };
    const Case cases[] = {
        {"a result read from the movetext alone", "[Event \"x\"]\n\n1. f3 e5 2. g4 Qh4+ 0-1\n",
         "0-1", " 1. f3 e5 2. g4 Qh4+\r\n%XP[]\r\n 0-1 \r\n\r\n",
         " 1. f3 e5 2. g4 Qh4+ 0-1 \r\n\r\n"},
        {"a result on a move that the game goes on from",
         "[Event \"x\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 (2. Nf3 Nc6 3. Bb5) 1-0\n", "1-0",
         " 1. e4 e5 2. Nf3\r\n%XP[]\r\n%XR[1-0]\r\n 2... Nc6 3. Bb5 1-0 \r\n\r\n",
         " 1. e4 e5 2. Nf3 Nc6 3. Bb5 1-0 \r\n\r\n"},
        {"a termination that contradicts the tag: the game keeps the termination's",
         "[Event \"x\"]\n[Result \"1/2-1/2\"]\n\n1. d4 d5 0-1\n", "0-1",
         " 1. d4 d5\r\n%XP[]\r\n 0-1 \r\n\r\n", " 1. d4 d5 0-1 \r\n\r\n"},
        {"an unknown tag and a result in the movetext", "[Result \"*\"]\n\n1. d4 d5 1-0\n", "1-0",
         " 1. d4 d5\r\n%XP[]\r\n 1-0 \r\n\r\n", " 1. d4 d5 1-0 \r\n\r\n"},
        {"a tag of another text is kept", "[Result \"1-0 (time)\"]\n\n1. d4 1-0\n", "1-0 (time)",
         " 1. d4\r\n%XP[]\r\n%XR[1-0]\r\n  *\r\n\r\n", " 1. d4  *\r\n\r\n"},
        // A NUL is written as "?": the file said "?" and "*", and the draw was lost.
        {"a tag of a lone NUL and a draw in the movetext", "[Result \"\0\"]\n\n1. d4 1/2\n"sv,
         "1/2-1/2", " 1. d4\r\n%XP[]\r\n 1/2-1/2 \r\n\r\n", " 1. d4 1/2-1/2 \r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Read r(c.text);
        ASSERT_EQ(r.count, 1);
        const SGridFrame& game = r.games[0];
        for (int codes : {1, 0}) {
            const std::string written = Write(game, codes);
            EXPECT_NE(written.find(std::string("[Result \"") + c.tag + "\"]"), std::string::npos)
                << written;
            EXPECT_EQ(Movetext(written),
                      codes ? "%AP[Varnoth:16.3 Portable]\r\n" + std::string(c.withCodes)
                            : c.plain);
            // Read back: the same moves and, with codes, the same result on every move (but the
            // main line's last, which has the game's result when the game states one); and the
            // same bytes when written again.
            Read again(written);
            ASSERT_EQ(again.count, 1);
            EXPECT_TRUE(again.Errors().empty());
            EXPECT_EQ(MainLine(again.games[0]), MainLine(game));
            EXPECT_EQ(Write(again.games[0], codes), written);
            if (codes) {
                for (NodeRef a = game.root(), b = again.games[0].root(); a != kNoNode;
                     a = game.Node(a).next(), b = again.games[0].Node(b).next()) {
                    if (game.Node(a).result() != 0 &&
                        (game.Node(a).next() != kNoNode || PGNResultOf(game) == 0)) {
                        EXPECT_EQ(again.games[0].Node(b).result(), game.Node(a).result());
                    }
                }
            }
        }
    }
}

TEST(PGNWriterFaults, TagValuesWithUnescapedQuotesAreWrittenEscaped) {
    const char* text = "[White \"\"Chess Guru\"\"]\n[Nick \"\"Guru\"\"]\n\n1. e4 *\n";
    Read r(text);
    ASSERT_EQ(r.count, 1);
    const SGridFrame& game = r.games[0];
    for (std::string_view fileText : {std::string_view(), std::string_view(text)}) {
        const std::string written = Write(game, 0, kPGNShort, fileText);
        EXPECT_NE(written.find("[White \"\\\"Chess Guru\\\"\"]\r\n"), std::string::npos) << written;
        EXPECT_NE(written.find("[Nick \"\\\"Guru\\\"\"]\r\n"), std::string::npos) << written;
        Read again(written);
        ASSERT_EQ(again.count, 1);
        EXPECT_TRUE(again.Errors().empty());
        EXPECT_EQ(again.games[0].header[SSGFDetails::White], "\"Chess Guru\"");
        EXPECT_EQ(Write(again.games[0], 0), written);
    }
}

TEST(PGNWriterFaults, AnArrowTextKeepsToItsOwnCodeLine) {
    // Arrow texts are kept as a file gave them: an ECH value may hold line breaks and "]". The
    // "%AR" line ends at either, and what stood after a line break was read as movetext: here
    // "d2d4" as a move from the wrong position, so that the rest of the game was lost.
    testing::TestModel model;
    SGridFrame game(model.app);
    const NodeRef e4 = Play(game, "e2", "e4");
    AttachText(model.app.arrows, model.app, e4, "Ge2e4\r\nGd2d4");
    AttachText(model.app.arrows, model.app, e4, "Ge7e5]:Rg1f3");
    AttachText(model.app.arrows, model.app, e4, "Rb1c3\nGf1c4\r");
    Play(game, "e7", "e5");
    Play(game, "g1", "f3");
    const std::string written = Write(game);
    Read again(written);
    ASSERT_EQ(again.count, 1) << written;
    EXPECT_TRUE(again.Errors().empty()) << again.Errors().front();
    const SGridFrame& copy = again.games[0];
    EXPECT_EQ(MainLine(copy), "e2e4 e7e5 g1f3") << written;
    const std::vector<std::string*> arrows =
        again.model.app.arrows.FindAll(copy.Node(copy.root()).next());
    std::vector<std::string> texts;
    for (auto it = arrows.rbegin(); it != arrows.rend(); ++it)
        texts.push_back(**it);
    // Every square name stays where it was: the arrows drawn are the same.
    EXPECT_EQ(texts, (std::vector<std::string>{"Ge2e4  Gd2d4", "Ge7e5):Rg1f3", "Rb1c3 Gf1c4 "}));
    EXPECT_EQ(Write(copy), written);
}

TEST(PGNWriterFaults, AMoveWrittenAsAPassCarriesNoMarks) {
    // An irregular move (one the user insisted on, or one read from an ECH file) is written
    // "--" and ends its line. Its promotion and check marks made that "--=Q+", which reading
    // reports as a move not found, or "--+", which it takes for no move at all.
    testing::TestModel model;
    SGridFrame checking(model.app);
    Play(checking, "e2", "e4");
    Play(checking, "e7", "e5");
    const NodeRef queen = Play(checking, "d1", "f7");
    SGridFrame promoting(model.app);
    testing::ComposeRoot(promoting, "4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    const NodeRef b8 = Play(promoting, "a7", "b8", kPromotion, kQueen);
    for (NodeRef node : {queen, b8}) {
        SGridFrame& game = node == queen ? checking : promoting;
        game.Node(node).setIrregular(true);
        game.Node(node).setCheck(true);
        game.Node(node).setRating(1);
    }
    for (int layout : {kPGNShort, kPGNLong, kPGNShortColumns, kPGNLongColumns}) {
        for (const SGridFrame* game : {&checking, &promoting}) {
            SCOPED_TRACE(::testing::Message() << layout << (game == &checking ? " check" : ""));
            const std::string written = Write(*game, 1, layout);
            Read again(written);
            ASSERT_EQ(again.count, 1);
            EXPECT_TRUE(again.Errors().empty()) << written;
            const SGridFrame& copy = again.games[0];
            EXPECT_EQ(MainLine(copy), game == &checking ? "e2e4 e7e5 --" : "--") << written;
            NodeRef last = copy.root();
            while (copy.Node(last).next() != kNoNode)
                last = copy.Node(last).next();
            EXPECT_EQ(copy.Node(last).rating(), 1);
        }
    }
}

} // namespace
} // namespace varnoth
