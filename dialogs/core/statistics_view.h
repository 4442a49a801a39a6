// dialogs/core/statistics_view.h: StatisticsView, the collection window without its window: its
// mode, the statistics it gathered, the filters and title of a games window opened from another,
// and its list of rows.
#pragma once

#include "dialogs/core/statistics_gather.h"
#include "dialogs/core/statistics_host.h"
#include "dialogs/core/statistics_list.h"

#include <string>
#include <vector>

namespace varnoth {

/// The four views of the collection window.
inline constexpr int kViewGames = 0;
inline constexpr int kViewOpenings = 1;
inline constexpr int kViewEvents = 2;
inline constexpr int kViewPlayers = 3;

/// The records of a parent window that a games window lists the games of; each list may be
/// empty (no filter of that kind).
struct StatisticsFilters {
    std::vector<const SOpening*> openings;
    std::vector<const SPlayer*> players;
    std::vector<const SEvent*> events;
};

class StatisticsView {
  public:
    /// A window of mode (kViewGames to kViewPlayers) over the host's collection, opened from
    /// parent (null when the main window opened it), listing through filters. The statistics of
    /// the mode are gathered at once; the rows are filled by Open.
    StatisticsView(StatisticsHost& host, StatisticsView* parent, int mode,
                   StatisticsFilters filters = {});
    StatisticsView(const StatisticsView&) = delete;
    StatisticsView& operator=(const StatisticsView&) = delete;

    /// Fills the rows as the window opens: the games (the collection's current game focused) or
    /// every record of the mode. From now on gathering the openings sets the title.
    void Open();

    /// Rebuilds the statistics of the mode from the whole collection; nothing for the games view.
    void Gather();
    /// Counts the collection again into the mode's records, which stay as they are.
    void Recount();

    /// The window's caption: the title when one was set, else the mode's own.
    std::string Caption() const;

    /// Whether the main window opened this window (no parent).
    bool IsTopLevel() const { return parent == nullptr; }

    StatisticsHost& host;
    StatisticsView* const parent;
    const int mode;
    const StatisticsFilters filters;
    /// Selects only the openings caption and the wording of the list's display command.
    bool byTransposition = false;
    /// Replaces the mode's caption when not empty. Screen text: the stored texts it names were
    /// each made UTF-8 by themselves (TextAsUtf8) before they were joined.
    std::string title;
    OpeningRecords openings;
    EventRecords events;
    PlayerRecords players;
    StatisticsList list;

  private:
    bool opened_ = false;
};

} // namespace varnoth
