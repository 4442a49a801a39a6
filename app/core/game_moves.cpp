// app/core/game_moves.cpp: GameMoveTarget and the game-moving commands.
#include "app/core/game_moves.h"

#include "app/core/command_table.h"
#include "app/core/game_selection.h"

#include <algorithm>

namespace varnoth {

// Each case is clamped to 0..count-1 with no wrap: in 20 games, Up Eight from 3 gives 3 - min(3,
// 8) = 0 and Down Eight from 15 gives min(23, 19) = 19. An empty collection returns current
// unchanged, and so does an unknown command.
std::size_t GameMoveTarget(int command, std::size_t current, std::size_t count) {
    if (count == 0)
        return current;
    const std::size_t last = count - 1;
    switch (command) {
    case kCmdFirstGame:
        return 0;
    case kCmdLastGame:
        return last;
    case kCmdPreviousGame:
        return current > 0 ? current - 1 : current;
    case kCmdNextGame:
        return current < last ? current + 1 : current;
    case kCmdUpEightGames:
        return current - std::min<std::size_t>(current, 8);
    case kCmdDownEightGames:
        return std::min(current + 8, last);
    default:
        return current;
    }
}

void RegisterGameMoves(CommandTable& commands, GameSelection& shown) {
    for (const int id : {kCmdFirstGame, kCmdLastGame, kCmdNextGame, kCmdPreviousGame,
                         kCmdUpEightGames, kCmdDownEightGames}) {
        // target is worked out anew at each call, from the selection and size of that moment;
        // shown is held by reference, so it must outlive the table's entries.
        const auto target = [id, &shown] {
            return GameMoveTarget(id, shown.CurrentIndex(), shown.Collection().size());
        };
        commands.Add(
            id,
            [target, &shown] {
                if (target() != shown.CurrentIndex())
                    shown.SelectGame(target(), true);
            },
            [target, &shown] { return target() != shown.CurrentIndex(); });
    }
}

} // namespace varnoth
