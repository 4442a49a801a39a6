// Tests of EnterMove and InsertComposedNode: refusals, following moves already in the tree,
// new lines, promotion, flipped boards, passes, invalid moves and allocation failure.
#include "game/move_entry.h"
#include "game/tree_check.h"
#include "game_builder.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace varnoth {
namespace {

using testing::At;
using testing::ComposeRoot;
using testing::Sq;
using testing::TestModel;

// A game driven the way the board drives it: the board follows the current node.
struct Session {
    TestModel model;
    ModelContext& app = model.app;
    SGridFrame game{model.app};
    Board board{};
    std::int16_t changed = 0; // set when a move changed the tree
    MoveResult last;          // of the last move entered

    explicit Session(const char* fen = nullptr) {
        if (fen != nullptr)
            ComposeRoot(game, fen);
        GetBoardAtNode(app, game.current(), board);
        game.FindKings(board);
    }
    int Side() const { return game.Node(game.current()).whiteMoved() ? kBlack : kWhite; }
    int Enter(const char* from, const char* to, int mode = kEntryInteractive,
              std::uint8_t promotion = kNoPromotion, bool mayBeIrregular = false) {
        return Request({At(from), At(to), promotion, mayBeIrregular}, mode);
    }
    int Request(const MoveRequest& request, int mode = kEntryInteractive) {
        last = EnterMove(app, board, game, request, mode, static_cast<std::uint8_t>(Side()));
        if (last.treeChanged)
            changed = 1;
        if (last.entered)
            game.FindKings(board);
        return last.entered ? 1 : 0;
    }
    void GoTo(NodeRef node) {
        game.SetCurrent(node);
        GetBoardAtNode(app, node, board);
        game.FindKings(board);
    }
    std::vector<NodeRef> MainLine() const {
        std::vector<NodeRef> line;
        for (NodeRef n = game.Node(game.root()).next(); n != kNoNode; n = game.Node(n).next())
            line.push_back(n);
        return line;
    }
    std::string Text(NodeRef node) const { return FormatMove(app, node, 0, 2, 1, 0); }
};

struct RefusalCase {
    const char* name;
    const char* fen;
    const char *from, *to;
    const char* message;
};

constexpr RefusalCase kRefusals[] = {
    {"pawn too far", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2", "e5", "White: Invalid Move 'e2-e5'."},
    {"knight off its pattern", "4k3/8/8/8/8/8/8/4K1N1 w - - 0 1", "g1", "g3",
     "White: Invalid Move 'Ng1-g3'."},
    {"king into check", "4k3/8/8/8/8/8/5r2/4K3 w - - 0 1", "e1", "f1",
     "White: Invalid Move 'Ke1-f1'.  King is in check."},
    {"pinned piece", "4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", "e2", "d3",
     "White: Invalid Move 'Be2-d3'.  King is in check."},
    {"black, rook", "r3k3/8/8/8/8/8/8/4K3 b - - 0 1", "a8", "b7", "Black: Invalid Move 'Ra8-b7'."},
    {"castling reason kept", "4k3/8/8/8/8/8/8/4K2R w - - 0 1", "e1", "g1",
     "White: Invalid castling.  King has already moved."},
    {"empty origin", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e3", "e4", "White: Invalid Move 'e3-e4'."},
    {"the other side's piece", "4k1n1/8/8/8/8/8/8/4K3 w - - 0 1", "g8", "f6",
     "White: Invalid Move 'Ng8-f6'."},
    {"pass in check", "4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", "a8", "a8",
     "White: Invalid Move 'a8-a8'.  King is in check."},
};

TEST(EnterMove, ARequestGivesItsResult) {
    constexpr const char* kStart = nullptr;
    constexpr const char* kRookOnF2 = "4k3/8/8/8/8/8/5r2/4K3 w - - 0 1";
    constexpr const char* kPawnOnA7 = "4k3/P7/8/8/8/8/8/4K3 w - - 0 1";
    constexpr const char* kTwoLines = "e2e4 d2d4"; // 1. d4 the main line, 1. e4 a side line
    constexpr bool kMay = true, kMayNot = false;
    struct Case {
        const char* name;
        const char* fen;   // null: the standard start
        const char* setup; // moves each played from the root, interactively
        const char* from;
        const char* to;
        std::uint8_t promotion;
        bool mayBeIrregular;
        int mode;
        bool entered, treeChanged;
        const char* refusal;
        bool irregular;     // the node entered
        std::uint8_t piece; // on the to square after the move
    };
    const Case cases[] = {
        {"legal", kStart, "", "e2", "e4", kNoPromotion, kMayNot, kEntryInteractive, true, true, "",
         false, kWhite | kPawn},
        {"illegal", kStart, "", "e2", "e5", kNoPromotion, kMayNot, kEntryInteractive, false, false,
         "White: Invalid Move 'e2-e5'.", false, 0},
        {"illegal, may be irregular", kStart, "", "e2", "e5", kNoPromotion, kMay, kEntryInteractive,
         true, true, "", true, kWhite | kPawn},
        {"legal, may be irregular", kStart, "", "g1", "f3", kNoPromotion, kMay, kEntryInteractive,
         true, true, "", false, kWhite | kKnight},
        {"into check", kRookOnF2, "", "e1", "f1", kNoPromotion, kMayNot, kEntryInteractive, false,
         false, "White: Invalid Move 'Ke1-f1'.  King is in check.", false, 0},
        {"into check, may be irregular", kRookOnF2, "", "e1", "f1", kNoPromotion, kMay,
         kEntryInteractive, true, true, "", true, kWhite | kKing},
        {"a reader takes any move, unmarked", kStart, "", "e2", "e5", kNoPromotion, kMay, kEntryPgn,
         true, true, "", false, kWhite | kPawn},
        {"promotion", kPawnOnA7, "", "a7", "a8", kRook, kMayNot, kEntryInteractive, true, true, "",
         false, kWhite | kRook},
        {"the continuation followed", kStart, kTwoLines, "d2", "d4", kNoPromotion, kMayNot,
         kEntryInteractive, true, false, "", false, kWhite | kPawn},
        {"a side line made the main line", kStart, kTwoLines, "e2", "e4", kNoPromotion, kMayNot,
         kEntryInteractive, true, true, "", false, kWhite | kPawn},
        {"a side line followed by a reader", kStart, kTwoLines, "e2", "e4", kNoPromotion, kMayNot,
         kEntryPgn, true, false, "", false, kWhite | kPawn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(c.fen);
        std::istringstream setup(c.setup);
        for (std::string move; setup >> move;) {
            s.GoTo(s.game.root());
            ASSERT_EQ(s.Enter(move.substr(0, 2).c_str(), move.substr(2, 2).c_str()), 1);
        }
        s.GoTo(s.game.root());
        const std::uint64_t revision = s.game.revision();
        const MoveRequest request{At(c.from), At(c.to), c.promotion, c.mayBeIrregular};
        EXPECT_EQ(s.Request(request, c.mode), c.entered ? 1 : 0);
        EXPECT_EQ(s.last.entered, c.entered);
        EXPECT_EQ(s.last.treeChanged, c.treeChanged);
        EXPECT_EQ(s.last.refusal, c.refusal);
        EXPECT_EQ(s.game.revision() != revision, c.treeChanged);
        if (!c.entered) {
            EXPECT_EQ(s.game.current(), s.game.root());
            continue;
        }
        ASSERT_NE(s.game.current(), s.game.root());
        EXPECT_EQ(s.game.Node(s.game.current()).irregular(), c.irregular);
        EXPECT_EQ(s.board[Sq(c.to)], c.piece);
        EXPECT_EQ(CheckTree(s.game), "");
    }
}

TEST(EnterMove, RefusesWithTheExactTextAndChangesNothing) {
    for (const RefusalCase& c : kRefusals) {
        SCOPED_TRACE(c.name);
        Session s(c.fen);
        const Board before = s.board;
        const auto kings = std::make_pair(s.game.blackKing, s.game.whiteKing);
        EXPECT_EQ(s.Enter(c.from, c.to), 0);
        EXPECT_EQ(s.last.refusal, c.message);
        EXPECT_EQ(s.board, before);
        EXPECT_EQ(kings, std::make_pair(s.game.blackKing, s.game.whiteKing));
        EXPECT_EQ(s.game.current(), s.game.root());
        EXPECT_EQ(s.game.Node(s.game.root()).next(), kNoNode);
        EXPECT_EQ(s.changed, 0);
    }
}

TEST(EnterMove, SquaresOffTheBoardReturnAtOnce) {
    Session s;
    const Board before = s.board;
    for (const MoveRequest& off :
         {MoveRequest{{-1, -1}, At("e4"), kNoPromotion, true}, MoveRequest{At("e2"), {0, 8}}}) {
        EXPECT_EQ(s.Request(off), 0);
        EXPECT_EQ(s.last.refusal, "");
        EXPECT_EQ(s.board, before);
        EXPECT_EQ(s.game.current(), s.game.root());
    }
}

TEST(EnterMove, FollowsAMoveThatIsAlreadyThere) {
    Session s;
    ASSERT_EQ(s.Enter("e2", "e4"), 1);
    const NodeRef e4 = s.game.current();
    EXPECT_EQ(s.changed, 1);
    s.GoTo(s.game.root());
    s.changed = 0;
    ASSERT_EQ(s.Enter("e2", "e4"), 1);
    EXPECT_EQ(s.game.current(), e4);
    EXPECT_EQ(s.changed, 0);
    EXPECT_EQ(s.MainLine().size(), 1u);
    EXPECT_EQ(BoardToFEN(s.board), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
}

TEST(EnterMove, AMoveAfterFollowedMovesContinuesTheirLine) {
    // The window puts current and link on the node the user picked; following moves already
    // there moves current on. A new move at the end of the line hangs under that end, never
    // under the older link node (which would cut the followed moves off the tree).
    for (const int mode : {kEntryInteractive, kEntryPgn}) {
        Session s;
        s.Enter("e2", "e4", mode);
        s.Enter("e7", "e5", mode);
        s.game.SetCurrent(s.game.root());
        s.game.SetLink(s.game.root());
        s.GoTo(s.game.root());
        ASSERT_EQ(s.Enter("e2", "e4", mode), 1);
        ASSERT_EQ(s.Enter("e7", "e5", mode), 1);
        const int used = s.app.pools.CountUsedSlots();
        ASSERT_EQ(s.Enter("g1", "f3", mode), 1);
        ASSERT_EQ(s.MainLine().size(), 3u) << mode;
        EXPECT_EQ(s.Text(s.MainLine()[2]), "Nf3");
        EXPECT_EQ(s.game.link(), s.MainLine()[2]);
        EXPECT_EQ(s.game.currentLine()->last, s.MainLine()[2]);
        s.app.pools.FreeEmptyPools(); // recounts
        EXPECT_EQ(s.app.pools.CountUsedSlots(), used + 1);
    }
    // A composed node likewise.
    Session s;
    s.Enter("e2", "e4");
    s.game.SetCurrent(s.game.root());
    s.game.SetLink(s.game.root());
    s.GoTo(s.game.root());
    s.Enter("e2", "e4");
    InsertComposedNode(s.game, &s.changed, 1);
    ASSERT_EQ(s.MainLine().size(), 2u);
    EXPECT_TRUE(s.game.Node(s.MainLine()[1]).composed());
}

TEST(EnterMove, InteractiveNewMovesBecomeTheMainLine) {
    Session s;
    s.Enter("e2", "e4");
    const NodeRef e4 = s.game.current();
    s.Enter("e7", "e5");
    s.GoTo(s.game.root());
    ASSERT_EQ(s.Enter("d2", "d4"), 1);
    const NodeRef d4 = s.game.current();
    EXPECT_EQ(s.MainLine(), std::vector<NodeRef>{d4});
    EXPECT_TRUE(s.game.Node(s.game.root()).hasBranches());
    ASSERT_EQ(s.app.branches.FindAll(s.game.root()).size(), 1u);
    const SBranchDetails* old = s.app.branches.FindFirst(s.game.root());
    EXPECT_EQ(old->first, e4);
    EXPECT_EQ(s.Text(old->last), "e5");
    EXPECT_EQ(s.game.currentLine()->last, d4);

    // Entering the side line's first move again promotes it back.
    s.GoTo(s.game.root());
    s.changed = 0;
    s.game.SetChangeFlags(0);
    ASSERT_EQ(s.Enter("e2", "e4"), 1);
    EXPECT_EQ(s.game.current(), e4);
    EXPECT_EQ(s.MainLine().size(), 2u);
    EXPECT_EQ(s.MainLine()[0], e4);
    EXPECT_EQ(s.app.branches.FindFirst(s.game.root())->first, d4);
    EXPECT_EQ(s.changed, 1);
    EXPECT_EQ(s.game.changeFlags() & kTreeChanged, kTreeChanged);
    EXPECT_EQ(s.game.link(), s.MainLine()[1]);
}

// A move list click makes a node current and leaves the link node and the game's current line
// where the last move was entered. A move entered at a node of another line that has a
// continuation was filed by that current line: the new side line took the other line's end as
// its own, and that line's record was made to end at the new move; the records then no longer
// matched the tree (deleting a branch later read a freed record).
TEST(EnterMove, AMoveAtANodeOfAnotherLineKeepsEveryLineRecordWhole) {
    Session s;
    s.Enter("e2", "e4");
    const NodeRef e5 = (s.Enter("e7", "e5"), s.game.current());
    s.Enter("g1", "f3");
    s.GoTo(s.game.root());
    s.Enter("d2", "d4"); // 1.d4 is the main line now, 1.e4 e5 2.Nf3 a side line
    s.Enter("d7", "d5");
    ASSERT_EQ(CheckTree(s.game), "");

    struct Step {
        const char* name;
        const char *from, *to;
    };
    const Step steps[] = {
        {"a new move where the side line goes on", "b1", "c3"},
        {"the move sent aside entered again", "g1", "f3"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        s.GoTo(e5); // clicked: the link node stays at the end of the main line
        ASSERT_NE(s.game.link(), e5);
        ASSERT_EQ(s.Enter(step.from, step.to), 1);
        EXPECT_EQ(s.game.Node(e5).next(), s.game.current());
        EXPECT_EQ(CheckTree(s.game), "");
        EXPECT_EQ(s.game.currentLine(), s.game.GetLineRecord(s.game.current()));
        s.GoTo(s.MainLine().back());
        s.game.SetLink(s.game.current());
        s.game.SetCurrentLine(s.game.GetLineRecord(s.game.current()));
    }
}

TEST(EnterMove, ReadersStartSideLinesAndStepIntoThem) {
    Session s;
    s.Enter("e2", "e4", kEntryPgn);
    s.Enter("e7", "e5", kEntryPgn);
    const std::vector<NodeRef> main = s.MainLine();
    SBranchDetails* mainLine = s.game.currentLine();
    s.GoTo(main[0]);
    ASSERT_EQ(s.Enter("c7", "c5", kEntryPgn), 1);
    const NodeRef c5 = s.game.current();
    EXPECT_EQ(s.MainLine(), main); // the new move starts a side line
    EXPECT_EQ(s.game.Node(c5).prev(), main[0]);
    EXPECT_NE(s.game.currentLine(), mainLine);
    EXPECT_EQ(s.game.currentLine()->first, c5);
    EXPECT_TRUE(s.game.Node(c5).hasSnapshot());
    ASSERT_EQ(s.Enter("g1", "f3", kEntryPgn), 1);
    EXPECT_EQ(s.game.Node(c5).next(), s.game.current());

    // Reading the same side line again steps into it.
    s.game.SetCurrentLine(mainLine);
    s.GoTo(main[0]);
    ASSERT_EQ(s.Enter("c7", "c5", kEntryPgn), 1);
    EXPECT_EQ(s.game.current(), c5);
    EXPECT_EQ(s.game.link(), s.game.currentLine()->last);
    EXPECT_EQ(s.MainLine(), main);
}

TEST(EnterMove, AsksForThePromotionPiece) {
    Session s("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    s.model.ui.AnswerPromotions({{false, 0}, {true, 3}, {true, 1}});
    EXPECT_EQ(s.Enter("a7", "a8", kEntryInteractive, kAskPromotion), 0);
    EXPECT_EQ(s.last.refusal, "Promotion abandoned");
    ASSERT_EQ(s.Enter("a7", "a8", kEntryInteractive, kAskPromotion), 1);
    EXPECT_EQ(s.board[Sq("a8")], kWhite | kKnight);
    const NodeRef knight = s.game.current();
    EXPECT_EQ(s.game.Node(knight).moveKind(), kPromotion);
    EXPECT_TRUE(s.game.Node(knight).hasSnapshot());
    EXPECT_EQ(s.Text(knight), "a8=N");

    // A different piece on the same squares is a different move.
    s.GoTo(s.game.root());
    ASSERT_EQ(s.Enter("a7", "a8", kEntryInteractive, kAskPromotion), 1);
    EXPECT_EQ(s.board[Sq("a8")], kWhite | kQueen);
    EXPECT_NE(s.game.current(), knight);
    EXPECT_EQ(s.app.branches.FindFirst(s.game.root())->first, knight);
    EXPECT_EQ(s.model.ui.promotionPrompts, 3);

    // An invalid promoting move is refused before the chooser is shown.
    s.GoTo(s.game.root());
    EXPECT_EQ(s.Enter("a7", "b8", kEntryInteractive, kAskPromotion), 0);
    EXPECT_EQ(s.last.refusal, "White: Invalid Move 'a7-b8'.");
    EXPECT_EQ(s.model.ui.promotionPrompts, 3);
}

TEST(EnterMove, MirrorsSquaresOnAFlippedBoard) {
    Session s;
    s.game.flipped = 1;
    ASSERT_EQ(s.Request({{3, 1}, {3, 3}}), 1); // d7-d5 on screen is e2-e4 from Black's side
    EXPECT_EQ(s.Text(s.game.current()), "e4");

    // Screen (0, 0) and (7, 7) are h1 and a8; the refusal names the real squares. A reader's
    // squares are never mirrored.
    EXPECT_EQ(s.Request({{0, 0}, {7, 7}}), 0);
    EXPECT_EQ(s.last.refusal, "Black: Invalid Move 'Rh1-a8'.");
    ASSERT_EQ(s.Request({{3, 1}, {3, 3}}, kEntryPgn), 1);
    EXPECT_EQ(s.Text(s.game.current()), "d5");
}

TEST(EnterMove, PassesAndInvalidMovesAreMarkedIrregular) {
    Session s;
    ASSERT_EQ(s.Enter("a8", "a8"), 1); // the pass command's squares
    const SMoveNode& pass = s.game.Node(s.game.current());
    EXPECT_TRUE(pass.irregular());
    EXPECT_TRUE(pass.hasSnapshot());
    EXPECT_TRUE(pass.whiteMoved());
    EXPECT_EQ(s.Text(s.game.current()), "--n");

    ASSERT_EQ(s.Enter("e7", "e4", kEntryInteractive, kNoPromotion, true), 1);
    EXPECT_TRUE(s.game.Node(s.game.current()).irregular());

    ASSERT_EQ(s.Enter("g1", "f3", kEntryInteractive, kNoPromotion, true), 1);
    EXPECT_FALSE(s.game.Node(s.game.current()).irregular());

    // With the permission a move into check goes in, marked.
    Session check("4k3/8/8/8/8/8/5r2/4K3 w - - 0 1");
    ASSERT_EQ(check.Enter("e1", "f1", kEntryInteractive, kNoPromotion, true), 1);
    EXPECT_TRUE(check.game.Node(check.game.current()).irregular());
}

TEST(EnterMove, NeverFollowsAComposedNode) {
    Session s;
    std::int16_t changed = 0;
    InsertComposedNode(s.game, &changed, 1);
    EXPECT_EQ(changed, 1);
    const NodeRef composed = s.game.current();
    EXPECT_TRUE(s.game.Node(composed).composed());
    s.GoTo(s.game.root());
    ASSERT_EQ(s.Enter("a8", "a8", kEntryPgn), 1);
    EXPECT_NE(s.game.current(), composed);
}

TEST(InsertComposedNode, StartsAMainLineOrASideLine) {
    Session s;
    s.Enter("e2", "e4");
    const NodeRef e4 = s.game.current();
    s.GoTo(s.game.root());
    std::int16_t changed = 0;
    InsertComposedNode(s.game, &changed, 1);
    EXPECT_EQ(s.game.Node(s.game.root()).next(), s.game.current());
    EXPECT_EQ(s.app.branches.FindFirst(s.game.root())->first, e4);

    Session reader;
    reader.Enter("e2", "e4", kEntryEch);
    const NodeRef first = reader.game.current();
    reader.GoTo(reader.game.root());
    InsertComposedNode(reader.game, &changed, 0);
    const NodeRef composed = reader.game.current();
    EXPECT_EQ(reader.game.Node(reader.game.root()).next(), first);
    EXPECT_EQ(reader.game.Node(composed).prev(), reader.game.root());
    EXPECT_EQ(reader.app.branches.FindFirst(reader.game.root())->first, composed);
}

TEST(EnterMove, LeavesTheTreeAsItWasWhenNoNodeCanBeHad) {
    Session s;
    s.Enter("e2", "e4");
    s.Enter("e7", "e5");
    s.GoTo(s.game.Node(s.game.root()).next());
    // Fill every free 77-byte slot, then let no new block have memory.
    RememberedBlock remembered;
    while (true) {
        const auto blocks = s.app.pools.Blocks(77);
        if (blocks.back()->freeCount() == 0 && !blocks.back()->hasHint())
            break;
        s.app.pools.TakeNode(77, remembered);
    }
    s.app.pools.SetBlockAllocator([](std::size_t) -> void* { return nullptr; });
    s.game.last77 = {};
    const std::vector<NodeRef> main = s.MainLine();
    const Board before = s.board;
    const auto lines = s.app.lines.size();
    s.changed = 0;
    s.game.SetChangeFlags(0);

    EXPECT_EQ(s.Enter("c7", "c5", kEntryPgn), 0); // a reader's side line: a 77-byte node
    EXPECT_EQ(s.MainLine(), main);
    EXPECT_FALSE(s.game.Node(main[0]).hasBranches());
    EXPECT_TRUE(s.app.branches.FindAll(main[0]).empty());
    EXPECT_EQ(s.app.lines.size(), lines);
    EXPECT_EQ(s.board, before);
    EXPECT_EQ(s.changed, 0);
    EXPECT_EQ(s.game.changeFlags(), 0);
    EXPECT_EQ(s.game.link(), main[1]);
    EXPECT_EQ(s.game.currentLine()->last, main[1]);
    ASSERT_GE(s.model.ui.boxes.size(), 2u);
    EXPECT_EQ(s.model.ui.boxes.front().caption, "GlobalAlloc()");
    EXPECT_EQ(s.model.ui.boxes.back().text, "Unable to find a free segment");
    EXPECT_EQ(s.model.ui.boxes.back().caption, "list_insert()");
}

} // namespace
} // namespace varnoth
