// Tests of Do_FileSGF: moves and variations, game and node properties, the reading modes, and
// the error reports.
#include "ech_test_support.h"
#include "game/ech_reader.h"
#include "game/ech_saving.h"
#include "game/fen.h"
#include "game/move_notation.h"
#include "support/str_format.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::EchLoad;
using testing::EchMainLine;
using testing::MainNode;
using testing::MoveName;
using testing::SideLines;
using testing::Sq;
using testing::WriteGame;

TEST(EchReader, ReadsHeaderAndMainLine) {
    EchLoad load("(;GM[Chess]PW[A]W[e2e4]B[e7e5])");
    ASSERT_EQ(load.list.games.size(), 1u);
    SGridFrame& game = load.Game();
    EXPECT_EQ(EchMainLine(game), "e2e4 e7e5");
    EXPECT_EQ(game.header[SSGFDetails::White], "A");
    EXPECT_EQ(game.current(), MainNode(game, 2));
    EXPECT_EQ(load.boards[0][Sq("e5")], kBlack | kPawn);
    EXPECT_EQ(game.loaded, 1);
    EXPECT_TRUE(load.Errors().empty());
    EXPECT_EQ(game.textLength, load.text.size());
}

TEST(EchReader, SeparatorsAndSemicolonsDoNotMatter) {
    const std::string expected = WriteGame(EchLoad("(W[e2e4]B[e7e5])").Game());
    for (const char* text : {"(;W[e2e4];B[e7e5])", "(\r\n\tW[e2e4]\r\n;\t B[e7e5]\\)",
                             "( W [e2e4] B\n[e7e5] )", "junk before (W[e2e4]B[e7e5])"}) {
        SCOPED_TRACE(text);
        EchLoad load(text);
        EXPECT_EQ(WriteGame(load.Game()), expected);
    }
}

