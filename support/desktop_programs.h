// support/desktop_programs.h: handing a file or web page to the desktop's program for it: the
// program the desktop has for its type, else the one the user picks in the desktop's "open with"
// chooser; a program that cannot be started is reported with the file's name.
#pragma once

#include "support/ui_services.h"

#include <memory>
#include <optional>
#include <string>

namespace varnoth {

/// A program of the desktop, as DesktopPrograms hands it out.
struct DesktopProgram {
    std::string name;             ///< as the user knows it, for messages
    std::shared_ptr<void> handle; ///< the desktop's own record of it
};

/// The desktop's programs for files and web pages. A target is an absolute file path or an
/// http/https address.
class DesktopPrograms {
  public:
    virtual ~DesktopPrograms() = default;
    /// The program the desktop opens target's type with; nothing when it has none.
    virtual std::optional<DesktopProgram> DefaultFor(const std::string& target) = 0;
    /// Shows the desktop's "open with" chooser for target's type and waits; the program chosen,
    /// or nothing when the user cancelled.
    virtual std::optional<DesktopProgram> Choose(const std::string& target) = 0;
    /// Starts program with target and does not wait; empty on success, else the desktop's text
    /// for the failure.
    virtual std::string Start(const DesktopProgram& program, const std::string& target) = 0;
};

/// The desktop's programs through which ShellOpenFile opens files and web pages, set by the
/// application once its toolkit runs; null (the default): files go to the desktop's opener
/// command. GUI thread only.
void SetDesktopPrograms(DesktopPrograms* programs);
DesktopPrograms* CurrentDesktopPrograms();

/// Whether target is a web address (http or https) rather than a file.
bool IsWebAddress(const std::string& target);

/// Opens target (a file, made absolute by FileArgument, or a web address) with the desktop's
/// program for its type; when the desktop has none, the user picks one in its chooser, and
/// cancelling it opens nothing. A file that is not there is reported as the shell reports it
/// ("The specified file was not found.", the path as caption) and nothing is started. A program
/// that cannot be started is reported in a task-modal error box:
/// "'%s'\n\nUnable to start %s to open it:\n%s" (the file or address, the program, the
/// desktop's text), caption "CreateProcess()".
void OpenOnDesktop(UiServices& ui, DesktopPrograms& programs, const std::string& target);

} // namespace varnoth
