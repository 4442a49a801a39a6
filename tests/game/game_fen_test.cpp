// Tests of the FEN of a game position (SGridFrame::GetFENAtNode, SGridFrame::GetFEN) and of
// composed positions set from FEN text (SGridFrame::SetPositionFromFEN).
#include "fen_oracle.h"
#include "game/fen.h"
#include "game/game_record.h"
#include "game/move_entry.h"
#include "game/text_clipboard_recorder.h"
#include "game_builder.h"
#include "support/str_format.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace varnoth {
namespace {

using testing::ComposeRoot;
using testing::OracleFEN;
using testing::Play;
using testing::TestModel;

Board BoardAt(const SGridFrame& game, NodeRef node) {
    Board board;
    GetBoardAtNode(game.app, node, board);
    return board;
}

std::string FENAt(const SGridFrame& game, NodeRef node) {
    return game.GetFENAtNode(node, BoardAt(game, node));
}

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

TEST(GetFENAtNode, FollowsTheOpeningMoves) {
    TestModel model;
    SGridFrame game(model.app);
    EXPECT_EQ(FENAt(game, game.root()), std::string(kStart) + " w KQkq - 0 1");
    const NodeRef e4 = Play(game, "e2", "e4");
    EXPECT_EQ(FENAt(game, e4), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    Play(game, "e7", "e5");
    const NodeRef nf3 = Play(game, "g1", "f3");
    EXPECT_EQ(FENAt(game, nf3), "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
    const NodeRef d5 = Play(game, "d7", "d5");
    EXPECT_EQ(FENAt(game, d5), "rnbqkbnr/ppp2ppp/8/3pp3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq d6 0 3");
    EXPECT_EQ(game.GetFENAtNode(kNoNode, model.app.startBoard), "");
}

// The castling field after a few moves from the start, with every piece back on its square
// where the line returns it.
TEST(GetFENAtNode, CastlingRightsFollowTheHistory) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> moves;
        const char* castling;
    };
    const Case cases[] = {
        {"white king out and back",
         {{"e2", "e4"}, {"e7", "e5"}, {"e1", "e2"}, {"b8", "c6"}, {"e2", "e1"}},
         "kq"},
        {"rooks of both colours out and back",
         {{"h2", "h4"}, {"a7", "a5"}, {"h1", "h2"}, {"a8", "a6"}, {"h2", "h1"}, {"a6", "a8"}},
         "Qk"},
        {"queen side rooks, both colours",
         {{"a2", "a4"}, {"h7", "h5"}, {"a1", "a3"}, {"h8", "h6"}},
         "Kq"},
        {"knights only", {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}}, "KQkq"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestModel model;
        SGridFrame game(model.app);
        NodeRef node = game.root();
        for (const auto& [from, to] : c.moves)
            node = Play(game, from, to);
        const std::string fen = FENAt(game, node);
        const std::size_t field = fen.find(' ', fen.find(' ') + 1) + 1;
        EXPECT_EQ(fen.substr(field, fen.find(' ', field) - field), c.castling) << fen;
    }
}

TEST(GetFENAtNode, AComposedPositionGatesTheRightsOfTheMovesAfterIt) {
    TestModel model;
    SGridFrame game(model.app);
    ComposeRoot(game, "r3k2r/p7/8/8/8/8/P7/R3K2R w Kq - 0 1");
    const NodeRef a3 = Play(game, "a2", "a3");
    EXPECT_EQ(FENAt(game, a3), "r3k2r/p7/8/8/8/P7/8/R3K2R b Kq - 0 1");
    const NodeRef a6 = Play(game, "a7", "a6");
    EXPECT_EQ(FENAt(game, a6), "r3k2r/8/p7/8/8/P7/8/R3K2R w Kq - 0 2");
}

// Rights lost by moves come back only with a composition that changes the position; one that
// leaves the position as it was keeps the history (and its own rights only narrow it).
TEST(GetFENAtNode, ACompositionThatChangesThePositionRestoresRights) {
    struct Case {
        const char* name;
        const char* composed;
        const char* from;
        const char* to;
        const char* after;
    };
    const Case cases[] = {
        {"new position", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 10", "h1", "h2",
         "r3k2r/8/8/8/8/8/7R/R3K3 b Qkq - 1 10"},
        {"same position", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 4 5", "h2",
         "h3", "rnbqkbnr/pppp1ppp/8/4p3/4P3/7P/PPPP1PP1/RNBQKBNR b - - 0 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestModel model;
        SGridFrame game(model.app);
        for (const auto& [from, to] : {std::pair{"e2", "e4"},
                                       {"e7", "e5"},
                                       {"e1", "e2"},
                                       {"e8", "e7"},
                                       {"e2", "e1"},
                                       {"e7", "e8"}})
            Play(game, from, to);
        std::int16_t changed = 0;
        InsertComposedNode(game, &changed, /*asMain=*/1);
        std::string message;
        FENExtras* record = nullptr;
        std::uint8_t side = 0;
        int fatal = 0;
        ASSERT_EQ(game.SetPositionFromFEN(c.composed, &message, &record, &side, &fatal), 1)
            << message;
        EXPECT_EQ(FENAt(game, Play(game, c.from, c.to)), c.after);
    }
}

TEST(GetFENAtNode, AComposedNodeWritesItsFieldsAsStored) {
    TestModel model;
    SGridFrame game(model.app);
    ComposeRoot(game, "4k3/8/8/8/8/8/8/R3K2R b - - 12 40");
    // The pieces would allow castling; the record says no.
    EXPECT_EQ(FENAt(game, game.root()), "4k3/8/8/8/8/8/8/R3K2R b - - 12 40");
}

// A pass is stored as a8-a8. Where a rook stands on a8 it must not read as a capture that
// resets the clock: the pass neither counts nor ends the count.
TEST(GetFENAtNode, APassOnAnOccupiedA8NeitherCountsNorResetsTheClock) {
    TestModel model;
    SGridFrame game(model.app);
    Play(game, "e2", "e4");
    Play(game, "e7", "e5");
    Play(game, "g1", "f3");
    const NodeRef pass = Play(game, "a8", "a8");
    EXPECT_FALSE(model.app.pools.Node(pass).whiteMoved());
    const NodeRef nc3 = Play(game, "b1", "c3");
    EXPECT_EQ(FENAt(game, nc3), "rnbqkbnr/pppp1ppp/8/4p3/4P3/2N2N2/PPPP1PPP/R1BQKB1R b KQkq - 2 3");
}

TEST(GetFENAtNode, ClocksCountOnFromAComposedPosition) {
    const char* composedFEN = "4k3/8/8/8/8/8/8/4K3 b - - 5 30";
    {
        SCOPED_TRACE("composed root");
        TestModel model;
        SGridFrame game(model.app);
        ComposeRoot(game, composedFEN);
        Play(game, "e8", "d8");
        const NodeRef last = Play(game, "e1", "d1");
        EXPECT_EQ(FENAt(game, last), "3k4/8/8/8/8/8/8/3K4 b - - 7 31");
    }
    {
        SCOPED_TRACE("composed inside the game");
        TestModel model;
        SGridFrame game(model.app);
        Play(game, "e2", "e4");
        std::int16_t changed = 0;
        InsertComposedNode(game, &changed, /*asMain=*/1);
        std::string message;
        FENExtras* record = nullptr;
        std::uint8_t side = 0;
        int fatal = 0;
        ASSERT_EQ(game.SetPositionFromFEN(composedFEN, &message, &record, &side, &fatal), 1);
        model.app.pools.Node(game.current()).setWhiteMoved(side == kBlack);
        Play(game, "e8", "d8");
        const NodeRef last = Play(game, "e1", "d1");
        EXPECT_EQ(FENAt(game, last), "3k4/8/8/8/8/8/8/3K4 b - - 7 31");
    }
}

// Move numbers and clocks of a composed position are whatever a file gave. Counting on from the
// largest and smallest an int holds used to overflow (undefined behaviour, caught by the
// sanitizer); the FEN holds them at the int's limits and ply numbers stay bounded.
TEST(GetFENAtNode, ClocksFromExtremeNumbersStayWithinAnInt) {
    struct Case {
        const char* composed;
        const char* from;
        const char* to;
        const char* fen;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/R3K3 w - - 2147483647 1", "a1", "a2",
         "4k3/8/8/8/8/8/R7/4K3 b - - 2147483647 1"},
        {"4k3/8/8/8/8/8/8/R3K3 b - - 0 2147483647", "e8", "d8",
         "3k4/8/8/8/8/8/8/R3K3 w - - 1 2147483647"},
        {"4k3/8/8/8/8/8/8/R3K3 b - - -2147483648 -2147483648", "e8", "d8",
         "3k4/8/8/8/8/8/8/R3K3 w - - -2147483647 -2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.composed);
        TestModel model;
        SGridFrame game(model.app);
        ComposeRoot(game, c.composed);
        const NodeRef move = Play(game, c.from, c.to);
        EXPECT_EQ(FENAt(game, move), c.fen);
        const int ply = GetPlyNumber(model.app, move);
        EXPECT_LE(std::abs(ply), kPlyLimit + 1);
        EXPECT_FALSE(GetNumberedMoveText(model.app, move, 1).empty());
    }
}

// An en-passant field that names no square was kept as it stood and written back into files,
// where a "]" in it ended the value around it.
TEST(SetPositionFromFEN, AnEnPassantFieldThatIsNoSquareIsKeptAsNone) {
    for (const char* field : {"a]", "\\", "-", "e9", "x3"}) {
        SCOPED_TRACE(field);
        TestModel model;
        SGridFrame game(model.app);
        const std::string fen = std::string("4k3/8/8/8/8/8/8/4K3 w - ") + field + " 0 1";
        std::string message;
        FENExtras* record = nullptr;
        std::uint8_t side = 0;
        int fatal = 0;
        game.SetPositionFromFEN(fen, &message, &record, &side, &fatal);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->enPassant[0], '\0');
        model.app.pools.Node(game.root()).setComposed(true);
        EXPECT_EQ(FENAt(game, game.root()), "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    }
}

std::string SquareName(int square) {
    return {static_cast<char>('a' + square % 8), static_cast<char>('8' - square / 8)};
}

// Plays a random valid move for the side to move (a capture of a king excepted); false when
// there is none.
bool PlayRandomMove(SGridFrame& game, std::mt19937& random) {
    Board board;
    GetBoardAtNode(game.app, game.current(), board);
    const int side = game.Node(game.current()).whiteMoved() ? kBlack : kWhite;
    std::vector<std::pair<int, int>> moves;
    for (int from = 0; from < 64; ++from) {
        if (!(board[from] & side))
            continue;
        for (int to = 0; to < 64; ++to) {
            std::string message;
            if (to == from || (board[to] & side) || (board[to] & kKing))
                continue;
            if (game.IsMoveValid(board, side, {from % 8, from / 8}, {to % 8, to / 8}, &message))
                moves.emplace_back(from, to);
        }
    }
    if (moves.empty())
        return false;
    const auto [from, to] = moves[random() % moves.size()];
    int kind = kOrdinaryMove;
    std::uint8_t promotion = 0;
    if ((board[from] & kKing) && (from == 60 || from == 4) && std::abs(to - from) == 2)
        kind = kCastling;
    else if ((board[from] & kPawn) && board[to] == 0 && from % 8 != to % 8)
        kind = kEnPassant;
    else if ((board[from] & kPawn) && (to / 8 == 0 || to / 8 == 7))
        kind = kPromotion, promotion = kQueen;
    Play(game, SquareName(from).c_str(), SquareName(to).c_str(), kind, promotion);
    return true;
}

// Random games with castling, kings and rooks that wander off and back, passes, en-passant
// captures, and in some games a composed position part-way that drops castling rights.
TEST(GetFENAtNode, AgreesWithTheHistoryRulesOnEveryNodeOfRandomGames) {
    std::mt19937 random(20261212);
    for (int g = 0; g < 60; ++g) {
        SCOPED_TRACE(g);
        TestModel model;
        SGridFrame game(model.app);
        std::vector<NodeRef> nodes{game.root()};
        for (int ply = 0; ply < 70; ++ply) {
            if (ply == 25 && g % 3 == 0) {
                // Filed by hand: a random position may leave a king in check, which the FEN
                // reader rightly refuses.
                auto owned = std::make_unique<FENExtras>();
                FENExtras* record = owned.get();
                GetBoardAtNode(model.app, game.current(), record->board);
                const bool blackToMove = game.Node(game.current()).whiteMoved();
                std::int16_t changed = 0;
                InsertComposedNode(game, &changed, /*asMain=*/1);
                record->sideToMove = blackToMove ? kBlack : kWhite;
                record->halfMoves = g % 7;
                record->fullMoves = 10 + g;
                record->castleWhiteKing = g % 2;
                record->castleWhiteQueen = record->castleBlackKing = 1;
                record->castleBlackQueen = 0;
                model.app.composed.Insert(game.current(), std::move(owned));
                model.app.pools.Node(game.current()).setWhiteMoved(blackToMove);
                // In half the games the composition also changes the position, which starts the
                // history that counts for castling afresh.
                if (g % 2 == 0)
                    for (std::uint8_t& square : record->board)
                        if (square != 0 && !(square & kKing)) {
                            square = 0;
                            break;
                        }
                nodes.push_back(game.current());
            }
            if (random() % 12 == 0)
                Play(game, "a8", "a8");
            else if (!PlayRandomMove(game, random))
                break;
            nodes.push_back(game.current());
        }
        for (NodeRef node : nodes) {
            if (game.Node(node).composed())
                continue;
            ASSERT_EQ(FENAt(game, node), OracleFEN(game, node, BoardAt(game, node)))
                << "node " << node;
        }
    }
}

TEST(SetPositionFromFEN, FilesAUsablePositionWithItsWarning) {
    TestModel model;
    SGridFrame game(model.app);
    model.app.pools.Node(game.root()).setComposed(true); // the caller's part
    std::string message;
    FENExtras* record = nullptr;
    std::uint8_t side = 0;
    int fatal = 0;
    // Castling king side for White, but no rook on h1.
    EXPECT_EQ(game.SetPositionFromFEN("4k3/8/8/8/8/8/8/R3K3 b K - 3 20", &message, &record, &side,
                                      &fatal),
              0);
    EXPECT_EQ(fatal, 0);
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(side, kBlack);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(model.app.composed.FindFirst(game.root()), record);
    EXPECT_EQ(BoardToFEN(record->board), "4k3/8/8/8/8/8/8/R3K3");
    EXPECT_EQ(record->fullMoves, 20);
    EXPECT_EQ(game.whiteKing, 60);
    EXPECT_EQ(game.blackKing, 4);

    // A record passed in is overwritten where it is; nothing new is filed.
    EXPECT_EQ(
        game.SetPositionFromFEN("8/8/8/3k4/8/8/8/K7 w - - 0 1", &message, &record, &side, &fatal),
        1);
    EXPECT_EQ(model.app.composed.FindAll(game.root()).size(), 1u);
    EXPECT_EQ(BoardToFEN(model.app.composed.FindFirst(game.root())->board), "8/8/8/3k4/8/8/8/K7");
    EXPECT_EQ(side, kWhite);
    EXPECT_EQ(game.whiteKing, 56);
    EXPECT_EQ(game.blackKing, 27);
}

TEST(SetPositionFromFEN, AFatalFaultCreatesNothing) {
    TestModel model;
    SGridFrame game(model.app);
    std::string message;
    FENExtras* record = nullptr;
    std::uint8_t side = 0;
    int fatal = 0;
    EXPECT_EQ(
        game.SetPositionFromFEN("8/8/8/3kK3/8/8/8/8 w - - 0 1", &message, &record, &side, &fatal),
        0);
    EXPECT_EQ(fatal, 1);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(side, 0);
    EXPECT_EQ(model.app.composed.size(), 0u);
    EXPECT_EQ(game.whiteKing, 60);
}

TEST(GetFEN, ComputesWithoutTouchingSharedStateUnlessAskedToShow) {
    TestModel model;
    SGridFrame game(model.app);
    Play(game, "e2", "e4");
    const Board scratch = model.app.scratchBoard;
    TextClipboardRecorder clipboard;
    std::string fen;
    game.GetFEN(0, &fen, &clipboard);
    EXPECT_EQ(fen, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    EXPECT_EQ(model.app.scratchBoard, scratch);
    EXPECT_TRUE(clipboard.texts.empty());
    EXPECT_TRUE(model.ui.boxes.empty());

    game.GetFEN(1, &fen, &clipboard);
    ASSERT_EQ(clipboard.texts.size(), 1u);
    EXPECT_EQ(clipboard.texts[0], fen);
    ASSERT_EQ(model.ui.boxes.size(), 1u);
    EXPECT_EQ(model.ui.boxes[0].text,
              "FEN string has been copied to the Windows Clipboard\r\n\r\n" + fen);
    EXPECT_EQ(model.ui.boxes[0].caption, "SGridFrame()::GetFEN()");
    Board expected;
    GetBoardAtNode(model.app, game.current(), expected);
    EXPECT_EQ(model.app.scratchBoard, expected);
}

TEST(GetFEN, WarnsOfABadPositionAndStillCopies) {
    TestModel model;
    SGridFrame game(model.app);
    ComposeRoot(game, "4k3/8/8/8/8/8/8/K3K3 w - - 0 1");
    TextClipboardRecorder clipboard;
    std::string fen;
    game.GetFEN(1, &fen, &clipboard);
    EXPECT_EQ(fen, "4k3/8/8/8/8/8/8/K3K3 w - - 0 1");
    ASSERT_EQ(model.ui.boxes.size(), 2u);
    EXPECT_EQ(model.ui.boxes[0].text.rfind("'" + fen + "'\r\n\r\nWarning.  Bad FEN string.\r\n", 0),
              0u);
    EXPECT_EQ(clipboard.texts.size(), 1u);
    EXPECT_EQ(model.ui.boxes[1].caption, "SGridFrame()::GetFEN()");
}

// A clipboard that refused the text must not be reported as holding it.
TEST(GetFEN, AFailedCopyIsNotReportedAsDone) {
    TestModel model;
    SGridFrame game(model.app);
    TextClipboardRecorder clipboard;
    clipboard.accept = false;
    std::string fen;
    game.GetFEN(1, &fen, &clipboard);
    EXPECT_EQ(fen, std::string(kStart) + " w KQkq - 0 1");
    EXPECT_TRUE(model.ui.boxes.empty());
}

} // namespace
} // namespace varnoth
