// dialogs/core/statistics_gather.h: the statistics of a collection by opening, event and player,
// gathered from the games' header strings alone (games only scanned are never read), and counted
// again into records that stay where they are.
#pragma once

#include "dialogs/core/statistics_rows.h"
#include "game/loaded_collection.h"

#include <memory>
#include <string_view>
#include <vector>

namespace varnoth {

using OpeningRecords = std::vector<std::unique_ptr<SOpening>>;
using EventRecords = std::vector<std::unique_ptr<SEvent>>;
using PlayerRecords = std::vector<std::unique_ptr<SPlayer>>;

/// Adds one game with result to an opening's counters: games + 1; "1-0" 2 White half-points,
/// "1/2-1/2" 1, "0-1" none; any other result one unfinished game.
void CountOpeningGame(SOpening& record, std::string_view result);

/// Replaces records with one record per distinct (Event, Site, EventDate) of games (all three
/// empty included), ordered by Event, then Site, then EventDate in byte order, each counting its
/// games.
void GatherEvents(const LoadedCollection& games, EventRecords& records);

/// Replaces records with one record per distinct (ECO, Opening) of games (both empty included),
/// ordered by ECO, then Opening in byte order, each counting its games (CountOpeningGame).
void GatherOpenings(const LoadedCollection& games, OpeningRecords& records);

/// Replaces records with one record per name that appears as White or Black in games, in byte
/// order of the names (of any length). Games without either name are skipped. A game counts for
/// its White (games as White; 2 half-points for "1-0", 1 for "1/2-1/2", an unfinished game for a
/// result other than those and "0-1") and likewise for its Black, but only when the two names
/// differ; the names are listed either way, an absent name as the empty name.
void GatherPlayers(const LoadedCollection& games, PlayerRecords& records);

/// Sets the counters of records to 0 and counts games into them again by the rules of gathering,
/// keeping the records and their order (windows opened from them hold their addresses). A game
/// whose record is no longer there counts nowhere.
void RecountEvents(const LoadedCollection& games, EventRecords& records);
void RecountOpenings(const LoadedCollection& games, OpeningRecords& records);
void RecountPlayers(const LoadedCollection& games, PlayerRecords& records);

} // namespace varnoth
