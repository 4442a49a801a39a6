// dialogs/core/statistics_cells.h: the texts of the collection window's cells: a game's header
// strings in the games view, and the counters and scores of the statistics records.
#pragma once

#include "dialogs/core/statistics_rows.h"
#include "game/game_record.h"

#include <cstdint>
#include <string>

namespace varnoth {

/// Points per decided game, halfPoints / 2 / decided, with two decimals and a full stop
/// whatever the locale ("0.83"); empty when no game was decided (decided <= 0).
std::string ScoreText(std::int32_t halfPoints, std::int32_t decided);

/// Column column (1 to 12) of a game's row: White, Black, WhiteELO, BlackELO, ECO, Opening,
/// Result, Event, Board, Site, Date (EventDate when Date is empty), the game comment. Other
/// columns are empty.
std::string GameCellText(const SGridFrame& game, int column);

/// Column 1 to 5 of an opening's row: ECO, Opening, games, White's score, unfinished games.
std::string OpeningCellText(const SOpening& record, int column);

/// Column 1 to 4 of an event's row: Event, Site, EventDate, games.
std::string EventCellText(const SEvent& record, int column);

/// Column 1 to 6 of a player's row: name, games as White, games as Black, score as White, score
/// as Black, unfinished games as White and as Black together.
std::string PlayerCellText(const SPlayer& record, int column);

} // namespace varnoth
