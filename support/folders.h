// support/folders.h: folder tests and creation, path pieces and full paths.
#pragma once

#include "support/ui_services.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace varnoth {

/// True when path exists and is a folder (a link to a folder counts).
bool DirectoryExists(const std::filesystem::path& path);

/// True when path exists and must not or cannot be replaced: the file has no write permission
/// (the read-only mark), this user may not write it, or its folder is write-protected (a save
/// writes a new file beside it and renames it over the old one; IsFolderWriteProtected).
bool IsWriteProtected(const std::filesystem::path& path);

/// What keeps the existing file at path from being replaced: nothing (also for a missing file),
/// the file itself, or else its folder. A file or folder without any write permission is
/// read-only even for a user whom the permissions do not bind.
enum class WriteProtection { None, File, Folder };
WriteProtection GetWriteProtection(const std::filesystem::path& path);

/// True when the folder that holds path (the current folder for a bare name) exists and takes no
/// new file: it has no write permission, or this user may not write in it or enter it.
bool IsFolderWriteProtected(const std::filesystem::path& path);

/// Creates the folder and every missing parent. An empty path or an existing folder succeeds
/// at once. A failure shows "CreateDirectory( '%s' )\n%s\nError Code is %d" (caption
/// "ForceDirectories()") and returns false.
bool ForceDirectories(UiServices& ui, const std::filesystem::path& path);

/// The part of path before its last '/'; the whole path when it has none ("a.pgn" stays
/// "a.pgn"); "/" for a file directly under the root.
std::string ExtractDirectory(std::string_view path);

/// Checks a folder the user chose for purpose (caption "CheckValidDir ( " + purpose + " )"):
/// an empty folder gives "A NULL directory has been detected\r\nYou will need to specify a
/// directory" and false; a path that is not absolute "A full path string needs to be supplied
/// for the directory" and false; an existing folder true; otherwise the user is asked
/// "Directory\n'%s'\ndoes not exist\n\nCreate ?" (OK/Cancel) and OK creates it (failure:
/// "Unable to create directory\n'%s'" and false).
bool CheckValidDir(UiServices& ui, const std::string& folder, std::string_view purpose);

/// The absolute, lexically normal form of path (resolved against the current folder; links are
/// not followed). An empty path after showing "GetFullPathName( '%s' )\r\n\r\n%s\nError Code is
/// %d" (caption "GetDirectoryName()") when the current folder cannot be had.
std::filesystem::path GetDirectoryName(UiServices& ui, const std::filesystem::path& path);

} // namespace varnoth
