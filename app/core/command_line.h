// app/core/command_line.h: the collection file the main window opens at start-up, from the
// program's arguments (as the system gave them) or the last file of the previous run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace varnoth {

class UiServices;

/// The collection to open at start-up. args are the program's arguments after its own name;
/// empty arguments are ignored. The first names the file, in place of lastFile (the stored
/// last file, empty for none); every further one is named in a message as a file that will not
/// be loaded. A path that names no regular file is reported ("The system cannot find the file."
/// for a missing one, "This is a folder, not a game file." or the kind it is for anything else)
/// and dropped. Messages go to ui with caption "FrameWin::FrameWin ()". Returns the absolute path
/// of the file to open, or an empty path.
std::filesystem::path StartFile(UiServices& ui, const std::vector<std::string>& args,
                                const std::string& lastFile);

/// The program's arguments with the bytes the system gave them. system: every argument after
/// the program's name; kept: those the toolkit left after taking its own options, converted to
/// UTF-8 (it drops an argument it cannot convert, such as a file name that is not UTF-8). The
/// toolkit's options are ASCII: an argument of system that is not is always one of the
/// program's, and one that is counts when it is the next ASCII argument of kept.
std::vector<std::string> ProgramArguments(const std::vector<std::string>& system,
                                          const std::vector<std::string>& kept);

/// The arguments the toolkit is started with, from the program's whole argv (its name first):
/// the name, and every argument that is ASCII. The toolkit converts its arguments to text and
/// complains on the terminal of any it cannot convert (a file name that is not UTF-8); it needs
/// only its own options, which are ASCII, since the program takes its file names from the
/// system's bytes (ProgramArguments). A name that is not ASCII is given as "varnoth".
std::vector<std::string> ToolkitArguments(const std::vector<std::string>& argv);

} // namespace varnoth
