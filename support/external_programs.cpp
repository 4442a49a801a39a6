// support/external_programs.cpp: FileArgument, ViewFile and ShellOpenFile.
#include "support/external_programs.h"

#include "support/process_spawn.h"
#include "support/str_format.h"

#include <cstring>
#include <system_error>

namespace varnoth {
namespace {

constexpr unsigned kBoxStyle = MB_OK | MB_TASKMODAL;

} // namespace

std::string FileArgument(const std::filesystem::path& file) {
    if (file.is_absolute())
        return file.string();
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error)
        return "./" + file.string(); // the current folder is gone; still never an option
    return absolute.string();
}

void ViewFile(UiServices& ui, int kind, std::string_view program,
              const std::filesystem::path& file) {
    if (program.empty()) {
        const char* text =
            kind == kViewRTF
                ? "A program to display the RTF file has not been specified.\r\n\r\nGo to the "
                  "Others dialog ( Shift+Ctrl+O ) and set the program of your choice ( e.g. "
                  "WinWord )"
                : "A viewer for the game files has not been specified.\r\n\r\nGo to the Others "
                  "dialog ( Shift+Ctrl+O ) and set the viewer of your choice ( e.g. Wordpad, "
                  "Notepad )";
        ui.MessageBox(text, "ViewFile()", kBoxStyle);
        return;
    }
    const std::string argument = FileArgument(file);
    const int error = SpawnDetached({std::string(program), argument});
    if (error == 0)
        return;
    // The command as the user would type it, for the message only: nothing parses it.
    const std::string command = std::string(program) + " \"" + argument + "\"";
    ui.MessageBox(strformat("CreateProcess( '%s' )\n\n%s\nError Code is %d", command.c_str(),
                            std::strerror(error), error),
                  "ViewFile()", kBoxStyle);
}

void ShellOpenFile(UiServices& ui, const std::filesystem::path& file) {
    const int error = SpawnDetached({kSystemOpener, FileArgument(file)});
    if (error == 0)
        return;
    ui.MessageBox(strformat("%s: %s\nError Code is %d", kSystemOpener, std::strerror(error), error),
                  "CreateProcess()", kBoxStyle);
}

} // namespace varnoth
