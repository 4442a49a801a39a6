// analysis/engine_record.h: SEngine, one entry of the list of UCI engines, and the setting value
// "UCI_Engines" that stores the list. An engine below the program folder is kept relative to it,
// so that it is still found after the whole program folder has moved.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

/// The settings key of the engine list.
inline constexpr const char* kEngineListKey = "UCI_Engines";

/// One registered engine: its executable's file name and folder. The folder ends with '/' or is
/// empty. A folder that begins with '/' is absolute; any other folder lies below the program
/// folder (the empty folder is the program folder itself). Paths compare case-sensitively.
class SEngine {
  public:
    /// Splits fullPath at its last '/' into folder and file name (no '/': the whole path is the
    /// file name and the folder is empty). A folder below programFolder (the running program's
    /// folder; a trailing '/' is ignored) is made relative to it; a sibling folder whose name
    /// merely begins with the program folder's name stays absolute. A path written with a
    /// leading backslash (the stored form of older settings) is read as relative to the program
    /// folder, its backslashes as separators.
    SEngine(std::string_view fullPath, std::string_view programFolder);

    /// folder + file name: the form stored in the setting.
    std::string StoredPath() const { return folder + fileName; }
    /// The path to start: the stored path, with programFolder in front of a relative folder.
    std::string FullPath(std::string_view programFolder) const;

    std::string fileName;
    std::string folder;
};

/// The engines of a "UCI_Engines" value: "NULL" (the value of a missing key) means none; the
/// value is split at every ';', empty pieces and pieces whose stored path is empty are skipped,
/// and a piece whose stored path equals that of an engine already read is skipped, so each
/// engine is listed once, in the order of the value. Written by WriteEngineList and read again,
/// the list is the same.
std::vector<SEngine> ReadEngineList(std::string_view value, std::string_view programFolder);

/// The "UCI_Engines" value of engines: their stored paths joined by ';', none after the last.
/// A stored path that itself holds a ';' cannot be told apart from two engines when read back.
std::string WriteEngineList(const std::vector<SEngine>& engines);

/// Whether fullPath may be added to the engine list: 0 when it names a regular file that this
/// process may execute; EINVAL when it holds a ';' (the list's separator, so it could not be
/// read back as one engine); EISDIR for a folder; else the errno value of the failed check
/// (ENOENT, EACCES, ...). Engines are started with the path as their only argument, never
/// through a shell, so no other character needs refusing.
int CheckEngineToAdd(const std::string& fullPath);

} // namespace varnoth
