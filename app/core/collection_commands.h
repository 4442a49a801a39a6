// app/core/collection_commands.h: CollectionCommands, the main window's commands on the
// collection as a list of games, without the windows: adding games (empty, from a FEN string,
// pasted PGN, imported files), deleting the current or the marked
// games, starting a new collection, reordering by a header key, the statistics windows' checks
// and the collection window's requests.
#pragma once

#include "app/core/game_selection.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnoth {

class CommandTable;
class ModelContext;
class UiServices;

// Command ids of the collection commands.
inline constexpr int kCmdAddGame = 1638;
inline constexpr int kCmdAddFen = 1670;
inline constexpr int kCmdAddPgn = 1672;
inline constexpr int kCmdImportFiles = 1652;
inline constexpr int kCmdDeleteGame = 1644;
inline constexpr int kCmdNewCollection = 1664;
inline constexpr int kCmdReorder = 1646;
inline constexpr int kCmdDisplayGames = 1650;
inline constexpr int kCmdOpenings = 1634;
inline constexpr int kCmdEvents = 1636;
inline constexpr int kCmdPlayers = 1632;

/// Modes of the collection window: the game list and the three statistics.
inline constexpr int kCollectionGames = 0;
inline constexpr int kCollectionOpenings = 1;
inline constexpr int kCollectionEvents = 2;
inline constexpr int kCollectionPlayers = 3;

/// The filter of the import chooser.
inline constexpr const char* kImportFilter =
    "PGN Files  ( *.pgn )|*.pgn|ECH Files  ( *.ech )|*.ech|All Files  ( *.* )|*.*||";

/// Games read from a text, in text order.
using PastedGames = std::vector<std::unique_ptr<SGridFrame>>;

/// Every game of text (kFormatPgn or kFormatEch) read in full, in text order, each keeping
/// nothing of the text (it is written from its tree when saved). name names the text in the
/// readers' messages, which go to model.readErrors.
PastedGames ReadGamesInFull(ModelContext& model, std::string_view text, int format,
                            const std::string& name);

/// Makes a game read from some other text part of the collection: it keeps no place in that
/// text (so it is written from its tree), counts as changed and is not selected.
void DetachPastedGame(SGridFrame& game);

/// A reorder request: the key (0-5) and whether descending.
struct ReorderChoice {
    int key = 0;
    bool descending = false;
};

/// What the collection commands use besides the shown collection. An unset prompt counts as
/// cancelled.
struct CollectionServices {
    UiServices& ui; ///< message boxes
    /// Whether there are unsaved changes (the modified flag, or arrows in an ECH collection).
    std::function<bool()> hasUnsavedChanges;
    /// The FEN entry dialog: the text typed, or nothing when cancelled.
    std::function<std::optional<std::string>()> askFen;
    /// The PGN paste dialog: the games read from the pasted text in text order, or nothing when
    /// cancelled.
    std::function<std::optional<PastedGames>()> askPgn;
    /// The import chooser ("Import file(s) into Collection", kImportFilter, several files): the
    /// chosen paths in the chooser's order, or nothing when cancelled.
    std::function<std::optional<std::vector<std::string>>()> askImportFiles;
    /// The reorder dialog: the key and direction chosen, or nothing when cancelled.
    std::function<std::optional<ReorderChoice>()> askReorder;
    /// Opens the collection window in a mode (kCollectionGames...) modally; unset while there is
    /// no such window, which leaves its commands disabled.
    std::function<void(int mode)> openCollectionWindow;
};

class CollectionCommands {
  public:
    CollectionCommands(GameSelection& shown, CollectionServices services);

    // Adding games
    /// Inserts a new empty game before the current one and shows it.
    void AddGame();
    /// Asks for a FEN string and adds a game before the current one with that position.
    void AddFenGame();
    /// Adds a game before the current one with the position of fen (not empty): the root
    /// becomes a composed position; a FEN with errors is reported and the game kept all the
    /// same, a FEN that could not be read at all giving the empty board.
    void AddFenGame(const std::string& fen);
    /// Asks for PGN text and adds its games (AddPastedGames).
    void AddPgnGames();
    /// Inserts each game directly after the current one in the order given, so that they stand
    /// in reverse, and shows the last; tells how many were loaded.
    void AddPastedGames(PastedGames games);
    /// Asks for files and imports them after the current game (ImportFiles), then shows the
    /// game returned.
    void ImportFiles();
    /// Reads each file of paths in full and inserts its games after the game at index after in
    /// file order, so that a later file's games stand before an earlier file's. Unreadable and
    /// unrecognised files are reported and skipped. Returns the place of the first game of the
    /// last file that was recognised, or nothing when that file had no games or none was.
    std::optional<std::size_t> ImportFiles(const std::vector<std::string>& paths,
                                           std::size_t after);

    // Deleting
    /// After asking, removes the current game and shows the next (the new last when it was
    /// last). Nothing with a single game.
    void DeleteGame();
    /// Removes every game whose selected flag is set; the current game moves on to the next
    /// game kept (else the last kept), and an empty collection gets one new game.
    void RemoveMarkedGames();
    /// After asking, replaces the collection by one new game with no file.
    void NewCollection();

    // Reordering
    /// Asks for a key and direction and reorders (ReorderGames).
    void Reorder();
    /// Orders the games stably by key (0-5), ascending or descending, and reports it; nothing
    /// changes when every game leaves the key empty.
    void ReorderGames(int key, bool descending);

    // The collection window
    void DisplayGames();
    void Openings();
    void Events();
    void Players();
    /// Import requested by the collection window after the game at index (nothing for none):
    /// every game present gets its selected flag set, then the files are imported after it.
    void OnCollImport(std::optional<std::size_t> index);
    /// The collection window chose the game at index.
    void OnSelectGame(std::size_t index);

    /// Registers the commands above with their menu states.
    void Register(CommandTable& commands);

  private:
    LoadedCollection& Games() const { return shown_.Collection(); }
    std::size_t Index() const { return shown_.CurrentIndex(); }
    void Select(std::size_t index, bool keepScroll = true);
    bool HasHeader(std::initializer_list<int> fields) const;
    void OpenWindow(int mode);

    GameSelection& shown_;
    CollectionServices services_;
};

} // namespace varnoth
