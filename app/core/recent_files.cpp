// app/core/recent_files.cpp: the recent-file list, its section of the settings file and its menu
// labels.
#include "app/core/recent_files.h"

#include "app/core/profile_file.h"
#include "support/str_format.h"

#include <algorithm>

namespace varnoth {

namespace {

constexpr const char* kSection = "FileList";

// The index counts from 0 and the key from 1, so index 0 gives "File1".
std::string EntryKey(std::size_t index) {
    return strformat("File%zu", index + 1);
}

} // namespace

RecentFiles::RecentFiles(std::size_t capacity, std::size_t shownLength)
    : capacity_(capacity), shownLength_(shownLength) {}

void RecentFiles::Read(const ProfileFile& file) {
    entries_.clear();
    // Reading goes on past missing keys up to the capacity; a repeated path keeps only its first,
    // most recent position.
    for (std::size_t i = 0; i < capacity_; ++i) {
        const std::string path = file.GetString(kSection, EntryKey(i), "");
        if (!path.empty() && std::find(entries_.begin(), entries_.end(), path) == entries_.end()) {
            entries_.push_back(path);
        }
    }
}

void RecentFiles::Write(ProfileFile& file) const {
    // Every slot up to the capacity is visited, so keys left by a longer earlier list are deleted.
    for (std::size_t i = 0; i < capacity_; ++i) {
        // A path that the file cannot hold (a line break in its name) is left out.
        if (i >= entries_.size() || !file.WriteString(kSection, EntryKey(i), entries_[i])) {
            file.DeleteKey(kSection, EntryKey(i));
        }
    }
}

void RecentFiles::Add(const std::string& path) {
    if (path.empty() || capacity_ == 0) {
        return;
    }
    // Removing an earlier copy before inserting at the front keeps each path in the list once.
    entries_.erase(std::remove(entries_.begin(), entries_.end(), path), entries_.end());
    entries_.insert(entries_.begin(), path);
    // Only one entry was added, so at most the last, oldest entry is dropped.
    if (entries_.size() > capacity_) {
        entries_.resize(capacity_);
    }
}

void RecentFiles::Remove(std::size_t index) {
    if (index < entries_.size()) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

std::string RecentFiles::MenuLabel(std::size_t index) const {
    if (index >= entries_.size()) {
        return {};
    }
    return strformat("&%zu ", index + 1) + AbbreviatePath(entries_[index], shownLength_);
}

std::string AbbreviatePath(const std::string& path, std::size_t length) {
    if (path.size() <= length) {
        return path;
    }
    // Example with length 15 and "/a/bb/ccc/game.pgn" (18 characters): lastSlash is 9 and the name
    // is "game.pgn"; the next slash back is at 5, and 4+13=17 exceeds 15, so the result is
    // "/.../game.pgn".
    const std::size_t lastSlash = path.rfind('/');
    const std::string name = lastSlash == std::string::npos ? path : path.substr(lastSlash + 1);
    constexpr std::string_view kElided = "/...";
    // Only the name is returned when "/..." plus a slash and the name cannot fit, even if the name
    // alone is longer than length.
    if (name.size() + kElided.size() + 1 > length) {
        return name;
    }
    // Keep as many trailing folders as fit after the elision mark.
    std::size_t keepFrom = lastSlash;
    // The keepFrom > 0 test stops rfind from being asked to start before position 0.
    while (keepFrom != std::string::npos && keepFrom > 0) {
        const std::size_t previous = path.rfind('/', keepFrom - 1);
        if (previous == std::string::npos || kElided.size() + (path.size() - previous) > length) {
            break;
        }
        keepFrom = previous;
    }
    return std::string(kElided) + path.substr(keepFrom);
}

} // namespace varnoth
