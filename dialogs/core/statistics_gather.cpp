// dialogs/core/statistics_gather.cpp: gathering and recounting the statistics records. Records are
// found through ordered maps keyed by views of their own strings, so that a collection of many
// games and many records is gathered in one pass, in the order the lists keep.
#include "dialogs/core/statistics_gather.h"

#include <map>
#include <string>
#include <tuple>

namespace varnoth {

namespace {

using EventKey = std::tuple<std::string_view, std::string_view, std::string_view>;
using OpeningKey = std::pair<std::string_view, std::string_view>;

EventKey KeyOfGameEvent(const SSGFDetails& h) {
    return {h[SSGFDetails::Event], h[SSGFDetails::Site], h[SSGFDetails::EventDate]};
}

EventKey KeyOf(const SEvent& r) {
    return {r.event, r.site, r.eventDate};
}
OpeningKey KeyOf(const SOpening& r) {
    return {r.eco, r.opening};
}

// The records of a list by their keys; the first record of a key wins, as a walk of the list
// would find it.
template <typename Key, typename Records>
std::map<Key, typename Records::value_type::element_type*> Lookup(const Records& records) {
    std::map<Key, typename Records::value_type::element_type*> byKey;
    for (const auto& r : records)
        byKey.emplace(KeyOf(*r), r.get());
    return byKey;
}

// Moves the map's records into records in key order.
template <typename Map, typename Records> void TakeInOrder(Map& byKey, Records& records) {
    records.clear();
    records.reserve(byKey.size());
    // Moving the unique_ptr keeps each record at the same address, so the map's keys, which view
    // the record's strings, stay valid until the map is destroyed.
    for (auto& entry : byKey)
        records.push_back(std::move(entry.second));
}

// The side's counters of one player for one game, by its result: half-points for a win and a
// draw, an unfinished game for any result but the three.
void CountSide(std::string_view result, std::string_view win, std::int32_t& games,
               std::int32_t& points, std::int32_t& unfinished) {
    // Points are half-points: for one side, results 1-0, 1/2-1/2 and * as White give 3 games, 3
    // points and 1 unfinished.
    ++games;
    if (result == win)
        points += 2;
    else if (result == "1/2-1/2")
        points += 1;
    else if (result != "1-0" && result != "0-1")
        ++unfinished;
}

void CountPlayerGame(SPlayer* white, SPlayer* black, std::string_view result) {
    if (white != nullptr)
        CountSide(result, "1-0", white->gamesAsWhite, white->pointsAsWhite,
                  white->otherResultsAsWhite);
    if (black != nullptr)
        CountSide(result, "0-1", black->gamesAsBlack, black->pointsAsBlack,
                  black->otherResultsAsBlack);
}

} // namespace

// White's half-points: 1-0, 0-1 and 1/2-1/2 give 3 games, 3 points and 0 other results, and 0-1
// adds nothing.
void CountOpeningGame(SOpening& record, std::string_view result) {
    ++record.games;
    if (result == "1-0")
        record.points += 2;
    else if (result == "1/2-1/2")
        record.points += 1;
    else if (result != "0-1")
        ++record.otherResults;
}

void GatherEvents(const LoadedCollection& games, EventRecords& records) {
    // Records are rebuilt from nothing, so the old records and their counts are discarded.
    records.clear();
    std::map<EventKey, std::unique_ptr<SEvent>> byKey;
    for (std::size_t i = 0; i < games.size(); ++i) {
        // This key views the game's header and serves only for the lookup.
        const EventKey key = KeyOfGameEvent(games[i].header);
        auto found = byKey.find(key);
        if (found == byKey.end()) {
            auto record = std::make_unique<SEvent>(std::string(std::get<0>(key)),
                                                   std::string(std::get<1>(key)),
                                                   std::string(std::get<2>(key)));
            // The key must view the record's own strings, not the game's header.
            found = byKey.emplace(KeyOf(*record), std::move(record)).first;
        }
        // Every game counts toward one event, including a game whose three fields are all empty.
        ++found->second->games;
    }
    TakeInOrder(byKey, records);
}

void GatherOpenings(const LoadedCollection& games, OpeningRecords& records) {
    records.clear();
    std::map<OpeningKey, std::unique_ptr<SOpening>> byKey;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const SSGFDetails& h = games[i].header;
        // Like the event key, this views the game's header only for the find; a new record stores
        // its own copies.
        const OpeningKey key{h[SSGFDetails::ECO], h[SSGFDetails::Opening]};
        auto found = byKey.find(key);
        if (found == byKey.end()) {
            auto record =
                std::make_unique<SOpening>(std::string(key.first), std::string(key.second));
            found = byKey.emplace(KeyOf(*record), std::move(record)).first;
        }
        CountOpeningGame(*found->second, h[SSGFDetails::Result]);
    }
    TakeInOrder(byKey, records);
}

