// app/core/classify_commands.h: ClassifyCommands, the main window's commands that set header
// information: the opening classification of the current game and of every game (reading games
// only scanned first), the event information of every game, and one game's information dialog.
#pragma once

#include "app/core/game_selection.h"
#include "game/game_header.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace varnoth {

class CommandTable;
class UiServices;

inline constexpr int kCmdSetEvent = 1346;
inline constexpr int kCmdClassifyAll = 1440;
inline constexpr int kCmdClassifyCurrent = 1438;
inline constexpr int kCmdGameDetails = 1416;

/// A game's sixteen header strings in their fixed order (SSGFDetails::Field).
using HeaderFields = std::array<std::string, SSGFDetails::kCount>;

/// What the classification and header commands use besides the shown collection.
struct ClassifyServices {
    UiServices& ui; ///< message boxes
    /// The event dialog: the sixteen strings with Event, EventDate and Site as typed; nothing
    /// when it was cancelled.
    std::function<std::optional<HeaderFields>()> askEvent;
    /// The game information dialog on a copy of a game's strings, with its further PGN tags
    /// shown beside them: the strings as accepted, or nothing when it was cancelled.
    std::function<std::optional<HeaderFields>(const HeaderFields& strings,
                                              const std::string& extraTags)>
        askGameDetails;
};

/// The report of classifying every game: fetched games had their classification set, the others
/// were unchanged.
std::string ClassifyAllReport(int fetched, int unchanged);

/// The question before reading n games only scanned, for classifying them all.
std::string LoadAllQuestion(int n);

class ClassifyCommands {
  public:
    ClassifyCommands(GameSelection& shown, ClassifyServices services);

    /// Classifies the current game, telling the user the outcome; modified when it changed.
    void ClassifyCurrent();
    /// Classifies every game: games only scanned are read first after the user agreed (their
    /// reading errors offered for viewing), then each game is classified and the counts told.
    void ClassifyAll();
    /// The event dialog; its Event, EventDate and Site are given to every game.
    void SetEvent();
    /// The information dialog of game (a game of the shown collection); true when the user
    /// changed its strings, which the game then takes.
    bool EditGameDetails(SGridFrame& game);

    /// Registers the commands above.
    void Register(CommandTable& commands);

  private:
    SGridFrame* Game() const { return shown_.Collection().current; }

    GameSelection& shown_;
    ClassifyServices services_;
};

} // namespace varnoth
