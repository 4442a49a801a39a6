// support/backups.h: the backup folder of saved collections: the name under which the old file
// is kept, the pruning of the folder to the newest backups, and the save-and-replace step that
// keeps the old file and puts the new one in place.
//
// A backup is named "<file name>   YYYYMMDD HHMMSS_<n>.<extension>" (three blanks, the local
// time of the save, n counting saves within one second). Only names of that form count as
// backups: pruning orders them by their stamp and n, never by file times (which a backup made
// by a hard link shares with the old file), and never touches another file.
#pragma once

#include "support/replacing_file.h"
#include "support/ui_services.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varnoth {

/// The numbers of backups to keep that the user can choose ("Backup Files"); 0 keeps one, the
/// backup just made.
inline constexpr std::uint32_t kBackupFilesMin = 0;
inline constexpr std::uint32_t kBackupFilesMax = 1000;

/// Where backups go: backupRoot when it is not empty, else "<programFolder>/<productWord>_Backup".
struct BackupPlace {
    std::string productWord;
    std::filesystem::path backupRoot;
    std::filesystem::path programFolder;

    std::filesystem::path Folder() const;
};

/// The stamp and count of a backup name, or nothing when name is not one.
struct BackupNameParts {
    std::string stamp; // "YYYYMMDD HHMMSS"
    unsigned long number = 0;
};
std::optional<BackupNameParts> ParseBackupName(std::string_view name);

/// The path under which the file at filePath is kept when saved at now: in place.Folder()
/// (created when missing; failure: "Unable to create directory\n'%s'", caption
/// "GetBackupName()", and an empty path), named after the file's name with its extension, the
/// stamp and the first free count from 1, then "." and extension. A name longer than 136
/// characters keeps its first 121 followed by "..."; a name whose bytes would make the backup
/// name longer than the system allows is cut on a character boundary the same way.
std::filesystem::path GetBackupName(UiServices& ui, const BackupPlace& place,
                                    const std::filesystem::path& filePath,
                                    std::string_view extension,
                                    std::time_t now = std::time(nullptr));

/// Deletes the oldest backups in place.Folder() until keepCount remain (0 deletes them all).
/// Other files and folders are never touched, and the working folder never changes. A failed
/// delete shows "'%s'\n\nUnable to delete file\nError Code is %d" (name, errno; caption
/// "BackupDelete(): DeleteFile()") and the others go on. Always 1.
int BackupDelete(UiServices& ui, const BackupPlace& place, int keepCount);

/// Finishes a save: commits the written file with the old file kept under backupPath (see
/// ReplacingFile::Commit; an empty backupPath keeps none), then prunes the backups to keepCount.
/// Returns 1, or 0 after showing the failure; the old file is then untouched at its path.
int SwapBackupFiles(UiServices& ui, ReplacingFile& written, const std::filesystem::path& backupPath,
                    const BackupPlace& place, int keepCount);

} // namespace varnoth
