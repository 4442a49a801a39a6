// Tests of the PGN writer's movetext: move numbers and line breaks in the four layouts, the
// moves themselves, glyphs and NAGs, results, side lines, comments and the "%" codes.
#include "game/pgn_writer.h"
#include "game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::AttachText;
using testing::ComposeRoot;
using testing::Play;
using testing::StartBranch;

// Each test builds its own Fixture, so every game starts empty. Members are initialised in
// declaration order, so model must come before app and game, which both use model.app.
struct Fixture {
    testing::TestModel model;
    ModelContext& app = model.app;
    SGridFrame game{model.app};

    // The movetext alone, as WritePGN writes it after the tag section.
    std::string Moves(int variations = 1, int glyphs = 0, int codes = 0, int layout = kPGNShort) {
        // A fresh sink per call, so calling Moves twice in one test never appends to an earlier
        // result.
        MemorySink sink;
        // The column count starts at zero, so line breaks are counted from the first move of this
        // call.
        int columns = 0;
        // Writing starts from the root, so comments and codes attached to the root are included.
        WritePGNMoves(game, sink, game.root(), columns, variations, glyphs, codes, layout);
        return sink.bytes;
    }
    std::string Whole(int variations = 1, int glyphs = 0, int codes = 0, int layout = kPGNShort) {
        MemorySink sink;
        WritePGN(game, sink, variations, glyphs, codes, layout, {});
        return sink.bytes;
    }
    // Play and StartBranch return NodeRefs; N turns one into the stored node so a test can set
    // flags after the move is played.
    SMoveNode& N(NodeRef ref) { return app.pools.Node(ref); }
};

// Eight tags, each "?" except Result "*", then an empty line that closes the tag section; all
// lines end in CRLF.
constexpr const char* kEmptyTags = "[Event \"?\"]\r\n[EventDate \"?\"]\r\n[Site \"?\"]\r\n"
                                   "[Date \"?\"]\r\n[Round \"?\"]\r\n[White \"?\"]\r\n"
                                   "[Black \"?\"]\r\n[Result \"*\"]\r\n\r\n";

TEST(PGNWriter, GameWithoutMovesWritesTagsBlankLineAndStar) {
    Fixture f;
    // With no moves the movetext is just two spaces and "*", followed by CRLF twice.
    EXPECT_EQ(f.Whole(), std::string(kEmptyTags) + "  *\r\n\r\n");
}

TEST(PGNWriter, ShortAndLongNotationOfOrdinaryMoves) {
    Fixture f;
    Play(f.game, "e2", "e4");
    Play(f.game, "d7", "d5");
    Play(f.game, "e4", "d5");
    Play(f.game, "d8", "d5");
    Play(f.game, "b1", "c3");
    Play(f.game, "d5", "a5");
    Play(f.game, "g1", "f3");
    Play(f.game, "c8", "g4");
    Play(f.game, "f1", "e2");
    Play(f.game, "b8", "c6");
    // The move kind kCastling is what makes the writer print O-O; with an ordinary kind a king
    // move from e1 to g1 would be written as a king move.
    Play(f.game, "e1", "g1", kCastling);
    Play(f.game, "e8", "c8", kCastling);
    EXPECT_EQ(f.Moves(), " 1. e4 d5 2. exd5 Qxd5 3. Nc3 Qa5 4. Nf3 Bg4 5. Be2 Nc6 6. O-O O-O-O  *");
    // The long layout breaks the line after ten half-moves: "5. Bf1-e2 Nb8-c6" is followed by CRLF
    // and then " 6.".
    EXPECT_EQ(f.Moves(1, 0, 0, kPGNLong), " 1. e2-e4 d7-d5 2. e4xd5 Qd8xd5 3. Nb1-c3 Qd5-a5 4. "
                                          "Ng1-f3 Bc8-g4 5. Bf1-e2 Nb8-c6\r\n 6. O-O O-O-O  *");
}

