// support/log_folder.h: the folder the program's log files are written into.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace varnoth {

/// Reads an environment variable; nothing when it is unset or empty.
using LogEnvironment = std::function<std::optional<std::string>(const char* name)>;

/// VARNOTH_HOME when it is set; else the program's folder when the program keeps what it writes
/// beside itself (besideProgram: a build tree or a portable copy, never merely a writable
/// folder); else $XDG_STATE_HOME/varnoth, or ~/.local/state/varnoth when that is unset (the
/// program's folder when there is no home either).
std::filesystem::path LogFolder(const std::filesystem::path& programFolder, bool besideProgram,
                                const LogEnvironment& environment);

} // namespace varnoth
