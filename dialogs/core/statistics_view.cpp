// dialogs/core/statistics_view.cpp: StatisticsView.
#include "dialogs/core/statistics_view.h"

#include <utility>

namespace varnoth {

namespace {

const char* OpeningsCaption(bool byTransposition) {
    return byTransposition ? " Openings Statistics ( by Transposition )"
                           : " Openings Statistics ( by Move Order )";
}

} // namespace

// Gathers at construction, before Open. opened_ is still false then, so an openings window's title
// is not set at this point.
StatisticsView::StatisticsView(StatisticsHost& h, StatisticsView* p, int m, StatisticsFilters f)
    : host(h), parent(p), mode(m), filters(std::move(f)), list(*this) {
    Gather();
}

// Setting opened_ lets later gathers rewrite an openings window's title. A games window focuses
// the collection's current game.
void StatisticsView::Open() {
    opened_ = true;
    if (mode == kViewGames)
        list.FillGames(host.Collection().current);
    else
        list.FillRecords();
}

// Replaces the records, so rows holding the old addresses must be refilled. After Open, each
// openings gather rewrites the title from byTransposition.
void StatisticsView::Gather() {
    const LoadedCollection& games = host.Collection();
    switch (mode) {
    case kViewOpenings:
        if (opened_)
            title = OpeningsCaption(byTransposition);
        GatherOpenings(games, openings);
        break;
    case kViewEvents:
        GatherEvents(games, events);
        break;
    case kViewPlayers:
        GatherPlayers(games, players);
        break;
    default:
        break;
    }
}

// Keeps the records and their addresses, so rows and windows pointing at them stay usable.
void StatisticsView::Recount() {
    const LoadedCollection& games = host.Collection();
    switch (mode) {
    case kViewOpenings:
        RecountOpenings(games, openings);
        break;
    case kViewEvents:
        RecountEvents(games, events);
        break;
    case kViewPlayers:
        RecountPlayers(games, players);
        break;
    default:
        break;
    }
}

// An explicit title wins; otherwise the mode's caption is used, and any other mode is a games
// window.
std::string StatisticsView::Caption() const {
    if (!title.empty())
        return title;
    switch (mode) {
    case kViewOpenings:
        return OpeningsCaption(byTransposition);
    case kViewEvents:
        return " Event Statistics";
    case kViewPlayers:
        return " Players Statistics";
    default:
        return " Collection Information";
    }
}

} // namespace varnoth
