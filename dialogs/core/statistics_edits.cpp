// dialogs/core/statistics_edits.cpp: the list's commands that change games' header strings
// (event details, player names, opening classifications, game details) and the import of files
// after a game.
#include "dialogs/core/statistics_list.h"
#include "dialogs/core/statistics_match.h"
#include "dialogs/core/statistics_view.h"
#include "game/collection_io.h"
#include "game/opening_classify.h"
#include "game/opening_lookup.h"
#include "game/scanned_games_read.h"
#include "support/str_format.h"
#include "support/text_encoding.h"
#include "support/ui_services.h"

#include <unordered_set>

namespace varnoth {

namespace {

// Sets a header string of game as an edit: the game's header is flagged as changed.
void EditHeader(SGridFrame& game, SSGFDetails::Field field, std::string_view value) {
    game.header.Set(field, value);
    game.MarkChanged(kHeaderChanged);
}

} // namespace

void StatisticsList::EditEventDetails() {
    const int row = FirstSelected();
    // Only the first selected row is edited, and only in the events view; a negative row stops it.
    if (owner_.mode != kViewEvents || row < 0)
        return;
    // The old values stay fixed in this copy while the edited strings are written into each
    // matching game.
    const SEvent old = *rows_[row].event;
    std::string event = old.event, site = old.site, eventDate = old.eventDate;
    // A false return means the edit was cancelled, and nothing is changed.
    if (!owner_.host.EditEventDetails(event, site, eventDate))
        return;
    LoadedCollection& games = Collection();
    int edits = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        SGridFrame& game = games[i];
        if (!GameHasEvent(game, old))
            continue;
        EditHeader(game, SSGFDetails::Event, event);
        EditHeader(game, SSGFDetails::Site, site);
        EditHeader(game, SSGFDetails::EventDate, eventDate);
        owner_.host.SetModified();
        ++edits;
    }
    UiServices& ui = games.app.ui;
    constexpr const char* caption = "SListCtrl::EditEventDetails()";
    if (edits == 0) {
        ui.MessageBox("No event edits were made", caption, MB_OK);
        return;
    }
    // The records are rebuilt from the edited headers before other windows are told the collection
    // changed.
    RefillRecords();
    owner_.host.SendMessage(StatisticsMessage::CollectionChanged, 0, 0);
    // The count is of games, so three matching games give "3 event edits were made".
    ui.MessageBox(strformat("%d event %s made", edits, edits == 1 ? "edit was" : "edits were"),
                  caption, MB_OK);
}

void StatisticsList::EditPlayerNames() {
    const int row = FirstSelected();
    if (owner_.mode != kViewPlayers || row < 0)
        return;
    // Copied, because it is still read for the closing message after RefillRecords.
    const std::string old = rows_[row].player->name;
    // A record with an empty name is never renamed, and an empty new name is refused below.
    if (old.empty())
        return;
    std::string name = old;
    if (!owner_.host.EditPlayerName(name) || name.empty())
        return;
    LoadedCollection& games = Collection();
    int edits = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        SGridFrame& game = games[i];
        // Each side is checked on its own, so a game with the old name on both sides counts two
        // edits.
        for (const SSGFDetails::Field side : {SSGFDetails::White, SSGFDetails::Black}) {
            if (game.header[side] != old)
                continue;
            EditHeader(game, side, name);
            owner_.host.SetModified();
            ++edits;
        }
    }
    UiServices& ui = games.app.ui;
    constexpr const char* caption = "SListCtrl::EditPlayerNames()";
    if (edits == 0) {
        ui.MessageBox("No player name edits were made", caption, MB_OK);
        return;
    }
    RefillRecords();
    owner_.host.SendMessage(StatisticsMessage::CollectionChanged, 0, 0);
    // Each name is made screen text by itself: the old one may be of another encoding than the
    // one typed.
    ui.MessageBox(strformat("%d player name %s made.\r\n\r\nFrom\t'%s'\r\nto\t'%s'", edits,
                            edits == 1 ? "edit was" : "edits were", TextAsUtf8(old).c_str(),
                            TextAsUtf8(name).c_str()),
                  caption, MB_OK);
}

int StatisticsList::ReadSelectedGames() {
    LoadedCollection& games = Collection();
    // A set, so a game listed in several selected rows is read and counted once; rows whose game
    // is no longer in the collection are left out.
    std::unordered_set<const SGridFrame*> chosen;
    for (const auto& row : rows_)
        if (row.selected && PlaceOf(games, row.game))
            chosen.insert(row.game);
    int scanned = 0;
    // The games with loaded 0 are counted before the read, so the returned count does not depend
    // on what reading changes.
    for (const SGridFrame* game : chosen)
        scanned += game->loaded == 0 ? 1 : 0;
    // One call reads the whole collection's chosen games, the predicate picking them by address.
    ReadScannedGames(games, [&](const SGridFrame& game) { return chosen.count(&game) != 0; });
    return scanned;
}

