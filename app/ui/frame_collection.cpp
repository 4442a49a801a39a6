// app/ui/frame_collection.cpp: the main window's collection commands: the plain logic of
// CollectionCommands over the shown collection, with the dialogs it opens (FEN and PGN text, the
// import chooser, the reorder key) and the collection window's private messages.
#include "app/core/collection_commands.h"
#include "app/core/command_dialogs.h"
#include "app/ui/app_events.h"
#include "app/ui/frame_files.h"
#include "app/ui/frame_win.h"
#include "support/file_prompt.h"
#include "support/ui/file_dialog_paths.h"

#include <wx/filedlg.h>

namespace varnoth {

void FrameWin::RegisterCollectionCommands() {
    CollectionServices services{
        services_.ui, [this] { return Files().HasUnsavedChanges(); }, {}, {}, {}, {}, {}};
    services.askFen = [this] { return Dialogs().AskFen(); };
    services.askPgn = [this] { return Dialogs().AskPgn(); };
    services.askImportFiles = [this]() -> std::optional<std::vector<std::string>> {
        wxFileDialog dialog(this, "Import file(s) into Collection", "", "",
                            ToolkitWildcard(kImportFilter),
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
        ListNamesThatAreNotUtf8(dialog);
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        return ChosenPaths(dialog);
    };
    services.askReorder = [this] { return Dialogs().AskReorder(); };
    services.openCollectionWindow = [this](int mode) { OpenCollectionWindow(mode); };
    collectionCommands_ = std::make_unique<CollectionCommands>(files_->shown, std::move(services));
    collectionCommands_->Register(commands_);
}

CollectionCommands& FrameWin::CollectionCmds() {
    return *collectionCommands_;
}

void FrameWin::OnCollectionMessage(AppMessageEvent& event) {
    // The collection window names a game by its 1-based place; 0 names none.
    const std::intptr_t number = event.LParam();
    const std::optional<std::size_t> index =
        number >= 1 ? std::optional<std::size_t>(static_cast<std::size_t>(number - 1))
                    : std::nullopt;
    switch (event.Message()) {
    case AppMessage::CollectionChanged:
        OnCollectionChanged();
        break;
    case AppMessage::CollImport:
        collectionCommands_->OnCollImport(index);
        break;
    case AppMessage::SelectGame:
        if (index)
            collectionCommands_->OnSelectGame(*index);
        break;
    case AppMessage::RemoveMarked:
        collectionCommands_->RemoveMarkedGames();
        break;
    default:
        break;
    }
}

} // namespace varnoth
