// bench/random_games.h: random legal games for the benchmarks, played through move entry from a
// fixed seed, so that every run measures the same trees.
#pragma once

#include "game/game_record.h"
#include "game/move_entry.h"

#include <random>
#include <string>
#include <vector>

namespace varnoth::bench {

/// Plays up to maxPlies random legal moves (pawns reaching the last rank become queens) from the
/// game's current node, which must be the position on board; stops early when no move is found
/// in 2,000 tries. Each new node is appended to *nodes when given.
inline void PlayRandomGame(ModelContext& app, SGridFrame& game, Board& board, std::mt19937& random,
                           int maxPlies, std::vector<NodeRef>* nodes = nullptr) {
    for (int ply = 0; ply < maxPlies; ++ply) {
        const int side = game.Node(game.current()).whiteMoved() ? kBlack : kWhite;
        bool moved = false;
        for (int attempt = 0; attempt < 2000 && !moved; ++attempt) {
            const int from = static_cast<int>(random() % 64);
            const int to = static_cast<int>(random() % 64);
            if (from == to || !(board[from] & side))
                continue;
            std::string message;
            if (!game.IsMoveValid(board, side, {from % 8, from / 8}, {to % 8, to / 8}, &message))
                continue;
            const bool promotes = (board[from] & kPawn) && (to / 8 == 0 || to / 8 == 7);
            const MoveRequest move{
                {from % 8, from / 8}, {to % 8, to / 8}, promotes ? kQueen : kNoPromotion};
            moved = EnterMove(app, board, game, move, kEntryInteractive,
                              static_cast<std::uint8_t>(side))
                        .entered;
            if (moved) {
                game.FindKings(board);
                if (nodes)
                    nodes->push_back(game.current());
            }
        }
        if (!moved)
            break;
    }
}

} // namespace varnoth::bench
