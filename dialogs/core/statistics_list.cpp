// dialogs/core/statistics_list.cpp: StatisticsList's rows, their texts and filling, choosing a
// game, opening a games window from statistics rows, and the context menu.
#include "dialogs/core/statistics_list.h"

#include "dialogs/core/statistics_cells.h"
#include "dialogs/core/statistics_chosen.h"
#include "dialogs/core/statistics_view.h"
#include "support/str_format.h"
#include "support/text_encoding.h"

#include <algorithm>

namespace varnoth {

// Asks the collection for the game's 1-based number, then checks both that the number is in range
// and that the element at that place is this very object, by address. A stale pointer therefore
// yields nothing instead of naming whichever game now sits there. For example, number 3 with
// &collection[2] == game gives place 2.
std::optional<std::size_t> PlaceOf(const LoadedCollection& collection, const SGridFrame* game) {
    if (game == nullptr)
        return std::nullopt;
    const int number = collection.GetGameNumber(*game);
    if (number < 1 || static_cast<std::size_t>(number) > collection.size() ||
        &collection[static_cast<std::size_t>(number) - 1] != game)
        return std::nullopt;
    return static_cast<std::size_t>(number) - 1;
}

// Keeps only a reference to the owner; the collection and the records are reached through it on
// each call.
StatisticsList::StatisticsList(StatisticsView& owner) : owner_(owner) {}

LoadedCollection& StatisticsList::Collection() const {
    return owner_.host.Collection();
}

std::size_t StatisticsList::SelectedCount() const {
    return static_cast<std::size_t>(std::count_if(
        rows_.begin(), rows_.end(), [](const StatisticsRow& r) { return r.selected; }));
}

int StatisticsList::FirstSelected() const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].selected)
            return static_cast<int>(i);
    return -1;
}

// A row past the end is ignored.
void StatisticsList::Select(std::size_t row, bool selected) {
    if (row < rows_.size())
        rows_[row].selected = selected;
}

// Rewrites every row's flag, so any earlier selection is cleared. A row past the end clears them
// all and leaves focus at -1.
void StatisticsList::SelectOnly(std::size_t row) {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i].selected = i == row;
    focus = row < rows_.size() ? static_cast<int>(row) : -1;
}

// Column 0 shows the 1-based row number, so row 0 reads "1". Other columns go to the cell text of
// the first pointer that is set, tried as game, opening, event, player; a row with none gives
// empty text.
std::string StatisticsList::CellText(std::size_t row, int column) const {
    if (row >= rows_.size())
        return {};
    if (column == 0)
        return std::to_string(row + 1);
    const StatisticsRow& r = rows_[row];
    if (r.game != nullptr)
        return GameCellText(*r.game, column);
    if (r.opening != nullptr)
        return OpeningCellText(*r.opening, column);
    if (r.event != nullptr)
        return EventCellText(*r.event, column);
    if (r.player != nullptr)
        return PlayerCellText(*r.player, column);
    return {};
}

namespace {

// The filters' records, looked up by key.
ChosenRecords FilterRecords(const StatisticsFilters& f) {
    // Built once per fill, so Listed tests every game against the same lookup rather than
    // rebuilding it for each game.
    ChosenRecords records;
    for (const SOpening* r : f.openings)
        records.AddOpening(*r);
    for (const SEvent* r : f.events)
        records.AddEvent(*r);
    for (const SPlayer* r : f.players)
        records.AddPlayer(*r);
    return records;
}

// Openings take precedence and are narrowed only by players; events are consulted only without
// openings and ignore players. With no filter at all, every game is listed, as in a top-level
// games window.
bool Listed(const SGridFrame& game, const StatisticsFilters& f, const ChosenRecords& records) {
    if (!f.openings.empty())
        return records.HasOpening(game) && (f.players.empty() || records.HasPlayer(game));
    if (!f.events.empty())
        return records.HasEvent(game);
    if (!f.players.empty())
        return records.HasPlayer(game);
    return true;
}

} // namespace

// Rows hold addresses of collection elements, which is why PlaceOf checks them again before any
// use. When no game passes, the list stays empty with focus -1 and nothing selected.
void StatisticsList::FillGames(const SGridFrame* focusGame) {
    rows_.clear();
    focus = -1;
    const LoadedCollection& games = Collection();
    const ChosenRecords records = FilterRecords(owner_.filters);
    for (std::size_t i = 0; i < games.size(); ++i)
        if (Listed(games[i], owner_.filters, records))
            rows_.push_back(StatisticsRow{.game = &games[i]});
    if (rows_.empty())
        return;
    // A null or unlisted focusGame falls back to row 0.
    const auto found =
        std::find_if(rows_.begin(), rows_.end(),
                     [focusGame](const StatisticsRow& r) { return r.game == focusGame; });
    SelectOnly(found == rows_.end() ? 0 : static_cast<std::size_t>(found - rows_.begin()));
}