TEST(PGNWriter, EnPassantPromotionAndCheckMarks) {
    struct Case {
        const char* name;
        const char* fen;
        const char* from;
        const char* to;
        int kind;
        std::uint8_t promotion;
        bool check;
        const char* shortText;
        const char* longText;
    };
    const Case cases[] = {
        {"promotion with check", "7k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7", "e8", kPromotion, kQueen,
         true, " 1. e8=Q+  *", " 1. e7-e8=Q+  *"},
        {"capture that promotes", "4r2k/3P4/8/8/8/8/8/4K3 w - - 0 1", "d7", "e8", kPromotion,
         kKnight, false, " 1. dxe8=N  *", " 1. d7xe8=N  *"},
        {"under-promotion to rook and bishop", "7k/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "a8",
         kPromotion, kRook, false, " 1. a8=R  *", " 1. a7-a8=R  *"},
        {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", kEnPassant, 0, false,
         " 1. exd6  *", " 1. e5xd6  *"},
        {"Black to move after a set-up", "4k3/8/8/8/8/8/8/R3K3 b - - 0 30", "e8", "d7",
         kOrdinaryMove, 0, false, " 30... Kd7  *", " 30... Ke8-d7  *"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        ComposeRoot(f.game, c.fen);
        // The promotion piece is only used for kPromotion; the other cases pass 0.
        const NodeRef node = Play(f.game, c.from, c.to, c.kind, c.promotion);
        // The "+" is set by hand here. Only the first case sets it, and it is the only expected
        // text that shows "+".
        f.N(node).setCheck(c.check);
        EXPECT_EQ(f.Moves(), c.shortText);
        EXPECT_EQ(f.Moves(1, 0, 0, kPGNLong), c.longText);
    }
}

TEST(PGNWriter, DisambiguationByFileRankOrSquare) {
    struct Case {
        const char* name;
        const char* fen;
        const char* from;
        const char* to;
        const char* text;
    };
    const Case cases[] = {
        {"two knights on different files", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "b1", "d2",
         " 1. Nbd2  *"},
        {"two knights on one file", "4k3/8/8/8/8/1N6/8/1N2K3 w - - 0 1", "b1", "d2", " 1. N1d2  *"},
        {"three rooks", "3Rk3/8/8/8/R6R/8/8/4K3 w - - 0 1", "a4", "d4", " 1. Ra4d4  *"},
        {"two rooks on one rank", "4k3/8/8/8/R2p3R/8/8/4K3 w - - 0 1", "h4", "d4", " 1. Rhxd4  *"},
        {"a blocked rook is no candidate", "4k3/8/8/8/R1p4R/8/8/4K3 w - - 0 1", "h4", "d4",
         " 1. Rd4  *"},
        {"a piece of the other colour is no candidate", "4k3/8/8/8/8/8/3n4/1N2K3 b - - 0 1", "d2",
         "b3", " 1... Nb3  *"},
    };
    // Each case starts from its own FEN, so only the pieces named there can be candidates for
    // disambiguation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        ComposeRoot(f.game, c.fen);
        Play(f.game, c.from, c.to);
        // Expected results: a file letter (Nbd2) when the knights stand on different files, a rank
        // digit (N1d2) when they share a file, and the full square (Ra4d4) in the three-rook case.
        // A rook blocked by the pawn on c4 needs no prefix.
        EXPECT_EQ(f.Moves(), c.text);
    }
}

