// game/reading_errors.cpp: SErrorList: gathering, the error file and its display.
#include "game/reading_errors.h"

#include "support/external_programs.h"
#include "support/numbered_file.h"
#include "support/replacing_file.h"
#include "support/str_format.h"

#include <cstring>
#include <unistd.h>

namespace varnoth {
namespace {

constexpr const char* kSeparator = "\r\n\r\n--------------------------------------------------\r\n";

} // namespace

void SErrorList::Add(std::string text, int gameNumber) {
    texts_.push_back(std::move(text));
    // Errors come in runs of one game's: the game listed last needs no look-up.
    if (!gameNumbers_.empty() && gameNumbers_.back() == gameNumber)
        return;
    // insert reports true only for a number not yet in the set. So Add for games 3, 5, 3 lists 3
    // once, at its first place, even though the last check above missed it.
    if (listedGames_.insert(gameNumber).second)
        gameNumbers_.push_back(gameNumber);
}

void SErrorList::AddWriteNote(std::string text, int gameNumber) {
    Add(std::move(text), gameNumber);
    // A note also counts as an ordinary text, so writeNotes_ never exceeds texts_.size().
    // DisplayAfterSave relies on this when it compares the two.
    ++writeNotes_;
}

void SErrorList::RemoveAll() {
    writeNotes_ = 0;
    texts_.clear();
    gameNumbers_.clear();
    // The set is cleared too, so HasGame answers false for every game after a reset.
    listedGames_.clear();
}

std::string SErrorList::FileContents() const {
    std::size_t size = 0;
    for (const std::string& text : texts_)
        size += text.size() + std::strlen(kSeparator);
    std::string contents;
    contents.reserve(size);
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (i > 0)
            contents += kSeparator;
        contents += texts_[i];
    }
    return contents;
}

void SErrorList::Display(UiServices& ui, const std::filesystem::path& tempFolder,
                         std::string_view baseName, std::string_view viewer,
                         std::time_t now) const {
    const int answer = ui.MessageBox(
        "Warning.\nSome errors have been detected in the game file.\n\nSome games might not have "
        "been loaded.\nSome games might have been truncated at the error points.\n\nDo you wish "
        "to view the errors?",
        "SErrorList::Display()", MB_YESNO | MB_TASKMODAL);
    // Only an explicit No stops here. Any other answer, such as the IDOK that CountedPrompts
    // returns, goes on to Store.
    if (answer == IDNO)
        return;
    Store(ui, tempFolder, baseName, viewer, now);
}

void SErrorList::DisplayAfterSave(UiServices& ui, std::string_view caption,
                                  const std::filesystem::path& tempFolder,
                                  std::string_view baseName, std::string_view viewer,
                                  std::time_t now) const {
    // With no write notes, every text is a reading error, so the load's own warning fits.
    if (writeNotes_ == 0) {
        Display(ui, tempFolder, baseName, viewer, now);
        return;
    }
    // Nothing was loaded: the games were written, some of them read on the way.
    std::string text = "Warning.\n";
    // Texts beyond the notes are reading errors. For example, 3 texts with 2 notes add the errors
    // sentence, while 2 texts with 2 notes do not.
    if (writeNotes_ < texts_.size())
        text += "Some errors have been detected in games read from the game file for the "
                "save.\nSome games might have been truncated at the error points.\n\n";
    text += "Some games hold bytes NUL or 0x1A, which PGN cannot hold.\nThe save wrote each of "
            "them as '?'.\n\nDo you wish to view the list?";
    if (ui.MessageBox(text, caption, MB_YESNO | MB_TASKMODAL) == IDNO)
        return;
    Store(ui, tempFolder, baseName, viewer, now);
}

std::filesystem::path SErrorList::Store(UiServices& ui, const std::filesystem::path& tempFolder,
                                        std::string_view baseName, std::string_view viewer,
                                        std::time_t now) const {
    // An empty list writes and opens nothing, even after the user answered Yes.
    if (texts_.empty())
        return {};
    const std::string contents = FileContents();
    const std::string base(baseName);

    // The name is built from the base and the counter: base "errors" with n 42 gives
    // "errors_42.txt".
    const NumberedFile file = CreateNumberedFile(
        ui, tempFolder, [&base](long long n) { return strformat("%s_%lld.txt", base.c_str(), n); },
        now);
    // A negative descriptor means no file was created, so there is nothing to close or remove.
    if (file.fd < 0)
        return {};
    const std::filesystem::path& path = file.path;
    const bool written =
        WriteAllBytes(SystemFileCalls(), file.fd, contents.data(), contents.size()) == 0;
    // The descriptor is closed even after a failed write. A failed close counts as a failure as
    // well, and either way the file is unlinked before the message.
    if (::close(file.fd) != 0 || !written) {
        ::unlink(path.c_str());
        ui.MessageBox("WriteFile failed", "SErrorList::Store()", MB_OK | MB_TASKMODAL);
        return {};
    }

    // An empty viewer falls back to the desktop's program.
    if (!viewer.empty())
        ViewFile(ui, /*kind=*/0, viewer, path);
    else
        ShellOpenFile(ui, path);
    return path;
}

} // namespace varnoth
