// game/reading_errors.cpp: SErrorList: gathering, the error file and its display.
#include "game/reading_errors.h"

#include "support/external_programs.h"
#include "support/str_format.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace varnoth {
namespace {

constexpr const char* kSeparator = "\r\n\r\n--------------------------------------------------\r\n";

// Every name tried is taken: only possible when the folder is full of our own files.
constexpr int kMaxNameTries = 100'000;

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

} // namespace

void SErrorList::Add(std::string text, int gameNumber) {
    texts_.push_back(std::move(text));
    if (listedGames_.insert(gameNumber).second)
        gameNumbers_.push_back(gameNumber);
}

void SErrorList::RemoveAll() {
    texts_.clear();
    gameNumbers_.clear();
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
    if (answer == IDNO)
        return;
    Store(ui, tempFolder, baseName, viewer, now);
}

std::filesystem::path SErrorList::Store(UiServices& ui, const std::filesystem::path& tempFolder,
                                        std::string_view baseName, std::string_view viewer,
                                        std::time_t now) const {
    if (texts_.empty())
        return {};
    const std::string contents = FileContents();
    const std::string base(baseName);

    // Claim the first free name with an exclusive create: testing for the name first and
    // creating it afterwards would let another process put a file or a link there in between.
    std::filesystem::path path;
    int fd = -1;
    long long number = static_cast<long long>(now);
    for (int tries = 0; fd < 0; ++tries) {
        ++number;
        path = tempFolder / strformat("%s_%lld.txt", base.c_str(), number);
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            break;
        const int code = errno;
        if (code == EEXIST && tries < kMaxNameTries)
            continue;
        ui.MessageBox(
            strformat("'%s'\n%s\nError Code is %d", path.c_str(), std::strerror(code), code),
            "CreateFile()", MB_OK | MB_TASKMODAL);
        return {};
    }

    const bool written = WriteAll(fd, contents);
    if (::close(fd) != 0 || !written) {
        ::unlink(path.c_str());
        ui.MessageBox("WriteFile failed", "SErrorList::Store()", MB_OK | MB_TASKMODAL);
        return {};
    }

    if (!viewer.empty())
        ViewFile(ui, /*kind=*/0, viewer, path);
    else
        ShellOpenFile(ui, path);
    return path;
}

} // namespace varnoth
