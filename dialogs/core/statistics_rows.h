// dialogs/core/statistics_rows.h: the rows of the collection statistics window's three views:
// SOpening (openings), SEvent (events) and SPlayer (players), each with its strings and counters.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace varnoth {

/// One row of the openings statistics: the games of one (ECO, opening) pair. The statistics view
/// owns its rows and keeps them ordered by ECO, then opening.
struct SOpening {
    SOpening(std::string eco, std::string opening)
        : eco(std::move(eco)), opening(std::move(opening)) {}

    std::int32_t games = 0;        // with a player selection: games in which one had White
    std::int32_t points = 0;       // half-points: White's, or the selected players' as White
    std::int32_t otherResults = 0; // games whose result is none of "1-0", "1/2-1/2", "0-1"
    std::int32_t gamesBlack = 0;   // with a player selection: games in which one had Black
    std::int32_t pointsBlack = 0;  // their half-points
    std::int32_t otherResultsBlack = 0;
    std::string eco;     // the ECO header string
    std::string opening; // the Opening header string
};

/// One row of the events statistics: the games of one (event, site, event date). The view owns
/// its rows and keeps them ordered by event, site, event date.
struct SEvent {
    SEvent(std::string event, std::string site, std::string eventDate)
        : event(std::move(event)), site(std::move(site)), eventDate(std::move(eventDate)) {}

    std::int32_t games = 0;
    std::string event;
    std::string site;
    std::string eventDate;
};

/// One row of the players statistics, found by name through the view's name index.
struct SPlayer {
    explicit SPlayer(std::string name) : name(std::move(name)) {}

    std::int32_t gamesAsWhite = 0;
    std::int32_t gamesAsBlack = 0;
    std::int32_t pointsAsWhite = 0; // half-points: 2 per "1-0", 1 per "1/2-1/2"
    std::int32_t pointsAsBlack = 0; // half-points: 2 per "0-1", 1 per "1/2-1/2"
    std::int32_t otherResultsAsBlack = 0;
    std::int32_t otherResultsAsWhite = 0;
    std::string name; // as written in the White or Black header string
};

} // namespace varnoth