// Rows point at the owner's records; Gather replaces those records, so this must run again after
// every Gather. An unknown mode leaves the rows empty.
void StatisticsList::FillRecords() {
    rows_.clear();
    focus = -1;
    switch (owner_.mode) {
    case kViewOpenings:
        for (const auto& r : owner_.openings)
            rows_.push_back(StatisticsRow{.opening = r.get()});
        break;
    case kViewEvents:
        for (const auto& r : owner_.events)
            rows_.push_back(StatisticsRow{.event = r.get()});
        break;
    case kViewPlayers:
        for (const auto& r : owner_.players)
            rows_.push_back(StatisticsRow{.player = r.get()});
        break;
    default:
        break;
    }
}

void StatisticsList::RefillRecords() {
    // Gathering comes first because it replaces the records that the old rows pointed at; filling
    // afterwards makes the rows point at the new ones.
    owner_.Gather();
    FillRecords();
}

void StatisticsList::SelectGame() {
    if (commandRow < 0 || static_cast<std::size_t>(commandRow) >= rows_.size())
        return;
    // A statistics row (game null) or a game no longer in the collection gives no place, and then
    // nothing happens.
    const std::optional<std::size_t> place = PlaceOf(Collection(), rows_[commandRow].game);
    if (!place)
        return;
    // The message carries a 1-based place, because 0 names no game: place 4 is sent as 5.
    owner_.host.SendMessage(StatisticsMessage::SelectGame, 0,
                            static_cast<std::intptr_t>(*place + 1));
    // Closes this window and each window up its parent chain, so the main window is left showing
    // the chosen game.
    for (StatisticsView* window = &owner_; window != nullptr; window = window->parent)
        owner_.host.RequestClose(*window);
}

void StatisticsList::OpenNested() {
    StatisticsFilters filters;
    std::string title;
    // Counts every selected row, including players skipped below for having no games, so the
    // number in the title can exceed the number of filters.
    const int selected = static_cast<int>(SelectedCount());
    for (const StatisticsRow& r : rows_) {
        if (!r.selected)
            continue;
        if (r.opening != nullptr)
            filters.openings.push_back(r.opening);
        else if (r.event != nullptr)
            filters.events.push_back(r.event);
        else if (r.player != nullptr && r.player->gamesAsWhite + r.player->gamesAsBlack > 0)
            filters.players.push_back(r.player);
    }
    // The title is built from the first record. With two rows selected it reads, e.g., "A00 Name,
    // ... ( 2 )". A view whose mode gathered no record returns without opening anything.
    switch (owner_.mode) {
    case kViewOpenings: {
        if (filters.openings.empty())
            return;
        const SOpening& first = *filters.openings.front();
        const std::string eco = TextAsUtf8(first.eco), opening = TextAsUtf8(first.opening);
        title = selected == 1
                    ? strformat("%s %s", eco.c_str(), opening.c_str())
                    : strformat("%s %s, ... ( %d )", eco.c_str(), opening.c_str(), selected);
        // An openings window passes on its own player and event filters. Listed then narrows by
        // players, while events stay unused because openings are set. Events and players windows
        // pass on nothing.
        filters.players = owner_.filters.players;
        filters.events = owner_.filters.events;
        break;
    }
    case kViewEvents: {
        if (filters.events.empty())
            return;
        const SEvent& first = *filters.events.front();
        const std::string event = TextAsUtf8(first.event), site = TextAsUtf8(first.site);
        title = selected == 1
                    ? strformat("%s - %s", event.c_str(), site.c_str())
                    : strformat("%s - %s, ... ( %d )", event.c_str(), site.c_str(), selected);
        break;
    }
    case kViewPlayers: {
        if (filters.players.empty())
            return;
        const SPlayer& first = *filters.players.front();
        const std::string name = TextAsUtf8(first.name);
        title = selected == 1 ? strformat("%s", name.c_str())
                              : strformat("%s, ... ( %d )", name.c_str(), selected);
        break;
    }
    default:
        return;
    }
    // The nested games window has this one as its parent and copies byTransposition before Open
    // fills its games. RunNested returns only once that window is closed.
    StatisticsView nested(owner_.host, &owner_, kViewGames, std::move(filters));
    nested.byTransposition = owner_.byTransposition;
    nested.title = std::move(title);
    nested.Open();
    owner_.host.RunNested(nested);
}

