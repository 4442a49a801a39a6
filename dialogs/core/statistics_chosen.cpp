// dialogs/core/statistics_chosen.cpp: looking a game's header strings up among the chosen
// statistics records.
#include "dialogs/core/statistics_chosen.h"

namespace varnoth {

bool ChosenRecords::HasOpening(const SGridFrame& game) const {
    // With no chosen openings the answer is false at once, without reading the header; the event
    // and player checks below return early the same way.
    if (openings_.empty())
        return false;
    const SSGFDetails& h = game.header;
    // Both strings must match byte for byte, so the same Opening name under another ECO code is
    // not a match.
    return openings_.contains({h[SSGFDetails::ECO], h[SSGFDetails::Opening]});
}

bool ChosenRecords::HasEvent(const SGridFrame& game) const {
    if (events_.empty())
        return false;
    const SSGFDetails& h = game.header;
    return events_.contains(
        {h[SSGFDetails::Event], h[SSGFDetails::Site], h[SSGFDetails::EventDate]});
}

bool ChosenRecords::HasPlayer(const SGridFrame& game) const {
    if (players_.empty())
        return false;
    const SSGFDetails& h = game.header;
    // A game matches when either side's name is chosen; an empty side matches only if an empty
    // name was itself chosen.
    return players_.contains(h[SSGFDetails::White]) || players_.contains(h[SSGFDetails::Black]);
}

} // namespace varnoth
