// app/core/command_line.h: the collection file the main window opens at start-up, from the
// program's arguments or the last file of the previous run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace varnoth {

class UiServices;

/// The collection to open at start-up. args are the program's arguments after its own name;
/// empty arguments are ignored. The first names the file, in place of lastFile (the stored
/// last file, empty for none); every further one is named in a message as a file that will not
/// be loaded. A path that names no regular file (missing, a folder, ...) is reported and
/// dropped. Messages go to ui with caption "FrameWin::FrameWin ()". Returns the absolute path
/// of the file to open, or an empty path.
std::filesystem::path StartFile(UiServices& ui, const std::vector<std::string>& args,
                                const std::string& lastFile);

} // namespace varnoth
