// app/core/file_commands.h: FileCommands, the main window's file commands without the windows:
// loading a collection (Load, a recent file, ReLoad), saving it (Save with its warnings and
// backup, Save As, export of the current or the selected games), the clipboard copies of the
// current game (PGN, FEN, ASCII diagram), its RTF document and showing the file in the game-file
// viewer.
#pragma once

#include "app/core/collection_document.h"
#include "app/core/game_selection.h"
#include "game/model_settings.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace varnoth {

class AppSession;
class Clipboard;
class CommandTable;
class FilePrompt;
class FileSystemCalls;
class SGridFrame;
class UiServices;

// Command ids of the file commands.
inline constexpr int kCmdLoadFile = 1146;
inline constexpr int kCmdReLoad = 1150;
inline constexpr int kCmdSave = 1154;
inline constexpr int kCmdSaveAs = 1166;
inline constexpr int kCmdExportGame = 1678;
inline constexpr int kCmdViewGameFile = 1254;
inline constexpr int kCmdCopyPgn = 1674;
inline constexpr int kCmdCopyFen = 1774;
inline constexpr int kCmdCopyAscii = 1702;
inline constexpr int kCmdExportRtf = 1156;

/// The filter and title of the RTF document's file chooser.
inline constexpr const char* kRtfFileFilter = "RTF Files  ( *.rtf )|*.rtf|"
                                              "All Files  ( *.* )|*.*||";
inline constexpr const char* kRtfFileTitle = "Export as an RTF File";

/// The filter of the Load and Save choosers.
inline constexpr const char* kGameFileFilter =
    "PGN Files  ( *.pgn )|*.pgn|ECH Files  ( *.ech )|*.ech|All Files  ( *.* )|*.*||";

/// What the file commands use besides the shown collection.
struct FileCommandServices {
    UiServices& ui;       ///< message boxes
    FilePrompt& prompt;   ///< the open and save choosers
    Clipboard& clipboard; ///< the system clipboard
    AppSession& session;  ///< settings, recent files, folders
    /// The PGN export options dialog for game, seeded with options and storing the user's
    /// choice there; false when cancelled. Unset: the stored options are taken as they are.
    std::function<bool(PGNExportOptions& options, const SGridFrame& game)> askPgnExport;
    /// The RTF options dialog, seeded with the document's options, title and footer and storing
    /// the user's choice there; false when cancelled. Unset: the stored options are taken.
    std::function<bool(PrintOptions& options, std::string& header, std::string& footer)>
        askPrintOptions;
    /// The system calls through which saved files are written and put in place (null: the
    /// running system's).
    FileSystemCalls* fileCalls = nullptr;
};

class FileCommands {
  public:
    FileCommands(GameSelection& shown, FileCommandServices services);

    /// Unsaved changes: the modified flag, or arrows changed in an ECH collection.
    bool HasUnsavedChanges() const;

    // Loading
    /// Asks for a file (after asking whether to drop unsaved changes) and reads it as the
    /// collection; choosing the loaded file again asks whether to reload it from disk.
    void Load();
    /// Reads recent-file entry index as the collection (asking first when it is loaded).
    void FromMru(std::size_t index);
    /// Reads the file at requested as the whole collection. confirmed: the user already accepted
    /// losing unsaved changes. True when games were loaded; the collection path is then that
    /// file's.
    /// The collection, its path and flags change only when the file was read and recognised;
    /// a file without games leaves one new game, no path and the flags cleared.
    bool ReLoad(const std::filesystem::path& requested, bool confirmed = false);

    // Saving
    /// Writes the collection back to its file in its own format, the old file kept as a backup
    /// (Save As when there is no file). A failure at any step keeps the old file and says so.
    /// When the file is not as it was read or last saved here (another program or window saved
    /// it meanwhile: another file was put in its place, or its size or times of change differ),
    /// the user is asked first: No keeps that file and offers Save As instead. A new file that
    /// cannot be put in place is kept beside the old one under a name of its own, which the
    /// message names.
    void Save();
    /// Asks for a file and writes every game (or the selected ones, an export) to it: ECH for
    /// the extension "ech" in any case, or for a name without extension chosen with "ECH Files"
    /// shown, else PGN. Save As makes that file the collection's and
    /// reads it back when its format differs from the collection's. True when written.
    bool SaveAs(bool selectedOnly);
    /// Selects exactly the current game and exports it.
    bool ExportCurrentGame();

    // The current game elsewhere
    void CopyPgn();
    void CopyFen();
    void CopyAscii();
    void ViewGameFile();
    /// Writes the current game as an RTF document after its options dialog (whose choice is
    /// kept): to a file the user chooses, or with "Do not prompt for a file name" to a new
    /// numbered file in the temporary folder, which is then opened with the "RTFEditor" program
    /// or the desktop's. True when the document was written.
    bool ExportRtf();

    /// Registers the commands above with their menu states.
    void Register(CommandTable& commands);

  private:
    bool WriteToFile(const std::filesystem::path& path, bool selectedOnly, int format,
                     bool longAlgebraic, bool withBackup, int* games, std::size_t* bytes);
    bool ConfirmPgnLimits(bool selectedOnly, const char* caption, bool fullStop);
    /// The chosen path (possibly empty), or nothing when the chooser was cancelled.
    /// *filterIndex, when given, becomes the filter entry chosen.
    std::optional<std::string> AskFileName(bool open, bool selectedOnly,
                                           int* filterIndex = nullptr);
    void AddRecent(const std::filesystem::path& path);
    CollectionDocument& Document() { return shown_.Document(); }

    GameSelection& shown_;
    FileCommandServices services_;
};

} // namespace varnoth
