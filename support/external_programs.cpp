// support/external_programs.cpp: FileArgument, ViewFile, ShellOpenFile, DiffFiles and the texts
// of the desktop's open failures.
#include "support/external_programs.h"

#include "support/desktop_programs.h"
#include "support/process_spawn.h"
#include "support/program_setting.h"
#include "support/str_format.h"

#include <cstring>
#include <system_error>
#include <vector>

namespace varnoth {
namespace {

// Plain OK boxes that block the whole task; ShowShellExecuteError adds a stop icon instead.
constexpr unsigned kBoxStyle = MB_OK | MB_TASKMODAL;

} // namespace

// For example "-x.txt" with current folder /home/u becomes "/home/u/-x.txt", so a spawned program
// sees a path and not an option.
std::string FileArgument(const std::filesystem::path& file) {
    if (file.is_absolute())
        return file.string();
    std::error_code error;
    // The error_code overload of std::filesystem::absolute reports failure in error instead of
    // throwing.
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error)
        return "./" + file.string(); // the current folder is gone; still never an option
    return absolute.string();
}

void ViewFile(UiServices& ui, int kind, std::string_view program,
              const std::filesystem::path& file) {
    // An empty setting never spawns anything; kind only picks which hint is shown, and kViewRTF
    // alone gets the RTF text.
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
    // The setting is split so that its own arguments stay separate argv items. The file goes last
    // as a single item, spaces and all, since no shell reparses it.
    std::vector<std::string> argv = SplitProgramSetting(program);
    argv.push_back(argument);
    // The result is 0 on success, else an errno value that the message passes to std::strerror and
    // prints.
    const int error = SpawnDetached(argv);
    if (error == 0)
        return;
    // The command as the user would type it, for the message only: nothing parses it.
    const std::string command = std::string(program) + " \"" + argument + "\"";
    ui.MessageBox(strformat("CreateProcess( '%s' )\n\n%s\nError Code is %d", command.c_str(),
                            std::strerror(error), error),
                  "ViewFile()", kBoxStyle);
}

void ShellOpenFile(UiServices& ui, const std::filesystem::path& file) {
    // When desktop programs are set they get the path text unchanged and this function shows
    // nothing itself; otherwise it falls back to spawning kSystemOpener with FileArgument.
    if (DesktopPrograms* desktop = CurrentDesktopPrograms()) {
        OpenOnDesktop(ui, *desktop, file.string());
        return;
    }
    // The argv is just the opener and the one file argument, with no user setting to split.
    const int error = SpawnDetached({kSystemOpener, FileArgument(file)});
    if (error == 0)
        return;
    ui.MessageBox(strformat("%s: %s\nError Code is %d", kSystemOpener, std::strerror(error), error),
                  "CreateProcess()", kBoxStyle);
}

void DiffFiles(UiServices& ui, std::string_view program, const std::filesystem::path& first,
               const std::filesystem::path& second) {
    // As in ViewFile, an empty program only shows a hint.
    if (program.empty()) {
        ui.MessageBox("A program for the files has not been specified.\r\n\r\nGo to the Others "
                      "dialog ( Shift+Ctrl+O ) and set the program of your choice ( e.g. "
                      "ExamDiff )",
                      "DiffFiles()", kBoxStyle);
        return;
    }
    // The two files keep their order, so the program receives first before second after its own
    // arguments.
    const std::string firstArgument = FileArgument(first);
    const std::string secondArgument = FileArgument(second);
    std::vector<std::string> argv = SplitProgramSetting(program);
    argv.push_back(firstArgument);
    argv.push_back(secondArgument);
    const int error = SpawnDetached(argv);
    if (error == 0)
        return;
    // The command as the user would type it, for the message only: nothing parses it.
    const std::string command =
        std::string(program) + " \"" + firstArgument + "\" \"" + secondArgument + "\"";
    ui.MessageBox(strformat("CreateProcess( '%s' )\n\n%s\nError Code is %d", command.c_str(),
                            std::strerror(error), error),
                  "DiffFiles()", kBoxStyle);
}

// Listed codes return fixed sentences. Any other value, negative ones included, falls to the
// default, which carries the number in its text.
std::string ShellExecuteErrorText(int code) {
    switch (code) {
    case 0:
        return "The system is out of memory or resources.";
    case 2:
        return "The specified file was not found.";
    case 3:
        return "The specified path was not found.";
    case 5:
        return "The operating system denied access to the specified file.";
    case 8:
        return "Out of memory.";
    case 11:
        return "The .EXE file is invalid ( non-Win32 .EXE or error in .EXE image ).";
    case 26:
        return "A sharing violation occurred.";
    case 27:
        return "The filename association is incomplete or invalid.";
    case 28:
        return "The DDE transaction could not be completed because the request timed out.";
    case 29:
        return "The DDE transaction failed.";
    case 30:
        return "The DDE transaction could not be completed because other DDE transactions were "
               "being processed.";
    case 31:
        return "This file does not have a program associated with it for performing this "
               "action.  Create an association in My Computer by clicking View and then clicking "
               "Options.";
    case 32:
        return "The specified dynamic-link library (DLL) was not found.";
    default:
        return strformat("ShellExecute().  Unkown error return code %d", code);
    }
}

void ShowShellExecuteError(UiServices& ui, int code, std::string_view caption) {
    // Unlike kBoxStyle this box carries a stop icon.
    ui.MessageBox(ShellExecuteErrorText(code), caption, MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

} // namespace varnoth