TEST(PGNWriter, LineBreaksAfterFifteenMovesShortAndTenLong) {
    Fixture f;
    // Five rounds of four knight moves give 20 half-moves, enough to pass both line-break limits.
    for (int i = 0; i < 5; ++i) {
        Play(f.game, "g1", "f3");
        Play(f.game, "g8", "f6");
        Play(f.game, "f3", "g1");
        Play(f.game, "f6", "g8");
    }
    // In the short layout the break comes after "8. Ng1 Ng8", which is sixteen half-moves.
    EXPECT_EQ(f.Moves(), " 1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. Nf3 Nf6 6. Ng1 Ng8 7. "
                         "Nf3 Nf6 8. Ng1 Ng8\r\n 9. Nf3 Nf6 10. Ng1 Ng8  *");
    EXPECT_EQ(f.Moves(1, 0, 0, kPGNLong),
              " 1. Ng1-f3 Ng8-f6 2. Nf3-g1 Nf6-g8 3. Ng1-f3 Ng8-f6 4. Nf3-g1 Nf6-g8 5. Ng1-f3 "
              "Ng8-f6\r\n 6. Nf3-g1 Nf6-g8 7. Ng1-f3 Ng8-f6 8. Nf3-g1 Nf6-g8 9. Ng1-f3 Ng8-f6 10. "
              "Nf3-g1 Nf6-g8  *");
}

TEST(PGNWriter, ColumnedLayoutPadsMovesAndSuffixes) {
    Fixture f;
    Play(f.game, "e2", "e4");
    Play(f.game, "e7", "e5");
    Play(f.game, "g1", "f3");
    // Columns: White's move is right-aligned in eight characters ("      e4", "     Nf3"). Black's
    // move is right-aligned in fourteen, then followed by six spaces.
    EXPECT_EQ(f.Moves(1, 0, 0, kPGNShortColumns),
              "\r\n     1.      e4            e5      \r\n     2.     Nf3        *");
    EXPECT_EQ(f.Moves(1, 0, 0, kPGNLongColumns),
              "\r\n     1.   e2-e4         e7-e5      \r\n     2.  Ng1-f3        *");

    // A check, a NAG and a result; a side line is inline, set apart by line breaks.
    Fixture g;
    Play(g.game, "e2", "e4");
    const NodeRef e5 = Play(g.game, "e7", "e5");
    const NodeRef qh5 = Play(g.game, "d1", "h5");
    // Rating 5 prints as "$5" in the NAG form; result 1 prints as "1-0".
    g.N(qh5).setRating(5);
    g.N(qh5).setResult(1);
    // The branch hangs off e5's predecessor, so c5 is an alternative to e5. It is written on its
    // own lines between empty lines.
    StartBranch(g.game, g.game.Node(e5).prev(), "c7", "c5");
    EXPECT_EQ(
        g.Moves(1, 0, 0, kPGNShortColumns),
        "\r\n     1.      e4            e5      \r\n\r\n ( 1... c5 )\r\n\r\n     2.     Qh5    $5"
        "\r\n            1-0\r\n");
}

TEST(PGNWriter, GlyphsAndNAGsForEveryRatingAndAssessment) {
    struct Case {
        int rating, assessment;
        const char* nag;
        const char* glyph;
    };
    // Ratings 1 to 6 map to $1, $3, $2, $4, $5, $6, so 2 and 3 are swapped relative to their
    // numbers. Assessments 1 to 5 map to $17, $15, $11, $14, $16. A value of 7 in either field
    // writes nothing.
    const Case cases[] = {
        {1, 0, " 1. e4 $1  *", " 1. e4 !   *"},    {2, 0, " 1. e4 $3  *", " 1. e4 !!  *"},
        {3, 0, " 1. e4 $2  *", " 1. e4 ?   *"},    {4, 0, " 1. e4 $4  *", " 1. e4 ??  *"},
        {5, 0, " 1. e4 $5  *", " 1. e4 !?  *"},    {6, 0, " 1. e4 $6  *", " 1. e4 ?!  *"},
        {0, 1, " 1. e4 $17  *", " 1. e4 -/+   *"}, {0, 2, " 1. e4 $15  *", " 1. e4 =/+   *"},
        {0, 3, " 1. e4 $11  *", " 1. e4 =   *"},   {0, 4, " 1. e4 $14  *", " 1. e4 +/=   *"},
        {0, 5, " 1. e4 $16  *", " 1. e4 +/-   *"}, {1, 5, " 1. e4 $1 $16  *", " 1. e4 !  +/-   *"},
        {7, 7, " 1. e4  *", " 1. e4  *"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nag);
        Fixture f;
        const NodeRef e4 = Play(f.game, "e2", "e4");
        f.N(e4).setRating(c.rating);
        f.N(e4).setAssessment(c.assessment);
        // The second argument picks the notation: 0 writes NAGs, 1 writes glyphs.
        EXPECT_EQ(f.Moves(1, 0), c.nag);
        EXPECT_EQ(f.Moves(1, 1), c.glyph);
    }
}

