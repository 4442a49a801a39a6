// app/core/game_moves.h: the commands that move between the games of the collection: previous,
// next, up and down eight, first and last, with their menu states.
#pragma once

#include <cstddef>

namespace varnoth {

class CommandTable;
class GameSelection;

inline constexpr int kCmdFirstGame = 1656;
inline constexpr int kCmdLastGame = 1658;
inline constexpr int kCmdNextGame = 1660;
inline constexpr int kCmdPreviousGame = 1662;
inline constexpr int kCmdUpEightGames = 1666;
inline constexpr int kCmdDownEightGames = 1668;

/// The list position a move command leads to from current in a collection of count games:
/// step -1 or +1 one game, -8 or +8 up to eight games (stopping at the ends), and the first or
/// last game for kCmdFirstGame and kCmdLastGame. The position itself when the command cannot
/// move.
std::size_t GameMoveTarget(int command, std::size_t current, std::size_t count);

/// Registers the six commands: each selects its target with the keep-scroll flag set, and is
/// enabled only while it would move.
void RegisterGameMoves(CommandTable& commands, GameSelection& shown);

} // namespace varnoth
