// support/message_log.cpp: the log's records, its echo file opened safely and written a line at
// a time, and printing the records to a new file.
#include "support/message_log.h"

#include "support/file_access.h"
#include "support/str_format.h"
#include "support/ui_services.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnoth {
namespace {

/// Writes all of bytes to fd; false on any failure.
bool WriteAll(int fd, std::string_view bytes) {
    // Loops because write may store only part of the bytes; each pass drops what was written and
    // sends the rest.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // A write cut short by a signal before storing anything is simply retried.
        if (written < 0 && errno == EINTR)
            continue;
        // A return of 0 also counts as failure, so a descriptor that accepts nothing cannot keep
        // the loop spinning.
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Builds the quoted name, the system's text for code and the code itself on three lines, as Print
// shows them.
std::string ErrorText(const std::string& name, int code) {
    return strformat("'%s'\n%s\nError Code is  %d", name.c_str(), std::strerror(code), code);
}

} // namespace

int OpenPrivateLogFile(const std::filesystem::path& path) {
    // Not truncated on opening: what is there is checked first. O_NONBLOCK keeps a planted
    // named pipe from holding the open.
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return -1;
    // Every check runs on the opened descriptor rather than the path, so the object checked is the
    // one that will be written. A second link name (st_nlink above 1) or another owner closes it.
    // fchmod resets the mode of a file that already existed, and only after all checks pass is it
    // emptied.
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1 ||
        status.st_uid != ::geteuid() || ::fchmod(fd, 0600) != 0 || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    // O_NONBLOCK was needed only for the open; clearing it makes later echo writes block normally.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// start_ is taken here, so every record's elapsed time counts from construction.
SLog::SLog(const std::filesystem::path& echoFile, bool open, std::filesystem::path printFolder)
    : start_(std::chrono::steady_clock::now()), printFolder_(std::move(printFolder)) {
    if (open) {
        echo_ = OpenPrivateLogFile(echoFile);
        // A refused echo file only marks the failure; the log still records in memory.
        echoFailed_ = echo_ < 0;
    }
}

SLog::~SLog() {
    if (echo_ >= 0)
        ::close(echo_);
}

// Notify runs after the lock is released, so a listener may call Records or Size without blocking
// on the non-recursive mutex_.
void SLog::AddText(std::string_view text) {
    {
        std::lock_guard lock(mutex_);
        if (!recording_)
            return;
        // Pre-increment numbers the first record after a start or Clear as 1.
        AddLocked(text, ++count_);
    }
    Notify();
}

void SLog::AddLocked(std::string_view text, std::int32_t number) {
    SLogData record;
    record.text = text;
    record.number = number;
    record.elapsed =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - start_).count();
    record.stamp = std::time(nullptr);
    // nextId_ is never reset by Clear, so an id stays unique for the log's lifetime.
    record.id = nextId_++;
    if (echo_ >= 0) {
        // With elapsed 3.14159 and text "go", the line is " 3.14 go\r\n"; %5.2f pads to five
        // characters.
        std::string line = strformat("%5.2f ", static_cast<double>(record.elapsed));
        line.append(text).append("\r\n");
        // A failed write leaves the descriptor open, so later records still try to reach the file
        // while Echoing reports false.
        if (!WriteAll(echo_, line))
            echoFailed_ = true;
    }
    // Pushing to the front keeps records_ newest first, the order Records returns.
    records_.push_front(std::move(record));
}

void SLog::ClearWithNotice(std::string_view text) {
    {
        std::lock_guard lock(mutex_);
        records_.clear();
        count_ = 0;
        // The notice goes in even with recording off, since AddLocked does not check recording_;
        // the next AddText is numbered 1.
        AddLocked(text, 0);
    }
    Notify();
}

// Unlike ClearWithNotice, this does not call the listener.
void SLog::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
    count_ = 0;
}

// Linear search by id; count_ is not lowered, so numbers of later records keep rising.
bool SLog::Remove(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(records_.begin(), records_.end(),
                                 [id](const SLogData& record) { return record.id == id; });
    if (it == records_.end())
        return false;
    records_.erase(it);
    return true;
}

std::filesystem::path SLog::Print(UiServices& ui, bool reverse) {
    const std::string name = FirstFreeFileName(ui, (printFolder_ / "LOG_").string(), "LST");
    // An empty name means no free name was found.
    if (name.empty())
        return {};
    // O_EXCL fails if the name was taken after it was chosen, instead of writing into that file.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        // errno is saved before the message box can change it.
        const int code = errno;
        ui.MessageBox(ErrorText(name, code), "CreateFile()", MB_OK | MB_TASKMODAL);
        return {};
    }
    // Newest first, or oldest first with reverse; each text with CR LF.
    const std::vector<SLogData> records = Records();
    std::string block;
    const auto add = [&block](const SLogData& record) { block.append(record.text).append("\r\n"); };
    if (reverse)
        std::for_each(records.rbegin(), records.rend(), add);
    else
        std::for_each(records.begin(), records.end(), add);
    bool written = WriteAll(fd, block);
    int code = written ? 0 : errno;
    // A failing close counts only when the write succeeded, so the first error's code is the one
    // shown.
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    if (!written) {
        ui.MessageBox(ErrorText(name, code), "WriteFile()", MB_OK | MB_TASKMODAL);
        return {};
    }
    // Goes through AddText, so this record appears only while recording is on.
    AddText(strformat("File created:    %s", name.c_str()));
    ui.MessageBox(strformat("File created\n\n%s", name.c_str()), "SLog::mPrint()",
                  MB_OK | MB_TASKMODAL);
    return name;
}

std::vector<SLogData> SLog::Records() const {
    std::lock_guard lock(mutex_);
    return {records_.begin(), records_.end()};
}

std::size_t SLog::Size() const {
    std::lock_guard lock(mutex_);
    return records_.size();
}

std::int32_t SLog::Count() const {
    std::lock_guard lock(mutex_);
    return count_;
}

void SLog::SetRecording(bool on) {
    std::lock_guard lock(mutex_);
    recording_ = on;
}

bool SLog::Recording() const {
    std::lock_guard lock(mutex_);
    return recording_;
}

void SLog::SetReverseDefault(bool on) {
    std::lock_guard lock(mutex_);
    reverseDefault_ = on;
}

bool SLog::ReverseDefault() const {
    std::lock_guard lock(mutex_);
    return reverseDefault_;
}

bool SLog::Echoing() const {
    std::lock_guard lock(mutex_);
    return echo_ >= 0 && !echoFailed_;
}

void SLog::SetListener(std::function<void()> listener) {
    std::lock_guard lock(listenerMutex_);
    listener_ = std::move(listener);
}

// The listener runs with listenerMutex_ held, which is why SetListener waits for a call in
// progress; a listener that calls SetListener itself would block forever.
void SLog::Notify() {
    std::lock_guard lock(listenerMutex_);
    if (listener_)
        listener_();
}

} // namespace varnoth
