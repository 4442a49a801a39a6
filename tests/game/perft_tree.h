// Perft counted the way a user enters moves: at every node each (from, to) pair, and each
// promotion piece, is tried with IsMoveValid and entered with EnterMove in the board's mode, so
// that the game tree grows a node for every legal move and each leaf ends a side line.
#pragma once

#include "game/move_entry.h"
#include "tests/game/game_builder.h"

#include <cstdint>
#include <string>

namespace varnoth::testing {

struct PerftTree {
    TestModel model;
    ModelContext& app = model.app;
    SGridFrame game{model.app};
    /// Moves entered so far.
    std::uint64_t entered = 0;
    /// Take each move back once its count is made, so that the tree never holds more than the
    /// line being counted (the same work per node without the tree kept).
    bool takeBack = false;

    /// A new game from fen (the standard start when null).
    explicit PerftTree(const char* fen = nullptr, bool takeBackMoves = false)
        : takeBack(takeBackMoves) {
        if (fen != nullptr)
            ComposeRoot(game, fen);
    }

    /// The leaves depth plies below the root.
    std::uint64_t CountFromRoot(int depth) {
        Board board;
        GetBoardAtNode(app, game.root(), board);
        game.SetCurrent(game.root());
        return Count(board, depth);
    }

    /// The leaves depth plies below the current node, whose position is board.
    std::uint64_t Count(const Board& board, int depth) {
        if (depth == 0)
            return 1;
        const NodeRef here = game.current();
        const int side = game.Node(here).whiteMoved() ? kBlack : kWhite;
        std::uint64_t total = 0;
        for (int from = 0; from < 64; ++from) {
            if (!(board[from] & side))
                continue;
            for (int to = 0; to < 64; ++to) {
                if (to == from)
                    continue;
                game.SetCurrent(here);
                game.FindKings(board);
                std::string message;
                const FileRow f{from % 8, from / 8}, t{to % 8, to / 8};
                if (!game.IsMoveValid(board, side, f, t, &message))
                    continue;
                const bool promotes = (board[from] & kPawn) && (t.row == 0 || t.row == 7);
                for (std::uint8_t piece : {kQueen, kRook, kBishop, kKnight}) {
                    Board after = board;
                    game.SetCurrent(here);
                    game.FindKings(board);
                    const MoveRequest move{f, t, promotes ? piece : kNoPromotion};
                    if (EnterMove(app, after, game, move, kEntryInteractive,
                                  static_cast<std::uint8_t>(side))
                            .entered) {
                        game.FindKings(after);
                        ++entered;
                        total += Count(after, depth - 1);
                        if (takeBack)
                            TakeBack(here);
                    }
                    if (!promotes)
                        break;
                }
            }
        }
        game.SetCurrent(here);
        return total;
    }

  private:
    // Deletes the move after here (with no side lines: every move was taken back), leaving here
    // the end of the one line the tree holds.
    void TakeBack(NodeRef here) {
        SMoveNode& node = game.Node(here);
        game.DeleteLine(node.next(), /*removeRecords=*/1);
        node.setNext(kNoNode);
        game.currentLine()->last = here;
        game.SetLink(here);
    }
};

} // namespace varnoth::testing
