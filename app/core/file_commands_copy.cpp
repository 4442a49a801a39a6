// app/core/file_commands_copy.cpp: FileCommands: the current game on the clipboard and in the
// game-file viewer, and the commands' registration with their menu states.
#include "app/core/app_session.h"
#include "app/core/command_table.h"
#include "app/core/file_commands.h"
#include "app/core/main_menu.h"
#include "app/core/pgn_copy.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/text_clipboard.h"
#include "support/clipboard.h"
#include "support/external_programs.h"
#include "support/file_bytes.h"

namespace varnoth {

namespace {

// The system clipboard as the game model takes text.
class ClipboardText final : public TextClipboard {
  public:
    // Holds only a reference to the clipboard, so each adapter is made on the stack for a single
    // copy.
    explicit ClipboardText(Clipboard& clipboard) : clipboard_(clipboard) {}
    bool SetText(std::string_view text) override { return clipboard_.SetText(text); }

  private:
    Clipboard& clipboard_;
};

} // namespace

// Nothing happens without a current game or when the export dialog is cancelled. Accepted options
// are stored in both the model's and the session's settings before the copy.
void FileCommands::CopyPgn() {
    const SGridFrame* game = shown_.Collection().current;
    if (game == nullptr)
        return;
    ModelContext& model = shown_.Model();
    PGNExportOptions options = model.settings.pgnExportOptions;
    // With no dialog set, the stored options are used as they are.
    if (services_.askPgnExport && !services_.askPgnExport(options, *game))
        return;
    model.settings.pgnExportOptions = options;
    services_.session.Settings().model.pgnExportOptions = options;

    LoadedCollection& games = shown_.Collection();
    FileBytes scratch;
    // Text kept from the file is passed only for a PGN collection. scratch is handed to Text and
    // stays alive while kept is in use.
    const std::string_view kept =
        games.format == kFormatPgn ? games.keptText.Text(scratch) : std::string_view();
    ClipboardText clipboard(services_.clipboard);
    CopyGamePGN(*game, options, kept, clipboard);
}

void FileCommands::CopyFen() {
    if (const SGridFrame* game = shown_.Collection().current) {
        ClipboardText clipboard(services_.clipboard);
        std::string fen;
        // GetFEN is handed the clipboard adapter, so it places the text itself; no message is
        // shown here.
        game->GetFEN(1, &fen, &clipboard);
    }
}

void FileCommands::CopyAscii() {
    const SGridFrame* game = shown_.Collection().current;
    if (game == nullptr)
        return;
    std::string text;
    game->WriteNodeDiagram(game->current(), 5, 0, 0, &text);
    // Success is told only when the clipboard took the text.
    if (!services_.clipboard.SetText(text)) {
        services_.ui.MessageBox("Unable to place the text on the clipboard", "GetASCII()",
                                MB_OK | MB_ICONSTOP);
        return;
    }
    services_.ui.MessageBox("ASCII text has been copied to the Windows Clipboard", "GetASCII()",
                            MB_OK | MB_ICONINFORMATION);
}

void FileCommands::ViewGameFile() {
    ViewFile(services_.ui, 0, shown_.Model().settings.fileViewer, shown_.Document().Path());
}

// The enable tests read the document when called: ReLoad needs unsaved changes and a path, Save
// needs unsaved changes, and the viewer needs a path. The other commands have no test.
void FileCommands::Register(CommandTable& commands) {
    const auto unsaved = [this] { return HasUnsavedChanges(); };
    const auto hasPath = [this] { return !shown_.Document().Path().empty(); };
    commands.Add(kCmdLoadFile, [this] { Load(); });
    // ReLoad copies the path it is given, because the load changes the document's own path.
    commands.Add(
        kCmdReLoad, [this] { ReLoad(shown_.Document().Path()); },
        [unsaved, hasPath] { return unsaved() && hasPath(); });
    commands.Add(
        kCmdSave, [this] { Save(); }, unsaved);
    commands.Add(kCmdSaveAs, [this] { SaveAs(false); });
    commands.Add(kCmdExportGame, [this] { ExportCurrentGame(); });
    commands.Add(kCmdExportRtf, [this] { ExportRtf(); });
    commands.Add(
        kCmdViewGameFile, [this] { ViewGameFile(); }, hasPath);
    commands.Add(kCmdCopyPgn, [this] { CopyPgn(); });
    commands.Add(kCmdCopyFen, [this] { CopyFen(); });
    commands.Add(kCmdCopyAscii, [this] { CopyAscii(); });
    // One command is added per id in [kRecentFileFirst, kRecentFileEnd), with index = id -
    // kRecentFileFirst. With three recent entries, only the first three ids are enabled.
    for (int id = kRecentFileFirst; id < kRecentFileEnd; ++id) {
        const std::size_t index = static_cast<std::size_t>(id - kRecentFileFirst);
        commands.Add(
            id, [this, index] { FromMru(index); },
            [this, index] { return index < services_.session.Recent().Entries().size(); });
    }
}

} // namespace varnoth
