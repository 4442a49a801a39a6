// game/clipboard_text.cpp: SGridFrame::GetPGN, the game as PGN text on the clipboard or in the
// game-file viewer.
#include "game/game_record.h"
#include "game/text_clipboard.h"
#include "support/byte_sink.h"
#include "support/external_programs.h"
#include "support/str_format.h"
#include "support/text_encoding.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace varnoth {

namespace {

constexpr const char* kIrregularWarning =
    "Warning.\r\n\r\nIrregular moves or internal compositions have been detected in the game.  "
    "Such moves cannot normally be stored using the PGN format.  The lines of play in the PGN "
    "text may be truncated at these moves.\r\n\r\nDo you wish to continue?";

// Writes every byte of text to fd; false on a failed write.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Puts text in a new file "PG*.pgn" of folder, created exclusively so that no existing file or
// link is written through, and hands it to the viewer. Tells the user of a failure.
void PreviewText(UiServices& ui, const std::filesystem::path& folder, std::string_view viewer,
                 std::string_view text) {
    std::string name = (folder / "PGXXXXXX.pgn").string();
    const int fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        ui.MessageBox(
            strformat("'%s'\n%s\nError Code is %d", "PGN_CopyText", std::strerror(error), error),
            "GetPGN(): CreateFile()", MB_OK | MB_TASKMODAL);
        return;
    }
    const bool written = WriteAll(fd, text);
    if (::close(fd) != 0 || !written) {
        std::error_code ignored;
        std::filesystem::remove(name, ignored);
        ui.MessageBox("WriteFile failed", "SGridFrame::GetPGN()", MB_OK | MB_TASKMODAL);
        return;
    }
    ViewFile(ui, /*kind=*/0, viewer, name);
}

} // namespace

void SGridFrame::GetPGN(const PGNExportOptions& options, std::string_view keptText,
                        TextClipboard& clipboard) const {
    int bookmarks = 0;
    if (HasIrregularMoves(root, options.includeVariations, &bookmarks) &&
        app.ui.MessageBox(kIrregularWarning, "GetPGN()", MB_YESNO | MB_TASKMODAL) == IDNO)
        return;

    MemorySink sink;
    WritePGN(sink, options.includeVariations, options.glyphs, options.extensions, options.notation,
             keptText);
    const std::string& text = sink.bytes;

    if (options.preview != 0) {
        PreviewText(app.ui, app.settings.tempDirectory, app.settings.fileViewer, text);
        return;
    }
    // The clipboard takes UTF-8; the count told is that of the PGN text as written.
    if (!clipboard.SetText(LinesAsUtf8(text))) {
        app.ui.MessageBox("GlobalAlloc failed!", "GetPGN()", MB_OK | MB_TASKMODAL);
        return;
    }
    app.ui.MessageBox(
        strformat("PGN text ( %zu characters ) has been copied to the Windows Clipboard\r\n",
                  text.size()),
        "GetPGN()", MB_OK | MB_TASKMODAL);
}

} // namespace varnoth