void StatisticsList::OpenRows() {
    if (owner_.mode != kViewGames) {
        OpenNested();
        return;
    }
    const int first = FirstSelected();
    if (first < 0)
        return;
    commandRow = first;
    SelectGame();
}

// Returns whether the command applies in this mode. Games-only commands return false elsewhere
// even though the id is known; help, open, erase, keep and export return true in every mode.
bool StatisticsList::RunCommand(int id) {
    const bool games = owner_.mode == kViewGames;
    switch (id) {
    case kCmEditGameDetails:
        if (games)
            EditGameDetails();
        return games;
    case kCmListHelp:
        owner_.host.ShowHelp();
        return true;
    case kCmOpenRows:
        OpenRows();
        return true;
    case kCmErase:
        ExcludeSelected(false);
        return true;
    case kCmKeep:
        ExcludeSelected(true);
        return true;
    case kCmExport:
        Export();
        return true;
    case kCmImport:
        if (games)
            Import();
        return games;
    case kCmEditNames:
        if (owner_.mode == kViewEvents)
            EditEventDetails();
        else if (owner_.mode == kViewPlayers)
            EditPlayerNames();
        return owner_.mode == kViewEvents || owner_.mode == kViewPlayers;
    case kCmReverse:
        if (games)
            Reverse();
        return games;
    case kCmReorder:
        if (games)
            Reorder();
        return games;
    case kCmFetchEco:
        if (games)
            FetchEco();
        return games;
    case kCmToggleOpenings:
        if (owner_.mode == kViewOpenings)
            ToggleOpeningsDisplay();
        return owner_.mode == kViewOpenings;
    default:
        return false;
    }
}

// Nothing is offered without a selection. "many" means the list has more than one row, not that
// more than one is selected. Help, import, reverse and reorder are offered only in a top-level
// window. The players view offers Keep even with a single row, and id 0 adds the openings view's
// separator.
std::vector<StatisticsMenuItem> StatisticsList::ContextMenu() const {
    std::vector<StatisticsMenuItem> items;
    const std::size_t selected = SelectedCount();
    if (selected == 0)
        return items;
    const bool many = rows_.size() > 1, top = owner_.IsTopLevel();
    const auto add = [&items](int id, const char* text) { items.push_back({id, text}); };
    switch (owner_.mode) {
    case kViewGames:
        if (top)
            add(kCmListHelp, "&Help\tF1");
        if (selected == 1) {
            add(kCmEditGameDetails, "Edit Game &Details\tF9");
            if (many) {
                add(kCmOpenRows, "&Navigate to\tReturn");
                add(kCmErase, "&Erase from the Collection\tDelete");
                add(kCmKeep, "&Keep selected, erase all others");
            }
            add(kCmFetchEco, "Set &ECO Classification\tCtrl+W");
            if (top)
                add(kCmImport, "&Import File(s) into the Collection\tInsert");
            if (many && top) {
                add(kCmReverse, "&Reverse Collections List");
                add(kCmReorder, "&Reorder Games in Collection");
            }
            if (many)
                add(kCmExport, "Export the selected Game");
        } else {
            add(kCmErase, "&Erase from the Collection\tDelete");
            add(kCmKeep, "&Keep selected, erase all others");
            add(kCmFetchEco, "Fetch &Opening Classifications\tCtrl+W");
            add(kCmExport, "&Export the selected Games");
        }
        break;
    case kViewOpenings:
        add(kCmOpenRows, "Show Openings &Games\tReturn");
        add(kCmErase, "&Erase the Openings from the Collection\tDelete");
        if (many)
            add(kCmKeep, "&Keep selected, erase all others");
        add(kCmExport, "Export the Openings Games");
        add(0, "");
        add(kCmToggleOpenings, owner_.byTransposition ? "Display Openings 'by Move Order'"
                                                      : "Display Openings 'by Transposition'");
        break;
    case kViewEvents:
        add(kCmOpenRows, "Show &Games from the Event(s)\tReturn");
        add(kCmErase, "&Erase the Event Games from the Collection\tDelete");
        if (many)
            add(kCmKeep, "&Keep selected, erase all others");
        add(kCmExport, "Export the Event Games");
        if (selected == 1)
            add(kCmEditNames, "Edit &Event Details");
        break;
    case kViewPlayers:
        add(kCmOpenRows, "Show &Games for the Player(s)\tReturn");
        add(kCmErase, "&Erase the Player Games from the Collection\tDelete");
        add(kCmKeep, "&Keep selected, erase all others");
        add(kCmExport, "Export the Player Games");
        if (selected == 1)
            add(kCmEditNames, "Edit Player &Name");
        break;
    default:
        break;
    }
    return items;
}

} // namespace varnoth
