// app/core/program_folders.cpp: the portable layout beside the program (where its marker is),
// the XDG folders, the VARNOTH_HOME override for what the program writes, and the search for
// what it only reads.
#include "app/core/program_folders.h"

#include "analysis/explorer_games.h"
#include "app/core/chess_font.h"
#include "app/core/help_contents.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace varnoth {

namespace {

// The XDG rule: a relative path in these variables is ignored.
bool IsAbsolute(const std::optional<std::string>& value) {
    // An unset variable and an empty value both count as not absolute, so the caller falls back to
    // its default under HOME.
    return value && !value->empty() && (*value)[0] == '/';
}

// The result is $variable/varnoth when the variable is absolute, else $HOME/underHome/varnoth,
// with /tmp standing in for an unset HOME; for example, with XDG_CONFIG_HOME unset and
// HOME=/home/u, "XDG_CONFIG_HOME" and ".config" give /home/u/.config/varnoth.
std::filesystem::path XdgFolder(const EnvironmentLookup& environment, const char* variable,
                                const char* underHome) {
    if (const auto value = environment(variable); IsAbsolute(value)) {
        return std::filesystem::path(*value) / "varnoth";
    }
    const auto home = environment("HOME");
    return std::filesystem::path(home ? *home : std::string("/tmp")) / underHome / "varnoth";
}

std::vector<std::filesystem::path> DataFolders(const std::filesystem::path& programFolder,
                                               const EnvironmentLookup& environment) {
    std::vector<std::filesystem::path> folders;
    // Folders are compared after lexical normalisation, so a path reached twice keeps only its
    // first, higher-priority place; a program in /usr/bin gives /usr/share/varnoth second, and the
    // same folder from the default XDG_DATA_DIRS is then skipped.
    const auto add = [&folders](const std::filesystem::path& folder) {
        const std::filesystem::path normal = folder.lexically_normal();
        if (std::find(folders.begin(), folders.end(), normal) == folders.end()) {
            folders.push_back(normal);
        }
    };
    add(programFolder);
    add(programFolder.parent_path() / "share" / "varnoth");
    add(XdgFolder(environment, "XDG_DATA_HOME", ".local/share"));
    // This default applies when XDG_DATA_DIRS is unset or empty.
    std::string dirs = "/usr/local/share:/usr/share";
    if (const auto value = environment("XDG_DATA_DIRS"); value && !value->empty()) {
        dirs = *value;
    }
    // The condition start <= size makes the loop visit the text after the last colon; with no
    // colon left, end becomes dirs.size() and start moves one past it, ending the loop.
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) {
            end = dirs.size();
        }
        const std::string_view dir(dirs.data() + start, end - start);
        // Empty pieces (as in "a::b" or a trailing colon) and relative ones are skipped.
        if (!dir.empty() && dir[0] == '/') {
            add(std::filesystem::path(dir) / "varnoth");
        }
        start = end + 1;
    }
    return folders;
}

/// The first of folders / sub holding every one of files; else the first holding any; else the
/// first folder's.
std::filesystem::path FolderHolding(const std::vector<std::filesystem::path>& folders,
                                    const char* sub, const std::vector<std::string>& files,
                                    const FileProbe& exists) {
    std::optional<std::filesystem::path> partial;
    for (const std::filesystem::path& folder : folders) {
        // An empty sub means the data folder itself, as for the help page.
        const std::filesystem::path candidate = sub[0] != '\0' ? folder / sub : folder;
        const auto held = std::count_if(files.begin(), files.end(), [&](const std::string& f) {
            return exists(candidate / f);
        });
        // With an empty files list, held is 0, which equals the size, so the first folder is
        // returned at once.
        if (held == static_cast<std::ptrdiff_t>(files.size())) {
            return candidate;
        }
        if (held > 0 && !partial) {
            partial = candidate;
        }
    }
    if (partial) {
        return *partial;
    }
    // front() is always there because DataFolders adds the program folder first.
    return sub[0] != '\0' ? folders.front() / sub : folders.front();
}

} // namespace

bool IsRegularFile(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload turns a failure, such as a folder that cannot be read, into false
    // instead of an exception.
    return std::filesystem::is_regular_file(file, error);
}

ProgramFolders ResolveProgramFolders(const std::filesystem::path& executable,
                                     bool programFolderWritable,
                                     const EnvironmentLookup& environment,
                                     const FileProbe& exists) {
    ProgramFolders folders;
    folders.programFolder = executable.parent_path();
    std::filesystem::path writable;
    // VARNOTH_HOME wins even when the portable marker is present and the folder is writable.
    if (const auto home = environment("VARNOTH_HOME"); home && !home->empty()) {
        writable = *home;
    } else if (programFolderWritable && exists(folders.programFolder / kPortableMarkerName)) {
        writable = folders.programFolder;
        folders.besideProgram = true;
    } else {
        writable = XdgFolder(environment, "XDG_CONFIG_HOME", ".config");
    }
    folders.settingsFile = writable / "varnoth.ini";
    folders.tempFolder = writable / "Temp";
    folders.backupFolder = writable / "Backup";

    folders.dataFolders = DataFolders(folders.programFolder, environment);
    std::vector<std::string> fontFiles;
    // All font file names are listed so that FolderHolding prefers a folder holding the whole set
    // over one holding only some.
    for (int i = 0; i < kChessFontCount; ++i) {
        fontFiles.emplace_back(ChessFontFaces()[i].fileName);
    }
    folders.fontsFolder = FolderHolding(folders.dataFolders, "Fonts", fontFiles, exists);
    folders.explorerFolder =
        FolderHolding(folders.dataFolders, "Explorer", {kExplorerDatabaseName}, exists);
    // The search finds a folder, and the help file name is then appended to it to form the page's
    // path.
    folders.helpPage =
        FolderHolding(folders.dataFolders, "", {kHelpFileName}, exists) / kHelpFileName;
    return folders;
}

std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // Empty is reported like unset, which is what EnvironmentLookup promises its callers.
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

} // namespace varnoth
