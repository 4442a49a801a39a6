// app/core/file_commands_rtf.cpp: FileCommands::ExportRtf, the current game as an RTF document:
// its options, the document, the file it goes to and what happens to that file.
#include "app/core/app_session.h"
#include "app/core/file_commands.h"
#include "game/model_context.h"
#include "game/preview_lines.h"
#include "support/byte_sink.h"
#include "support/external_programs.h"
#include "support/file_prompt.h"
#include "support/numbered_file.h"
#include "support/replacing_file.h"
#include "support/str_format.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace varnoth {

namespace {

// Caption for both the write-failure message and the saved-file message below.
constexpr const char* kCaption = "FrameWin::CmSaveRTF()";

} // namespace

// Returns false when the options dialog is cancelled, no file can be made or named, or the write
// fails. Returns true once the document is written and then announced or opened.
bool FileCommands::ExportRtf() {
    UiServices& ui = services_.ui;
    ModelContext& model = shown_.Model();
    AppSettings& user = services_.session.Settings();
    PrintOptions options = model.settings.printOptions;
    std::string header = model.settings.printHeaderText;
    std::string footer = model.settings.printFooterText;
    // The dialog edits copies, so a cancelled dialog leaves both settings untouched; when no
    // dialog is set, the stored options pass through unchanged.
    if (services_.askPrintOptions && !services_.askPrintOptions(options, header, footer))
        return false;
    // The accepted options go into the game's model settings and the user's settings alike, so the
    // next export starts from them.
    for (ModelSettings* settings : {&model.settings, &user.model}) {
        settings->printOptions = options;
        settings->printHeaderText = header;
        settings->printFooterText = footer;
    }

    // Without "Print all lines of play" only the current line is laid out.
    SPreview preview(model, shown_.Collection(), 1);
    preview.Fill(options.allLines == 0 ? 1 : 0);
    MemorySink document;
    // The whole RTF is built in memory before any file is touched, so cancelling the file prompt
    // below leaves nothing on disk.
    preview.WriteRTF(document, shown_.Document().Path().string());

    const bool temporary = options.temporaryFile != 0;
    NumberedFile file;
    if (temporary) {
        // The file is named "<n>.rtf" in the model's temp directory, with numbering seeded from
        // the current time; a negative fd means none was made.
        file = CreateNumberedFile(
            ui, model.settings.tempDirectory, [](long long n) { return strformat("%lld.rtf", n); },
            std::time(nullptr));
        if (file.fd < 0)
            return false;
    } else {
        std::string name;
        // The overwrite prompt asks before an existing file is replaced; explorer-style flags are
        // added only when the user has not chosen the classic file dialog.
        unsigned flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
        if (!user.classicFileOpen)
            flags |= OFN_EXPLORER | OFN_LONGNAMES;
        if (PromptFileName(services_.prompt, false, kRtfFileFilter, "", kRtfFileTitle, "rtf", name,
                           flags) == 0)
            return false;
        file.path = name;
        // O_TRUNC empties an existing file first, and O_CLOEXEC keeps the descriptor out of
        // programs started later, such as the viewer below.
        file.fd = ::open(file.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (file.fd < 0) {
            // errno is saved at once, since building the message with strformat and strerror may
            // change it.
            const int code = errno;
            ui.MessageBox(strformat("'%s'\n%s\nError Code is %d", file.path.c_str(),
                                    std::strerror(code), code),
                          "CreateFile()", MB_OK | MB_TASKMODAL);
            return false;
        }
    }

    const std::string& bytes = document.bytes;
    const bool written = WriteAllBytes(SystemFileCalls(), file.fd, bytes.data(), bytes.size()) == 0;
    // close runs even after a failed write, so the descriptor is always released, and a failing
    // close is reported just like a failed write.
    if (::close(file.fd) != 0 || !written) {
        // A numbered file is ours alone: nobody is left with half a document.
        if (temporary)
            ::unlink(file.path.c_str());
        ui.MessageBox("WriteFile failed", kCaption, MB_OK | MB_TASKMODAL);
        return false;
    }
    if (!temporary) {
        // Only a file the user named is announced, with its size cast to int for %d; a temporary
        // file is opened at once, in the user's RTF editor when one is set, else by the system's
        // handler.
        ui.MessageBox(strformat("File '%s' saved\r\n\r\n( %d  bytes )", file.path.c_str(),
                                static_cast<int>(bytes.size())),
                      kCaption, MB_OK | MB_TASKMODAL);
    } else if (!user.rtfEditor.empty()) {
        ViewFile(ui, kViewRTF, user.rtfEditor, file.path);
    } else {
        ShellOpenFile(ui, file.path);
    }
    return true;
}

} // namespace varnoth
