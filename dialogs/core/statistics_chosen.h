// dialogs/core/statistics_chosen.h: the games of a set of chosen statistics records, looked up by
// key, so that marking or listing the games of many records takes one pass over the collection
// instead of a walk of every chosen record for every game.
#pragma once

#include "dialogs/core/statistics_rows.h"
#include "game/game_record.h"

#include <set>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <utility>

namespace varnoth {

/// Chosen games, openings, events and players. A game belongs to a chosen opening, event or
/// player by the same exact byte comparisons that gathering groups the games by. The set views
/// the records' strings, which must outlive it.
class ChosenRecords {
  public:
    void AddGame(const SGridFrame& game) { games_.insert(&game); }
    void AddOpening(const SOpening& r) { openings_.emplace(r.eco, r.opening); }
    void AddEvent(const SEvent& r) { events_.emplace(r.event, r.site, r.eventDate); }
    void AddPlayer(const SPlayer& r) { players_.insert(r.name); }

    /// The game itself was chosen.
    bool HasGame(const SGridFrame& game) const { return games_.contains(&game); }
    /// The game's ECO and Opening are those of a chosen opening.
    bool HasOpening(const SGridFrame& game) const;
    /// The game's Event, Site and EventDate are those of a chosen event.
    bool HasEvent(const SGridFrame& game) const;
    /// The game's White or Black is a chosen player's name.
    bool HasPlayer(const SGridFrame& game) const;
    /// Any of the four above.
    bool HasAny(const SGridFrame& game) const {
        return HasGame(game) || HasOpening(game) || HasEvent(game) || HasPlayer(game);
    }

  private:
    std::unordered_set<const SGridFrame*> games_;
    std::set<std::pair<std::string_view, std::string_view>> openings_;
    std::set<std::tuple<std::string_view, std::string_view, std::string_view>> events_;
    std::set<std::string_view> players_;
};

} // namespace varnoth
