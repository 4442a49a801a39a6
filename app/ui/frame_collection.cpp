// app/ui/frame_collection.cpp: the main window's collection commands: the plain logic of
// CollectionCommands over the shown collection, with the prompts it needs (FEN and PGN text, the
// import chooser, the reorder key) and the collection window's private messages.
#include "app/core/collection_commands.h"
#include "app/core/collection_order.h"
#include "app/ui/app_events.h"
#include "app/ui/frame_files.h"
#include "app/ui/frame_win.h"
#include "game/model_context.h"
#include "game/pgn_collection_text.h"
#include "support/file_prompt.h"

#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/textdlg.h>

namespace varnoth {

namespace {

std::optional<std::string> AskText(wxWindow* parent, const char* caption, bool multiline) {
    wxTextEntryDialog dialog(parent, "", caption, "",
                             wxOK | wxCANCEL | (multiline ? wxTE_MULTILINE : 0));
    if (multiline)
        dialog.SetSize(parent->FromDIP(wxSize(560, 420)));
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetValue().utf8_string();
}

} // namespace

void FrameWin::RegisterCollectionCommands() {
    CollectionServices services{
        services_.ui, [this] { return Files().HasUnsavedChanges(); }, {}, {}, {}, {}, {}};
    services.askFen = [this] { return AskText(this, " FEN Import", false); };
    services.askPgn = [this]() -> std::optional<PastedGames> {
        const std::optional<std::string> text = AskText(this, " PGN Import", true);
        if (!text || text->empty())
            return std::nullopt;
        ModelContext& model = services_.model;
        model.readErrors.RemoveAll();
        PastedGames games = ReadGamesInFull(model, *text, kFormatPgn, "");
        if (!model.readErrors.IsEmpty())
            model.readErrors.Display(model.ui, model.settings.tempDirectory, "Varnoth",
                                     model.settings.fileViewer);
        return games;
    };
    services.askImportFiles = [this]() -> std::optional<std::vector<std::string>> {
        wxFileDialog dialog(this, "Import file(s) into Collection", "", "",
                            ToolkitWildcard(kImportFilter),
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        wxArrayString chosen;
        dialog.GetPaths(chosen);
        std::vector<std::string> paths;
        for (const wxString& path : chosen)
            paths.emplace_back(path.fn_str());
        return paths;
    };
    services.askReorder = [this]() -> std::optional<ReorderChoice> {
        wxArrayString choices;
        for (int descending = 0; descending < 2; ++descending)
            for (int key = 0; key < 6; ++key)
                choices.Add(wxString::Format("%s%s", std::string(OrderKeyWord(key)),
                                             descending ? " ( in descending order )" : ""));
        wxSingleChoiceDialog dialog(this, "Reorder the games by:", "Reorder", choices);
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        const int chosen = dialog.GetSelection();
        return ReorderChoice{chosen % 6, chosen >= 6};
    };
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
