// Tests of the ECH writer (SGridFrame::WriteSGF and EscapeText): the layout byte for byte, and
// games written, read back and written again.
#include "ech_test_support.h"
#include "game/ech_writer.h"
#include "game/move_entry.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace varnoth {
namespace {

using testing::EchLoad;
using testing::EchMainLine;
using testing::MainNode;
using testing::Play;
using testing::SideLines;
using testing::StartBranch;
using testing::TestModel;
using testing::WriteGame;

const std::string kHead = "(\r\nGM[Chess]\r\nAP[Varnoth:16.3 Portable]\r\n";

// The moves part of the game read from text, written with the root as current node.
std::string MovesWritten(const std::string& text) {
    EchLoad load(text);
    SGridFrame& game = load.Game();
    game.SetCurrent(game.root());
    const std::string written = WriteGame(game);
    const std::size_t head = written.find("XV[]\r\n\r\n");
    EXPECT_NE(head, std::string::npos);
    return written.substr(head + 8);
}

TEST(EscapeText, EscapesBackslashAndClosingBracket) {
    EXPECT_EQ(EscapeText("a]b\\c[d\r\n"), "a\\]b\\\\c[d\r\n");
    EXPECT_EQ(EscapeText(""), "");
}

// NUL ends the text for the ECH reader and 0x1A for the PGN reader: written as they were, every
// later game of the file was lost. Bare line ends were made CR LF on reading.
TEST(EscapeText, NeverWritesAByteWhereReadersStopAndKeepsBareLineEnds) {
    const std::pair<std::string, std::string> cases[] = {
        {std::string("a\0b", 3), "a\\x00b"},
        {"a\x1A"
         "b",
         "a\\x1Ab"},
        {"a\nb\rc\r\nd", "a\\\nb\\\rc\r\nd"},
        {"\r\r\n\n", "\\\r\r\n\\\n"},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(EscapeText(text), escaped);
    EXPECT_EQ(RawValue("Ge2e4,\\]x"), "Ge2e4,\\]x");
    EXPECT_EQ(RawValue("a]b\\"), "a\\]b\\x5C");
    EXPECT_EQ(RawValue(std::string("a\0\x1A", 3)), "a\\x00\\x1A");
}

TEST(EchWriter, EmptyGame) {
    TestModel model;
    SGridFrame game(model.app);
    EXPECT_EQ(WriteGame(game), kHead + "XV[]\r\n\r\n)\r\n\r\n");
    EXPECT_EQ(WriteGame(game, /*current=*/true), kHead + "XS[]\r\nXV[]\r\n\r\n)\r\n\r\n");
}

TEST(EchWriter, HeaderAndRootProperties) {
    TestModel model;
    SGridFrame game(model.app);
    const std::pair<SSGFDetails::Field, const char*> values[] = {
        {SSGFDetails::Black, "b]"},      {SSGFDetails::White, "w"},
        {SSGFDetails::Site, "pc"},       {SSGFDetails::Annotator, "an"},
        {SSGFDetails::Result, "1-0"},    {SSGFDetails::Date, "2001.01.01"},
        {SSGFDetails::Event, "ev\r\nx"}, {SSGFDetails::GameComment, "gc\\"},
        {SSGFDetails::EventDate, "ed"},  {SSGFDetails::BlackELO, "2600"},
        {SSGFDetails::WhiteELO, "2700"}, {SSGFDetails::Opening, "op"},
        {SSGFDetails::ECO, "C20"},       {SSGFDetails::Round, "3"},
        {SSGFDetails::Board, "4"},       {SSGFDetails::TimeControl, "40/7200"},
    };
    for (const auto& [field, value] : values)
        game.header.Set(field, value);
    testing::ComposeRoot(game, "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    game.SetBookmark(game.root(), 3);
    game.StorePosition('4', game.root());
    game.Node(game.root()).setDiagram(true);
    game.flipped = 1;
    game.SetPrimary(game.root());
    testing::AttachText(model.app.comments, model.app, game.root(), "note ] x");
    testing::AttachText(model.app.arrows, model.app, game.root(), "Ge2e4");
    testing::AttachText(model.app.preTexts, model.app, game.root(), "pre");
    model.app.pools.Node(game.root()).setRating(1);

    EXPECT_EQ(WriteGame(game),
              kHead +
                  "PW[w]\r\nPB[b\\]]\r\nWR[2700]\r\nBR[2600]\r\nDT[2001.01.01]\r\nRE[1-0]\r\n"
                  "PC[pc]\r\nEV[ev\r\nx]\r\nED[ed]\r\nRO[3]\r\nBO[4]\r\nTC[40/7200]\r\nOP[op]\r\n"
                  "EC[C20]\r\nAN[an]\r\nGC[gc\\\\]\r\nFN[4k3/8/8/8/8/8/8/4K3 w - - 0 1]\r\n"
                  "BM[3]\r\nXN[4]\r\nFG[]\r\nXF[]\r\nXP[]\r\nXV[]\r\nXG[!]\r\n\r\nC0[pre]\r\n\r\n"
                  "C[note \\] x]\r\n\r\nAR[Ge2e4]\r\n\r\n)\r\n\r\n");
}

// The start position's stored slot used to be dropped on writing; it is written in the header
// and read back.
TEST(EchWriter, RootStoredSlotIsKept) {
    TestModel model;
    SGridFrame game(model.app);
    Play(game, "e2", "e4");
    game.StorePosition('7', game.root());
    const std::string written = WriteGame(game);
    EXPECT_NE(written.find("\r\nXN[7]\r\n"), std::string::npos);
    EchLoad load(written);
    EXPECT_EQ(load.Game().GetStoredPosition('7'), load.Game().root());
    EXPECT_EQ(WriteGame(load.Game()), written);
}

TEST(EchWriter, MovesPerLine) {
    std::string text = "(";
    std::string expected;
    const char* shuffle[] = {"W[g1f3]", "B[g8f6]", "W[f3g1]", "B[f6g8]"};
    for (int i = 0; i < 14; ++i) {
        text += shuffle[i % 4];
        expected += std::string(i == 0 ? "" : i == 12 ? "\r\n" : " ") + shuffle[i % 4];
    }
    EXPECT_EQ(MovesWritten(text + ")"), expected + ")\r\n\r\n");
    EXPECT_EQ(MovesWritten("(W[e2e4]C[good]B[e7e5]W[g1f3])"),
              "W[e2e4]\r\nC[good]\r\nB[e7e5] W[g1f3])\r\n\r\n");
    EXPECT_EQ(MovesWritten("(W[e2e4]FG[]B[e7e5])"), "W[e2e4]\r\nFG[]\r\nB[e7e5])\r\n\r\n");
}

TEST(EchWriter, NodePropertiesInOrder) {
    EchLoad load("(W[e2e4]IR[]XG[!!]XG[=/+]RS[0-1]XP[]BM[2]XN[5]AR[Ge2e4]FG[]C0[pre]"
                 "C[post\\]])");
    EXPECT_EQ(WriteGame(load.Game()),
              kHead + "\r\nW[e2e4]\r\nIR[]\r\nXG[!!]\r\nXG[=/+]\r\nRS[0-1]\r\nXP[]\r\nBM[2]\r\n"
                      "XN[5]\r\nXV[]\r\nAR[Ge2e4]\r\nFG[]\r\nC0[pre]\r\nC[post\\]])\r\n\r\n");
}

TEST(EchWriter, GlyphsAndResultsTable) {
    const char* glyphs[] = {"!", "!!", "?", "??", "!?", "?!", "-/+", "=/+", "=", "+/=", "+/-"};
    for (const char* glyph : glyphs) {
        SCOPED_TRACE(glyph);
        EXPECT_EQ(MovesWritten(std::string("(W[e2e4]XG[") + glyph + "])"),
                  std::string("W[e2e4]\r\nXG[") + glyph + "])\r\n\r\n");
    }
    for (const char* result : {"1-0", "0-1", "1/2-1/2"}) {
        SCOPED_TRACE(result);
        EXPECT_EQ(MovesWritten(std::string("(W[e2e4]RS[") + result + "])"),
                  std::string("W[e2e4]\r\nRS[") + result + "])\r\n\r\n");
    }
}

TEST(EchWriter, Promotions) {
    const std::pair<const char*, const char*> cases[] = {
        {"a7a8Q", "W[a7a8=Q]"},
        {"a7a8N", "W[a7a8=N]"},
        {"a7a8R", "W[a7a8=R]"},
        {"a7a8B", "W[a7a8=B]"},
        // A pawn left on the last rank: no suffix, and the move is irregular.
        {"a7a8", "W[a7a8]\r\nIR[]"},
    };
    for (const auto& [move, written] : cases) {
        SCOPED_TRACE(move);
        const std::string all =
            MovesWritten(std::string("(FN[4k3/P7/8/8/8/8/8/4K3 w - - 0 1]W[") + move + "])");
        EXPECT_EQ(all.substr(all.find("W[a7")), std::string(written) + ")\r\n\r\n");
    }
}

TEST(EchWriter, PassesAndSetUps) {
    // Move entry marks a pass irregular.
    EXPECT_EQ(MovesWritten("(W[e2e4]B[]W[d2d4])"), "W[e2e4] B[]\r\nIR[]\r\nW[d2d4])\r\n\r\n");
    EXPECT_EQ(MovesWritten("(W[e2e4]FN[4k3/8/8/8/8/8/4R3/4K3 b - - 0 1]B[e8d8])"),
              "W[e2e4]\r\nFN[4k3/8/8/8/8/8/4R3/4K3 b - - 0 1]\r\nB[e8d8])\r\n\r\n");
}

// A composed node whose placement equals its predecessor's (only the side to move changed) was
// written as a pass and lost its position; it is written as a set-up.
TEST(EchWriter, ComposedNodeWithUnchangedPlacementStaysComposed) {
    const std::string fen = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1";
    const std::string written = MovesWritten("(W[e2e4]FN[" + fen + "]W[d2d4])");
    EXPECT_EQ(written, "W[e2e4]\r\nFN[" + fen + "]\r\nW[d2d4])\r\n\r\n");
    EchLoad again("(" + written);
    SGridFrame& game = again.Game();
    EXPECT_EQ(EchMainLine(game), "e2e4 FN d2d4");
    EXPECT_FALSE(game.Node(MainNode(game, 2)).whiteMoved()); // White to move after it
}

// A composed start with the standard placement but another side to move, other rights, an
// en-passant square or another move number was written without its set-up and read back as
// the standard start.
TEST(EchWriter, AComposedStartIsWrittenWhateverItsPlacement) {
    for (const char* fen : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 2",
                            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1",
                            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w Kq - 0 1",
                            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"}) {
        SCOPED_TRACE(fen);
        const std::string text = std::string("(;GM[Chess]XV[]FN[") + fen + "])";
        EchLoad load(text);
        const std::string written = WriteGame(load.Game());
        EXPECT_NE(written.find(std::string("\r\nFN[") + fen + "]\r\n"), std::string::npos)
            << written;
        EchLoad again(written);
        EXPECT_EQ(testing::DumpModel(again.Game()), testing::DumpModel(load.Game()));
        EXPECT_EQ(WriteGame(again.Game()), written);
    }
}

// Odd texts whose game was written in a form that read back as another game. Each is read, its
// main line checked, written, and read back: the same game (everything the model holds) and the
// same bytes, with no error the second time.
TEST(EchWriter, OddGamesReadBackAsTheyWereRead) {
    const char* const kFen = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";
    struct Case {
        const char* quirk;
        std::string text;
        const char* mainLine;
    };
    const Case cases[] = {
        // A pass entered on a square and a pass written "W[]" are one move: the second line
        // follows the first pass instead of starting another that would merge on reading back.
        {"pass entered on a square", "(;(W[e4e4]B[e7e5])(W[]B[c7c5]))", "-- e7e5"},
        // A promotion letter does not make a pass a promotion, which "W[]" cannot carry.
        {"pass with a promotion letter", "(;W[e4e4Q]B[e7e5])", "-- e7e5"},
        // A value that decodes to nothing files no empty comment, which "C[]" would not bring
        // back.
        {"comments of a lone CR", "(;C0[\r]W[e2e4]C[\r])", "e2e4"},
        // A set-up right after the start (the bad first move made the game leave its root)
        // would be read back as the start's own position.
        {"set-up as the first node", std::string("(;(W[z9z9])FN[") + kFen + "]W[e2e3])", "FN e2e3"},
        // The view node counts when the game has set-ups but no moves.
        {"view node before a set-up", std::string("(;(W[z9z9])XV[]FN[") + kFen + "])", "FN"},
        // The queen takes the king on e8 and, back on the main line, moves to e7: no king of
        // Black is left to be in check, whichever way the line was reached.
        {"check of a king that was taken", "(;W[d1e8](B[a7a6])B[a7a6]W[e8e7])", "d1e8 a7a6 e8e7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quirk);
        EchLoad load(c.text);
        SGridFrame& game = load.Game();
        EXPECT_EQ(EchMainLine(game), c.mainLine);
        const std::string written = WriteGame(game);
        EchLoad back(written);
        EXPECT_TRUE(back.Errors().empty()) << written;
        EXPECT_EQ(testing::DumpModel(back.Game()), testing::DumpModel(game)) << written;
        EXPECT_EQ(WriteGame(back.Game()), written);
    }
}

// Marks of the start position that a file may give were dropped on writing.
TEST(EchWriter, TheStartsOwnMarksAreKept) {
    EchLoad load("(;GM[Chess]IR[]XG[!?]XG[+=]RS[0-1]C0[before]C[after]W[e2e4])");
    const std::string written = WriteGame(load.Game());
    EchLoad again(written);
    EXPECT_EQ(testing::DumpModel(again.Game()), testing::DumpModel(load.Game()));
    EXPECT_NE(testing::DumpModel(again.Game()).find("pre [before]"), std::string::npos);
    EXPECT_EQ(WriteGame(again.Game()), written);
}

// Texts holding every byte, NUL, 0x1A and bare line ends included, in the header, the tag pairs
// without a header field, comments and arrows: the written game holds no byte where a reader
// stops and reads back to the same bytes.
TEST(EchWriter, EveryByteOfTheTextsComesBack) {
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    all += "\r\r\n\n\\";
    TestModel model;
    SGridFrame game(model.app);
    Play(game, "e2", "e4");
    game.header.Set(SSGFDetails::White, all);
    game.header.Set(SSGFDetails::GameComment, all);
    // A tag value holds no bare quote or backslash, nor a line end (a pair stands on one line).
    std::string value;
    for (char c : all)
        if (c != '"' && c != '\\' && c != '\r' && c != '\n')
            value += c;
    game.SetExtraTags("[Remark \"" + value + "\"]");
    auto attach = [&](DetailIndex<std::string>& index, NodeRef node, const std::string& text) {
        testing::AttachText(index, model.app, node, "");
        *index.FindFirst(node) = text;
    };
    attach(model.app.comments, game.current(), all);
    attach(model.app.preTexts, game.current(), all);
    attach(model.app.comments, game.root(), all);
    attach(model.app.arrows, game.current(), std::string("G\0e2e4\x1A\\", 8));
    const std::string written = WriteGame(game);
    EXPECT_EQ(written.find('\0'), std::string::npos);
    EXPECT_EQ(written.find('\x1A'), std::string::npos);
    EchLoad again(written);
    ASSERT_EQ(again.list.games.size(), 1u);
    SGridFrame& back = again.Game();
    EXPECT_EQ(back.header[SSGFDetails::White], all);
    EXPECT_EQ(back.header[SSGFDetails::GameComment], all);
    EXPECT_EQ(back.ExtraTags(), "[Remark \"" + value + "\"]");
    EXPECT_EQ(*again.app().comments.FindFirst(back.current()), all);
    EXPECT_EQ(*again.app().preTexts.FindFirst(back.current()), all);
    EXPECT_EQ(*again.app().arrows.FindFirst(back.current()), std::string("G\0e2e4\x1A\\", 8));
    EXPECT_EQ(testing::DumpModel(back), testing::DumpModel(game));
    EXPECT_EQ(WriteGame(back), written);
}

// The tag pairs the header has no field for are kept in "XT" and read back.
TEST(EchWriter, TagPairsWithoutAHeaderFieldAreKept) {
    TestModel model;
    SGridFrame game(model.app);
    Play(game, "e2", "e4");
    const std::string tags =
        "[PlyCount \"1\"]\r\n[Termination \"normal ]\"]\r\n[Remark \"a \\\"b\\\" c\"]";
    game.SetExtraTags(tags);
    const std::string written = WriteGame(game);
    EXPECT_NE(written.find("\r\nXT[[PlyCount \"1\"\\]\r\n"), std::string::npos) << written;
    EchLoad again(written);
    EXPECT_EQ(again.Game().ExtraTags(), tags);
    EXPECT_EQ(WriteGame(again.Game()), written);
    // Only well-formed pairs are taken from a file, and never the ones the header keeps.
    EchLoad damaged("(XT[[Event \"e\"\\][Remark \"r\"\\]\r\nnot a pair]W[e2e4])");
    EXPECT_EQ(damaged.Game().ExtraTags(), "[Remark \"r\"]");
}

TEST(EchWriter, VariationsOldestFirst) {
    EXPECT_EQ(MovesWritten("(W[e2e4](B[e7e5])(B[c7c5])(B[e7e6]))"),
              "W[e2e4]\r\n(\r\nB[e7e5]\r\n)\r\n(\r\nB[c7c5]\r\n)\r\n(\r\nB[e7e6]\r\n))\r\n\r\n");
    EXPECT_EQ(MovesWritten("(W[e2e4](B[e7e5](W[g1f3])(W[f2f4]))(B[c7c5]))"),
              "W[e2e4]\r\n(\r\nB[e7e5]\r\n(\r\nW[g1f3]\r\n)\r\n(\r\nW[f2f4]\r\n))\r\n(\r\nB[c7c5]"
              "\r\n))\r\n\r\n");
}

TEST(EchWriter, CurrentNodeOnASideLineComesBackAtTheMainLineEnd) {
    EchLoad load("(W[e2e4](B[e7e5]W[g1f3])(B[c7c5]))");
    SGridFrame& game = load.Game();
    game.SetCurrent(SideLines(game, MainNode(game, 1)).empty()
                        ? kNoNode
                        : load.app().branches.FindFirst(MainNode(game, 1))->first);
    const std::string written = WriteGame(game);
    EXPECT_NE(written.find("B[c7c5]\r\nXV[]"), std::string::npos);
    EchLoad again(written);
    EXPECT_EQ(again.Game().current(), MainNode(again.Game(), 3));
}

// A game with every kind of detail, built node by node.
struct RichGame {
    TestModel model;
    SGridFrame game{model.app};

    RichGame() {
        ModelContext& app = model.app;
        game.header.Set(SSGFDetails::White, "White [1]");
        game.header.Set(SSGFDetails::Black, "Black\\Name");
        game.header.Set(SSGFDetails::GameComment, "about ] this\r\ngame");
        const NodeRef e4 = Play(game, "e2", "e4");
        const NodeRef e5 = Play(game, "e7", "e5");
        const NodeRef f3 = Play(game, "g1", "f3");
        Play(game, "b8", "c6");
        const NodeRef b5 = Play(game, "f1", "b5");
        const NodeRef a6 = Play(game, "a7", "a6");
        Play(game, "e1", "g1", kCastling);
        testing::AttachText(app.comments, app, e4, "best by test \\ ]");
        testing::AttachText(app.preTexts, app, e5, "before e5");
        testing::AttachText(app.arrows, app, b5, "Gb5c6Rd1d8");
        app.pools.Node(b5).setRating(1);
        app.pools.Node(b5).setAssessment(4);
        app.pools.Node(a6).setResult(3);
        app.pools.Node(a6).setDiagram(true);
        game.SetBookmark(f3, 0);
        game.SetBookmark(a6, 9);
        game.StorePosition('2', e5);
        game.SetPrimary(b5);
        const NodeRef end = game.current();

        const NodeRef c5 = StartBranch(game, e4, "c7", "c5");
        Play(game, "g1", "f3");
        testing::AttachText(app.comments, app, c5, "Sicilian");
        StartBranch(game, e4, "e7", "e6");
        StartBranch(game, f3, "d7", "d6");
        const NodeRef d4 = Play(game, "d2", "d4");
        app.pools.Node(d4).setIrregular(true);
        // A composed position inside a side line, with the pieces of the line before it.
        std::int16_t changed = 0;
        InsertComposedNode(game, &changed, /*asMain=*/1);
        auto owned = std::make_unique<FENExtras>();
        FENExtras* record = owned.get();
        std::string message;
        int fatal = 0;
        const char* fen = "rnbqkbnr/ppp2ppp/3p4/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq - 0 4";
        CheckFEN(fen, &message, record, &fatal);
        FENToBoard(fen, record->board);
        app.composed.Insert(game.current(), std::move(owned));
        app.pools.Node(game.current()).setWhiteMoved(true);
        game.SetCurrent(end);
        game.SetCurrentLine(game.GetLineRecord(end));
        game.SetLink(end);
    }
};

TEST(EchWriter, WrittenGamesReadBackToTheSameTreeAndBytes) {
    RichGame rich;
    SGridFrame& game = rich.game;
    const std::string first = WriteGame(game);
    EchLoad load(first);
    ASSERT_TRUE(load.Errors().empty()) << load.Errors()[0];
    SGridFrame& back = load.Game();
    EXPECT_EQ(EchMainLine(back), EchMainLine(game));
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(SideLines(back, MainNode(back, n)), SideLines(game, MainNode(game, n)));
    }
    EXPECT_EQ(back.header, game.header);
    EXPECT_EQ(back.current(), MainNode(back, 7));
    EXPECT_EQ(back.primary(), MainNode(back, 5));
    EXPECT_EQ(back.GetStoredPosition('2'), MainNode(back, 2));
    ASSERT_EQ(back.bookmarks.size(), 2u);
    EXPECT_EQ(back.bookmarks.front().number, 9);
    EXPECT_EQ(*load.app().comments.FindFirst(MainNode(back, 1)), "best by test \\ ]");
    EXPECT_EQ(WriteGame(back), first);
}

TEST(EchWriter, FilesOfTheWriterReadAndWriteToTheSameBytes) {
    std::ifstream file(std::string(VARNOTH_TESTDATA) + "ech/written-by-the-writer.ech",
                       std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_GT(text.size(), 500u);
    EchLoad load(text);
    EXPECT_EQ(load.list.games.size(), 5u);
    std::string written;
    for (const auto& game : load.list.games)
        written += WriteGame(*game);
    EXPECT_EQ(written, text);
}

} // namespace
} // namespace varnoth
namespace varnoth {
namespace {

// Variations nested thousands deep (each level a continuation and one side line) are read and
// written without exhausting the call stack.
TEST(EchWriter, DeeplyNestedVariations) {
    constexpr int kDepth = 20000;
    const char* moves[2][2] = {{"W[g1f3]", "W[b1c3]"}, {"B[g8f6]", "B[b8c6]"}};
    const char* back[2][2] = {{"W[f3g1]", "W[c3b1]"}, {"B[f6g8]", "B[c6b8]"}};
    std::string text = "(";
    std::vector<std::string> closings;
    for (int i = 0; i < kDepth; ++i) {
        const int side = i % 2, trip = (i / 2) % 2;
        const char* move = trip == 0 ? moves[side][0] : back[side][0];
        const char* other = trip == 0 ? moves[side][1] : back[side][1];
        text += std::string("(") + move;
        closings.push_back(std::string(")(") + other + ")");
    }
    for (auto it = closings.rbegin(); it != closings.rend(); ++it)
        text += *it;
    text += ")";
    EchLoad load(text);
    ASSERT_EQ(load.list.games.size(), 1u);
    const std::string written = WriteGame(load.Game());
    EchLoad again(written);
    EXPECT_EQ(WriteGame(again.Game()), written);
}

} // namespace
} // namespace varnoth
