// app/core/app_session.cpp: reading the settings file at start-up, installing the chess fonts,
// and saving the settings file at exit.
#include "app/core/app_session.h"

#include "support/folders.h"
#include "support/replacing_file.h"
#include "support/str_format.h"
#include "support/ui_services.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace varnoth {

namespace {

/// The settings file's bytes; empty when it is missing or cannot be read (the defaults apply).
std::string ReadSettingsFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

void AppSession::Start(const ProgramFolders& folders, const FontInstaller& install) {
    folders_ = folders;
    profile_.Parse(ReadSettingsFile(folders_.settingsFile));
    recent_.Read(profile_);
    ReadSettingsSection(profile_, settings_);

    for (std::size_t i = 0; i < kChessFontFiles.size(); ++i) {
        const std::filesystem::path file = folders_.fontsFolder / kChessFontFiles[i].fileName;
        std::error_code error;
        fontsInstalled_[i] = std::filesystem::is_regular_file(file, error) && install(file);
        if (!fontsInstalled_[i]) {
            ui_.MessageBox(strformat("'%s'\n\nUnable to load the %s chess font", file.c_str(),
                                     kChessFontFiles[i].name),
                           "App::InitInstance", MB_OK | MB_TASKMODAL);
        }
    }

    settings_.model.tempDirectory = folders_.tempFolder;
    std::error_code error;
    if (!std::filesystem::is_directory(folders_.tempFolder, error)) {
        ForceDirectories(ui_, folders_.tempFolder);
    }
}

bool AppSession::Save() {
    recent_.Write(profile_);
    WriteSettingsSection(profile_, settings_);
    std::error_code error;
    std::filesystem::create_directories(folders_.settingsFile.parent_path(), error);
    if (const auto failure = ReplaceFileContents(folders_.settingsFile, profile_.Text())) {
        ui_.MessageBox(strformat("'%s'\n%s", folders_.settingsFile.c_str(), failure->text.c_str()),
                       "WriteToINI()", MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
        return false;
    }
    return true;
}

} // namespace varnoth
