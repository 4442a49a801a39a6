// support/message_log.h: SLog, a run-time log of numbered, timed text records for diagnostics:
// records are kept newest first, may be echoed to a file as they come, and can be printed to a
// new file. Any thread may add records.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

class UiServices;

/// One record of the log.
struct SLogData {
    std::string text;
    std::int32_t number = 0; ///< counts the records added since the log started or was cleared
    float elapsed = 0;       ///< seconds since the log started
    std::time_t stamp = 0;   ///< calendar time when it was added
    std::uint64_t id = 0;    ///< unique within the log, never reused (for removing records)
};

class SLog {
  public:
    /// A log whose Print writes into printFolder. With open set the echo file echoFile is
    /// created or emptied: owner-only, never through a link or onto anything but a plain file
    /// of this user's; when it cannot be had the log goes on without echo.
    SLog(const std::filesystem::path& echoFile, bool open, std::filesystem::path printFolder);
    ~SLog();
    SLog(const SLog&) = delete;
    SLog& operator=(const SLog&) = delete;

    /// When recording: numbers the text and adds it at the head of the list, and writes the line
    /// "%5.2f %s" (elapsed seconds, text) with CR LF to the echo file in one write, so that
    /// lines of several writers never mix. A failed write is dropped and never stops the
    /// caller.
    void AddText(std::string_view text);
    /// Deletes every record; numbering starts again.
    void Clear();
    /// Clear, then one record of text numbered 0 (what the log window shows when erased).
    void ClearWithNotice(std::string_view text);
    /// Removes the record with this id; false when there is none.
    bool Remove(std::uint64_t id);

    /// Writes every text followed by CR LF, newest first (oldest first with reverse), to a new
    /// file LOG_.LST in the print folder (or LOG__0001.LST and so on when taken), then adds the
    /// record "File created:    %s" and shows "File created\n\n%s" (caption "SLog::mPrint()").
    /// A file that cannot be created or written is shown ("'%s'\n%s\nError Code is  %d",
    /// captions "CreateFile()" and "WriteFile()"). The path written, or empty.
    std::filesystem::path Print(UiServices& ui, bool reverse);

    /// A copy of the records, newest first.
    std::vector<SLogData> Records() const;
    std::size_t Size() const;
    std::int32_t Count() const;

    /// The recording switch (initially on) and the window's reverse-order default (off).
    void SetRecording(bool on);
    bool Recording() const;
    void SetReverseDefault(bool on);
    bool ReverseDefault() const;

    /// Whether an echo file is open and every line so far reached it.
    bool Echoing() const;

    /// Called after each record added, on the adding thread, outside the log's lock. Setting
    /// another (or none) waits until a call in progress has returned.
    void SetListener(std::function<void()> listener);

  private:
    /// Adds a record numbered number; the caller holds the lock.
    void AddLocked(std::string_view text, std::int32_t number);
    void Notify();

    mutable std::mutex mutex_;
    std::deque<SLogData> records_;
    std::int32_t count_ = 0;
    std::uint64_t nextId_ = 1;
    std::chrono::steady_clock::time_point start_;
    bool recording_ = true;
    bool reverseDefault_ = false;
    int echo_ = -1;
    bool echoFailed_ = false;
    std::filesystem::path printFolder_;

    std::mutex listenerMutex_;
    std::function<void()> listener_;
};

/// Opens path for writing as a new or emptied private file: created with owner-only
/// permissions, never through a symbolic link, and only when what is there is a plain file of
/// this user's with no other name (a planted link of either kind is refused); the descriptor
/// is close-on-exec and appends. -1 when it cannot be had.
int OpenPrivateLogFile(const std::filesystem::path& path);

} // namespace varnoth
