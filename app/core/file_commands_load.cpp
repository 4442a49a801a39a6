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
    const ShownState& state = shown_.State();
    return varnoth::HasUnsavedChanges(state.modified, state.arrowsChanged,
                                      shown_.Collection().format);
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
    const std::filesystem::path& loaded = shown_.State().path;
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
    const std::filesystem::path& loaded = shown_.State().path;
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
    ShownState& state = shown_.State();
    if (path.empty()) {
        ui.MessageBox("Unable to proceed - No filename", "ReLoad()", MB_OK);
        return false;
    }
    if (!confirmed && HasUnsavedChanges() &&
        ui.MessageBox("Unsaved changes will be lost.\r\nDo you wish to load the file?", "ReLoad()",
                      MB_YESNO | MB_ICONQUESTION) == IDNO)
        return false;

    // The new collection is read beside the old one and then takes its place, so that the
    // window always names a live game; nothing of the shown collection changes when the file
    // cannot be read (a failure reports itself) or is no collection. The stamp is taken first: a
    // change while the file is read makes it differ, never the other way round.
    const std::optional<FileStamp> stamp = GetFileStamp(path);
    auto fresh = std::make_unique<LoadedCollection>(model);
    CollectionFileFailure failure = CollectionFileFailure::None;
    const std::optional<int> read = LoadCollectionFromFile(*fresh, path, {}, &failure);
    if (!read) {
        fresh.reset();
        model.games = state.collection.get(); // the fresh collection took the model's link
        if (failure == CollectionFileFailure::NotACollection)
            ui.MessageBox(strformat("'%s'\r\n\r\nFile is not recognised as being either a PGN or "
                                    "ECH file",
                                    path.c_str()),
                          "ReLoad()", MB_OK);
        return false;
    }
    const int count = *read;
    model.commentNodes.Clear();
    model.branchEnds.Clear();
    shown_.Display().ResetMovePaneScroll();

    if (!model.readErrors.IsEmpty())
        model.readErrors.Display(ui, model.settings.tempDirectory, "Varnoth",
                                 model.settings.fileViewer);
    SGridFrame* named = fresh->current;
    shown_.fileCurrentSerial = 0;
    bool loaded = count > 0;
    if (!loaded) {
        fresh->current = &fresh->Append(std::make_unique<SGridFrame>(model));
    } else if (named != nullptr) {
        shown_.fileCurrentSerial = named->serial;
    } else {
        fresh->current = &(*fresh)[0];
    }
    state.collection = std::move(fresh); // the old collection and its games go here
    model.games = state.collection.get();
    model.pools.FreeEmptyPools();
    state.collection->PackKeptText();

    stampedPath_ = path;
    stamp_ = stamp;
    if (loaded) {
        AddRecent(path);
        state.path = path;
    } else {
        state.path.clear();
        ui.MessageBox(strformat("'%s'\n\nNo games were loaded.", path.c_str()),
                      "FrameWin::ReLoad()", MB_OK);
    }
    state.modified = false;
    state.arrowsChanged = false;
    shown_.ShowAfterLoad();
    return loaded;
}

} // namespace varnoth
