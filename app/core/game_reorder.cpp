// app/core/game_reorder.cpp: exchanging two games and moving one game within the collection.
#include "app/core/game_reorder.h"

#include <cstdlib>

namespace varnoth {

namespace {

// The 0-based place of game, or the collection's size when it is not there.
std::size_t PlaceOf(const LoadedCollection& games, const SGridFrame& game) {
    const std::size_t number = game.listNumber;
    if (number == 0 || number > games.size() || &games[number - 1] != &game)
        return games.size();
    return number - 1;
}

} // namespace

bool SwapGames(LoadedCollection& games, const SGridFrame& a, const SGridFrame& b) {
    const std::size_t i = PlaceOf(games, a), j = PlaceOf(games, b);
    if (i >= games.size() || j >= games.size())
        return false;
    games.Swap(i, j);
    return true;
}

bool MoveGame(LoadedCollection& games, const SGridFrame& game, int n) {
    const std::size_t from = PlaceOf(games, game);
    if (n == 0 || from >= games.size())
        return false;
    const std::size_t steps = static_cast<std::size_t>(std::abs(n));
    if (n < 0 ? steps > from : steps >= games.size() - from)
        return false;
    games.Move(from, n < 0 ? from - steps : from + steps);
    return true;
}

} // namespace varnoth