TEST(PGNWriter, IrregularMoveEndsTheLineAndAPassDoesNot) {
    Fixture f;
    Play(f.game, "e2", "e4");
    // A move from a8 to a8 flagged irregular is a pass. It prints "--" and the game goes on with
    // "2. d4".
    const NodeRef pass = Play(f.game, "a8", "a8");
    f.N(pass).setIrregular(true);
    Play(f.game, "d2", "d4");
    const NodeRef wrong = Play(f.game, "e8", "e6");
    // An irregular move that is not a pass also prints "--", but the move after it (d4-d5) is not
    // written.
    f.N(wrong).setIrregular(true);
    Play(f.game, "d4", "d5");
    EXPECT_EQ(f.Moves(), " 1. e4 -- 2. d4 --  *");

    // A set-up position inside the game ends its line too.
    Fixture g;
    Play(g.game, "e2", "e4");
    const NodeRef setUp = Play(g.game, "e7", "e5");
    g.N(setUp).setComposed(true);
    Play(g.game, "d2", "d4");
    EXPECT_EQ(g.Moves(), " 1. e4 --  *");
}

TEST(PGNWriter, SideLinesOldestFirstOnlyWithVariations) {
    Fixture f;
    const NodeRef e4 = Play(f.game, "e2", "e4");
    Play(f.game, "e7", "e5");
    Play(f.game, "g1", "f3");
    // Branches from the root are alternatives to e4. d4 is added before c4 and is printed first.
    StartBranch(f.game, f.game.root(), "d2", "d4");
    Play(f.game, "d7", "d5");
    StartBranch(f.game, f.game.root(), "c2", "c4");
    StartBranch(f.game, e4, "c7", "c5");
    const NodeRef nf3 = Play(f.game, "g1", "f3");
    StartBranch(f.game, f.game.Node(nf3).prev(), "b1", "c3");
    // After the side lines, Black's reply is numbered again ("1... e5"). The c5 line holds its own
    // nested Nc3 alternative.
    EXPECT_EQ(f.Moves(), " 1. e4 ( 1. d4 d5 ) ( 1. c4 ) 1... e5 ( 1... c5 2. Nf3 ( 2. Nc3 ) ) 2. "
                         "Nf3  *");
    // With variations at 0, every side line is left out.
    EXPECT_EQ(f.Moves(0), " 1. e4 e5 2. Nf3  *");
}

TEST(PGNWriter, CommentsAndPreMoveTexts) {
    Fixture f;
    AttachText(f.app.comments, f.app, f.game.root(), "Intro");
    const NodeRef e4 = Play(f.game, "e2", "e4");
    // The writer turns braces inside a comment into brackets ("a {b} c" becomes "{a [b] c}"), so
    // the comment cannot close early.
    AttachText(f.app.comments, f.app, e4, "a {b} c");
    const NodeRef e5 = Play(f.game, "e7", "e5");
    // In PGN a line that starts with "%" is an escape line. The writer puts a space before it
    // inside the comment, so the text reads " %not a code".
    AttachText(f.app.comments, f.app, e5, "line one\r\n%not a code");
    StartBranch(f.game, e4, "c7", "c5");
    // A pre-move text goes before the move inside its branch and is followed by a CRLF.
    AttachText(f.app.preTexts, f.app, f.game.current(), "Other");
    EXPECT_EQ(f.Moves(), " {Intro}\r\n 1. e4 {a [b] c}\r\n 1... e5 {line one\r\n %not a "
                         "code}\r\n ( {Other}\r\n 1... c5 )  *");
    // Main-line comments in a columned layout stand apart.
    EXPECT_EQ(f.Moves(0, 0, 0, kPGNShortColumns),
              "\r\n\r\n {Intro}\r\n\r\n     1.      e4      \r\n\r\n {a [b] c}\r\n\r\n     1...    "
              "              e5      \r\n\r\n {line one\r\n %not a code}\r\n  *");
}

