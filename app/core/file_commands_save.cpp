// app/core/file_commands_save.cpp: FileCommands: Save, Save As and the exports.
#include "app/core/app_session.h"
#include "app/core/file_commands.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/scanned_games_read.h"
#include "support/backups.h"
#include "support/file_prompt.h"
#include "support/folders.h"
#include "support/replacing_file.h"
#include "support/str_format.h"

#include <cstring>
#include <strings.h>

namespace varnoth {

namespace {

// Whether the text after the last '.' of path's file name equals extension in any case.
bool HasExtension(const std::filesystem::path& path, const char* extension) {
    const std::string name = path.filename().string();
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && strcasecmp(name.c_str() + dot + 1, extension) == 0;
}

// Whether the text after the last '.' of path's file name is "ech" in any case.
bool HasEchExtension(const std::filesystem::path& path) {
    return HasExtension(path, "ech");
}

constexpr const char* kChangedOnDiskText =
    "'%s'\n\nThis file has been changed on disk since it was loaded or last saved here (by "
    "another program, or another window).\r\n\r\nDo you wish to replace it with the games shown "
    "here?\r\n\r\nYes replaces it; the version on disk is kept in the backup folder.\r\nNo "
    "keeps it, and these games can be saved under another name.";

constexpr const char* kIrregularText =
    "Warning.\r\n\r\nIrregular moves or internal compositions have been detected in the game(s) "
    "marked for saving or export.  Such moves cannot be stored using the PGN format.  The lines "
    "of play in the stored PGN file may be truncated at these moves.";

// Whether a game that would be written (all, or the selected ones) holds an irregular move or an
// inner composition, examining each game's tree as it stands with its side lines; *bookmarks is
// set when an examined game has bookmarks. Stops at the first such game.
bool HasIrregularGames(const LoadedCollection& collection, bool selectedOnly, bool* bookmarks) {
    int marks = 0;
    for (std::size_t i = 0; i < collection.size(); ++i) {
        const SGridFrame& game = collection[i];
        if (selectedOnly && !game.IsSelected())
            continue;
        if (game.HasIrregularMoves(game.root(), 1, &marks)) {
            *bookmarks = marks != 0;
            return true;
        }
    }
    *bookmarks = marks != 0;
    return false;
}

// The folder that holds path, the current one for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

} // namespace

bool FileCommands::ConfirmPgnLimits(bool selectedOnly, const char* caption, bool fullStop) {
    bool bookmarks = false;
    std::string text;
    if (HasIrregularGames(shown_.Collection(), selectedOnly, &bookmarks)) {
        text = kIrregularText;
        if (bookmarks) {
            text += "\r\n\r\nAlso, bookmarks cannot be stored using the standard PGN format";
            if (fullStop)
                text += ".";
        }
    } else if (bookmarks && !shown_.Model().settings.pgnExtensions) {
        text = "Warning.\r\n\r\nBookmarks cannot be stored using the PGN format.";
    } else {
        return true;
    }
    text += "\r\n\r\nDo you wish to continue?";
    return services_.ui.MessageBox(text, caption, MB_YESNO | MB_ICONEXCLAMATION) != IDNO;
}

bool FileCommands::WriteToFile(const std::filesystem::path& path, bool selectedOnly, int format,
                               bool longAlgebraic, bool withBackup, int* games,
                               std::size_t* bytes) {
    UiServices& ui = services_.ui;
    const ProgramFolders& folders = services_.session.Folders();
    const BackupPlace place{"Varnoth", folders.backupFolder, folders.programFolder};
    std::filesystem::path backup;
    if (withBackup) {
        backup = GetBackupName(ui, place, path, HasEchExtension(path) ? "ech" : "pgn");
        if (backup.empty())
            return false; // the reason was shown
    }

    // The new file is written beside the old one and renamed over it only when whole.
    ReplacingFile written(path, services_.fileCalls != nullptr ? *services_.fileCalls
                                                               : SystemFileCalls());
    if (written.TemporaryPath().empty()) {
        const std::optional<FileFailure> failure = written.Commit();
        const int code = failure ? failure->code : 0;
        if (withBackup)
            ui.MessageBox(strformat("Directory '%s'\nFile '%s'\n\n%s\nError Code is %d",
                                    path.parent_path().c_str(), path.filename().c_str(),
                                    std::strerror(code), code),
                          "GetTempFileName()", MB_OK | MB_ICONSTOP);
        else
            ui.MessageBox(
                strformat("'%s'\n%s\nError Code is %d", path.c_str(), std::strerror(code), code),
                "CreateFile()", MB_OK | MB_ICONSTOP);
        return false;
    }

    ModelContext& model = shown_.Model();
    // A failed write is kept by the file and reported when it is put in place, which then does
    // not happen.
    const std::optional<CollectionSaved> saved = Document().Write(
        written, {.format = format, .selectedOnly = selectedOnly, .longAlgebraic = longAlgebraic});
    if (!model.readErrors.IsEmpty())
        model.readErrors.DisplayAfterSave(ui, "FrameWin::Save_File()", model.settings.tempDirectory,
                                          "Varnoth", model.settings.fileViewer);
    if (!saved) {
        ui.MessageBox("WriteFile failed", "FrameWin::Save_File()", MB_OK | MB_ICONSTOP);
        return false;
    }
    *games = saved->games;
    *bytes = saved->bytes;
    AddRecent(path);
    if (withBackup) {
        // A new file that is whole but that the rename cannot put in place is kept beside the
        // old one; when the backup cannot be made, nothing is put in place and it goes.
        written.KeepWholeFileOnFailure();
        if (SwapBackupFiles(ui, written, backup, place, services_.session.Settings().backupFiles) !=
            0)
            return true;
        // The backup is named only when the failed save left one.
        if (!written.KeptPath().empty())
            ui.MessageBox(
                written.BackupLeft().empty()
                    ? strformat("Unable to swap files\r\n\r\n'%s'\r\n\r\nThe modified file might "
                                "still be held as\r\n\r\n'%s'",
                                path.c_str(), written.KeptPath().c_str())
                    : strformat("Unable to swap files\r\n\r\n'%s'\r\n'%s'\r\n\r\nThe modified "
                                "file might still be held as\r\n\r\n'%s'",
                                path.c_str(), written.BackupLeft().c_str(),
                                written.KeptPath().c_str()),
                "CmSave()", MB_OK | MB_ICONSTOP);
        return false;
    }
    if (const std::optional<FileFailure> failure = written.Commit()) {
        ui.MessageBox(failure->text, failure->caption, MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}

void FileCommands::Save() {
    CollectionDocument& document = Document();
    if (document.Path().empty()) {
        SaveAs(false);
        return;
    }
    const std::filesystem::path path = document.Path();
    if (const WriteProtection protection = GetWriteProtection(path);
        protection != WriteProtection::None) {
        const std::string text =
            protection == WriteProtection::File
                ? strformat("'%s'\n\nUnable to replace file.  File is marked as being write "
                            "protected",
                            path.c_str())
                : strformat("'%s'\n\nUnable to replace file.  The folder '%s' is read-only: no "
                            "file can be saved in it",
                            path.c_str(), FolderOf(path).c_str());
        services_.ui.MessageBox(text, "CmSave(): IsWriteProtected()", MB_OK | MB_ICONSTOP);
        return;
    }
    const bool changedOnDisk = document.ChangedOnDisk();
    if (changedOnDisk && services_.ui.MessageBox(strformat(kChangedOnDiskText, path.c_str()),
                                                 "CmSave()", MB_YESNO | MB_ICONQUESTION) == IDNO) {
        SaveAs(false);
        return;
    }
    const int format = shown_.Collection().format;
    if (format == kFormatPgn && !ConfirmPgnLimits(false, "CmSave()", false))
        return;
    int games = 0;
    std::size_t bytes = 0;
    if (!WriteToFile(path, false, format, false, /*withBackup=*/true, &games, &bytes)) {
        if (!changedOnDisk)
            document.SaveFailed();
        return; // the changes stay marked
    }
    document.Written(path);
    services_.ui.MessageBox(
        games < 2 ? strformat("'%s'\r\n\r\nFile saved\r\n\r\n( %zu  bytes )", path.c_str(), bytes)
                  : strformat("'%s'\r\n\r\nFile saved\r\n%d games stored in collection\r\n\r\n( "
                              "%zu  bytes )",
                              path.c_str(), games, bytes),
        "CmSave()", MB_OK | MB_ICONINFORMATION);
    document.ChangesSaved();
}

bool FileCommands::SaveAs(bool selectedOnly) {
    int filter = 0;
    const std::optional<std::string> answer = AskFileName(/*open=*/false, selectedOnly, &filter);
    if (!answer || answer->empty())
        return false;
    const std::filesystem::path path(*answer);
    // A name that ends in ".pgn" or ".ech" decides the format; any other (the classic chooser
    // adds no extension, and a dot in a name such as "season.2024" makes none) is written in
    // the format of the filter entry chosen.
    const bool echChosen =
        !HasExtension(path, "pgn") && FilterExtension(kGameFileFilter, filter) == "ech";
    const int format = HasEchExtension(path) || echChosen ? kFormatEch : kFormatPgn;
    if (format == kFormatPgn) {
        // The games of an ECH collection are all written from their moves: those only scanned
        // are read first (as writing them would), so that the check sees what PGN cannot hold.
        LoadedCollection& games = shown_.Collection();
        if (games.format != kFormatPgn && !games.keptText.empty()) {
            ModelContext& model = shown_.Model();
            model.readErrors.RemoveAll();
            ReadScannedGames(games, [selectedOnly](const SGridFrame& game) {
                return !selectedOnly || game.IsSelected();
            });
            if (!model.readErrors.IsEmpty())
                model.readErrors.Display(services_.ui, model.settings.tempDirectory, "Varnoth",
                                         model.settings.fileViewer);
        }
        if (!ConfirmPgnLimits(selectedOnly, "SaveAs()", true))
            return false;
    }
    int games = 0;
    std::size_t bytes = 0;
    if (!WriteToFile(path, selectedOnly, format, shown_.Model().settings.pgnLongAlgebraic,
                     /*withBackup=*/false, &games, &bytes))
        return false;
    services_.ui.MessageBox(
        games < 2 ? strformat("File '%s' saved\r\n\r\n( %zu  bytes )", path.c_str(), bytes)
                  : strformat("File '%s' saved\r\n\r\n%d games stored in collection\r\n\r\n( %zu  "
                              "bytes )",
                              path.c_str(), games, bytes),
        "SaveAs()", MB_OK | MB_ICONINFORMATION);
    if (selectedOnly)
        return true;

    Document().SavedAs(path);
    shown_.UpdateCaption();
    if (format == shown_.Collection().format) {
        shown_.Display().RepaintBoard();
        shown_.Display().ShowBoard();
    } else {
        // Read the file back so that the kept text and every game's place in it match the file
        // now on disk.
        ReLoad(path, /*confirmed=*/true);
    }
    return true;
}

bool FileCommands::ExportCurrentGame() {
    LoadedCollection& games = shown_.Collection();
    for (std::size_t i = 0; i < games.size(); ++i)
        games[i].SetSelected(&games[i] == games.current ? 1 : 0);
    return SaveAs(/*selectedOnly=*/true);
}

} // namespace varnoth
