// app/core/file_commands_load.cpp: FileCommands: Load, the recent files and ReLoad.
#include "app/core/app_session.h"
#include "app/core/close_questions.h"
#include "app/core/file_commands.h"
#include "game/collection_io.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/file_prompt.h"
#include "support/str_format.h"

namespace varnoth {

FileCommands::FileCommands(GameSelection& shown, FileCommandServices services)
    : shown_(shown), services_(std::move(services)) {}

bool FileCommands::HasUnsavedChanges() const {
    return shown_.Document().HasUnsavedChanges();
}

void FileCommands::AddRecent(const std::filesystem::path& path) {
    services_.session.Recent().Add(path.string());
}

std::optional<std::string> FileCommands::AskFileName(bool open, bool selectedOnly,
                                                     int* filterIndex) {
    const bool classic = services_.session.Settings().classicFileOpen;
    const unsigned flags =
        open ? OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER |
                   OFN_LONGNAMES
             : OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_LONGNAMES;
    const char* title = open ? "Select Game File" : selectedOnly ? "Export" : "Save File";
    std::string name;
    // The classic chooser adds no extension; either way the toolkit's chooser is shown.
    if (PromptFileName(services_.prompt, open, kGameFileFilter, "", title, classic ? "" : "pgn",
                       name, flags, filterIndex) == 0)
        return std::nullopt;
    return name;
}

void FileCommands::Load() {
    UiServices& ui = services_.ui;
    bool confirmed = false;
    if (HasUnsavedChanges()) {
        if (ui.MessageBox("Unsaved changes will be lost.\r\nDo you wish to load a new game file?",
                          "Load()", MB_YESNO | MB_ICONQUESTION) == IDNO)
            return;
        confirmed = true;
    }
    const std::optional<std::string> answer = AskFileName(/*open=*/true, false);
    if (!answer)
        return; // cancelled
    const std::string& chosen = *answer;
    // The flags stay as they are until a new collection replaces this one: an empty or
    // unreadable choice keeps the edited collection marked as changed.
    if (chosen.empty()) {
        ui.MessageBox("Unable to Load - No filename", "Load()", MB_OK);
        return;
    }
    const std::filesystem::path path(chosen);
    const std::filesystem::path& loaded = Document().Path();
    if (!loaded.empty() && loaded == path &&
        ui.MessageBox(strformat("The file '%s' is currently loaded\n\nDo you wish to reload "
                                "from disk?",
                                chosen.c_str()),
                      "Load()", MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    ReLoad(path, confirmed);
}

void FileCommands::FromMru(std::size_t index) {
    const std::vector<std::string>& entries = services_.session.Recent().Entries();
    if (index >= entries.size())
        return;
    const std::filesystem::path path(entries[index]);
    const std::filesystem::path& loaded = Document().Path();
    if (!loaded.empty() && loaded == path &&
        services_.ui.MessageBox(strformat("The file '%s' is currently loaded\n\nDo you wish to "
                                          "reload from disk?",
                                          path.c_str()),
                                "From_MRU()", MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    ReLoad(path);
}

bool FileCommands::ReLoad(const std::filesystem::path& requested, bool confirmed) {
    // A copy: the caller may pass the collection's own path, which the load changes.
    const std::filesystem::path path = requested;
    UiServices& ui = services_.ui;
    ModelContext& model = shown_.Model();
    if (path.empty()) {
        ui.MessageBox("Unable to proceed - No filename", "ReLoad()", MB_OK);
        return false;
    }
    if (!confirmed && HasUnsavedChanges() &&
        ui.MessageBox("Unsaved changes will be lost.\r\nDo you wish to load the file?", "ReLoad()",
                      MB_YESNO | MB_ICONQUESTION) == IDNO)
        return false;

    // The window always names a live game: the new collection replaces the shown one only
    // once it has been read.
    const CollectionDocument::LoadResult read = Document().Load(path);
    if (!read.games) {
        if (read.failure == CollectionFileFailure::NotACollection)
            ui.MessageBox(strformat("'%s'\r\n\r\nFile is not recognised as being either a PGN or "
                                    "ECH file",
                                    path.c_str()),
                          "ReLoad()", MB_OK);
        return false;
    }
    // The new collection is shown before any question about it: the window is painted while a
    // question waits, and must not show the new game over the old board.
    shown_.Display().ResetMovePaneScroll();
    shown_.ShowAfterLoad();
    if (!model.readErrors.IsEmpty())
        model.readErrors.Display(ui, model.settings.tempDirectory, "Varnoth",
                                 model.settings.fileViewer);
    const bool loaded = *read.games > 0;
    if (loaded)
        AddRecent(path);
    else
        ui.MessageBox(strformat("'%s'\n\nNo games were loaded.", path.c_str()),
                      "FrameWin::ReLoad()", MB_OK);
    return loaded;
}

} // namespace varnoth
