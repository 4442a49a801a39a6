// support/backups.cpp: BackupPlace, ParseBackupName, GetBackupName, BackupDelete and
// SwapBackupFiles.
#include "support/backups.h"

#include "support/derived_names.h"
#include "support/file_access.h"
#include "support/folders.h"
#include "support/str_format.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace varnoth {
namespace {

// kLongName - kStampLength gives the 121 characters a shortened name keeps before its "...".
constexpr std::size_t kLongName = 136;
constexpr std::size_t kStampLength = 15;
// The byte limit of one path component, which the whole backup file name must fit within.
constexpr std::size_t kSystemNameBytes = NAME_MAX;

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the bytes that are not
// continuations counts characters.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first count characters of name (UTF-8 when it is; every other byte counts as one).
std::string_view FirstCharacters(std::string_view name, std::size_t count) {
    std::size_t at = 0;
    // Each pass takes one lead byte and its continuations; for "aé" (bytes 61 C3 A9), count 1
    // stops at 1 and gives "a", while count 2 reaches 3.
    for (std::size_t seen = 0; at < name.size() && seen < count; ++seen) {
        ++at;
        while (at < name.size() && IsContinuationByte(name[at]))
            ++at;
    }
    return name.substr(0, at);
}

std::size_t CharacterCount(std::string_view name) {
    return static_cast<std::size_t>(
        std::count_if(name.begin(), name.end(), [](char c) { return !IsContinuationByte(c); }));
}

struct Backup {
    std::string name;
    BackupNameParts parts;
};

} // namespace

std::filesystem::path BackupPlace::Folder() const {
    if (!backupRoot.empty()) {
        std::string root = backupRoot.string();
        // Trailing slashes are dropped, but a root of "/" alone is kept.
        while (root.size() > 1 && root.back() == '/')
            root.pop_back();
        return root;
    }
    return programFolder / (productWord + "_Backup");
}

std::optional<BackupNameParts> ParseBackupName(std::string_view name) {
    // "...   YYYYMMDD HHMMSS_n.ext": find the last three blanks that start a stamp.
    for (std::size_t at = name.rfind("   "); at != std::string_view::npos && at > 0;
         at = name.rfind("   ", at - 1)) {
        std::string_view rest = name.substr(at + 3);
        // The 18 bytes needed are the 15-byte stamp, "_", at least one digit and the dot.
        if (rest.size() < kStampLength + 3 || !IsDigits(rest.substr(0, 8)) || rest[8] != ' ' ||
            !IsDigits(rest.substr(9, 6)) || rest[kStampLength] != '_')
            continue;
        const std::string_view afterStamp = rest.substr(kStampLength + 1);
        const std::size_t dot = afterStamp.find('.');
        // The count must be 1 to 9 digits up to the first dot, so stoul cannot overflow; the
        // extension after that dot is not checked.
        if (dot == std::string_view::npos || !IsDigits(afterStamp.substr(0, dot)) || dot > 9)
            continue;
        BackupNameParts parts;
        parts.stamp = std::string(rest.substr(0, kStampLength));
        parts.number = std::stoul(std::string(afterStamp.substr(0, dot)));
        return parts;
    }
    return std::nullopt;
}

std::filesystem::path GetBackupName(UiServices& ui, const BackupPlace& place,
                                    const std::filesystem::path& filePath,
                                    std::string_view extension, std::time_t now) {
    const std::filesystem::path folder = place.Folder();
    if (!DirectoryExists(folder)) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error || !DirectoryExists(folder)) {
            ui.MessageBox(strformat("Unable to create directory\n'%s'", folder.c_str()),
                          "GetBackupName()", MB_OK | MB_TASKMODAL);
            return {};
        }
    }
    const std::string name = filePath.filename().string();
    const std::string stamp = FormatTimeStamp(now);
    // Room for "...", the blanks, the stamp, "_" and a count of up to ten digits, ".", extension.
    const std::size_t suffixBytes = 3 + 3 + kStampLength + 1 + 10 + 1 + extension.size();
    const std::size_t nameBytes =
        kSystemNameBytes > suffixBytes ? kSystemNameBytes - suffixBytes : 0;
    std::string shown = name;
    // The 121-character cut is applied first, then the byte cut, so both limits hold.
    if (CharacterCount(name) > kLongName || name.size() > nameBytes)
        shown = std::string(
                    CutOnCharacter(FirstCharacters(name, kLongName - kStampLength), nameBytes)) +
                "...";
    const std::string stem = shown + "   " + stamp;
    // lstat is used, so a dangling link still counts as taken; any lstat failure, not only a
    // missing file, ends the search with that candidate.
    for (unsigned long n = 1;; ++n) {
        const std::filesystem::path candidate =
            folder / strformat("%s_%lu.%.*s", stem.c_str(), n, static_cast<int>(extension.size()),
                               extension.data());
        struct stat status {};
        if (::lstat(candidate.c_str(), &status) != 0)
            return candidate;
    }
}

int BackupDelete(UiServices& ui, const BackupPlace& place, int keepCount) {
    const std::filesystem::path folder = place.Folder();
    // All later work goes through this descriptor (fstatat, unlinkat), so the working folder is
    // left alone; a missing folder returns 1 like success.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return 1;
    DIR* scan = ::fdopendir(folderFd);
    if (scan == nullptr) {
        ::close(folderFd);
        return 1;
    }
    std::vector<Backup> backups;
    while (const dirent* entry = ::readdir(scan)) {
        std::optional<BackupNameParts> parts = ParseBackupName(entry->d_name);
        if (!parts)
            continue;
        struct stat status {};
        // Links and folders whose names look like backups are skipped and never deleted.
        if (::fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        backups.push_back({entry->d_name, std::move(*parts)});
    }
    // Newest first: by stamp, then by the count within one second, then by name.
    std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
        if (a.parts.stamp != b.parts.stamp)
            return a.parts.stamp > b.parts.stamp;
        if (a.parts.number != b.parts.number)
            return a.parts.number > b.parts.number;
        return a.name > b.name;
    });
    // A negative keepCount deletes like 0.
    const std::size_t keep = keepCount > 0 ? static_cast<std::size_t>(keepCount) : 0;
    // With 5 backups and keepCount 3, the two oldest, at indexes 3 and 4, are deleted.
    for (std::size_t i = keep; i < backups.size(); ++i) {
        if (::unlinkat(folderFd, backups[i].name.c_str(), 0) != 0) {
            const int code = errno;
            ui.MessageBox(strformat("'%s'\n\nUnable to delete file\nError Code is %d",
                                    backups[i].name.c_str(), code),
                          "BackupDelete(): DeleteFile()", MB_OK | MB_TASKMODAL);
        }
    }
    ::closedir(scan);
    return 1;
}

int SwapBackupFiles(UiServices& ui, ReplacingFile& written, const std::filesystem::path& backupPath,
                    const BackupPlace& place, int keepCount) {
    // A failed commit returns before pruning, so no backup is deleted then.
    if (std::optional<FileFailure> failure = written.Commit(backupPath)) {
        ui.MessageBox(failure->text, failure->caption, MB_OK | MB_TASKMODAL);
        return 0;
    }
    BackupDelete(ui, place, keepCount);
    return 1;
}

} // namespace varnoth
