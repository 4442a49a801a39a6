// dialogs/core/statistics_list.h: StatisticsList, the rows of the collection window without a
// control: games or statistics records with their selection and focus, their cell texts, and the
// commands the user starts from them, which change the collection through the window's host.
#pragma once

#include "dialogs/core/statistics_rows.h"
#include "game/game_record.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace varnoth {

class LoadedCollection;
class StatisticsView;

/// The list's commands, by their menu item ids.
inline constexpr int kCmEditGameDetails = 1924;
inline constexpr int kCmListHelp = 1926;
inline constexpr int kCmOpenRows = 1928;
inline constexpr int kCmErase = 1930;
inline constexpr int kCmExport = 1936;
inline constexpr int kCmImport = 1938;
inline constexpr int kCmKeep = 1942;
inline constexpr int kCmEditNames = 1944;
inline constexpr int kCmReverse = 1946;
inline constexpr int kCmReorder = 1948;
inline constexpr int kCmFetchEco = 1950;
inline constexpr int kCmToggleOpenings = 1953;

/// One row: the game (games view) or the record it shows, and whether it is selected.
struct StatisticsRow {
    SGridFrame* game = nullptr;
    SOpening* opening = nullptr;
    SEvent* event = nullptr;
    SPlayer* player = nullptr;
    bool selected = false;
};

/// One item of a context menu; id 0 is a separator line.
struct StatisticsMenuItem {
    int id = 0;
    std::string text;
    friend bool operator==(const StatisticsMenuItem&, const StatisticsMenuItem&) = default;
};

/// The 0-based place of game in collection; nothing when it is no longer there.
std::optional<std::size_t> PlaceOf(const LoadedCollection& collection, const SGridFrame* game);

class StatisticsList {
  public:
    /// The list of owner's rows; it owns no record.
    explicit StatisticsList(StatisticsView& owner);

    // Rows
    const std::vector<StatisticsRow>& Rows() const { return rows_; }
    std::size_t RowCount() const { return rows_.size(); }
    std::size_t SelectedCount() const;
    /// The first selected row; -1 for none.
    int FirstSelected() const;
    void Select(std::size_t row, bool selected);
    /// Selects row alone and focuses it.
    void SelectOnly(std::size_t row);
    /// The focused row; -1 for none.
    int focus = -1;
    /// The row that the last double-click or context menu named.
    int commandRow = -1;

    /// Column column of row: the row number plus 1 in column 0, else the mode's cell text.
    std::string CellText(std::size_t row, int column) const;

    /// Replaces the rows with the games of the collection that the owner's filters let through,
    /// in collection order, and focuses and selects the row of focusGame (the first row when it
    /// is not listed). A game is listed when, with openings selected, its ECO and Opening are
    /// those of a selected opening (and, with players selected too, White or Black is a selected
    /// player); else, with events selected, its Event, Site and EventDate are those of a
    /// selected event; else, with players selected, White or Black is a selected player.
    void FillGames(const SGridFrame* focusGame);
    /// Replaces the rows with every record of the owner's mode, in order.
    void FillRecords();

    // Commands
    /// Games view: the command row's game becomes the main window's game (SelectGame message)
    /// and this window and every window it was opened from are asked to close.
    void SelectGame();
    /// Statistics views: a games window of the selected records (players: those with games)
    /// opened from this one and shown until closed; nothing when no such record is selected.
    void OpenNested();
    /// Games view: the first selected row's game chosen (SelectGame); else OpenNested.
    void OpenRows();
    /// Removes the games of the chosen rows (keep false), or keeps them and removes the others:
    /// the user is asked first; the games go through the RemoveMarked message, the rows are
    /// filled again and the windows this one was opened from are recounted. Returns the number
    /// of games removed; -1 when nothing was selected (or, keeping, everything), 0 when the user
    /// said No.
    int ExcludeSelected(bool keep);
    /// Events view: the event details dialog on the first selected event; on OK every game of
    /// that event gets the new strings.
    void EditEventDetails();
    /// Players view: the name dialog on the first selected player; on OK with a name, every
    /// White and Black name equal to the old one is replaced.
    void EditPlayerNames();
    /// Games view: the selected games classified from the opening table.
    void FetchEco();
    /// Flags the games of the selected rows and sends ExportSelected when any is flagged.
    void Export();
    /// Games view: files imported after the first selected row's game (CollImport) and the new
    /// games listed after its row.
    void Import();
    /// Games view: the selected games moved n places up (negative) or down, stopping at the ends.
    void MoveSelected(int n);
    /// Games view: the order of the games and rows reversed.
    void Reverse();
    /// Games view: the collection sorted as the reorder dialog says.
    void Reorder();
    /// Games view: the first selected game's details dialog.
    void EditGameDetails();
    /// Openings view: the openings gathered again with the display setting inverted.
    void ToggleOpeningsDisplay();
    /// Runs the command of menu item id; false when the list has no such command.
    bool RunCommand(int id);

    /// The context menu of the rows as they are selected now (empty when no row is selected).
    std::vector<StatisticsMenuItem> ContextMenu() const;

  private:
    /// Reads in full, on every processor, the games of the selected rows that were only scanned;
    /// returns how many there were.
    int ReadSelectedGames();
    LoadedCollection& Collection() const;
    /// Sets the selected flag of every game of the collection that belongs to one of the
    /// records of rows (by ECO and Opening, by Event, Site and EventDate, or by White or Black);
    /// in the players view with invert, of every game that belongs to none of them.
    void FlagRecordGames(const std::vector<const StatisticsRow*>& rows, bool invert);
    /// The owner's statistics gathered again and the rows filled from them.
    void RefillRecords();

    StatisticsView& owner_;
    std::vector<StatisticsRow> rows_;
};

} // namespace varnoth
