// app/core/recent_files.h: RecentFiles, the list of recently opened game files shown in the File
// menu and kept in section "FileList" of the settings file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace varnoth {

class ProfileFile;

/// The most recently used file first, each path once, at most Capacity() entries.
class RecentFiles {
  public:
    /// A list of up to capacity entries whose menu labels show at most shownLength characters
    /// of a path.
    explicit RecentFiles(std::size_t capacity = 15, std::size_t shownLength = 30);

    /// Replaces the list by the keys "File1", "File2", ... of section "FileList", reading up
    /// to the capacity and leaving out empty and repeated entries.
    void Read(const ProfileFile& file);
    /// Writes the entries as "File1" onwards and removes the keys of entries no longer held.
    void Write(ProfileFile& file) const;

    /// Puts path at the top, removing an earlier entry of the same path and the oldest entry
    /// when the list is full. An empty path is ignored.
    void Add(const std::string& path);
    /// Removes the entry at index, when there is one.
    void Remove(std::size_t index);

    const std::vector<std::string>& Entries() const { return entries_; }
    std::size_t Capacity() const { return capacity_; }

    /// The menu label of the entry at index: "&N " (N counting from 1) and the path, shortened
    /// to the shown length: the last folders that fit after "/...", or only the file name when
    /// even that is too long.
    std::string MenuLabel(std::size_t index) const;

  private:
    std::size_t capacity_;
    std::size_t shownLength_;
    std::vector<std::string> entries_;
};

/// path shortened to at most length characters as the recent-file menu shows it.
std::string AbbreviatePath(const std::string& path, std::size_t length);

} // namespace varnoth
