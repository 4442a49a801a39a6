// app/core/program_folders.h: where the program keeps what it writes (its settings file,
// temporary and backup folders) and where it finds what it only reads (its chess fonts, games
// database and help page).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varnoth {

/// The file whose presence beside the program makes it keep what it writes beside itself: the
/// build writes one beside the program it builds (cmake --install does not copy it), and a user
/// puts one beside a portable copy.
inline constexpr const char* kPortableMarkerName = "varnoth.portable";

/// The folders and files the program works with.
struct ProgramFolders {
    std::filesystem::path programFolder; ///< the folder of the program file
    /// Whether what the program writes lies beside it (a build tree or a portable copy).
    bool besideProgram = false;
    std::filesystem::path settingsFile; ///< varnoth.ini
    std::filesystem::path tempFolder;   ///< Temp: reading-error lists, RTF documents
    std::filesystem::path backupFolder; ///< Backup: the files replaced by saving
    /// The folders searched for the read-only data, in order; never empty.
    std::vector<std::filesystem::path> dataFolders;
    std::filesystem::path fontsFolder;    ///< Fonts: the chess fonts
    std::filesystem::path explorerFolder; ///< Explorer: the games database
    std::filesystem::path helpPage;       ///< the help page, varnoth.html
};

/// Reads an environment variable; nothing when it is unset or empty.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

/// Whether a regular file is at a path.
using FileProbe = std::function<bool(const std::filesystem::path& file)>;

/// A FileProbe on the file system.
bool IsRegularFile(const std::filesystem::path& file);

/// The folders for a program file at executable.
///
/// What the program writes lies in VARNOTH_HOME when that is set; else beside the program when
/// the portable marker (kPortableMarkerName, as exists finds it) lies there and
/// programFolderWritable is true (the build tree, a portable copy); else under
/// $XDG_CONFIG_HOME/varnoth (default ~/.config/varnoth). An installed program so never writes
/// into its bin folder, even where it may.
///
/// What it only reads is looked for, whatever VARNOTH_HOME says, in dataFolders: the program's
/// folder, the installed data folder <prefix>/share/varnoth (the program being <prefix>/bin/...),
/// $XDG_DATA_HOME/varnoth (default ~/.local/share/varnoth), then varnoth under each folder of
/// $XDG_DATA_DIRS (default /usr/local/share:/usr/share); relative XDG paths are ignored. Each of
/// the fonts folder (holding all the chess fonts, else the first holding any), the Explorer
/// folder (holding the games database) and the help page is taken from the first data folder
/// that has it, else from the program's folder.
ProgramFolders ResolveProgramFolders(const std::filesystem::path& executable,
                                     bool programFolderWritable,
                                     const EnvironmentLookup& environment,
                                     const FileProbe& exists = IsRegularFile);

/// The process environment, as ResolveProgramFolders takes it.
std::optional<std::string> ProcessEnvironment(const char* name);

} // namespace varnoth
