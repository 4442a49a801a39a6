// Helpers of the game-model tests: a context with its recorder, and games built move by move
// from square names (the board after each move is worked out here, independently of the model's
// own replay).
#pragma once

#include "game/fen.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/move_notation.h"
#include "support/ui_services_recorder.h"

#include <memory>
#include <string>

namespace varnoth::testing {

inline int Sq(const char* name) {
    return SquareIndex(name[0] - 'a', '8' - name[1]);
}
inline FileRow At(const char* name) {
    return {name[0] - 'a', '8' - name[1]};
}
/// The board of a FEN placement field.
inline Board BoardOf(const char* placement) {
    Board board;
    FENToBoard(placement, board);
    return board;
}

struct TestModel {
    UiServicesRecorder ui;
    ModelContext app{ui};
};

/// Plays from-to at the game's link node (a pass when from == to), applying castling, en
/// passant and promotion to the board by hand, and makes the new node current. promotion is a
/// piece kind bit for move kind 3.
inline NodeRef Play(SGridFrame& game, const char* from, const char* to, int kind = kOrdinaryMove,
                    std::uint8_t promotion = 0) {
    ModelContext& app = game.app;
    Board board;
    GetBoardAtNode(app, game.link(), board);
    const int f = Sq(from), t = Sq(to);
    const std::uint8_t piece = board[f];
    const bool capture = board[t] != 0 || kind == kEnPassant;
    if (f != t) {
        board[t] = piece;
        board[f] = 0;
    }
    if (kind == kCastling) {
        const int rookFrom = t % 8 == 6 ? t + 1 : t - 2, rookTo = t % 8 == 6 ? t - 1 : t + 1;
        board[rookTo] = board[rookFrom];
        board[rookFrom] = 0;
    } else if (kind == kEnPassant) {
        board[f < t ? t - 8 : t + 8] = 0;
    } else if (kind == kPromotion) {
        board[t] = static_cast<std::uint8_t>((piece & kColourBits) | promotion);
    }
    const bool whiteMoves = f == t ? !app.pools.Node(game.link()).whiteMoved() : (piece & kWhite);
    NodeRef link = game.link();
    const NodeRef node =
        list_insert(game, link, &board, f, t, kind, 0, 0, 0, 0, 0, capture ? 1 : 0);
    game.SetLink(link);
    app.pools.Node(node).setWhiteMoved(whiteMoves);
    game.SetCurrent(node);
    if (game.currentLine())
        game.currentLine()->last = node;
    return node;
}

/// Makes the root of a new game a composed position holding fen.
inline void ComposeRoot(SGridFrame& game, const char* fen) {
    FENExtras* extras = game.app.composed.Insert(game.root(), std::make_unique<FENExtras>());
    std::string message;
    int fatal = 0;
    CheckFEN(fen, &message, extras, &fatal);
    FENToBoard(fen, extras->board);
    SMoveNode& root = game.app.pools.Node(game.root());
    root.setComposed(true);
    root.setWhiteMoved(extras->sideToMove == kBlack);
}

/// Starts a side line at junction (a branch of the move after it) and plays from-to as its
/// first move; the game then extends that line.
inline NodeRef StartBranch(SGridFrame& game, NodeRef junction, const char* from, const char* to) {
    ModelContext& app = game.app;
    SBranchDetails* record = game.NewLineRecord();
    app.branches.Insert(junction, record);
    app.pools.Node(junction).setHasBranches(true);
    Board board;
    GetBoardAtNode(app, junction, board);
    const int f = Sq(from), t = Sq(to);
    const std::uint8_t piece = board[f];
    board[t] = piece;
    board[f] = 0;
    NodeRef link = kNoNode;
    const NodeRef node = list_insert(game, link, &board, f, t, 0, 0, 0, 0, 1, 0, 0);
    app.pools.Node(node).setPrev(junction);
    app.pools.Node(node).setWhiteMoved(piece & kWhite);
    record->first = record->last = node;
    game.SetCurrentLine(record);
    game.SetLink(node);
    game.SetCurrent(node);
    return node;
}

/// Files a text in one of the text indexes and sets its bit, as the comment editor does.
inline void AttachText(DetailIndex<std::string>& index, ModelContext& app, NodeRef node,
                       const char* text) {
    index.Insert(node, std::make_unique<std::string>(text));
    SMoveNode& n = app.pools.Node(node);
    if (&index == &app.comments)
        n.setHasComment(true);
    else if (&index == &app.preTexts)
        n.setHasPreText(true);
    else
        n.setHasArrows(true);
}

} // namespace varnoth::testing
