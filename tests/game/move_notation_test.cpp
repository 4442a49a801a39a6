// Tests of GetBoardAtNode, GetPlyNumber, FormatMove and GetNumberedMoveText.
#include "game/move_notation.h"
#include "game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::ComposeRoot;
using testing::Play;
using testing::Sq;
using testing::TestModel;

// One ply of a scripted game. The kind is 0 for a plain move, or kCastling, kEnPassant or
// kPromotion; Play and ReferenceBoards both read it.
struct Step {
    const char* from;
    const char* to;
    int kind;
};

// A game with both castlings, an en-passant capture and captures, then a long knight shuffle,
// so that boards are rebuilt across several snapshots.
std::vector<Step> LongGame() {
    // Index 0 is White's move, so even indices are White's throughout. The opening ends with
    // White's g7-h8 promotion at index 14, leaving 15 steps, so the shuffle below starts with
    // Black.
    std::vector<Step> steps = {
        {"e2", "e4", 0}, {"c7", "c5", 0},         {"g1", "f3", 0},          {"b8", "c6", 0},
        {"f1", "b5", 0}, {"d7", "d6", 0},         {"e1", "g1", kCastling},  {"c8", "g4", 0},
        {"e4", "e5", 0}, {"f7", "f5", 0},         {"e5", "f6", kEnPassant}, {"d8", "d7", 0},
        {"f6", "g7", 0}, {"e8", "c8", kCastling}, {"g7", "h8", kPromotion},
    };
    // Each flag flips after every move, so a knight goes out on one turn and back on its next.
    // White's knight alternates f3-h4-f3 and Black's c6-e5-c6; both target squares are empty after
    // the opening.
    bool whiteOut = false, blackOut = false;
    // The game stops at exactly 200 plies, so 185 of them are knight moves. That is long enough to
    // run across several snapshots.
    while (steps.size() < 200) {
        if (steps.size() % 2 == 0) {
            steps.push_back(whiteOut ? Step{"h4", "f3", 0} : Step{"f3", "h4", 0});
            whiteOut = !whiteOut;
        } else {
            steps.push_back(blackOut ? Step{"e5", "c6", 0} : Step{"c6", "e5", 0});
            blackOut = !blackOut;
        }
    }
    return steps;
}

// The board after each step, worked out from the start with plain square arithmetic.
std::vector<Board> ReferenceBoards(const std::vector<Step>& steps, const Board& start) {
    std::vector<Board> boards;
    Board board = start;
    for (const Step& step : steps) {
        // Only the from and to squares are moved here. Side effects of a move are applied by kind
        // below.
        const int f = Sq(step.from), t = Sq(step.to);
        board[t] = board[f];
        board[f] = 0;
        // Only the two castlings in LongGame are handled. After White's e1-g1 the rook goes h1 to
        // f1, and after Black's e8-c8 it goes a8 to d8. A swap is enough because the rook's target
        // square is empty.
        if (step.kind == kCastling) {
            if (t == Sq("g1"))
                std::swap(board[Sq("h1")], board[Sq("f1")]);
            if (t == Sq("c8"))
                std::swap(board[Sq("a8")], board[Sq("d8")]);
        } else if (step.kind == kEnPassant) {
            // The captured pawn is taken to sit 8 squares behind the target, on the mover's side.
            // For e5xf6 that is f5, the square of the pawn that had just advanced.
            board[f < t ? t - 8 : t + 8] = 0;
        } else if (step.kind == kPromotion) {
            // The one promotion in LongGame is White's, and Play is given kQueen. So a white queen
            // is always right here.
            board[t] = kWhite | kQueen;
        }
        // boards[i] is the position after steps[i], which pairs it with nodes[i] in the test.
        boards.push_back(board);
    }
    return boards;
}

TEST(GetBoardAtNode, RebuildsEveryNodeOfALongGame) {
    TestModel model;
    SGridFrame game(model.app);
    const std::vector<Step> steps = LongGame();
    std::vector<NodeRef> nodes;
    for (const Step& step : steps)
        nodes.push_back(Play(game, step.from, step.to, step.kind, kQueen));
    const std::vector<Board> expected = ReferenceBoards(steps, model.app.startBoard);

    Board board;
    GetBoardAtNode(model.app, game.root(), board);
    // For an uncomposed game, the root yields the context's start board unchanged.
    EXPECT_EQ(board, model.app.startBoard);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // The board is filled first so it no longer holds the previous node's position. Any square
        // GetBoardAtNode failed to write would then make the comparison fail.
        board.fill(0xEE);
        GetBoardAtNode(model.app, nodes[i], board);
        // Comparing FEN placements makes a failure print readable positions instead of raw arrays.
        ASSERT_EQ(BoardToFEN(board), BoardToFEN(expected[i]));
    }
}

