// Tests of Do_FilePGN: movetext, tags, variations, comments, codes, the error texts, and the
// faults of real files that the reader copes with.
#include "game/pgn_reader.h"
#include "game/tree_check.h"
#include "game_builder.h"
#include "pgn_test_support.h"

#include <gtest/gtest.h>

namespace varnoth::testing {
namespace {

// One game read from a text of its own.
struct Read {
    TestModel model;
    std::unique_ptr<SGridFrame> game;
    std::size_t cursor = 0;
    int count = 0;
    int errorsSeen = 0;
    int returned = 0;
    PgnReaderSession session;

    explicit Read(std::string_view text, int mode = kPgnFullRead, std::string_view fileName = "",
                  bool badContinuation = true) {
        model.app.settings.badContinuation = badContinuation;
        game = std::make_unique<SGridFrame>(model.app);
        Board board = model.app.startBoard;
        std::int16_t changed = 0;
        returned = Do_FilePGN(*game, board, mode, &changed, fileName, text, &cursor, &count,
                              &errorsSeen, session);
    }
    const SMoveNode& Node(NodeRef ref) const { return game->Node(ref); }
    // The n-th node of the main line (0 = root).
    NodeRef Ply(int n) const {
        NodeRef ref = game->root();
        for (int i = 0; i < n && ref != kNoNode; ++i)
            ref = Node(ref).next();
        return ref;
    }
    std::string Comment(NodeRef ref) const {
        return Node(ref).hasComment() ? *model.app.comments.FindFirst(ref) : std::string();
    }
    std::string PreText(NodeRef ref) const {
        return Node(ref).hasPreText() ? *model.app.preTexts.FindFirst(ref) : std::string();
    }
    const std::vector<std::string>& Errors() const { return model.app.readErrors.Texts(); }
};

TEST(PgnReader, MovetextTokensReadAsMoves) {
    struct Case {
        const char* name;
        const char* text;
        const char* mainLine;
    };
    const Case cases[] = {
        {"numbers with and without blanks", "12.e4 12...e5 13. Nf3 12", "e2e4 e7e5 g1f3"},
        {"check and capture signs", "1. e4 d5 2. exd5 Qxd5 3. Nc3 Qe5+ 4. Be2",
         "e2e4 d7d5 e4d5 d8d5 b1c3 d5e5 f1e2"},
        {"castling both ways, letters and digits",
         "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O d6 5. d3 Bg4 6. Nc3 Qd7 7. Be3 0-0-0",
         "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1 d7d6 d2d3 c8g4 b1c3 d8d7 c1e3 e8c8"},
        {"castling with a check sign", "[FEN \"4k3/8/8/8/8/8/8/4K2R w K - 0 1\"] 1. O-O+", "e1g1"},
        {"null move", "1. e4 -- 2. d4", "e2e4 -- d2d4"},
        {"en passant suffix", "1. e4 a6 2. e5 d5 3. exd6ep", "e2e4 a7a6 e4e5 d7d5 e5d6"},
        {"long algebraic", "1. e2-e4 e7-e5 2. Ng1-f3", "e2e4 e7e5 g1f3"},
        {"a pawn letter in front", "1. Pe4 Pe5", "e2e4 e7e5"},
        {"piece takes piece", "1. e4 d5 2. PxP QxP", "e2e4 d7d5 e4d5 d8d5"},
        {"novelty sign and move number alone", "1. e4 N e5 2 Nf3", "e2e4 e7e5 g1f3"},
        {"dollar ends a move token", "1. e4$1 e5$2", "e2e4 e7e5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Read r(c.text);
        EXPECT_EQ(r.returned, 1);
        EXPECT_EQ(MainLine(*r.game), c.mainLine);
        EXPECT_TRUE(r.Errors().empty()) << r.Errors().front();
    }
}

TEST(PgnReader, PromotionLettersAndTheQueenByDefault) {
    const char* fen = "[FEN \"8/4P3/8/8/8/8/k7/6K1 w - - 0 1\"] ";
    struct Case {
        const char* move;
        std::uint8_t piece;
    };
    const Case cases[] = {{"e8=Q", kQueen}, {"e8Q", kQueen},  {"e8", kQueen},
                          {"e8N", kKnight}, {"e8K", kKnight}, {"e8=R+", kRook}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        Read r(std::string(fen) + "1. " + c.move);
        ASSERT_EQ(MainLine(*r.game), "e7e8");
        Board board;
        GetBoardAtNode(r.model.app, r.Ply(1), board);
        EXPECT_EQ(board[Sq("e8")], kWhite | c.piece);
        EXPECT_EQ(r.Node(r.Ply(1)).moveKind(), kPromotion);
    }
}

TEST(PgnReader, GlyphsAndNagsRateTheLastMove) {
    struct Case {
        const char* text;
        int rating, assessment;
    };
    const Case cases[] = {
        {"1. e4!?", 5, 0},   {"1. e4 !?", 5, 0},  {"1. e4 $5", 5, 0},     {"1. e4 +/=", 0, 4},
        {"1. e4 $14", 0, 4}, {"1. e4 $13", 0, 0}, {"1. e4 ??", 4, 0},     {"1. e4 -+", 0, 1},
        {"1. e4 -/+", 0, 1}, {"1. e4 =", 0, 3},   {"1. e4 $3 $16", 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Read r(c.text);
        ASSERT_EQ(MainLine(*r.game), "e2e4");
        EXPECT_EQ(r.Node(r.Ply(1)).rating(), c.rating);
        EXPECT_EQ(r.Node(r.Ply(1)).assessment(), c.assessment);
    }
    // An assessment written onto the move makes it unreadable.
    Read onto("1. e4+/=");
    EXPECT_EQ(MainLine(*onto.game), "");
    ASSERT_EQ(onto.Errors().size(), 1u);
    EXPECT_NE(onto.Errors()[0].find("\te4/\r\n"), std::string::npos);
}

TEST(PgnReader, TagPairsFillTheHeader) {
    Read r("[ Event \"Ch\"]\n[White \"  Smith  \"]\n[Black \"\"]\n[WhiteElo \"2500\"]\n"
           "[Annotator \"Someone\"]\n[EventDate \"2001\"]\n[ThisNameIsLongerThan16 \"x\"]\n"
           "[Round \"3\"]\n\n1. e4 *\n");
    const SSGFDetails& h = r.game->header;
    EXPECT_EQ(h[SSGFDetails::Event], "Ch");
    EXPECT_EQ(h[SSGFDetails::White], "Smith  ");
    EXPECT_EQ(h[SSGFDetails::Black], "");
    EXPECT_EQ(h[SSGFDetails::WhiteELO], "2500");
    // The annotator has a slot of its own, which the PGN writer writes back.
    EXPECT_EQ(h[SSGFDetails::Annotator], "Someone");
    EXPECT_EQ(h[SSGFDetails::EventDate], "2001");
    EXPECT_EQ(h[SSGFDetails::Round], "3");

    // A name of more than 16 characters is cut before it is compared.
    Read cut("[TimeControlXXXXXtra \"40/7200\"] [TimeControl \"x\"] 1. e4");
    EXPECT_EQ(cut.game->header[SSGFDetails::TimeControl], "x");
    Read exact("[TIMECONTROL     \"40/7200\"] 1. e4");
    EXPECT_EQ(exact.game->header[SSGFDetails::TimeControl], "40/7200");

    // A pair without a quoted value ends with its line: the next pair is read.
    Read open("[Event]\n[Site \"Here\"]\n[Date \"2000\"] 1. e4");
    EXPECT_EQ(open.game->header[SSGFDetails::Site], "Here");
    EXPECT_EQ(open.game->header[SSGFDetails::Date], "2000");
}

TEST(PgnReader, TagValuesReadTheEscapesOfQuoteAndBackslash) {
    Read r("[White \"Fischer, \\\"Bobby\\\"\"]\n[Black \"back\\\\slash\"]\n"
           "[Site \"old writer\\\"]\n[Event \"E\"]\n1. e4");
    EXPECT_EQ(r.game->header[SSGFDetails::White], "Fischer, \"Bobby\"");
    EXPECT_EQ(r.game->header[SSGFDetails::Black], "back\\slash");
    EXPECT_EQ(r.game->header[SSGFDetails::Site], "old writer\\");
    EXPECT_EQ(r.game->header[SSGFDetails::Event], "E");
}

TEST(PgnReader, VariationsHangAtTheMoveTheyReplace) {
    Read r("1. e4 e5 (1... c5 2. Nf3 (2. Nc3) d6) (1... e6) 2. Nf3 *");
    EXPECT_EQ(MainLine(*r.game), "e2e4 e7e5 g1f3");
    const NodeRef e4 = r.Ply(1);
    ASSERT_TRUE(r.Node(e4).hasBranches());
    const auto branches = r.model.app.branches.FindAll(e4);
    ASSERT_EQ(branches.size(), 2u);
    EXPECT_EQ(r.Node(branches[1]->first).toSquare(), Sq("c5")); // the older of the two
    EXPECT_EQ(r.Node(branches[0]->first).toSquare(), Sq("e6"));
    EXPECT_EQ(r.game->current(), r.Ply(3));
    EXPECT_EQ(r.game->primary(), r.Ply(3));
    EXPECT_EQ(r.game->currentLine()->first, r.game->root());
    EXPECT_EQ(r.game->currentLine()->last, r.Ply(3));
    EXPECT_TRUE(r.model.ui.boxes.empty());
}

TEST(PgnReader, MovesAfterAVariationThatRepeatsTheMainMoveStayInTheMainLine) {
    // The variation repeats 1...e5 and so extends the main line; its own side line leaves the
    // reader's link node in it. The main line's later moves must still hang after 2...Nc6.
    Read r("1. e4 e5 (1... e5 2. Nf3 (2. Nf3 Nc6) 2... Nf6) 2. Nf3 Nc6 3. Bb5 a6 *");
    EXPECT_TRUE(r.Errors().empty());
    EXPECT_EQ(MainLine(*r.game), "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6");
    const auto branches = r.model.app.branches.FindAll(r.Ply(3));
    ASSERT_EQ(branches.size(), 1u);
    EXPECT_EQ(r.Node(branches[0]->first).toSquare(), Sq("f6"));
    EXPECT_EQ(r.Node(branches[0]->first).next(), kNoNode);
    EXPECT_EQ(r.game->current(), r.Ply(6));
}

TEST(PgnReader, AMoveAfterAVariationWithinARepeatedMoveExtendsThatMovesLine) {
    // The inner variation repeats 1.c4 and so follows the main line; after its own (empty) side
    // line closes, 1...c6 hangs after 1.c4 and extends the main line's record, not the record of
    // the 1.d4 line the reader came from.
    Read r("1. c4 (1. d4 (1. c4 (1.) c6)) *");
    EXPECT_EQ(MainLine(*r.game), "c2c4 c7c6");
    EXPECT_EQ(CheckTree(*r.game), "");
    const auto branches = r.model.app.branches.FindAll(r.game->root());
    ASSERT_EQ(branches.size(), 1u);
    EXPECT_EQ(r.Node(branches[0]->first).toSquare(), Sq("d4"));
    EXPECT_EQ(r.Node(branches[0]->first).next(), kNoNode);
}

TEST(PgnReader, CommentsAndPreMoveTexts) {
    Read r("{Intro} 1. e4 {after e4} {second} ({Other} 1. d4 ; line\n) e5 { a { b } c }");
    EXPECT_EQ(r.Comment(r.game->root()), "Intro");
    EXPECT_EQ(r.Comment(r.Ply(1)), "after e4\r\n\r\nsecond");
    const NodeRef d4 = r.model.app.branches.FindFirst(r.game->root())->first;
    EXPECT_EQ(r.PreText(d4), "Other");
    EXPECT_EQ(r.Comment(d4), " line");
    // '{ a { b } c }': the comment ends at the first "}", and 'c' is then a move that fails.
    EXPECT_EQ(r.Comment(r.Ply(2)).substr(0, 4), "a  b");
    ASSERT_EQ(r.Errors().size(), 1u);
    EXPECT_NE(r.Errors()[0].find("\tc\r\n"), std::string::npos);

    // A "%" line inside a comment is left out of it.
    Read escaped("1. e4 {one\n%AP[x:1]\ntwo}");
    EXPECT_EQ(escaped.Comment(escaped.Ply(1)), "one\ntwo");
}

TEST(PgnReader, APreMoveTextWhoseMoveFailsStaysAtTheBranchPoint) {
    // Without the move it was written for, the text becomes a comment where the variation left
    // the main line instead of moving on to the next main-line move.
    Read r("1. e4 ({Other} 1. Kd3) 1... e5 2. Nf3", kPgnFullRead, "", /*badContinuation=*/false);
    EXPECT_EQ(MainLine(*r.game), "e2e4 e7e5 g1f3");
    EXPECT_EQ(r.Comment(r.game->root()), "Other");
    for (int ply = 1; ply <= 3; ++ply)
        EXPECT_FALSE(r.Node(r.Ply(ply)).hasPreText());
}

TEST(PgnReader, ProgramCodesOnEscapeLines) {
    Read r("%AP[Varnoth:1.0]\n1. e4\n%FG[]\n%BM[3]\n%AR[Ge2e4]\n%XN[5]\ne5\n%XP[]\n%XF[]\n"
           "2. Nf3 1-0\n");
    const NodeRef e4 = r.Ply(1), e5 = r.Ply(2);
    EXPECT_TRUE(r.Node(e4).diagram());
    int number = 0;
    EXPECT_TRUE(r.game->FindBookmark(e4, &number));
    EXPECT_EQ(number, 3);
    EXPECT_EQ(*r.model.app.arrows.FindFirst(e4), "Ge2e4");
    EXPECT_EQ(r.game->GetStoredPosition('5'), e4);
    EXPECT_EQ(r.game->primary(), e5); // the result token does not move it
    EXPECT_EQ(r.game->flipped, 1);
    EXPECT_EQ(r.Node(r.Ply(3)).result(), 1);
}

TEST(PgnReader, CodesOutOfRangeOrUnclosedStayHarmless) {
    Read r("1. e4\n%XN[12]\n%XN[-1]\n%AR[Ge2e4\n1... e5 {the rest}");
    EXPECT_FALSE(r.game->HasStoredPositions());
    EXPECT_EQ(*r.model.app.arrows.FindFirst(r.Ply(1)), "Ge2e4");
    EXPECT_EQ(MainLine(*r.game), "e2e4 e7e5");
    EXPECT_EQ(r.Comment(r.Ply(2)), "the rest");
}

TEST(PgnReader, ResultsSetTheNodeAndThePrimaryOnce) {
    Read r("1. e4 e5 1/2-1/2");
    EXPECT_EQ(r.Node(r.Ply(2)).result(), 3);
    EXPECT_EQ(r.game->primary(), r.Ply(2));
    Read star("1. e4 *");
    EXPECT_EQ(star.Node(star.Ply(1)).result(), 0);
    EXPECT_EQ(star.game->primary(), star.Ply(1));
    // A token of digits only is a move number, not "1-0".
    Read digits("1. e4 10");
    EXPECT_EQ(digits.Node(digits.Ply(1)).result(), 0);
    EXPECT_EQ(digits.game->primary(), kNoNode);
}

TEST(PgnReader, BlankTextIsNoGame) {
    for (const char* text : {"", "  \r\n\t\n", "\x1A", "  }} {stray}\n", "\r\n%AP[x]\n"}) {
        SCOPED_TRACE(text);
        Read r(text);
        EXPECT_EQ(r.returned, 0);
        EXPECT_EQ(r.count, 0);
        EXPECT_EQ(r.cursor, 0u);
    }
}

TEST(PgnReader, TagsWithoutMovetextRunIntoTheNextGame) {
    Read r("[White \"A\"]\n[Black \"B\"]\n\n[White \"C\"]\n1. e4 *\n[White \"D\"]\n");
    EXPECT_EQ(r.game->header[SSGFDetails::White], "C");
    EXPECT_EQ(r.game->header[SSGFDetails::Black], "B");
    EXPECT_EQ(
        r.cursor,
        std::string_view(r.game ? "[White \"A\"]\n[Black \"B\"]\n\n[White \"C\"]\n1. e4 *\n" : "")
            .size());
}

} // namespace
} // namespace varnoth::testing
