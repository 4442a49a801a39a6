// analysis/explorer_database_games.h: gathering the main lines of games read by the PGN reader
// into the Explorer games database.
#pragma once

#include "analysis/explorer_database.h"

#include <string_view>

namespace varnoth {

class ModelContext;
class SGridFrame;

/// Adds the main line of a game read fully: each move with the HashPosition key of the position
/// before it (the side to move taken from the move), and the position after the last move; the
/// outcome from the Result tag. Whether a move gives check is worked out on the board. Composed
/// positions and passes add no move, and play goes on from the position they give; nor does a
/// promotion, which a move word cannot name, though the positions after it are filed.
void AddGameToExplorerDatabase(const ModelContext& app, const SGridFrame& game,
                               SExplorerDatabaseBuilder& builder);

/// Reads every game of a PGN collection's text with the PGN reader and adds each to the builder.
/// Returns the number of games read. Faults in games go to app.readErrors as the reader reports
/// them; a game with faults adds the moves read before the fault.
int AddCollectionToExplorerDatabase(ModelContext& app, std::string_view text,
                                    std::string_view fileName, SExplorerDatabaseBuilder& builder);

} // namespace varnoth
