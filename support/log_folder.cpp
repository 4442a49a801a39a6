// support/log_folder.cpp: where log files go, by the program folder and the environment.
#include "support/log_folder.h"

namespace varnoth {

std::filesystem::path LogFolder(const std::filesystem::path& programFolder, bool besideProgram,
                                const LogEnvironment& environment) {
    if (const auto home = environment("VARNOTH_HOME"))
        return *home;
    if (besideProgram)
        return programFolder;
    if (const auto state = environment("XDG_STATE_HOME"))
        return std::filesystem::path(*state) / "varnoth";
    if (const auto home = environment("HOME"))
        return std::filesystem::path(*home) / ".local" / "state" / "varnoth";
    return programFolder;
}

} // namespace varnoth