TEST(GetBoardAtNode, StartsFromAComposedPositionOrTheCallersBoard) {
    TestModel model;
    SGridFrame game(model.app);
    ComposeRoot(game, "4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    const NodeRef move = Play(game, "a1", "a7");
    Board board;
    GetBoardAtNode(model.app, game.root(), board);
    EXPECT_EQ(BoardToFEN(board), "4k3/8/8/8/8/8/8/R3K3");
    GetBoardAtNode(model.app, move, board);
    EXPECT_EQ(BoardToFEN(board), "4k3/R7/8/8/8/8/8/4K3");

    // A composed node whose record is missing: the replay starts from the board passed in.
    model.app.composed.EraseAll(game.root());
    FENToBoard("4k3/8/8/8/8/8/8/R2QK3", board);
    // With the root's composed record erased, only the a1-a7 replay is applied to the board passed
    // in. The extra queen on d1 therefore survives.
    GetBoardAtNode(model.app, move, board);
    EXPECT_EQ(BoardToFEN(board), "4k3/R7/8/8/8/8/8/3QK3");
    model.app.pools.Node(game.root()).setComposed(false); // nothing left to release
}

TEST(GetPlyNumber, CountsFromTheStartOrTheComposedMoveNumber) {
    TestModel model;
    SGridFrame game(model.app);
    EXPECT_EQ(GetPlyNumber(model.app, game.root()), 0);
    const NodeRef e4 = Play(game, "e2", "e4");
    const NodeRef e5 = Play(game, "e7", "e5");
    EXPECT_EQ(GetPlyNumber(model.app, e4), 1);
    EXPECT_EQ(GetPlyNumber(model.app, e5), 2);
    // A missing node reports -1, not a ply count.
    EXPECT_EQ(GetPlyNumber(model.app, kNoNode), -1);
    EXPECT_EQ(GetNumberedMoveText(model.app, e4, 1), "1. e4");
    EXPECT_EQ(GetNumberedMoveText(model.app, e5, 1), "1... e5");
    // Passing 0 as the last argument gives the long from-to text in place of short algebraic.
    EXPECT_EQ(GetNumberedMoveText(model.app, e5, 0), "1... e7-e5");

    SGridFrame white(model.app), black(model.app);
    ComposeRoot(white, "4k3/8/8/8/8/8/8/4K3 w - - 0 12");
    ComposeRoot(black, "4k3/8/8/8/8/8/8/4K3 b - - 0 12");
    // With White to move at move 12, the first ply is 2*12-1 = 23. With Black to move it is 2*12 =
    // 24.
    EXPECT_EQ(GetPlyNumber(model.app, Play(white, "e1", "d1")), 23);
    EXPECT_EQ(GetNumberedMoveText(model.app, white.current(), 1), "12. Kd1");
    EXPECT_EQ(GetPlyNumber(model.app, Play(black, "e8", "d8")), 24);
    EXPECT_EQ(GetNumberedMoveText(model.app, black.current(), 1), "12... Kd8");
    EXPECT_EQ(GetNumberedMoveText(model.app, black.root(), 1), "( composed )");
}

// style chooses the output form: 0 for the move list, 1 for RTF and 2 for ASCII, as the case names
// show. shortNotation 1 asks for short algebraic. A nonzero ply adds a move number, but only for
// White's odd plies.
struct TextCase {
    const char* name;
    const char* fen; // the position before the move
    const char* from;
    const char* to;
    int kind;
    int style;
    int shortNotation;
    int ply;
    const char* text;
};

// The first three cases check disambiguation by file, by rank, and by both when three queens can
// reach b2.
constexpr TextCase kTexts[] = {
    {"knight from b8 among two", "rnbqkb1r/ppp1pppp/5n2/3p4/8/8/PPPPPPPP/RNBQKBNR b - - 0 1", "b8",
     "d7", 0, 0, 1, 0, "Nbd7"},
    {"rook from a1 among two on a file", "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a1", "a3", 0, 0, 1, 0,
     "R1a3"},
    {"three queens: file and rank", "4k3/8/8/8/8/2Q5/8/Q1Q1K3 w - - 0 1", "a1", "b2", 0, 0, 1, 0,
     "Qa1b2"},
    {"pawn capture reads from the file change", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4", "d5", 0,
     0, 1, 0, "exd5"},
    {"long notation with a capture", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4", "d5", 0, 0, 0, 0,
     " e4:d5"},
    {"long notation, pawn in the RTF style", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2", "e4", 0, 1, 0,
     0, "e2-e4"},
    {"promotion", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "a8", kPromotion, 0, 1, 0, "a8=Q"},
    {"queen side castling keeps its blank", "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1", "c1", kCastling,
     2, 1, 0, "O-O-O "},
    {"king side castling, long list style", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1", kCastling,
     0, 0, 0, "  O-O "},
    {"king side castling, short", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1", kCastling, 0, 1, 0,
     "O-O"},
    {"pass, list style", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1", "e1", 0, 0, 1, 0, " ( pass )"},
    {"pass, RTF", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1", "e1", 0, 1, 1, 0, "--"},
    {"pass, ASCII long", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1", "e1", 0, 2, 0, 0, "   --n "},
    {"move number column", "4k3/8/8/8/8/8/8/4K2R w - - 0 1", "h1", "h2", 0, 0, 1, 1, "  1.    Rh2"},
    {"move number column, long", "4k3/8/8/8/8/8/8/4K2R w - - 0 1", "h1", "h2", 0, 0, 0, 1,
     "  1.  Rh1-h2"},
    {"RTF move number", "4k3/8/8/8/8/8/8/4K2R w - - 0 1", "h1", "h2", 0, 1, 1, 1, "1.\\tab Rh2"},
    {"no column on a black move", "4k3/8/8/8/8/8/8/4K2R w - - 0 1", "h1", "h2", 0, 0, 1, 2, "Rh2"},
    {"four-digit move number", "4k3/8/8/8/8/8/8/4K2R w - - 0 1", "h1", "h2", 0, 2, 0, 2001,
     "1001. Rh1-h2"},
};

// Each case gets a fresh model, so composing one position never leaks into the next.
TEST(FormatMove, WritesEachStyle) {
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.name);
        TestModel model;
        SGridFrame game(model.app);
        ComposeRoot(game, c.fen);
        const NodeRef node = Play(game, c.from, c.to, c.kind, kQueen);
        EXPECT_EQ(FormatMove(model.app, node, c.ply, c.style, c.shortNotation, 0), c.text);
    }
}

TEST(FormatMove, UsesThePieceInitialsAndAppendsCheckAndGlyphs) {
    TestModel model;
    // The initials run king, queen, rook, bishop, knight, pawn. D is then the queen in a8=D and S
    // the knight in Sf3.
    model.app.settings.pieceInitials = "KDTLSB";
    SGridFrame game(model.app);
    ComposeRoot(game, "4k3/P7/8/8/8/8/8/4K1N1 w - - 0 1");
    const NodeRef promotion = Play(game, "a7", "a8", kPromotion, kQueen);
    // A check flag on the node appends "+" after the move.
    model.app.pools.Node(promotion).setCheck(true);
    EXPECT_EQ(FormatMove(model.app, promotion, 0, 0, 1, 0), "a8=D+");

    const NodeRef king = Play(game, "e8", "d7");
    SMoveNode& node = model.app.pools.Node(king);
    node.setRating(5);
    node.setAssessment(4);
    // Rating 5 is expected to print as "!?" and assessment 4 as "+/=", each after a blank. Rating
    // 2 and assessment 1 below give "!!" and "-/+".
    EXPECT_EQ(FormatMove(model.app, king, 0, 0, 1, 0), "Kd7 !? +/=");
    const NodeRef knight = Play(game, "g1", "f3");
    EXPECT_EQ(FormatMove(model.app, knight, 0, 2, 1, 0), "Sf3");
    model.app.pools.Node(knight).setRating(2);
    model.app.pools.Node(knight).setAssessment(1);
    EXPECT_EQ(FormatMove(model.app, knight, 0, 2, 0, 0), "Sg1-f3 !! -/+");

    // A short string is padded from the standard KQRBNP initials at the same positions: "XY" keeps
    // its two letters and takes RBNP. A longer string is cut to six letters.
    model.app.settings.pieceInitials = NormalisePieceInitials("XY");
    EXPECT_EQ(model.app.settings.pieceInitials, "XYRBNP");
    EXPECT_EQ(NormalisePieceInitials("ABCDEFGH"), "ABCDEF");
}

} // namespace
} // namespace varnoth
