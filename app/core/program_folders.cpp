// app/core/program_folders.cpp: the portable layout beside the program, the XDG folders, and the
// VARNOTH_HOME override.
#include "app/core/program_folders.h"

#include <cstdlib>

namespace varnoth {

namespace {

std::filesystem::path XdgFolder(const EnvironmentLookup& environment, const char* variable,
                                const char* underHome) {
    if (const auto value = environment(variable); value && !value->empty() && (*value)[0] == '/') {
        return std::filesystem::path(*value) / "varnoth";
    }
    const auto home = environment("HOME");
    return std::filesystem::path(home ? *home : std::string("/tmp")) / underHome / "varnoth";
}

} // namespace

ProgramFolders ResolveProgramFolders(const std::filesystem::path& executable,
                                     bool programFolderWritable,
                                     const EnvironmentLookup& environment) {
    ProgramFolders folders;
    folders.programFolder = executable.parent_path();
    std::filesystem::path writable = folders.programFolder;
    std::filesystem::path data = folders.programFolder;
    if (const auto home = environment("VARNOTH_HOME"); home && !home->empty()) {
        writable = data = *home;
    } else if (!programFolderWritable) {
        // The XDG rule: a relative path in these variables is ignored.
        writable = XdgFolder(environment, "XDG_CONFIG_HOME", ".config");
        data = XdgFolder(environment, "XDG_DATA_HOME", ".local/share");
    }
    folders.settingsFile = writable / "varnoth.ini";
    folders.tempFolder = writable / "Temp";
    folders.backupFolder = writable / "Backup";
    folders.fontsFolder = data / "Fonts";
    folders.explorerFolder = data / "Explorer";
    return folders;
}

std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

} // namespace varnoth