void GatherPlayers(const LoadedCollection& games, PlayerRecords& records) {
    records.clear();
    std::map<std::string_view, std::unique_ptr<SPlayer>> byName;
    // A record is made the first time a name is seen, and its map key views the record's own name
    // rather than the game's header.
    const auto find = [&byName](std::string_view name) {
        auto found = byName.find(name);
        if (found == byName.end()) {
            auto record = std::make_unique<SPlayer>(std::string(name));
            const std::string_view own = record->name;
            found = byName.emplace(own, std::move(record)).first;
        }
        return found->second.get();
    };
    for (std::size_t i = 0; i < games.size(); ++i) {
        const SSGFDetails& h = games[i].header;
        const std::string_view white = h[SSGFDetails::White], black = h[SSGFDetails::Black];
        // A game with neither name is skipped; one with a single empty side still makes a record
        // for the empty name.
        if (white.empty() && black.empty())
            continue;
        SPlayer* w = find(white);
        SPlayer* b = find(black);
        // Both names get records, but a game whose two sides carry the same name is counted for
        // neither.
        if (white != black)
            CountPlayerGame(w, b, h[SSGFDetails::Result]);
    }
    TakeInOrder(byName, records);
}

void RecountEvents(const LoadedCollection& games, EventRecords& records) {
    // Recounting keeps the existing records and their order, only zeroing counts; games whose key
    // matches no record are ignored.
    for (const auto& r : records)
        r->games = 0;
    const auto byKey = Lookup<EventKey>(records);
    for (std::size_t i = 0; i < games.size(); ++i) {
        const auto found = byKey.find(KeyOfGameEvent(games[i].header));
        if (found != byKey.end())
            ++found->second->games;
    }
}

void RecountOpenings(const LoadedCollection& games, OpeningRecords& records) {
    for (const auto& r : records) {
        r->games = 0;
        r->points = 0;
        r->otherResults = 0;
    }
    const auto byKey = Lookup<OpeningKey>(records);
    for (std::size_t i = 0; i < games.size(); ++i) {
        const SSGFDetails& h = games[i].header;
        const auto found = byKey.find(OpeningKey{h[SSGFDetails::ECO], h[SSGFDetails::Opening]});
        if (found != byKey.end())
            CountOpeningGame(*found->second, h[SSGFDetails::Result]);
    }
}

void RecountPlayers(const LoadedCollection& games, PlayerRecords& records) {
    std::map<std::string_view, SPlayer*> byName;
    for (const auto& r : records) {
        r->gamesAsWhite = r->gamesAsBlack = 0;
        r->pointsAsWhite = r->pointsAsBlack = 0;
        r->otherResultsAsWhite = r->otherResultsAsBlack = 0;
        // emplace keeps the first record of a repeated name, as Lookup does for the other lists.
        byName.emplace(r->name, r.get());
    }
    const auto find = [&byName](std::string_view name) -> SPlayer* {
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    };
    for (std::size_t i = 0; i < games.size(); ++i) {
        const SSGFDetails& h = games[i].header;
        const std::string_view white = h[SSGFDetails::White], black = h[SSGFDetails::Black];
        // Unlike gathering, a game with the same name on both sides is skipped before any lookup,
        // and an unknown name gives null, so CountPlayerGame skips that side.
        if ((white.empty() && black.empty()) || white == black)
            continue;
        CountPlayerGame(find(white), find(black), h[SSGFDetails::Result]);
    }
}

} // namespace varnoth