TEST(EchReader, MoveValues) {
    struct Case {
        const char* text;
        const char* mainLine;
    };
    const Case cases[] = {
        {"(B[e7e5])", "-- e7e5"}, // White's pass comes first
        {"(W[])", "--"},
        {"(W[e2 e4])", "e2e4"},
        {"(W[resign])", ""},
        {"(W[e2e4]B[lost on time])", "e2e4"},
        {"(W[drawn])", ""},
        {"(W[O-O])", "e1g1"},
        {"(W[e2e4]B[O-O-O])", "e2e4 e8c8"},
        {"(W[e2e5])", "e2e5"}, // moves are not tested for legality
        {"(W[e2e4]W[d2d4])", "e2e4 -- d2d4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EchLoad load(c.text);
        EXPECT_EQ(EchMainLine(load.Game()), c.mainLine);
        EXPECT_TRUE(load.Errors().empty());
    }
    EchLoad pass("(B[e7e5])");
    EXPECT_TRUE(pass.Game().Node(MainNode(pass.Game(), 1)).whiteMoved());
    EchLoad castle("(W[O-O])");
    EXPECT_EQ(castle.boards[0][Sq("f1")], kWhite | kRook);
}

// Lower-case letters are accepted, and "K" stands for a knight as in the PGN reader; before,
// "q" left a pawn on the last rank and "K" made a second king.
TEST(EchReader, PromotionLetters) {
    struct Case {
        const char* move;
        std::uint8_t piece;
    };
    const Case cases[] = {
        {"a7a8Q", kQueen},  {"a7a8=Q", kQueen},  {"a7a8q", kQueen}, {"a7a8=n", kKnight},
        {"a7a8K", kKnight}, {"a7a8=k", kKnight}, {"a7a8R", kRook},  {"a7a8=b", kBishop},
        {"a7a8", kPawn},    {"a7a8x", kPawn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        EchLoad load(std::string("(FN[4k3/P7/8/8/8/8/8/4K3 w - - 0 1]W[") + c.move + "])");
        EXPECT_TRUE(load.Errors().empty());
        EXPECT_EQ(load.boards[0][Sq("a8")], kWhite | c.piece);
        EXPECT_EQ(load.Game().Node(MainNode(load.Game(), 1)).moveKind() == kPromotion,
                  c.piece != kPawn);
    }
}

TEST(EchReader, BadMovesAreReportedAndTruncateTheirBranch) {
    const std::string text = "(W[e2e4]\n(B[e7e5]W[e2e9](B[a7a6])W[g1f3])\n(B[c7c5]))";
    const std::string fileName = "games.ech";
    EchLoad load(text, kEchFullRead, kEchFullRead, &fileName);
    SGridFrame& game = load.Game();
    EXPECT_EQ(EchMainLine(game), "e2e4 e7e5");
    EXPECT_EQ(SideLines(game, MainNode(game, 1)), std::vector<std::string>{"c7c5"});
    EXPECT_EQ(game.current(), MainNode(game, 2));
    ASSERT_EQ(load.Errors().size(), 2u);
    EXPECT_EQ(load.Errors()[0], "\r\ngames.ech");
    EXPECT_EQ(load.Errors()[1],
              "Error in game number 1 of the collection, on line number 2.\r\nThe following move "
              "caused the error.\r\n\r\n( W e2e9 )   at sequence number 2.\r\n\r\nThe error "
              "occurred within the following extract from the file.\r\n\r\n" +
                  text + "\r\n\r\nThe game branch was truncated at this point.");
    EXPECT_EQ(load.app().readErrors.GameNumbers(), std::vector<int>{1});

    for (const char* value : {"e2", "e2e9", "i2e4", "e2e4e5e6e", "e2e4xyz", "e2e"}) {
        SCOPED_TRACE(value);
        EchLoad bad(std::string("(W[e2e4]B[") + value + "]W[g1f3])");
        EXPECT_EQ(EchMainLine(bad.Game()), "e2e4");
        ASSERT_EQ(bad.Errors().size(), 1u); // no file name: no heading line
        EXPECT_NE(bad.Errors()[0].find(std::string("( B ") + value + " )   at sequence number 1."),
                  std::string::npos);
    }
}

// The sequence number of a bad move is the depth of the node it would have followed, kept as the
// reader goes (walking back to the root for every error cost time growing with the game's length
// times the number of errors): after passes put in, moves followed that were already there,
// set-up nodes, variations closed back to their branch points, and a scan turned into a full read.
TEST(EchReader, ABadMovesSequenceNumberIsTheDepthOfTheNodeItFollows) {
    const std::string fen = "4k3/8/8/8/8/8/8/4K3 w - - 0 1";
    struct Case {
        const char* what;
        std::string text;
        int mode;
        int depth;
    };
    const Case cases[] = {
        {"main line", "(W[e2e4]B[e7e5]W[z9z9])", kEchFullRead, 2},
        {"passes put in", "(B[e7e5]B[z9z9])", kEchFullRead, 3},
        {"after a variation", "(W[e2e4](B[e7e5]W[g1f3]B[b8c6])B[c7c5]W[z9z9])", kEchFullRead, 2},
        {"a move already there followed", "(W[e2e4](B[e7e5])B[e7e5]W[z9z9])", kEchFullRead, 2},
        {"nested variations closed", "(W[e2e4]B[e7e5](W[g1f3](B[b8c6]W[f1b5])B[g8f6]W[z9z9]))",
         kEchFullRead, 4},
        {"back at the branch point", "(W[e2e4]B[e7e5](W[g1f3](B[b8c6]W[f1b5])B[g8f6])W[z9z9])",
         kEchFullRead, 2},
        {"set-up after a move", "(W[e2e4]FN[" + fen + "]W[z9z9])", kEchFullRead, 2},
        {"set-up at the root", "(FN[" + fen + "]W[e1e2]B[z9z9])", kEchFullRead, 1},
        {"a bad move in a side line", "(W[e2e4]B[e7e5](W[z9z9])W[g1f3]B[z9z9])", kEchFullRead, 3},
        {"a scan read in full", "(;GM[Chess]XS[]W[e2e4]B[e7e5]W[z9z9])", kEchScan, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EchLoad load(c.text, c.mode);
        ASSERT_FALSE(load.Errors().empty());
        const std::string& report = load.Errors().back();
        EXPECT_NE(report.find(" z9z9 )   at sequence number " + std::to_string(c.depth) + "."),
                  std::string::npos)
            << report;
    }
}

TEST(EchReader, ErrorExtractStaysWithinTheGameAndTheText) {
    const std::string first = "(PW[" + std::string(300, 'x') + "]W[e2e4])\r\n";
    const std::string second = "(W[e2e9]" + std::string(40, ' ') + ")";
    EchLoad load(first + "(W[e2e4]" + std::string(200, ' ') + "B[e7e9])" + "\r\n" + second);
    ASSERT_EQ(load.Errors().size(), 2u);
    const std::string text = load.text;
    const std::size_t firstBracket = text.find("e7e9]") + 4;
    EXPECT_NE(load.Errors()[0].find("\r\n\r\n" + text.substr(firstBracket - 90, 180) + "\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(load.Errors()[0].find("game number 2 of the collection, on line number 2."),
              std::string::npos);
    // The third game's extract starts at its own "(" and ends with the text.
    EXPECT_NE(load.Errors()[1].find("\r\n\r\n" + second + "\r\n\r\n"), std::string::npos);
    EXPECT_NE(load.Errors()[1].find("on line number 3."), std::string::npos);
}

TEST(EchReader, Variations) {
    struct Case {
        const char* text;
        const char* mainLine;
        std::vector<std::string> atE4;
    };
    const Case cases[] = {
        {"(W[e2e4](B[e7e5])(B[c7c5]))", "e2e4 e7e5", {"c7c5"}},
        // An identical second variation is followed, not added.
        {"(W[e2e4](B[e7e5])(B[c7c5])(B[c7c5]W[g1f3]))", "e2e4 e7e5", {"c7c5 g1f3"}},
        // Following the continuation again extends it, not the side line read last.
        {"(W[e2e4](B[e7e5])(B[c7c5])(B[e7e5]W[g1f3]))", "e2e4 e7e5 g1f3", {"c7c5"}},
        {"(W[e2e4](B[e7e5](W[g1f3])(W[f2f4]))(B[c7c5])(B[e7e6]))",
         "e2e4 e7e5 g1f3",
         {"c7c5", "e7e6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EchLoad load(c.text);
        SGridFrame& game = load.Game();
        EXPECT_EQ(EchMainLine(game), c.mainLine);
        EXPECT_EQ(SideLines(game, MainNode(game, 1)), c.atE4);
    }
    EchLoad nested("(W[e2e4](B[e7e5](W[g1f3])(W[f2f4]))(B[c7c5]))");
    EXPECT_EQ(SideLines(nested.Game(), MainNode(nested.Game(), 2)),
              std::vector<std::string>{"f2f4"});
    // The main line's record ends where the game goes on.
    EXPECT_EQ(nested.Game().currentLine()->last, MainNode(nested.Game(), 3));
    EXPECT_EQ(nested.Game().link(), MainNode(nested.Game(), 3));
}

TEST(EchReader, HeaderProperties) {
    const std::pair<const char*, SSGFDetails::Field> fields[] = {
        {"PB", SSGFDetails::Black},       {"PW", SSGFDetails::White},
        {"BR", SSGFDetails::BlackELO},    {"WR", SSGFDetails::WhiteELO},
        {"PC", SSGFDetails::Site},        {"ED", SSGFDetails::EventDate},
        {"RE", SSGFDetails::Result},      {"AN", SSGFDetails::Annotator},
        {"DT", SSGFDetails::Date},        {"EV", SSGFDetails::Event},
        {"GC", SSGFDetails::GameComment}, {"OP", SSGFDetails::Opening},
        {"EC", SSGFDetails::ECO},         {"RO", SSGFDetails::Round},
        {"BO", SSGFDetails::Board},       {"TC", SSGFDetails::TimeControl},
    };
    std::string text = "(GM[Chess]AP[Other:1]pb[lower]";
    for (const auto& [id, field] : fields)
        text += std::string(id) + "[value " + id + "]";
    EchLoad load(text + ")");
    for (const auto& [id, field] : fields)
        EXPECT_EQ(load.Game().header[field], std::string("value ") + id);

    EchLoad escapes("(PB[Smith\\]s]PW[a\r\nb]EV[x\ny]PC[c\rd]AN[back\\\\slash]RO[1]RO[2])");
    const SSGFDetails& header = escapes.Game().header;
    EXPECT_EQ(header[SSGFDetails::Black], "Smith]s");
    EXPECT_EQ(header[SSGFDetails::White], "a\r\nb");
    EXPECT_EQ(header[SSGFDetails::Event], "x\r\ny");
    EXPECT_EQ(header[SSGFDetails::Site], "c\r\nd"); // a lone CR is a line end, not lost
    EXPECT_EQ(header[SSGFDetails::Annotator], "back\\slash");
    EXPECT_EQ(header[SSGFDetails::Round], "2"); // the last occurrence wins
}

TEST(EchReader, NodeProperties) {
    EchLoad load("(W[e2e4]XN[12]B[e7e5]XN[]BM[]W[g1f3]BM[7]AR[Ge2e4]AR[Rd7d5]C[one]C[two]"
                 "C0[before]XG[!?]XG[+/-]RS[1-0]IR[]FG[]XP[]XF[])");
    SGridFrame& game = load.Game();
    const NodeRef e4 = MainNode(game, 1), e5 = MainNode(game, 2), f3 = MainNode(game, 3);
    EXPECT_FALSE(game.Node(e4).stored());
    EXPECT_EQ(game.FindStoredSlot(e5), 0);
    int number = 0;
    EXPECT_TRUE(game.FindBookmark(e5, &number));
    EXPECT_EQ(number, 1);
    EXPECT_TRUE(game.FindBookmark(f3, &number));
    EXPECT_EQ(number, 7);
    const SMoveNode& n = game.Node(f3);
    EXPECT_TRUE(n.hasArrows());
    std::vector<std::string> arrows;
    for (const std::string* a : load.app().arrows.FindAll(f3))
        arrows.push_back(*a);
    EXPECT_EQ(arrows, (std::vector<std::string>{"Rd7d5", "Ge2e4"}));
    EXPECT_EQ(*load.app().comments.FindFirst(f3), "one\r\n\r\ntwo");
    EXPECT_EQ(*load.app().preTexts.FindFirst(f3), "before");
    EXPECT_EQ(n.rating(), 5);
    EXPECT_EQ(n.assessment(), 5);
    EXPECT_EQ(n.result(), 1);
    EXPECT_TRUE(n.irregular());
    EXPECT_TRUE(n.diagram());
    EXPECT_EQ(game.primary(), f3);
    EXPECT_EQ(game.flipped, 1);
}

TEST(EchReader, GlyphsAndResults) {
    struct Case {
        const char* properties;
        int rating, assessment, result;
    };
    const Case cases[] = {
        {"XG[!]", 1, 0, 0},
        {"XG[?]", 3, 0, 0},
        {"XG[=]", 0, 3, 0},
        {"XG[!!]", 2, 0, 0},
        {"XG[??]", 4, 0, 0},
        {"XG[!?]", 5, 0, 0},
        {"XG[?!]", 6, 0, 0},
        {"XG[=+]", 0, 2, 0},
        {"XG[+=]", 0, 4, 0},
        {"XG[-+]", 0, 1, 0},
        {"XG[+-]", 0, 5, 0},
        {"XG[=/+]", 0, 2, 0},
        {"XG[+/=]", 0, 4, 0},
        {"XG[-/+]", 0, 1, 0},
        {"XG[+/-]", 0, 5, 0},
        {"XG[!!!]XG[]XG[x]", 0, 0, 0},
        {"XG[!]XG[??]XG[=]", 4, 3, 0}, // a rating replaces a rating and keeps the assessment
        {"RS[1-0 extra]", 0, 0, 1},
        {"RS[0-1]", 0, 0, 2},
        {"RS[1/2-1/2]", 0, 0, 3},
        {"RS[1/2]", 0, 0, 0},
        {"RS[]", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.properties);
        EchLoad load(std::string("(W[e2e4]") + c.properties + ")");
        const SMoveNode& node = load.Game().Node(MainNode(load.Game(), 1));
        EXPECT_EQ(node.rating(), c.rating);
        EXPECT_EQ(node.assessment(), c.assessment);
        EXPECT_EQ(node.result(), c.result);
    }
}

TEST(EchReader, ViewNode) {
    EchLoad onMain("(W[e2e4](B[e7e5]XV[]W[g1f3])(B[c7c5]))");
    EXPECT_EQ(onMain.Game().current(), MainNode(onMain.Game(), 2));
    EXPECT_EQ(onMain.boards[0][Sq("g1")], kWhite | kKnight); // the board follows
    EchLoad onSide("(W[e2e4]XV[](B[e7e5]W[g1f3])(B[c7c5]XV[]))");
    EXPECT_EQ(onSide.Game().current(), MainNode(onSide.Game(), 3));
}

TEST(EchReader, SetUpPositions) {
    EchLoad root("(FN[8/8/8/4k3/8/8/8/4K3 b - - 0 1]B[e5e4])");
    SGridFrame& game = root.Game();
    EXPECT_EQ(EchMainLine(game), "e5e4"); // Black to move: no pass first
    EXPECT_TRUE(game.Node(game.root()).composed());
    EXPECT_TRUE(game.Node(game.root()).whiteMoved());
    Board board;
    GetBoardAtNode(root.app(), game.root(), board);
    EXPECT_EQ(BoardToFEN(board), "8/8/8/4k3/8/8/8/4K3");

    EchLoad later("(W[e2e4]FN[4k3/8/8/8/8/8/4R3/4K3 b - - 0 1]B[e8d8])");
    SGridFrame& g = later.Game();
    EXPECT_EQ(EchMainLine(g), "e2e4 FN e8d8");
    const SMoveNode& composed = g.Node(MainNode(g, 2));
    EXPECT_TRUE(composed.whiteMoved());
    EXPECT_TRUE(composed.check());
    EXPECT_FALSE(g.Node(g.root()).composed());
    EXPECT_TRUE(later.Errors().empty());
}

TEST(EchReader, BadSetUpPositions) {
    const char* fatalFen = "8/8/8/8/8/8/8/3kK3 w - - 0 1";
    const char* warnFen = "4k3/8/8/8/8/8/8/4K3 w KQ - 0 1";
    std::string fatalMessage, warnMessage;
    FENExtras extras;
    int fatal = 0;
    ASSERT_EQ(CheckFEN(fatalFen, &fatalMessage, &extras, &fatal), 0);
    ASSERT_EQ(fatal, 1);
    fatal = 0;
    ASSERT_EQ(CheckFEN(warnFen, &warnMessage, &extras, &fatal), 0);
    ASSERT_EQ(fatal, 0);

    const std::string fatalText = std::string("(W[e2e4]FN[") + fatalFen + "]B[e7e5])";
    EchLoad broken(fatalText);
    // No composed node is made for a position that cannot be used: one without a position was
    // written back as another set-up.
    EXPECT_EQ(EchMainLine(broken.Game()), "e2e4");
    ASSERT_EQ(broken.Errors().size(), 1u);
    EXPECT_EQ(broken.Errors()[0],
              strformat("Error in game number 1 of the collection, on line number 1.\r\nThe FEN "
                        "string is invalid.\r\n( %s ).\r\n\r\nThe error occurred within the "
                        "following extract from the file.\r\n\r\n%s\r\n\r\nThe game branch was "
                        "truncated at this point.",
                        fatalMessage.c_str(), fatalText.c_str()));

    const std::string warnText = std::string("(FN[") + warnFen + "]W[e1e2])";
    EchLoad warned(warnText);
    EXPECT_EQ(EchMainLine(warned.Game()), "e1e2");
    ASSERT_EQ(warned.Errors().size(), 1u);
    EXPECT_EQ(warned.Errors()[0],
              strformat("Warning.\r\nError in game number 1 of the collection, on line number "
                        "1.\r\nThe FEN string is invalid.\r\n( %s ).\r\n\r\nThe error occurred "
                        "within the following extract from the file.\r\n\r\n%s",
                        warnMessage.c_str(), warnText.c_str()));
}

TEST(EchReader, ScanReadsHeadersAndTheSelectedGameInFull) {
    const std::string text = "(PW[One]W[e2e4]B[e7e5])\r\n\r\n"
                             "(PW[Two]FN[4k3/8/8/8/8/8/8/4K3 w - - 0 1]C[root note]XN[3]"
                             "W[e1e2](B[e8e7]))\r\n"
                             "(PW[Three]XS[]C[sel]W[d2d4](B[d7d5])(B[g8f6]))";
    EchLoad load(text, kEchFullRead, kEchScan);
    ASSERT_EQ(load.list.games.size(), 3u);
    EXPECT_EQ(EchMainLine(load.Game(0)), "e2e4 e7e5");

    SGridFrame& scanned = load.Game(1);
    EXPECT_EQ(scanned.loaded, 0);
    EXPECT_EQ(scanned.header[SSGFDetails::White], "Two");
    EXPECT_TRUE(scanned.Node(scanned.root()).composed());
    EXPECT_EQ(EchMainLine(scanned), "");
    EXPECT_FALSE(scanned.Node(scanned.root()).hasComment());
    EXPECT_FALSE(scanned.Node(scanned.root()).stored());
    EXPECT_EQ(
        load.text.substr(scanned.textOffset, scanned.textLength),
        text.substr(text.find("(PW[Two]"), text.find("\r\n(PW[Three]") - text.find("(PW[Two]")));
    EXPECT_EQ(scanned.movetextOffset,
              static_cast<std::int32_t>(text.find("W[e1e2]") - text.find("(PW[Two]")));

    SGridFrame& selected = load.Game(2);
    EXPECT_EQ(load.selected, &selected);
    EXPECT_EQ(selected.loaded, 1);
    EXPECT_EQ(EchMainLine(selected), "d2d4 d7d5");
    EXPECT_EQ(SideLines(selected, MainNode(selected, 1)), std::vector<std::string>{"g8f6"});
    EXPECT_TRUE(selected.Node(selected.root()).hasComment());
    EXPECT_TRUE(load.Errors().empty());
}

// "XS" read during a scan used to leave out the root's details written before it (the writer
// puts the bookmark and the stored slot there): a saved and reopened collection lost them.
TEST(EchReader, SelectionDuringAScanKeepsTheRootDetailsBeforeIt) {
    const std::string text = "(W[e2e4])(;PW[x]BM[3]XN[2]AR[Ge2e4]C[one]XS[]C[two]W[e2e4])";
    EchLoad load(text, kEchFullRead, kEchScan);
    SGridFrame& game = load.Game(1);
    EXPECT_EQ(load.selected, &game);
    EXPECT_EQ(game.loaded, 1);
    EchLoad full(text);
    EXPECT_EQ(WriteGame(game), WriteGame(full.Game(1)));
    EXPECT_EQ(game.GetStoredPosition('2'), game.root());
    EXPECT_EQ(*load.app().comments.FindFirst(game.root()), "one\r\n\r\ntwo");
}

// A scan that had skipped moves and then met "XS" in a later variation read the rest in full
// and marked the game loaded: the skipped moves never came back.
TEST(EchReader, SelectionAfterSkippedMovesLeavesTheGameScanned) {
    const std::string text = "(W[e2e4])(;PW[x](B[d7d6])(XS[]W[d2d4]))";
    EchLoad full(text);
    EXPECT_EQ(EchMainLine(full.Game(1)), "-- d7d6");
    EchLoad load(text, kEchFullRead, kEchScan);
    SGridFrame& game = load.Game(1);
    EXPECT_EQ(load.selected, &game);
    EXPECT_EQ(game.loaded, 0);
    LoadEchFromRollback(game, text);
    EXPECT_EQ(WriteGame(game), WriteGame(full.Game(1)));
    EXPECT_EQ(SideLines(game, game.root()), std::vector<std::string>{"d2d4"});
}

// A set-up in a variation is a node that a scan passes over, like a move: "XS" met after it
// marked the game loaded, and the side line that the set-up begins was lost.
TEST(EchReader, SelectionAfterASkippedSetUpLeavesTheGameScanned) {
    for (const char* text :
         {"(W[e2e4])(;PW[x]FN[4k3/8/8/8/8/8/4P3/4K3 w - - 0 1](FN[4k3/8/8/8/8/8/8/4K3 w - - 0 1]"
          "XG[!])XS[])",
          "(W[e2e4])(;PW[x]FN[4k3/8/8/8/8/8/4P3/4K3 w - - 0 1](FN[4k3/8/8/8/8/8/8/4K3 b - - 0 1]"
          "B[e8d7])(XS[]W[e2e3]))"}) {
        SCOPED_TRACE(text);
        EchLoad full(text);
        const std::string written = WriteGame(full.Game(1));
        ASSERT_NE(written.find("FN[4k3/8/8/8/8/8/8/4K3"), std::string::npos) << written;
        EchLoad load(text, kEchFullRead, kEchScan);
        SGridFrame& game = load.Game(1);
        EXPECT_EQ(load.selected, &game);
        EXPECT_EQ(game.loaded, 0);
        LoadEchFromRollback(game, load.text);
        EXPECT_EQ(WriteGame(game), written);
    }
}

TEST(EchReader, NoGameAtTheCursor) {
    for (const char* text : {"", "()", "(;)", "  ( \r\n )", "no bracket", "([value])", "(\\)"}) {
        SCOPED_TRACE(text);
        testing::TestModel model;
        SGridFrame game(model.app);
        Board board = model.app.startBoard;
        std::size_t cursor = 0;
        std::int16_t changed = 0;
        EXPECT_EQ(
            Do_FileSGF(game, board, kEchFullRead, &changed, text, &cursor, nullptr, 1, nullptr), 0);
        EXPECT_EQ(cursor, 0u);
    }
}

TEST(EchReader, CursorAndMovetextOffset) {
    const std::string text = "xx(PW[A]\r\nW[e2e4])(PB[B](W[d2d4]))(W[c2c4]";
    testing::TestModel model;
    std::size_t cursor = 0;
    std::int16_t changed = 0;
    std::vector<std::size_t> ends;
    std::vector<std::int32_t> offsets;
    for (;;) {
        SGridFrame game(model.app);
        Board board = model.app.startBoard;
        if (!Do_FileSGF(game, board, kEchFullRead, &changed, text, &cursor, nullptr, 1, nullptr))
            break;
        ends.push_back(cursor);
        offsets.push_back(game.movetextOffset);
    }
    EXPECT_EQ(ends, (std::vector<std::size_t>{18, 34, text.size()}));
    EXPECT_EQ(offsets, (std::vector<std::int32_t>{10, 6, 1}));
    EXPECT_EQ(changed, 1);
}

// Moves are read unchecked, but none may reach outside the board. A pawn moving sideways to an
// empty square was taken for an en-passant capture of the square behind it, off the board on
// the edge ranks: the move wrote before the board, and replaying it (GetBoardAtNode) past it.
// Only a one-step diagonal move takes en passant; the board a move makes and the board its
// replay gives agree.
TEST(EchReader, UncheckedPawnMovesStayOnTheBoard) {
    struct Case {
        const char* text;
        const char* placement;
    };
    const Case cases[] = {
        {"(;GM[Chess]W[b2b8]B[c8h3]W[b8c8])", "r1Pqkbnr/pppppppp/8/8/8/7b/P1PPPPPP/RNBQKBNR"},
        {"(;GM[Chess]W[h2f1]B[f1g1]B[g1f1])", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPP1/RNBQKP1R"},
        {"(W[a2a1]B[c1h6]W[a1c1])", "rnbqkbnr/pppppppp/7B/8/8/8/1PPPPPPP/1NPQKBNR"},
        {"(W[e2c3])", "rnbqkbnr/pppppppp/8/8/8/2P5/PPPP1PPP/RNBQKBNR"},
        {"(W[e2e4]B[a7a6]W[e4e5]B[d7d5]W[e5d6])", "rnbqkbnr/1pp1pppp/p2P4/8/8/8/PPPP1PPP/RNBQKBNR"},
        {"(W[e2e4]B[d7d5]W[e4d3])", "rnbqkbnr/ppp1pppp/8/3p4/8/3P4/PPPP1PPP/RNBQKBNR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EchLoad load(c.text);
        ASSERT_EQ(load.list.games.size(), 1u);
        EXPECT_TRUE(load.Errors().empty());
        SGridFrame& game = load.Game();
        EXPECT_EQ(BoardToFEN(load.boards[0]), c.placement);
        Board replayed{};
        GetBoardAtNode(load.app(), game.current(), replayed);
        EXPECT_EQ(BoardToFEN(replayed), c.placement);
        const std::string written = WriteGame(game);
        EchLoad again(written);
        EXPECT_EQ(WriteGame(again.Game()), written);
    }
}

// Bookmark numbers come from the file: one above the highest int used to overflow.
TEST(EchReader, BookmarkNumbersAtTheLimitOfAnInt) {
    EchLoad load("(W[e2e4]BM[2147483647]B[e7e5]BM[])");
    SGridFrame& game = load.Game();
    int first = 0, second = 0;
    EXPECT_TRUE(game.FindBookmark(MainNode(game, 1), &first));
    EXPECT_TRUE(game.FindBookmark(MainNode(game, 2), &second));
    EXPECT_EQ(first, 2147483647);
    EXPECT_EQ(second, 2147483647);
}

// A NUL ends the text for the reader. Everything after it used to be lost without a word; the
// reader now says so (white space and NULs alone after it lose nothing), and the game's extent
// runs to the end of the text, so that saving it unchanged keeps those bytes.
TEST(EchReader, TextEndsAtANul) {
    const std::string text("(W[e2e4]\0B[e7e5])", 17);
    EchLoad load(text);
    EXPECT_EQ(EchMainLine(load.Game()), "e2e4");
    EXPECT_EQ(load.Game().textLength, text.size());
    ASSERT_EQ(load.Errors().size(), 1u);
    EXPECT_NE(load.Errors()[0].find("game number 1 of the collection, on line number 1.\r\nThe "
                                    "file holds a NUL byte here"),
              std::string::npos)
        << load.Errors()[0];

    const std::string between = std::string("(W[e2e4])\r\n") + '\0' + "\r\n(W[d2d4])";
    EchLoad second(between);
    EXPECT_EQ(second.list.games.size(), 1u);
    ASSERT_EQ(second.Errors().size(), 1u);
    EXPECT_NE(second.Errors()[0].find("game number 2 of the collection, on line number 2."),
              std::string::npos)
        << second.Errors()[0];

    EchLoad padded(std::string("(W[e2e4])\r\n") + '\0' + '\0' + "\r\n");
    EXPECT_TRUE(padded.Errors().empty());
}

// A missing ")" made every later game a side line of the game before it, and the later games'
// header properties overwrote its header, without a word. A "(" whose first property only a
// game's root carries begins the next game; a game the text ends inside is reported too.
TEST(EchReader, AGameWithoutItsClosingBracket) {
    const std::string text = "(;GM[Chess]PW[A]W[e2e4](B[e7e5]\r\n(;GM[Chess]PW[B]W[d2d4])\r\n"
                             "(;GM[Chess]PW[C]W[c2c4]";
    EchLoad load(text);
    ASSERT_EQ(load.list.games.size(), 3u);
    const char* whites[] = {"A", "B", "C"};
    const char* lines[] = {"e2e4 e7e5", "d2d4", "c2c4"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(load.Game(i).header[SSGFDetails::White], whites[i]);
        EXPECT_EQ(EchMainLine(load.Game(i)), lines[i]);
        EXPECT_TRUE(SideLines(load.Game(i), MainNode(load.Game(i), 1)).empty());
    }
    EXPECT_EQ(load.Game(0).current(), MainNode(load.Game(0), 2));
    ASSERT_EQ(load.Errors().size(), 2u);
    EXPECT_NE(load.Errors()[0].find("game number 1 of the collection, on line number 2.\r\nThe "
                                    "game is not closed by a ')': the next game begins here."),
              std::string::npos)
        << load.Errors()[0];
    EXPECT_NE(load.Errors()[1].find("game number 3 of the collection, on line number 3.\r\nThe "
                                    "game is not closed by a ')': the text ends first."),
              std::string::npos)
        << load.Errors()[1];

    // A scan finds the same games.
    EchLoad scanned(text, kEchFullRead, kEchScan);
    ASSERT_EQ(scanned.list.games.size(), 3u);
    EXPECT_EQ(scanned.Game(2).header[SSGFDetails::White], "C");
    EXPECT_EQ(scanned.Errors().size(), 2u);
    // Reading a scanned game in full reports nothing new: its fault was told on loading.
    LoadEchFromRollback(scanned.Game(2), text);
    EXPECT_EQ(EchMainLine(scanned.Game(2)), "c2c4");
    EXPECT_EQ(scanned.Errors().size(), 2u);

    // Header properties inside a variation never reach the header.
    EchLoad stray("(PW[A]W[e2e4](B[e7e5]PW[B]PB[C]))");
    EXPECT_EQ(stray.Game().header[SSGFDetails::White], "A");
    EXPECT_EQ(stray.Game().header[SSGFDetails::Black], "");
    EXPECT_TRUE(stray.Errors().empty());
}

} // namespace
} // namespace varnoth
