// dialogs/core/statistics_match.h: whether a game belongs to a statistics record, by the same
// exact byte comparisons that gathering groups the games by.
#pragma once

#include "dialogs/core/statistics_rows.h"
#include "game/game_record.h"

namespace varnoth {

/// The game's ECO and Opening are the record's, both.
inline bool GameHasOpening(const SGridFrame& game, const SOpening& record) {
    return game.header[SSGFDetails::ECO] == record.eco &&
           game.header[SSGFDetails::Opening] == record.opening;
}

/// The game's Event, Site and EventDate are the record's, all three.
inline bool GameHasEvent(const SGridFrame& game, const SEvent& record) {
    return game.header[SSGFDetails::Event] == record.event &&
           game.header[SSGFDetails::Site] == record.site &&
           game.header[SSGFDetails::EventDate] == record.eventDate;
}

/// The record's name is the game's White or Black.
inline bool GameHasPlayer(const SGridFrame& game, const SPlayer& record) {
    return game.header[SSGFDetails::White] == record.name ||
           game.header[SSGFDetails::Black] == record.name;
}

} // namespace varnoth
