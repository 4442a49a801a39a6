// tests/app/core/program_folders_test.cpp: the portable layout, the XDG folders and VARNOTH_HOME.
#include "app/core/program_folders.h"

#include <gtest/gtest.h>
#include <map>

namespace varnoth {
namespace {

EnvironmentLookup Environment(std::map<std::string, std::string> values) {
    return [values](const char* name) -> std::optional<std::string> {
        const auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

TEST(ProgramFolders, PortableXdgOrOverride) {
    struct Case {
        bool writable;
        std::map<std::string, std::string> environment;
        const char* settings;
        const char* fonts;
    };
    const Case cases[] = {
        {true, {{"HOME", "/home/me"}}, "/opt/v/varnoth.ini", "/opt/v/Fonts"},
        {false,
         {{"HOME", "/home/me"}},
         "/home/me/.config/varnoth/varnoth.ini",
         "/home/me/.local/share/varnoth/Fonts"},
        {false,
         {{"HOME", "/home/me"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "relative"}},
         "/cfg/varnoth/varnoth.ini",
         "/home/me/.local/share/varnoth/Fonts"},
        {true, {{"VARNOTH_HOME", "/tmp/t"}}, "/tmp/t/varnoth.ini", "/tmp/t/Fonts"},
        {false, {{"VARNOTH_HOME", "/tmp/t"}}, "/tmp/t/varnoth.ini", "/tmp/t/Fonts"},
    };
    for (const Case& c : cases) {
        const ProgramFolders folders =
            ResolveProgramFolders("/opt/v/varnoth", c.writable, Environment(c.environment));
        EXPECT_EQ(folders.programFolder, "/opt/v");
        EXPECT_EQ(folders.settingsFile, c.settings);
        EXPECT_EQ(folders.fontsFolder, c.fonts);
        EXPECT_EQ(folders.tempFolder, folders.settingsFile.parent_path() / "Temp");
        EXPECT_EQ(folders.backupFolder, folders.settingsFile.parent_path() / "Backup");
        EXPECT_EQ(folders.explorerFolder, folders.fontsFolder.parent_path() / "Explorer");
    }
}

} // namespace
} // namespace varnoth
