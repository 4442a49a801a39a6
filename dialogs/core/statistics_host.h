// dialogs/core/statistics_host.h: StatisticsHost, what the collection window and its list ask of
// the main window that owns the collection: its private messages, the changes to the collection
// that it makes, the dialogs the list opens, and the windows it shows and closes.
#pragma once

#include "dialogs/core/statistics_messages.h"
#include "game/loaded_collection.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnoth {

class StatisticsView;

class StatisticsHost {
  public:
    virtual ~StatisticsHost() = default;

    /// The collection the main window holds.
    virtual LoadedCollection& Collection() = 0;

    /// Sends message to the main window, which has handled it when the call returns:
    /// CollectionChanged (no parameters), CollImport (wParam the list, lParam the anchor game's
    /// 1-based place), ExportSelected (wParam the list), SelectGame (lParam the game's 1-based
    /// place), RemoveMarked (no parameters: every game whose selected flag is set goes). A place
    /// of 0 names no game.
    virtual void SendMessage(StatisticsMessage message, std::intptr_t wParam,
                             std::intptr_t lParam) = 0;

    /// Moves the game at index places along the collection (negative: towards the start); the
    /// caller keeps the move inside the collection.
    virtual void MoveGame(std::size_t index, int places) = 0;
    /// Exchanges the games at a and b.
    virtual void SwapGames(std::size_t a, std::size_t b) = 0;
    /// Sorts the collection by key, descending or ascending.
    virtual void ReorderGames(int key, bool descending) = 0;
    /// Flags the collection as changed since it was saved.
    virtual void SetModified() = 0;

    /// The reorder dialog: true when the user accepted key and descending.
    virtual bool ChooseReorder(int& key, bool& descending) = 0;
    /// The game details dialog for game: true when it changed the game.
    virtual bool EditGameDetails(SGridFrame& game) = 0;
    /// The event details dialog on the three strings: true when the user accepted them.
    virtual bool EditEventDetails(std::string& event, std::string& site,
                                  std::string& eventDate) = 0;
    /// The player name dialog on name: true when the user accepted it.
    virtual bool EditPlayerName(std::string& name) = 0;
    /// Offers the application's error list for viewing.
    virtual void ShowErrorList() = 0;
    /// The collection window's help.
    virtual void ShowHelp() = 0;

    /// Shows window, a games window opened from a statistics list, modally; returns when it is
    /// closed.
    virtual void RunNested(StatisticsView& window) = 0;
    /// Posts a close request to window.
    virtual void RequestClose(StatisticsView& window) = 0;
    /// Draws window's list again: its records' counts changed.
    virtual void Repaint(StatisticsView& window) = 0;
};

} // namespace varnoth
