// analysis/engine_record.cpp: SEngine's folder rules and the "UCI_Engines" setting value.
#include "analysis/engine_record.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace varnoth {

namespace {

std::string_view WithoutTrailingSlashes(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/')
        folder.remove_suffix(1);
    return folder;
}

} // namespace

SEngine::SEngine(std::string_view fullPath, std::string_view programFolder) {
    std::string path(fullPath);
    if (!path.empty() && path.front() == '\\') {
        // Older settings marked a folder below the program folder by a leading backslash.
        std::replace(path.begin(), path.end(), '\\', '/');
        path.erase(0, path.find_first_not_of('/'));
    }
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        fileName = path;
        return;
    }
    fileName = path.substr(slash + 1);
    folder = path.substr(0, slash + 1);

    const std::string prefix = std::string(WithoutTrailingSlashes(programFolder)) + "/";
    if (folder.front() == '/' && folder.starts_with(prefix)) {
        // Extra separators after the program folder ("/opt/varnoth//engines/") go too, or the
        // rest would read as an absolute folder.
        folder.erase(0, prefix.size());
        folder.erase(0, folder.find_first_not_of('/'));
    }
}

std::string SEngine::FullPath(std::string_view programFolder) const {
    if (!folder.empty() && folder.front() == '/')
        return folder + fileName;
    return std::string(WithoutTrailingSlashes(programFolder)) + "/" + folder + fileName;
}

std::vector<SEngine> ReadEngineList(std::string_view value, std::string_view programFolder) {
    std::vector<SEngine> engines;
    if (value == "NULL")
        return engines;
    std::unordered_set<std::string> listed;
    while (!value.empty()) {
        const std::size_t end = value.find(';');
        const std::string_view piece = value.substr(0, end);
        value.remove_prefix(end == std::string_view::npos ? value.size() : end + 1);
        if (piece.empty())
            continue;
        // A piece that names no file (the program folder itself, the older form's bare
        // backslash) is skipped too: kept, it would be written as an empty piece, which the
        // next reading skips, and the list would change between one run and the next.
        SEngine engine(piece, programFolder);
        if (!engine.StoredPath().empty() && listed.insert(engine.StoredPath()).second)
            engines.push_back(std::move(engine));
    }
    return engines;
}

std::string WriteEngineList(const std::vector<SEngine>& engines) {
    std::string value;
    for (std::size_t i = 0; i < engines.size(); ++i) {
        if (i > 0)
            value += ';';
        value += engines[i].StoredPath();
    }
    return value;
}

int CheckEngineToAdd(const std::string& fullPath) {
    if (fullPath.find(';') != std::string::npos)
        return EINVAL;
    struct stat info {};
    if (::stat(fullPath.c_str(), &info) != 0)
        return errno;
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    if (!S_ISREG(info.st_mode))
        return EACCES;
    return ::access(fullPath.c_str(), X_OK) == 0 ? 0 : errno;
}

} // namespace varnoth
