// app/core/app_session.h: AppSession, what the application reads at start-up and writes back at
// exit that needs no window: its folders, the settings file with the recent-file list and
// section "Settings", the temporary folder, and the chess font files.
#pragma once

#include "app/core/app_settings.h"
#include "app/core/profile_file.h"
#include "app/core/program_folders.h"
#include "app/core/recent_files.h"
#include "support/file_system_calls.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

class UiServices;

/// The chess fonts in the order they are installed at start-up.
struct ChessFontFile {
    const char* fileName; ///< in the Fonts folder
    const char* name;     ///< as the failure message names it
};
inline constexpr std::array<ChessFontFile, 5> kChessFontFiles = {{{"merida.ttf", "Merida"},
                                                                  {"kelvadour.ttf", "Kelvadour"},
                                                                  {"alpha.ttf", "Alpha"},
                                                                  {"maya.ttf", "Maya"},
                                                                  {"motif.ttf", "Motif"}}};

class AppSession {
  public:
    /// Adds one font file to the program's fonts; false when it cannot be used.
    using FontInstaller = std::function<bool(const std::filesystem::path& file)>;

    /// The settings file is read and written through calls.
    explicit AppSession(UiServices& ui, FileSystemCalls& calls = SystemFileCalls())
        : ui_(ui), calls_(calls) {}

    /// Start-up without windows, in order: the folders; the settings file, read whole (a missing
    /// or damaged file leaves the defaults of what it does not hold; its damaged lines are noted
    /// for ReportDamage; a file that is there but cannot be read, or is no regular file, leaves
    /// every default, is noted for ReportDamage and is never written by Save); the recent-file
    /// list and section "Settings"; the five chess fonts from the fonts folder through install,
    /// in the order of kChessFontFiles, each that fails told in a message of its own
    /// ("'%s'\n\nUnable to load the Merida chess font" with the file's full path and the font's
    /// name, caption "App::InitInstance") while start-up goes on; and the temporary folder, made
    /// when missing.
    void Start(const ProgramFolders& folders, const FontInstaller& install);

    /// Notes that the values of keys in section (as read from the settings file at start-up)
    /// were damaged, for ReportDamage.
    void NoteDamagedKeys(std::string_view section, const std::vector<std::string_view>& keys);

    /// Once the settings the program starts with have been read: when the settings file could
    /// not be read, one message names the file and the reason ("'%s'\n\nThe settings file cannot
    /// be read: %s.\n\n..." with the system's error text, or "it is a folder, not a regular
    /// file" and the like; caption "Settings file"). When the settings file had damaged lines
    /// (lines that are no settings at all, values that could not be used), one message names the
    /// file and the first of them by its number and text (control characters shown as \xNN, cut
    /// after 80 characters), and says that those settings start at their defaults (caption
    /// "Settings file"). Start-up goes on; later calls show nothing.
    void ReportDamage();

    /// Exit: writes the recent-file list and section "Settings" into the settings file's lines
    /// and saves the file through a temporary file renamed over the old one. A failure is shown
    /// ("'%s'\n%s", caption "WriteToINI()") and leaves the old file as it was; the result says
    /// whether the file was saved. A settings file that Start could not read is left as it is,
    /// without a word (the start-up message said so): false.
    bool Save();

    const ProgramFolders& Folders() const { return folders_; }
    ProfileFile& Profile() { return profile_; }
    RecentFiles& Recent() { return recent_; }
    AppSettings& Settings() { return settings_; }
    const AppSettings& Settings() const { return settings_; }
    /// Whether each font of kChessFontFiles was installed.
    const std::array<bool, kChessFontFiles.size()>& FontsInstalled() const {
        return fontsInstalled_;
    }

  private:
    /// What reading the settings file gave: its bytes, or why it could not be read (empty when
    /// it was read or is missing).
    struct FileRead {
        std::string text;
        std::string failure;
    };
    /// Reads the settings file at path through calls_: a regular file, whole, its size checked;
    /// a missing file reads as empty.
    FileRead ReadSettingsFile(const std::filesystem::path& path);

    UiServices& ui_;
    FileSystemCalls& calls_;
    ProgramFolders folders_;
    ProfileFile profile_;
    RecentFiles recent_;
    AppSettings settings_;
    std::array<bool, kChessFontFiles.size()> fontsInstalled_{};
    std::vector<ProfileLine> damaged_; ///< the damaged lines noted, not yet reported
    std::string unreadable_; ///< why the settings file could not be read; empty when it was
    bool unreadableReported_ = false;
};

} // namespace varnoth