void StatisticsList::FetchEco() {
    const int selected = static_cast<int>(SelectedCount());
    if (owner_.mode != kViewGames || selected == 0)
        return;
    LoadedCollection& games = Collection();
    ModelContext& app = games.app;
    // Errors are cleared first so the list shown at the end holds only this command's.
    app.readErrors.RemoveAll();
    int changed = 0, loaded = 0;
    bool readFirst = false;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (!rows_[row].selected)
            continue;
        OpeningLookup* table = app.openings;
        // The table is the same for every row, so if it cannot be had the loop breaks at the first
        // selected row and changed stays 0.
        if (table == nullptr || (!table->IsBuilt() && !table->Build()))
            break; // the user has been told why the table cannot be had
        // Reading waits until the table is known to exist, and then happens once.
        if (!readFirst) {
            // The selected games only scanned are read now, all at once on every processor.
            readFirst = true;
            loaded = ReadSelectedGames();
        }
        const std::optional<std::size_t> place = PlaceOf(games, rows_[row].game);
        if (!place)
            continue;
        SGridFrame& game = GameInFull(games, *place);
        const OpeningFetch fetched = FetchECO(game);
        // Only a lone selection gets a message per game; row + 1 is its one-based place in the
        // list.
        if (selected == 1) {
            const std::string told = OpeningFetchMessage(fetched, game, static_cast<int>(row) + 1);
            if (!told.empty())
                app.ui.MessageBox(told, kOpeningFetchCaption, MB_OK | MB_TASKMODAL);
        }
        if (fetched.changed)
            ++changed;
    }
    if (!app.readErrors.IsEmpty())
        owner_.host.ShowErrorList();
    // Example: 5 selected and 2 changed leave 3 unchanged, and the summary reads "ECO
    // classifications for 2 games were fetched … Unchanged: 3 games".
    const int unchanged = selected - changed;
    std::string message;
    if (changed > 0) {
        owner_.host.Repaint(owner_);
        owner_.host.SetModified();
        if (selected > 1)
            message = strformat("ECO classifications for %d %s fetched\r\n\r\nUnchanged: %d %s",
                                changed, changed == 1 ? "game was" : "games were", unchanged,
                                unchanged == 1 ? "game" : "games");
    } else if (selected > 1) {
        message = strformat("Unchanged ECO classifications.  %d %s", unchanged,
                            unchanged == 1 ? "game" : "games");
    }
    // A single selection ends here: its message, if any, was shown in the loop.
    if (message.empty())
        return;
    if (loaded > 0)
        message += strformat("\r\n\r\n%d games were loaded from the rollback segment.", loaded);
    app.ui.MessageBox(message, "SListCtrl::CmFoldersECO()", MB_OK);
}

void StatisticsList::EditGameDetails() {
    const int row = FirstSelected();
    if (owner_.mode != kViewGames || row < 0 || !PlaceOf(Collection(), rows_[row].game))
        return;
    if (owner_.host.EditGameDetails(*rows_[row].game)) {
        owner_.host.Repaint(owner_);
        owner_.host.SetModified();
    }
}

void StatisticsList::Import() {
    const int row = FirstSelected();
    if (owner_.mode != kViewGames || row < 0)
        return;
    LoadedCollection& games = Collection();
    const SGridFrame* anchor = rows_[row].game;
    const std::optional<std::size_t> place = PlaceOf(games, anchor);
    if (!place)
        return;
    // The size before the import tells whether anything was added.
    const std::size_t before = games.size();
    owner_.host.SendMessage(StatisticsMessage::CollImport, reinterpret_cast<std::intptr_t>(this),
                            static_cast<std::intptr_t>(*place + 1));
    // Looked up again after the import; if the anchor game is no longer found, no rows are
    // inserted.
    const std::optional<std::size_t> at = PlaceOf(games, anchor);
    if (games.size() == before || !at)
        return;
    // The frame flagged every game it had before reading: the unflagged games are the new ones.
    std::vector<StatisticsRow> added;
    for (std::size_t i = 0; i < games.size(); ++i)
        if (!games[i].IsSelected())
            added.push_back(StatisticsRow{.game = &games[i]});
    // The new rows go right after index *at, clamped to the end of rows_; with at 4 and ten rows
    // they start at index 5.
    const std::size_t after = std::min(*at + 1, rows_.size());
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(after), added.begin(), added.end());
    if (*at < rows_.size()) {
        // The row at the anchor's place is selected and given the focus.
        rows_[*at].selected = true;
        focus = static_cast<int>(*at);
    }
}

} // namespace varnoth
