// app/core/game_reorder.h: the two reorderings of the collection that the collection window
// asks of the main window: two games exchanged, and one game moved some places.
#pragma once

#include "game/loaded_collection.h"

namespace varnoth {

/// Game a takes b's place in the collection and b takes a's. False, with nothing changed, when
/// either is not in it.
bool SwapGames(LoadedCollection& games, const SGridFrame& a, const SGridFrame& b);

/// Moves game |n| places towards the front (n < 0) or the back (n > 0) of the collection. False,
/// with nothing changed, when fewer than |n| games lie that way, when n is 0 or when the game is
/// not in the collection.
bool MoveGame(LoadedCollection& games, const SGridFrame& game, int n);

} // namespace varnoth
