// app/core/pgn_copy.cpp: CopyGamePGN, the game as PGN text on the clipboard or in the game-file
// viewer.
#include "app/core/pgn_copy.h"

#include "game/game_record.h"
#include "game/pgn_writer.h"
#include "game/text_clipboard.h"
#include "support/external_programs.h"
#include "support/str_format.h"
#include "support/temp_file.h"
#include "support/text_encoding.h"
#include "support/ui_services.h"

#include <cstring>
#include <filesystem>
#include <optional>

namespace varnoth {

namespace {

constexpr const char* kIrregularWarning =
    "Warning.\r\n\r\nIrregular moves or internal compositions have been detected in the game.  "
    "Such moves cannot normally be stored using the PGN format.  The lines of play in the PGN "
    "text may be truncated at these moves.\r\n\r\nDo you wish to continue?";

// Puts text in a new file "PG*.pgn" of folder and hands it to the viewer. Tells the user of a
// failure.
void PreviewText(UiServices& ui, const std::filesystem::path& folder, std::string_view viewer,
                 std::string_view text) {
    TempFileFailure failure;
    const std::optional<std::filesystem::path> file =
        WriteNewTempFile(folder, "PG", ".pgn", text, &failure);
    if (!file) {
        if (failure.step == TempFileFailure::kCreate)
            ui.MessageBox(strformat("'%s'\n%s\nError Code is %d", "PGN_CopyText",
                                    std::strerror(failure.code), failure.code),
                          "GetPGN(): CreateFile()", MB_OK | MB_TASKMODAL);
        else
            ui.MessageBox("WriteFile failed", "SGridFrame::GetPGN()", MB_OK | MB_TASKMODAL);
        return;
    }
    ViewFile(ui, /*kind=*/0, viewer, *file);
}

} // namespace

void CopyGamePGN(const SGridFrame& game, const PGNExportOptions& options, std::string_view keptText,
                 TextClipboard& clipboard) {
    UiServices& ui = game.app.ui;
    if (PGNTextNeedsWarning(game, options) &&
        ui.MessageBox(kIrregularWarning, "GetPGN()", MB_YESNO | MB_TASKMODAL) == IDNO)
        return;

    const std::string text = GamePGNText(game, options, keptText);
    if (options.preview != 0) {
        PreviewText(ui, game.app.settings.tempDirectory, game.app.settings.fileViewer, text);
        return;
    }
    // The clipboard takes UTF-8; the count told is that of the PGN text as written.
    if (!clipboard.SetText(LinesAsUtf8(text))) {
        ui.MessageBox("GlobalAlloc failed!", "GetPGN()", MB_OK | MB_TASKMODAL);
        return;
    }
    ui.MessageBox(
        strformat("PGN text ( %zu characters ) has been copied to the Windows Clipboard\r\n",
                  text.size()),
        "GetPGN()", MB_OK | MB_TASKMODAL);
}

} // namespace varnoth
