// game/reading_errors.h: SErrorList, the reading-error list: the problems that the game-file
// readers meet during one load, which the user may then read in a text file opened in the
// configured viewer.
#pragma once

#include "support/ui_services.h"

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace varnoth {

/// The texts of the errors in the order reported, and the numbers of the games that had them,
/// each number once in the order first reported. The application keeps one list for the readers
/// and empties it before each load; showing the list does not empty it.
///
/// Example: Add("A", 3), Add("B", 5), Add("C", 3) gives the texts A, B, C and the games 3, 5.
///
/// Every operation is linear in what it adds or writes: a game number is found in constant time,
/// and the readers count line numbers with LineCounter (support/line_count.h) as they advance.
///
/// Threading: the user-interface thread only.
class SErrorList {
  public:
    // Gathering

    /// Appends text, and gameNumber unless it is already listed.
    void Add(std::string text, int gameNumber);
    /// As Add, for a note that bytes of the game were written as '?' (bytes that PGN cannot
    /// hold, see PgnSafeSink): no error met while reading.
    void AddWriteNote(std::string text, int gameNumber);
    /// Empties both lists.
    void RemoveAll();

    bool IsEmpty() const { return texts_.empty(); }
    std::size_t GetCount() const { return texts_.size(); }
    const std::vector<std::string>& Texts() const { return texts_; }
    const std::vector<int>& GameNumbers() const { return gameNumbers_; }
    bool HasGame(int gameNumber) const { return listedGames_.contains(gameNumber); }
    /// How many of the texts are notes of what was written (AddWriteNote).
    std::size_t WriteNotes() const { return writeNotes_; }

    // Showing

    /// The text of the error file: the texts in order, each pair separated by a blank line, a
    /// rule of 50 '-' and a line end ("\r\n\r\n-----...-----\r\n"), nothing after the last.
    std::string FileContents() const;

    /// Asks the user (task-modal Yes/No box, caption "SErrorList::Display()") whether to see the
    /// errors, and unless the answer is No calls Store with the same arguments.
    void Display(UiServices& ui, const std::filesystem::path& tempFolder, std::string_view baseName,
                 std::string_view viewer, std::time_t now = std::time(nullptr)) const;

    /// What a save shows of the list: Display when it holds no note of what was written.
    /// Otherwise asks (task-modal Yes/No box with the saving window's caption) whether to see the
    /// list, saying that the save wrote bytes as '?', and first, when the list holds errors too,
    /// that errors were met in games read for the save; unless the answer is No calls Store.
    void DisplayAfterSave(UiServices& ui, std::string_view caption,
                          const std::filesystem::path& tempFolder, std::string_view baseName,
                          std::string_view viewer, std::time_t now = std::time(nullptr)) const;

    /// Writes FileContents() to a new file baseName_N.txt in tempFolder and opens it: with
    /// viewer when one is given (ViewFile, as a game-file view), else with the desktop's program
    /// for the file (ShellOpenFile). N is the first of now + 1, now + 2, ... whose name is free;
    /// the name is claimed by an exclusive create, so an existing file or link is never written
    /// through. Nothing happens when the list is empty. Returns the path written, or an empty
    /// path when nothing was written: the file cannot be created ("'%s'\n%s\nError Code is %d",
    /// caption "CreateFile()") or written ("WriteFile failed", caption "SErrorList::Store()"; the
    /// partial file is removed). The list itself never changes.
    std::filesystem::path Store(UiServices& ui, const std::filesystem::path& tempFolder,
                                std::string_view baseName, std::string_view viewer,
                                std::time_t now = std::time(nullptr)) const;

  private:
    std::vector<std::string> texts_;
    std::vector<int> gameNumbers_;
    std::unordered_set<int> listedGames_;
    std::size_t writeNotes_ = 0;
};

} // namespace varnoth
