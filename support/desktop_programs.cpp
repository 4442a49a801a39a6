// support/desktop_programs.cpp: the order in which the desktop's programs are asked for, and the
// messages when none starts.
#include "support/desktop_programs.h"

#include "support/external_programs.h"
#include "support/str_format.h"

#include <filesystem>
#include <system_error>

namespace varnoth {

namespace {

// The shell's code for a file that is not there.
constexpr int kFileNotFound = 2;

// Not owned here. It stays null until SetDesktopPrograms is called.
DesktopPrograms* desktopPrograms = nullptr;

} // namespace

void SetDesktopPrograms(DesktopPrograms* programs) {
    desktopPrograms = programs;
}

DesktopPrograms* CurrentDesktopPrograms() {
    return desktopPrograms;
}

bool IsWebAddress(const std::string& target) {
    return target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0;
}

void OpenOnDesktop(UiServices& ui, DesktopPrograms& programs, const std::string& target) {
    std::string argument = target;
    if (!IsWebAddress(target)) {
        // The path from FileArgument is the one that is checked, started and named in the
        // messages.
        argument = FileArgument(target);
        std::error_code error;
        // The error_code overload reports a path that cannot be examined as not found, instead of
        // throwing.
        if (!std::filesystem::exists(argument, error)) {
            ShowShellExecuteError(ui, kFileNotFound, argument);
            return;
        }
    }
    std::optional<DesktopProgram> program = programs.DefaultFor(argument);
    if (!program) {
        // The chooser is shown only when the desktop has no default program; cancelling it returns
        // without a message.
        program = programs.Choose(argument);
        if (!program) {
            return;
        }
    }
    const std::string failure = programs.Start(*program, argument);
    if (failure.empty()) {
        return;
    }
    ui.MessageBox(strformat("'%s'\n\nUnable to start %s to open it:\n%s", argument.c_str(),
                            program->name.c_str(), failure.c_str()),
                  "CreateProcess()", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

} // namespace varnoth
