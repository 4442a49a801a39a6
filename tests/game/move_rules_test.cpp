// Tests of the move rules of a game: validity with castling and en passant decided by the
// line's history, making moves, and the check and mate tests after a move.
#include "game/move_entry.h"
#include "game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::At;
using testing::ComposeRoot;
using testing::Play;
using testing::Sq;
using testing::TestModel;

struct Position {
    TestModel model;
    SGridFrame game{model.app};
    Board board{};

    // The game's current node and king squares follow the moves played.
    explicit Position(const char* fen = nullptr) {
        if (fen != nullptr)
            ComposeRoot(game, fen);
        Sync();
    }
    void Move(const char* from, const char* to, int kind = kOrdinaryMove) {
        Play(game, from, to, kind);
        Sync();
    }
    void Sync() {
        GetBoardAtNode(model.app, game.current(), board);
        game.FindKings(board);
    }
    std::pair<int, std::string> Valid(int colour, const char* from, const char* to) {
        std::string message;
        const int valid = game.IsMoveValid(board, colour, At(from), At(to), &message);
        return {valid, message};
    }
};

using Result = std::pair<int, std::string>;

TEST(IsMoveValid, CastlingFollowsTheLinesHistory) {
    Position start("rnbqk2r/pppppppp/8/8/8/8/PPPPPPPP/RNBQK2R w KQkq - 0 1");
    EXPECT_EQ(start.Valid(kWhite, "e1", "g1"), Result(1, ""));

    Position covered("rnbqkr2/ppppp1pp/8/8/8/8/PPPPP1PP/RNBQK2R w KQ - 0 1");
    EXPECT_EQ(covered.Valid(kWhite, "e1", "g1"),
              Result(0, "White: Invalid castling.  Transit square is covered."));

    Position check("4k3/8/8/8/8/8/8/R3K2r w Q - 0 1"); // the rook on h1 gives check
    EXPECT_EQ(check.Valid(kWhite, "e1", "c1"),
              Result(0, "White: Invalid castling.  King is in check."));

    Position walked("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    walked.Move("e1", "f1");
    walked.Move("e8", "f8");
    walked.Move("f1", "e1");
    walked.Move("f8", "e8");
    EXPECT_EQ(walked.Valid(kWhite, "e1", "g1"),
              Result(0, "White: Invalid castling.  King has already moved."));
    EXPECT_EQ(walked.Valid(kBlack, "e8", "c8"),
              Result(0, "Black: Invalid castling.  King has already moved."));

    Position rook("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
    rook.Move("h8", "h7");
    rook.Move("a1", "a2");
    rook.Move("h7", "h8");
    rook.Move("a2", "a1");
    EXPECT_EQ(rook.Valid(kBlack, "e8", "g8"),
              Result(0, "Black: Invalid castling.  Rook has already moved."));
    EXPECT_EQ(rook.Valid(kBlack, "e8", "c8"), Result(1, ""));
    EXPECT_EQ(rook.Valid(kWhite, "e1", "g1"), Result(1, ""));

    // b1 attacked does not matter: the king does not pass it.
    Position b1("4k3/8/8/8/8/1r6/8/R3K3 w Q - 0 1"); // the rook on b3 covers b1 only
    EXPECT_EQ(b1.Valid(kWhite, "e1", "c1"), Result(1, ""));

    // Without the rook the king's two steps are no castling, and no reason is given.
    Position norook("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(norook.Valid(kWhite, "e1", "g1"), Result(0, ""));
}

TEST(IsMoveValid, ACompositionsRightsGateCastling) {
    Position none("r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1");
    EXPECT_EQ(none.Valid(kWhite, "e1", "g1"),
              Result(0, "White: Invalid castling.  King has already moved."));
    Position queenSide("r3k2r/8/8/8/8/8/8/R3K2R w Qk - 0 1");
    EXPECT_EQ(queenSide.Valid(kWhite, "e1", "g1"),
              Result(0, "White: Invalid castling.  Rook has already moved."));
    EXPECT_EQ(queenSide.Valid(kWhite, "e1", "c1"), Result(1, ""));
    EXPECT_EQ(queenSide.Valid(kBlack, "e8", "g8"), Result(1, ""));
    EXPECT_EQ(queenSide.Valid(kBlack, "e8", "c8"),
              Result(0, "Black: Invalid castling.  Rook has already moved."));
}

TEST(IsMoveValid, AKingMoveAfterACompositionCounts) {
    // The composition puts the white king on e2; it then walks to e1.
    Position p;
    p.Move("e2", "e4");
    std::int16_t changed = 0;
    InsertComposedNode(p.game, &changed, 1);
    auto owned = std::make_unique<FENExtras>();
    FENExtras* extras = owned.get();
    std::string message;
    int fatal = 0;
    CheckFEN("r3k2r/8/8/8/8/8/4K3/R6R w - - 0 1", &message, extras, &fatal);
    FENToBoard("r3k2r/8/8/8/8/8/4K3/R6R", extras->board);
    extras->castleWhiteKing = extras->castleWhiteQueen = 1; // rights the composer left on
    p.model.app.composed.Insert(p.game.current(), std::move(owned));
    p.game.SetLink(p.game.current());
    p.Sync();
    p.Move("e2", "e1");
    EXPECT_EQ(p.Valid(kWhite, "e1", "g1"),
              Result(0, "White: Invalid castling.  King has already moved."));
}

TEST(IsMoveValid, OnlyACompositionThatChangesThePositionStartsTheHistoryAfresh) {
    // The white king walks away and back; a composition then gives White both rights again.
    // One that changes the position (a black pawn more) makes the walk history; one that
    // leaves every square as it was does not.
    const struct {
        const char* placement;
        std::pair<int, std::string> castling;
    } cases[] = {
        {"r3k2r/p7/8/8/8/8/8/R3K2R", Result(1, "")},
        {"r3k2r/8/8/8/8/8/8/R3K2R", Result(0, "White: Invalid castling.  King has already moved.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement);
        Position p("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
        p.Move("e1", "e2");
        p.Move("e8", "e7");
        p.Move("e2", "e1");
        p.Move("e7", "e8");
        std::int16_t changed = 0;
        InsertComposedNode(p.game, &changed, 1);
        auto owned = std::make_unique<FENExtras>();
        std::string message;
        int fatal = 0;
        CheckFEN(std::string(c.placement) + " w KQkq - 0 1", &message, owned.get(), &fatal);
        FENToBoard(c.placement, owned->board);
        owned->castleWhiteKing = owned->castleWhiteQueen = 1;
        p.model.app.composed.Insert(p.game.current(), std::move(owned));
        p.game.SetLink(p.game.current());
        p.Sync();
        EXPECT_EQ(p.Valid(kWhite, "e1", "g1"), c.castling);
    }
}

TEST(IsMoveValid, EnPassantOnlyRightAfterTheDoubleStep) {
    Position p("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
    p.Move("d7", "d5");
    EXPECT_EQ(p.Valid(kWhite, "e5", "d6"), Result(1, ""));
    p.Move("e1", "e2");
    p.Move("e8", "e7");
    EXPECT_EQ(p.Valid(kWhite, "e5", "d6"), Result(0, "White: Invalid en passant capture 'e5-d6'."));

    // Straight after a composition the capture is allowed.
    Position composed("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    EXPECT_EQ(composed.Valid(kWhite, "e5", "d6"), Result(1, ""));

    Position black("4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1");
    black.Move("e2", "e4");
    EXPECT_EQ(black.Valid(kBlack, "d4", "e3"), Result(1, ""));
    black.Move("e8", "d8");
    black.Move("e1", "d1");
    EXPECT_EQ(black.Valid(kBlack, "d4", "e3"),
              Result(0, "Black: Invalid en passant capture 'd4-e3'."));
}

TEST(IsMoveValid, PiecesMoveByTheirRules) {
    Position p("4k3/8/8/8/8/2p5/1P6/R3K1N1 w - - 0 1");
    struct Case {
        const char *from, *to;
        int valid;
    };
    const Case cases[] = {
        {"b2", "b3", 1}, {"b2", "b4", 1}, {"b2", "b5", 0}, {"b2", "c3", 1}, {"b2", "a3", 0},
        {"a1", "a8", 1}, {"a1", "e1", 0}, {"a1", "b2", 0}, {"g1", "f3", 1}, {"g1", "g3", 0},
        {"e1", "d2", 1}, {"e1", "e3", 0}, {"e2", "e4", 1}, // an empty origin answers 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + c.to);
        EXPECT_EQ(p.Valid(kWhite, c.from, c.to).first, c.valid);
    }
}

TEST(MakeMove, HandlesEnPassantCastlingPromotionAndKingCaptures) {
    TestModel model;
    SGridFrame game(model.app);
    Board board;
    int kind = 0, captured = 0;

    FENToBoard("4k3/8/8/3pP3/8/8/8/4K2R", board);
    game.FindKings(board);
    game.MakeMove(board, At("e5"), At("d6"), 0, &kind, &captured);
    EXPECT_EQ(BoardToFEN(board), "4k3/8/3P4/8/8/8/8/4K2R");
    EXPECT_EQ(kind, kEnPassant);
    EXPECT_EQ(captured, 1);

    kind = 0;
    game.MakeMove(board, At("e1"), At("g1"), 0, &kind, &captured);
    EXPECT_EQ(BoardToFEN(board), "4k3/8/3P4/8/8/8/8/5RK1");
    EXPECT_EQ(kind, kCastling);
    EXPECT_EQ(captured, 0);
    EXPECT_EQ(game.whiteKing, Sq("g1"));

    kind = 0;
    FENToBoard("4k3/P7/8/8/8/8/8/4K3", board);
    game.MakeMove(board, At("a7"), At("a8"), kQueen, &kind, &captured);
    EXPECT_EQ(board[Sq("a8")], kWhite | kQueen);
    EXPECT_EQ(kind, kPromotion);

    // A king two files over, away from its first square, is no castling.
    kind = 0;
    FENToBoard("4k3/8/8/8/4K2R/8/8/8", board);
    game.MakeMove(board, At("e4"), At("g4"), 0, &kind, &captured);
    EXPECT_EQ(BoardToFEN(board), "4k3/8/8/8/6KR/8/8/8");
    EXPECT_EQ(kind, 0);

    FENToBoard("4k3/4R3/8/8/8/8/8/4K3", board);
    game.FindKings(board);
    game.MakeMove(board, At("e7"), At("e8"), 0, &kind, &captured);
    EXPECT_EQ(game.blackKing, kNoKingSquare);
    EXPECT_EQ(game.whiteKing, Sq("e1"));
}

TEST(IsMateAfterMove, TellsAnUnanswerableCheck) {
    TestModel model;
    SGridFrame game(model.app);
    Board board;
    FENToBoard("6rk/5Npp/8/8/8/8/8/4K3", board); // after Nf7 mate (smothered)
    game.FindKings(board);
    EXPECT_EQ(game.IsMateAfterMove(board, kBlack, kKnight, At("e5"), At("f7")), 1);
    FENToBoard("6rk/6pp/8/4N3/8/8/8/4K3", board); // after Ne5: no check
    game.FindKings(board);
    EXPECT_EQ(game.IsMateAfterMove(board, kBlack, kKnight, At("d3"), At("e5")), 0);
}

} // namespace
} // namespace varnoth
