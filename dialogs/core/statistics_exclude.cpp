// dialogs/core/statistics_exclude.cpp: removing the games of chosen rows from the collection, or
// keeping them and removing the others, and flagging the games of chosen rows for export. A
// record's games are exactly those that gathering counted in it, so that erasing an opening never
// takes games of the same name under another code, and keeping records never takes games that
// belong to no removed record.
#include "dialogs/core/statistics_chosen.h"
#include "dialogs/core/statistics_list.h"
#include "dialogs/core/statistics_view.h"
#include "support/str_format.h"
#include "support/ui_services.h"

#include <algorithm>
#include <new>
#include <string>

namespace varnoth {

namespace {

constexpr const char* kExcludeCaption = "ExcludeSelected()";

// The question before removing n records' games, by view and keep flag.
std::string RemovalQuestion(int mode, bool keep, int n) {
    const char* text = nullptr;
    switch (mode) {
    case kViewGames:
        text = keep     ? "Warning.\nAbout to remove the 'other' games ( %d in total ) from the "
                          "collection.\n\nDo you wish to continue?"
               : n == 1 ? "Warning.\nAbout to remove the selected game from the collection.\n\n"
                          "Do you wish to continue?"
                        : "Warning.\nAbout to remove the selected games ( %d in total ) from the "
                          "collection.\n\nDo you wish to continue?";
        break;
    case kViewOpenings:
        text = keep     ? "Warning.\nAbout to remove the games of the 'other' openings ( %d ).\n\n"
                          "Do you wish to continue?"
               : n == 1 ? "Warning.\nAbout to remove the games of the selected opening.\n\n"
                          "Do you wish to continue?"
                        : "Warning.\nAbout to remove the games of the selected openings ( %d "
                          "openings ).\n\nDo you wish to continue?";
        break;
    case kViewEvents:
        text = keep     ? "Warning.\nAbout to remove the 'other' event games.\n\nDo you wish to "
                          "continue?"
               : n == 1 ? "Warning.\nAbout to remove the event games.\n\nDo you wish to continue?"
                        : "Warning.\nAbout to remove the event games ( %d events ).\n\nDo you "
                          "wish to continue?";
        break;
    default:
        text = keep     ? "Warning.\nAbout to remove the 'other' players games.\n\nDo you wish to "
                          "continue?"
               : n == 1 ? "Warning.\nAbout to remove the player games.\n\nDo you wish to "
                          "continue?"
                        : "Warning.\nAbout to remove the players' games ( %d players ).\n\nDo "
                          "you wish to continue?";
        break;
    }
    // Each text holds at most one %d, which is n.
    std::string out = text;
    const std::size_t at = out.find("%d");
    if (at != std::string::npos)
        out.replace(at, 2, std::to_string(n));
    return out;
}

void ClearSelectedFlags(LoadedCollection& games) {
    for (std::size_t i = 0; i < games.size(); ++i)
        games[i].SetSelected(0);
}

int CountSelectedFlags(const LoadedCollection& games) {
    int count = 0;
    for (std::size_t i = 0; i < games.size(); ++i)
        count += games[i].IsSelected() ? 1 : 0;
    return count;
}

} // namespace

void StatisticsList::FlagRecordGames(const std::vector<const StatisticsRow*>& chosen, bool invert) {
    ChosenRecords records;
    for (const StatisticsRow* r : chosen) {
        if (r->game != nullptr)
            records.AddGame(*r->game);
        if (r->opening != nullptr)
            records.AddOpening(*r->opening);
        if (r->event != nullptr)
            records.AddEvent(*r->event);
        if (r->player != nullptr)
            records.AddPlayer(*r->player);
    }
    LoadedCollection& games = Collection();
    for (std::size_t i = 0; i < games.size(); ++i)
        if (records.HasAny(games[i]) != invert)
            games[i].SetSelected(1);
}

int StatisticsList::ExcludeSelected(bool keep) {
    UiServices& ui = Collection().app.ui;
    const std::size_t selected = SelectedCount();
    if (selected == 0) {
        ui.MessageBox("No records have been selected", kExcludeCaption, MB_OK);
        return -1;
    }
    if (keep && selected == rows_.size()) {
        ui.MessageBox("All records have been selected", kExcludeCaption, MB_OK);
        return -1;
    }
    // Keeping acts on the rows left unselected, except for players, whose games are kept by
    // removing every game that none of the selected players took part in.
    const bool players = owner_.mode == kViewPlayers;
    const bool wantSelected = !keep || players;
    std::vector<const StatisticsRow*> chosen;
    try {
        chosen.reserve(keep && !players ? rows_.size() - selected : selected);
    } catch (const std::bad_alloc&) {
        ui.MessageBox("Unable to allocate memory for exclude operation", kExcludeCaption, MB_OK);
        return -1;
    }
    const SGridFrame* above = nullptr;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].selected != wantSelected)
            continue;
        if (chosen.empty() && i > 0)
            above = rows_[i - 1].game;
        chosen.push_back(&rows_[i]);
    }
    const int n = static_cast<int>(chosen.size());
    const int answer =
        ui.MessageBox(RemovalQuestion(owner_.mode, keep, n), kExcludeCaption, MB_YESNO);
    LoadedCollection& games = Collection();
    ClearSelectedFlags(games);
    if (answer != IDYES)
        return 0;

    FlagRecordGames(chosen, players && keep);
    const int removed = CountSelectedFlags(games);
    // The rows name games and records that are about to go.
    rows_.clear();
    focus = -1;
    owner_.host.SendMessage(StatisticsMessage::RemoveMarked, 0, 0);

    if (owner_.mode == kViewGames) {
        // The game that now follows the one above the first removed row (that game itself when
        // it is the last; the first game when the first row went). The game above is never
        // flagged here: it is listed and was not chosen.
        const SGridFrame* focusGame = nullptr;
        const std::optional<std::size_t> place = PlaceOf(games, above);
        if (place)
            focusGame = *place + 1 < games.size() ? &games[*place + 1] : &games[*place];
        else if (games.size() > 0)
            focusGame = &games[0];
        FillGames(focusGame);
    } else {
        RefillRecords();
    }
    if (removed >= 2 && games.size() != 1)
        ui.MessageBox(strformat("Number of games removed = %d", removed), kExcludeCaption, MB_OK);
    for (StatisticsView* window = owner_.parent; window != nullptr; window = window->parent) {
        if (window->mode == kViewGames)
            continue;
        window->Recount();
        owner_.host.Repaint(*window);
    }
    if (rows_.empty()) {
        ui.MessageBox("Final item in the list has been deleted.", kExcludeCaption, MB_OK);
        owner_.host.RequestClose(owner_);
    }
    return removed;
}

void StatisticsList::Export() {
    LoadedCollection& games = Collection();
    ClearSelectedFlags(games);
    std::vector<const StatisticsRow*> chosen;
    for (const StatisticsRow& r : rows_)
        if (r.selected)
            chosen.push_back(&r);
    FlagRecordGames(chosen, false);
    if (CountSelectedFlags(games) > 0)
        owner_.host.SendMessage(StatisticsMessage::ExportSelected,
                                reinterpret_cast<std::intptr_t>(this), 0);
}

} // namespace varnoth