TEST(PGNWriter, ResultsOnNodesAndFromTheResultTag) {
    using namespace std::string_view_literals;
    struct Case {
        const char* name;
        int nodeResult;
        std::string_view tag;
        int layout;
        const char* moves;
    };
    // Node results map as 1 to "1-0", 2 to "0-1" and 3 to "1/2-1/2". A known tag result overrides
    // the node's result. An unrecognised tag gives "*". A written result ends the text with a
    // space instead of "*".
    const Case cases[] = {
        {"node result", 1, "", kPGNShort, " 1. e4 e5 1-0 "},
        {"the tag wins over the node result", 3, "0-1", kPGNShort, " 1. e4 e5 0-1 "},
        {"tag only", 0, "0-1", kPGNShort, " 1. e4 e5 0-1 "},
        {"tag only, drawn", 0, "1/2-1/2", kPGNShort, " 1. e4 e5 1/2-1/2 "},
        {"tag unknown", 0, "1-0 (forfeit)", kPGNShort, " 1. e4 e5  *"},
        {"tag star", 0, "*", kPGNShort, " 1. e4 e5  *"},
        // A lone NUL is written as "?", an unknown result: it was kept as a tag of another
        // text, and the node's result went unsaid.
        {"tag of a lone NUL", 3, "\0"sv, kPGNShort, " 1. e4 e5 1/2-1/2 "},
        {"columned node result", 2, "", kPGNShortColumns,
         "\r\n     1.      e4            e5      \r\n            0-1\r\n"},
        {"columned tag", 0, "1/2-1/2", kPGNShortColumns,
         "\r\n     1.      e4            e5      \r\n        1/2-1/2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        Play(f.game, "e2", "e4");
        const NodeRef e5 = Play(f.game, "e7", "e5");
        f.N(e5).setResult(c.nodeResult);
        f.game.header.Set(SSGFDetails::Result, c.tag);
        EXPECT_EQ(f.Moves(1, 0, 0, c.layout), c.moves);
    }
    // A result inside a side line does not end the game.
    Fixture f;
    const NodeRef e4 = Play(f.game, "e2", "e4");
    Play(f.game, "e7", "e5");
    StartBranch(f.game, e4, "f7", "f6");
    f.N(f.game.current()).setResult(1);
    // The side line ends with the result and two spaces; the main line still ends with "*".
    EXPECT_EQ(f.Moves(), " 1. e4 e5 ( 1... f6 1-0  )  *");

    // The result of a move with alternatives follows them, so that it ends the game text.
    Fixture g;
    const NodeRef d4 = Play(g.game, "d2", "d4");
    const NodeRef d5 = Play(g.game, "d7", "d5");
    g.N(d5).setResult(2);
    StartBranch(g.game, d4, "g8", "f6");
    EXPECT_EQ(g.Moves(), " 1. d4 d5 ( 1... Nf6 ) 0-1 ");

    // With codes, a result on a move with a continuation is kept in a "%XR" code, in the main
    // line and in side lines. The termination states the tag's result, a side line's last move
    // keeps its own inline. A game without a primary move names the main line's last, as a
    // reader makes it.
    Fixture h;
    const NodeRef hE4 = Play(h.game, "e2", "e4");
    h.N(hE4).setResult(3);
    const NodeRef hE5 = Play(h.game, "e7", "e5");
    h.N(hE5).setResult(2);
    h.game.header.Set(SSGFDetails::Result, "1-0");
    const NodeRef c5 = StartBranch(h.game, hE4, "c7", "c5");
    h.N(c5).setResult(1);
    Play(h.game, "g1", "f3");
    h.N(h.game.current()).setResult(2);
    // e4's result 3 becomes "%XR[1/2-1/2]". c5's result 1 becomes "%XR[1-0]". e5 gets "%XP[]" but
    // no result code, and the game ends with the tag's "1-0".
    EXPECT_EQ(h.Moves(1, 0, 1), " 1. e4\r\n%XR[1/2-1/2]\r\n 1... e5\r\n%XP[]\r\n ( 1... "
                                "c5\r\n%XR[1-0]\r\n 2. Nf3 0-1  ) 1-0 ");
    // Without codes, the results of moves that have a continuation are not written at all.
    EXPECT_EQ(h.Moves(1, 0, 0), " 1. e4 e5 ( 1... c5 2. Nf3 0-1  ) 1-0 ");
}

TEST(PGNWriter, CodesForDiagramBookmarkSlotPrimaryArrowsAndFlippedBoard) {
    Fixture f;
    f.game.flipped = 1;
    f.game.SetBookmark(f.game.root(), 1);
    const NodeRef e4 = Play(f.game, "e2", "e4");
    const NodeRef e5 = Play(f.game, "e7", "e5");
    Play(f.game, "g1", "f3");
    f.N(e4).setDiagram(true);
    f.game.SetBookmark(e4, 3);
    f.game.StorePosition('2', e4);
    f.game.SetPrimary(e5);
    AttachText(f.app.arrows, f.app, e5, "Ge2e4");
    AttachText(f.app.comments, f.app, e5, "ok");

    std::string diagram;
    // The expected diagram comes from the same call the writer makes, so the test does not depend
    // on the diagram's layout.
    f.game.WriteNodeDiagram(e4, 5, 1, 0, &diagram);
    // The root's bookmark and the flipped board come before the first move. For e4 the order is
    // "%FG[]" and the diagram after the move, then e5's bookmark and "%XN[2]" from the stored slot
    // before e5. After e5 come "%XP[]", the arrows, and the comment.
    EXPECT_EQ(f.Moves(1, 0, 1), "%BM[1]\r\n%XF[]\r\n 1. e4\r\n%FG[]\r\n" + diagram +
                                    "%BM[3]\r\n%XN[2]\r\n 1... e5\r\n%XP[]\r\n%AR[Ge2e4]\r\n "
                                    "{ok}\r\n 2. Nf3  *");
    // Without codes, only e5's comment is left of all these marks.
    EXPECT_EQ(f.Moves(1, 0, 0), " 1. e4 e5 {ok}\r\n 2. Nf3  *");

    // The whole game: the "%AP" line follows the tag section.
    const std::string whole = f.Whole(1, 0, 1);
    // 28 is the length of the "%AP[...]" line including its CRLF: 26 characters plus two.
    EXPECT_EQ(whole.substr(0, std::string(kEmptyTags).size() + 28),
              std::string(kEmptyTags) + "%AP[Varnoth:16.3 Portable]\r\n");

    // A primary root, and a diagram at the root.
    Fixture g;
    g.game.SetPrimary(g.game.root());
    g.N(g.game.root()).setDiagram(true);
    AttachText(g.app.arrows, g.app, g.game.root(), "Re2e4");
    std::string start;
    g.game.WriteNodeDiagram(g.game.root(), 5, 1, 0, &start);
    // With the root as primary, the diagram, "%XP[]" and the arrows are all written before any
    // move, and the empty movetext ends in "  *".
    EXPECT_EQ(g.Moves(1, 0, 1), "%FG[]\r\n" + start + "%XP[]\r\n%AR[Re2e4]\r\n  *");
}

} // namespace
} // namespace varnoth
