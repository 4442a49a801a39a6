// The FEN of a game position worked out the slow, obvious way, for the tests and the benchmark
// of SGridFrame::GetFENAtNode.
#pragma once

#include "game/fen.h"
#include "game/game_record.h"
#include "game/move_notation.h"
#include "support/str_format.h"

#include <cstdlib>
#include <string>

namespace varnoth::testing {

// The FEN fields as the history rules state them, asked of the model one question at a time
// (HasSquareChanged per square, a replayed board per clock step): the oracle that the one-pass
// derivation must agree with, and the peer its benchmark measures it against. board is the
// position after node.
inline std::string OracleFEN(const SGridFrame& game, NodeRef node, const Board& board) {
    const ModelContext& app = game.app;
    std::string fen = BoardToFEN(board);
    const SMoveNode& here = game.Node(node);
    fen += here.whiteMoved() ? " b " : " w ";
    const FENExtras* granted = game.ComposedPositionAbove(node);
    auto right = [&](std::int32_t FENExtras::*r) { return granted == nullptr || granted->*r; };
    const std::size_t before = fen.size();
    if ((board[60] & kKing) && !game.HasSquareChanged(node, 60)) {
        if (board[63] == (kWhite | kRook) && !game.HasSquareChanged(node, 63) &&
            right(&FENExtras::castleWhiteKing))
            fen += 'K';
        if (board[56] == (kWhite | kRook) && !game.HasSquareChanged(node, 56) &&
            right(&FENExtras::castleWhiteQueen))
            fen += 'Q';
    }
    if ((board[4] & kKing) && !game.HasSquareChanged(node, 4)) {
        if (board[7] == (kBlack | kRook) && !game.HasSquareChanged(node, 7) &&
            right(&FENExtras::castleBlackKing))
            fen += 'k';
        if (board[0] == (kBlack | kRook) && !game.HasSquareChanged(node, 0) &&
            right(&FENExtras::castleBlackQueen))
            fen += 'q';
    }
    if (fen.size() == before)
        fen += '-';
    const int from = here.fromSquare(), to = here.toSquare();
    if ((board[to] & kPawn) && std::abs(from / 8 - to / 8) == 2)
        fen += strformat(" %c%d", 'a' + from % 8, 8 - (from / 8 + (here.whiteMoved() ? -1 : 1)));
    else
        fen += " -";
    int clock = 0;
    for (NodeRef cur = node;;) {
        const SMoveNode& n = game.Node(cur);
        if (n.composed() && app.composed.FindFirst(cur)) {
            clock += app.composed.FindFirst(cur)->halfMoves;
            break;
        }
        if (n.prev() == kNoNode)
            break;
        if (n.fromSquare() != n.toSquare()) {
            Board prior;
            GetBoardAtNode(app, n.prev(), prior);
            if ((prior[n.fromSquare()] & kPawn) || prior[n.toSquare()] != 0)
                break;
            ++clock;
        }
        cur = n.prev();
    }
    int number = 1;
    for (NodeRef cur = node; cur != kNoNode; cur = game.Node(cur).prev()) {
        const SMoveNode& n = game.Node(cur);
        if (n.composed() && app.composed.FindFirst(cur)) {
            number += app.composed.FindFirst(cur)->fullMoves - 1;
            break;
        }
        if (n.prev() != kNoNode && !n.whiteMoved())
            ++number;
    }
    return fen + strformat(" %d %d", clock, number);
}

} // namespace varnoth::testing
