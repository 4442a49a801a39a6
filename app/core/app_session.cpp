// app/core/app_session.cpp: reading the settings file at start-up, installing the chess fonts,
// and saving the settings file at exit.
#include "app/core/app_session.h"

#include "support/file_queries.h"
#include "support/folders.h"
#include "support/load_file.h"
#include "support/replacing_file.h"
#include "support/str_format.h"
#include "support/text_encoding.h"
#include "support/ui_services.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace varnoth {

AppSession::FileRead AppSession::ReadSettingsFile(const std::filesystem::path& path) {
    using Step = RegularFileRead::Step;
    RegularFileRead file = ReadRegularFile(path, calls_);
    FileRead read;
    switch (file.step) {
    case Step::Done:
    case Step::Longer: // read up to the size it had when opened
        read.text.assign(file.bytes->view());
        break;
    case Step::Status:
        // No file (nor the folder it would lie in): the defaults, and the file is made at exit.
        if (file.error != ENOENT && file.error != ENOTDIR)
            read.failure = std::strerror(file.error);
        break;
    case Step::NotRegular:
        read.failure = strformat("it is %s, not a regular file", NonRegularKind(file.mode));
        break;
    case Step::Open:
    case Step::OpenedStatus:
    case Step::Read:
        read.failure = std::strerror(file.error);
        break;
    case Step::Memory:
        read.failure = std::strerror(ENOMEM);
        break;
    case Step::Shorter:
        read.failure = "it changed while it was read";
        break;
    }
    return read;
}

namespace {

/// A line of the settings file as a message quotes it: control characters as \xNN, at most
/// kShownLength characters and "..." after a cut.
std::string ShownLine(std::string_view line) {
    constexpr std::size_t kShownLength = 80;
    const std::size_t cut = CharacterCut(line, kShownLength);
    std::string shown;
    for (const char c : line.substr(0, cut)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            shown += strformat("\\x%02X", byte);
        } else {
            shown += c;
        }
    }
    return cut < line.size() ? shown + "..." : shown;
}

} // namespace

void AppSession::Start(const ProgramFolders& folders, const FontInstaller& install) {
    folders_ = folders;
    // A file that is there but cannot be read leaves the defaults, and is never written over:
    // what it holds is not known, and may well be the user's settings.
    FileRead read = ReadSettingsFile(folders_.settingsFile);
    unreadable_ = std::move(read.failure);
    profile_.Parse(read.text);
    damaged_ = profile_.DroppedLines();
    recent_.Read(profile_);
    NoteDamagedKeys("Settings", ReadSettingsSection(profile_, settings_));

    // Each font that will not load is told in a message of its own, with its full path, and
    // start-up goes on (the board then draws with the glyphs it finds elsewhere).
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

void AppSession::NoteDamagedKeys(std::string_view section,
                                 const std::vector<std::string_view>& keys) {
    for (const std::string_view key : keys) {
        if (const auto line = profile_.LineOf(section, key); line && line->number > 0) {
            damaged_.push_back(*line);
        }
    }
}

void AppSession::ReportDamage() {
    if (!unreadable_.empty() && !unreadableReported_) {
        unreadableReported_ = true;
        ui_.MessageBox(strformat("'%s'\n\nThe settings file cannot be read: %s.\n\nThe program "
                                 "starts with the default settings and leaves the file as it "
                                 "is: no setting of this run is saved.",
                                 folders_.settingsFile.c_str(), unreadable_.c_str()),
                       "Settings file", MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    }
    if (damaged_.empty()) {
        return;
    }
    const ProfileLine first = *std::min_element(
        damaged_.begin(), damaged_.end(),
        [](const ProfileLine& a, const ProfileLine& b) { return a.number < b.number; });
    damaged_.clear();
    ui_.MessageBox(strformat("'%s'\n\nThe settings file is damaged. The first line that "
                             "cannot be used is line %d:\n\n%s\n\nThe settings that were "
                             "damaged start at their defaults, and the damaged lines are not "
                             "written back.",
                             folders_.settingsFile.c_str(), first.number,
                             ShownLine(first.text).c_str()),
                   "Settings file", MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

bool AppSession::Save() {
    if (!unreadable_.empty()) {
        return false;
    }
    recent_.Write(profile_);
    WriteSettingsSection(profile_, settings_);
    std::error_code error;
    std::filesystem::create_directories(folders_.settingsFile.parent_path(), error);
    if (const auto failure =
            ReplaceFileContents(folders_.settingsFile, profile_.Text(), {}, calls_)) {
        ui_.MessageBox(strformat("'%s'\n%s", folders_.settingsFile.c_str(), failure->text.c_str()),
                       "WriteToINI()", MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
        return false;
    }
    return true;
}

} // namespace varnoth
