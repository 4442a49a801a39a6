// tests/analysis/explorer_test_support.h: boards, move words and a small games database of
// hand-counted games for the Explorer's tests.
#pragma once

#include "analysis/explorer_database.h"
#include "analysis/explorer_moves.h"
#include "analysis/position_hash.h"
#include "game/fen.h"
#include "tests/game/game_builder.h"

#include <initializer_list>
#include <vector>

namespace varnoth::testing {

inline constexpr const char* kStartPosition = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

inline std::uint16_t Word(const char* from, const char* to, bool check = false) {
    return ExplorerMoveWord(Sq(from), Sq(to), check);
}

/// The board after move words played from the start.
inline Board BoardAfter(std::initializer_list<std::uint16_t> words) {
    Board board = BoardOf(kStartPosition);
    for (const std::uint16_t word : words)
        ExplorerMoveText(word, board, "KQRBNP");
    return board;
}

/// A small database of hand-counted games:
///   1.e4 e5 1-0, 1.e4 c5 0-1, 1.d4 1/2, 1.d4 1-0, 1.Nf3 1-0.
/// Start position: e4 2 games (W1 B1), d4 2 (W1 D1), Nf3 1 (W1).
inline SExplorerDatabaseBuilder SmallExplorerDatabase() {
    SExplorerDatabaseBuilder builder;
    const auto add = [&](std::initializer_list<std::uint16_t> words, SGameOutcome outcome) {
        std::vector<SExplorerDatabaseBuilder::Ply> plies;
        Board board = BoardOf(kStartPosition);
        bool black = false;
        for (const std::uint16_t word : words) {
            plies.push_back({HashPosition(board, black ? 1 : 0), word});
            ExplorerMoveText(word, board, "KQRBNP");
            black = !black;
        }
        builder.AddGame(plies, HashPosition(board, black ? 1 : 0), outcome);
    };
    add({Word("e2", "e4"), Word("e7", "e5")}, SGameOutcome::WhiteWins);
    add({Word("e2", "e4"), Word("c7", "c5")}, SGameOutcome::BlackWins);
    add({Word("d2", "d4")}, SGameOutcome::Draw);
    add({Word("d2", "d4")}, SGameOutcome::WhiteWins);
    add({Word("g1", "f3")}, SGameOutcome::WhiteWins);
    return builder;
}

} // namespace varnoth::testing
