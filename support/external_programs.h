// support/external_programs.h: handing files to other programs: the viewer, RTF or comparison
// program that the user configured (ViewFile, DiffFiles), or the program the desktop associates
// with the file (ShellOpenFile, through the desktop's programs or xdg-open). Programs are started
// with an argument vector, never through a shell, and are not waited for; failures to start are
// reported through UiServices.
#pragma once

#include "support/ui_services.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace varnoth {

/// The kind of view for ViewFile: an RTF document; every other value means a game or text file.
inline constexpr int kViewRTF = 1;

/// The program that opens a file with the desktop's associated program.
inline constexpr const char* kSystemOpener = "xdg-open";

/// The argument by which a file is handed to another program: the path itself when absolute,
/// else made absolute against the current folder, so that a name that begins with '-' or looks
/// like "scheme:..." can never be read as an option or an address.
std::string FileArgument(const std::filesystem::path& file);

/// Starts program (the setting split by SplitProgramSetting: a path or a name looked up in
/// PATH, possibly with arguments of its own) with the file as one more argument (FileArgument)
/// and does not wait. A failed start shows
/// "CreateProcess( '%s' )\n\n%s\nError Code is %d" (the command as program "file", the system's
/// text, errno), caption "ViewFile()". With an empty program it shows instead that no RTF program
/// (kind kViewRTF) or no game-file viewer (any other kind) has been specified. All boxes are
/// task-modal.
void ViewFile(UiServices& ui, int kind, std::string_view program,
              const std::filesystem::path& file);

/// Opens the file (or web address) with the program the desktop associates with it: through
/// the desktop's programs when they are set (SetDesktopPrograms, OpenOnDesktop), else by starting
/// kSystemOpener with the file (FileArgument), not waited for. When kSystemOpener cannot be
/// started, shows
/// "%s\nError Code is %d" (kSystemOpener and the system's text, errno), caption
/// "CreateProcess()", task-modal.
void ShellOpenFile(UiServices& ui, const std::filesystem::path& file);

/// Starts program (split as for ViewFile) with the two files as two more arguments and does not
/// wait. A failed start shows "CreateProcess( '%s' )\n\n%s\nError Code is %d" (the command as
/// program "first" "second"), caption "DiffFiles()"; an empty program shows "A program for the
/// files has not been specified.\r\n\r\nGo to the Others dialog ( Shift+Ctrl+O ) and set the
/// program of your choice ( e.g. ExamDiff )". All boxes are task-modal.
void DiffFiles(UiServices& ui, std::string_view program, const std::filesystem::path& first,
               const std::filesystem::path& second);

/// The text for a failure code of the desktop's open request (the codes of the system shell:
/// 0, 2, 3, 5, 8, 11, 26-32, anything else "ShellExecute().  Unkown error return code %d").
std::string ShellExecuteErrorText(int code);

/// Shows ShellExecuteErrorText(code) under caption in a task-modal error box.
void ShowShellExecuteError(UiServices& ui, int code, std::string_view caption);

} // namespace varnoth
