// app/core/program_folders.h: where the program keeps its settings file, temporary and backup
// folders, and where it finds its fonts and games database.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace varnoth {

/// The folders and files the program works with.
struct ProgramFolders {
    std::filesystem::path programFolder;  ///< the folder of the program file
    std::filesystem::path settingsFile;   ///< varnoth.ini
    std::filesystem::path tempFolder;     ///< Temp: reading-error lists, RTF documents
    std::filesystem::path backupFolder;   ///< Backup: the files replaced by saving
    std::filesystem::path fontsFolder;    ///< Fonts: the chess fonts
    std::filesystem::path explorerFolder; ///< Explorer: the games database
};

/// Reads an environment variable; nothing when it is unset or empty.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

/// The folders for a program file at executable. Everything lies beside the program when
/// VARNOTH_HOME is unset and programFolderWritable is true (a portable installation). When the
/// program's folder is not writable, the settings, temporary and backup folders lie under
/// $XDG_CONFIG_HOME/varnoth (default ~/.config/varnoth) and the fonts and games database under
/// $XDG_DATA_HOME/varnoth (default ~/.local/share/varnoth). VARNOTH_HOME, when set, holds all
/// of them.
ProgramFolders ResolveProgramFolders(const std::filesystem::path& executable,
                                     bool programFolderWritable,
                                     const EnvironmentLookup& environment);

/// The process environment, as ResolveProgramFolders takes it.
std::optional<std::string> ProcessEnvironment(const char* name);

} // namespace varnoth
