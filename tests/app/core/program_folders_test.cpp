// tests/app/core/program_folders_test.cpp: what the program writes (beside it, the XDG folders,
// VARNOTH_HOME) and where it finds what it only reads (beside it, the installed data folder, the
// XDG data folders).
#include "app/core/program_folders.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace varnoth {
namespace {

// Wraps a fixed map as the environment; the map is captured by copy so the lookup outlives the
// argument, and unset names give nullopt.
EnvironmentLookup Environment(std::map<std::string, std::string> values) {
    return [values](const char* name) -> std::optional<std::string> {
        const auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

// Answers true only for paths whose string is in the set, so no disk is touched and paths must be
// spelled exactly as the resolver builds them.
FileProbe Files(std::set<std::string> files) {
    return [files](const std::filesystem::path& file) { return files.count(file.string()) > 0; };
}

// The five font files a complete set holds under folder/Fonts.
std::set<std::string> FontsIn(const std::string& folder) {
    std::set<std::string> files;
    for (const char* name : {"alpha", "kelvadour", "maya", "merida", "motif"}) {
        files.insert(folder + "/Fonts/" + name + ".ttf");
    }
    return files;
}

// What the program writes lay beside it whenever its folder was writable: installed with
// cmake --install and run as root (or into a prefix of one's own), that was the prefix's bin,
// and every save of a collection left its backup there. It now lies beside the program only
// where the portable marker is (the build tree, a portable copy) and the folder is writable.
TEST(ProgramFolders, WhatIsWrittenLiesBesideTheProgramOnlyWithTheMarkerElseInXdgOrVarnothHome) {
    struct Case {
        const char* what;
        bool writable;
        bool marker;
        std::map<std::string, std::string> environment;
        const char* settings;
    };
    const std::map<std::string, std::string> home = {{"HOME", "/home/me"}};
    // Settings lie beside the program only with a writable folder and the marker; a relative
    // XDG_CONFIG_HOME is ignored in favour of HOME/.config, and VARNOTH_HOME wins even over the
    // marker or an unwritable folder.
    const Case cases[] = {
        {"installed, folder writable", true, false, home, "/home/me/.config/varnoth/varnoth.ini"},
        {"installed, folder not writable", false, false, home,
         "/home/me/.config/varnoth/varnoth.ini"},
        {"build tree or portable copy", true, true, home, "/opt/v/varnoth.ini"},
        {"portable copy on a read-only medium", false, true, home,
         "/home/me/.config/varnoth/varnoth.ini"},
        {"installed, XDG_CONFIG_HOME set",
         true,
         false,
         {{"HOME", "/home/me"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "relative"}},
         "/cfg/varnoth/varnoth.ini"},
        {"installed, XDG_CONFIG_HOME relative",
         true,
         false,
         {{"HOME", "/home/me"}, {"XDG_CONFIG_HOME", "cfg"}},
         "/home/me/.config/varnoth/varnoth.ini"},
        {"VARNOTH_HOME beside the marker",
         true,
         true,
         {{"VARNOTH_HOME", "/tmp/t"}},
         "/tmp/t/varnoth.ini"},
        {"VARNOTH_HOME, installed",
         false,
         false,
         {{"VARNOTH_HOME", "/tmp/t"}},
         "/tmp/t/varnoth.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<std::string> files;
        if (c.marker) {
            // The marker is the only file the probe reports, placed in the program's folder.
            files.insert(std::string("/opt/v/") + kPortableMarkerName);
        }
        const ProgramFolders folders = ResolveProgramFolders(
            "/opt/v/varnoth", c.writable, Environment(c.environment), Files(files));
        // The program folder is the executable path's parent.
        EXPECT_EQ(folders.programFolder, "/opt/v");
        EXPECT_EQ(folders.settingsFile, c.settings);
        // besideProgram holds exactly when the settings file landed in /opt/v.
        EXPECT_EQ(folders.besideProgram, folders.settingsFile.parent_path() == "/opt/v");
        // Temp and Backup always follow the settings file's folder, wherever that lands.
        EXPECT_EQ(folders.tempFolder, folders.settingsFile.parent_path() / "Temp");
        EXPECT_EQ(folders.backupFolder, folders.settingsFile.parent_path() / "Backup");
        // Nothing found anywhere: the program's own folder is named.
        EXPECT_EQ(folders.fontsFolder, "/opt/v/Fonts");
        EXPECT_EQ(folders.explorerFolder, "/opt/v/Explorer");
        EXPECT_EQ(folders.helpPage, "/opt/v/varnoth.html");
    }
}

TEST(ProgramFolders, DataFoldersAreSearchedInOrderWithoutRepeatsOrRelativePaths) {
    const std::map<std::string, std::string> environment = {
        {"HOME", "/home/me"},
        {"VARNOTH_HOME", "/tmp/t"},
        {"XDG_DATA_DIRS", "/usr/share/:relative::/srv/data:/usr/share"}};
    const ProgramFolders folders =
        ResolveProgramFolders("/p/bin/varnoth", false, Environment(environment), Files({}));
    // Order: the program's folder, share/varnoth beside its parent, the default XDG_DATA_HOME
    // under HOME, then each XDG_DATA_DIRS entry plus varnoth; the trailing slash is normalised,
    // relative and empty entries and the repeat dropped, and VARNOTH_HOME is not searched.
    EXPECT_EQ(folders.dataFolders,
              (std::vector<std::filesystem::path>{"/p/bin", "/p/share/varnoth",
                                                  "/home/me/.local/share/varnoth",
                                                  "/usr/share/varnoth", "/srv/data/varnoth"}));
    // Without XDG_DATA_DIRS, /usr/local/share then /usr/share are searched; the writable flag
    // changes nothing here.
    const ProgramFolders byDefault =
        ResolveProgramFolders("/p/bin/varnoth", true, Environment({{"HOME", "/h"}}), Files({}));
    EXPECT_EQ(byDefault.dataFolders, (std::vector<std::filesystem::path>{
                                         "/p/bin", "/p/share/varnoth", "/h/.local/share/varnoth",
                                         "/usr/local/share/varnoth", "/usr/share/varnoth"}));
}

TEST(ProgramFolders, EachReadOnlyFileIsTakenFromTheFirstDataFolderThatHasIt) {
    struct Case {
        const char* what;
        std::set<std::string> files;
        const char* fonts;
        const char* explorer;
        const char* help;
    };
    std::set<std::string> installed = FontsIn("/p/share/varnoth");
    installed.insert("/p/share/varnoth/Explorer/Varnoth.db");
    installed.insert("/p/share/varnoth/varnoth.html");
    // A full font set in /usr/share/varnoth while /p/bin holds only one font, so an incomplete set
    // is passed over for a later complete one.
    std::set<std::string> split = FontsIn("/usr/share/varnoth");
    split.insert("/p/bin/Fonts/merida.ttf"); // an incomplete set beside the program
    split.insert("/h/.local/share/varnoth/Explorer/Varnoth.db");
    split.insert("/p/bin/varnoth.html");
    // Fonts, Explorer (found by Explorer/Varnoth.db) and the help page are each sought on their
    // own along /p/bin, /p/share/varnoth, /h/.local/share/varnoth, /usr/share/varnoth,
    // /srv/varnoth; with no complete font set, the first folder with any font wins, and what is
    // found nowhere falls back to /p/bin.
    const Case cases[] = {
        {"installed", installed, "/p/share/varnoth/Fonts", "/p/share/varnoth/Explorer",
         "/p/share/varnoth/varnoth.html"},
        {"beside the program first",
         [&] {
             // Both /p/bin and /p/share/varnoth then hold every font, so the earlier folder must
             // win.
             std::set<std::string> both = installed;
             const std::set<std::string> beside = FontsIn("/p/bin");
             both.insert(beside.begin(), beside.end());
             return both;
         }(),
         "/p/bin/Fonts", "/p/share/varnoth/Explorer", "/p/share/varnoth/varnoth.html"},
        {"split over folders", split, "/usr/share/varnoth/Fonts",
         "/h/.local/share/varnoth/Explorer", "/p/bin/varnoth.html"},
        {"only some fonts anywhere",
         {"/srv/varnoth/Fonts/maya.ttf", "/usr/share/varnoth/Fonts/alpha.ttf"},
         "/usr/share/varnoth/Fonts",
         "/p/bin/Explorer",
         "/p/bin/varnoth.html"},
    };
    // VARNOTH_HOME is set, so the settings file is /tmp/t/varnoth.ini in every case, independent
    // of which data folders hold files.
    const EnvironmentLookup environment = Environment(
        {{"HOME", "/h"}, {"VARNOTH_HOME", "/tmp/t"}, {"XDG_DATA_DIRS", "/usr/share:/srv"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramFolders folders =
            ResolveProgramFolders("/p/bin/varnoth", true, environment, Files(c.files));
        EXPECT_EQ(folders.fontsFolder, c.fonts);
        EXPECT_EQ(folders.explorerFolder, c.explorer);
        EXPECT_EQ(folders.helpPage, c.help);
        EXPECT_EQ(folders.settingsFile, "/tmp/t/varnoth.ini");
    }
}

} // namespace
} // namespace varnoth
