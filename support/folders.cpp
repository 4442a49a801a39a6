// support/folders.cpp: DirectoryExists, IsWriteProtected, GetWriteProtection,
// IsFolderWriteProtected, ForceDirectories, ExtractDirectory, CheckValidDir and GetDirectoryName.
#include "support/folders.h"

#include "support/str_format.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace varnoth {
namespace {

constexpr unsigned kBox = MB_OK | MB_TASKMODAL;

} // namespace

// stat follows symbolic links, so a link to a file or a broken link gives false, as does any stat
// failure, including a missing path.
bool DirectoryExists(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsWriteProtected(const std::filesystem::path& path) {
    // Protection of either the file or its folder counts, and a path that stat cannot reach counts
    // as unprotected.
    return GetWriteProtection(path) != WriteProtection::None;
}

WriteProtection GetWriteProtection(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return WriteProtection::None;
    // A file without any write permission is read-only even for a user whom access() lets by.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)
        return WriteProtection::File;
    // The file itself is writable, so only its folder can still block the replacement.
    return IsFolderWriteProtected(path) ? WriteProtection::Folder : WriteProtection::None;
}

bool IsFolderWriteProtected(const std::filesystem::path& path) {
    // A bare name such as "a.pgn" has no parent path and is checked against "."; "/a.pgn" is
    // checked against "/".
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    struct stat status {};
    // A folder that stat cannot reach is reported as not protected.
    if (::stat(folder.c_str(), &status) != 0)
        return false;
    // Adding an entry to a folder needs both write and search permission, hence W_OK | X_OK.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::access(folder.c_str(), W_OK | X_OK) != 0;
}

bool ForceDirectories(UiServices& ui, const std::filesystem::path& path) {
    if (path.empty() || DirectoryExists(path))
        return true;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Success is confirmed with stat rather than taken from the error code alone.
    if (!error && DirectoryExists(path))
        return true;
    // When create_directories set no error code but still no folder exists, ENOTDIR is what the
    // box reports.
    const int code = error ? error.value() : ENOTDIR;
    ui.MessageBox(strformat("CreateDirectory( '%s' )\n%s\nError Code is %d", path.c_str(),
                            std::strerror(code), code),
                  "ForceDirectories()", kBox);
    return false;
}

std::string ExtractDirectory(std::string_view path) {
    // For "games/x.pgn" the last slash is at 5, giving "games".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return std::string(path);
    // A slash at 0 would leave an empty prefix, so the root itself is returned.
    if (slash == 0)
        return "/";
    return std::string(path.substr(0, slash));
}

bool CheckValidDir(UiServices& ui, const std::string& folder, std::string_view purpose) {
    const std::string caption = "CheckValidDir ( " + std::string(purpose) + " )";
    if (folder.empty()) {
        ui.MessageBox("A NULL directory has been detected\r\nYou will need to specify a directory",
                      caption, MB_OK);
        return false;
    }
    // A relative path is refused before any lookup, so the user is never asked to create a folder
    // under the current one.
    if (!std::filesystem::path(folder).is_absolute()) {
        ui.MessageBox("A full path string needs to be supplied for the directory", caption, MB_OK);
        return false;
    }
    if (DirectoryExists(folder))
        return true;
    // Any answer other than OK returns false and creates nothing.
    if (ui.MessageBox(strformat("Directory\n'%s'\ndoes not exist\n\nCreate ?", folder.c_str()),
                      caption, MB_OKCANCEL) != IDOK)
        return false;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !DirectoryExists(folder)) {
        ui.MessageBox(strformat("Unable to create directory\n'%s'", folder.c_str()), caption,
                      MB_OK);
        return false;
    }
    return true;
}

std::filesystem::path GetDirectoryName(UiServices& ui, const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error) {
        const int code = error.value();
        ui.MessageBox(strformat("GetFullPathName( '%s' )\r\n\r\n%s\nError Code is %d", path.c_str(),
                                std::strerror(code), code),
                      "GetDirectoryName()", kBox);
        return {};
    }
    // Normalising is purely textual: "/a/./b/../c" becomes "/a/c" whatever links lie on the way.
    return full.lexically_normal();
}

} // namespace varnoth
