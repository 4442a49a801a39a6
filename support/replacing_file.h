// support/replacing_file.h: ReplacingFile, the one way the program saves a file over an old one:
// a temporary file beside the target is written and flushed, the old file is kept as a backup
// when asked, and only then the temporary file is renamed over the target, so that the target
// path always holds either the whole old file or the whole new one.
#pragma once

#include "support/byte_sink.h"
#include "support/file_system_calls.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varnoth {

/// A failed file operation: the caption and text of the message box the caller shows, and the
/// system's error number.
struct FileFailure {
    std::string caption;
    std::string text;
    int code = 0;
};

/// Writes size bytes to fd, carrying on after short writes and interrupted calls. Returns 0, or
/// the errno of the failure (EIO when the system accepts no byte without saying why).
int WriteAllBytes(FileSystemCalls& calls, int fd, const char* data, std::size_t size);

class ReplacingFile final : public ByteSink {
  public:
    /// Starts replacing target (a symbolic link is followed, so the link stays a link): creates a
    /// temporary file ".<name>.tmp-<random>" in the target's folder by an exclusive create and
    /// holds a lock on it while it lives (for a name too long for that, the name is shortened:
    /// see TemporaryNamePrefix). A new file gets the usual permissions (0666 less the
    /// umask); a replaced one keeps those of the old file. A failure to create is kept and
    /// returned by Commit. Temporary files of that form for the same target that no one holds
    /// (left by a save that was killed) are removed first; see RemoveStaleTemporaryFiles.
    explicit ReplacingFile(const std::filesystem::path& target,
                           FileSystemCalls& calls = SystemFileCalls());
    /// Removes the temporary file unless Commit succeeded.
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    /// Appends bytes to the temporary file. The first failure is kept (later writes do nothing)
    /// and returned by Commit. A write longer than kStagingSize is passed to the system in
    /// pieces of that size copied to a buffer of the file's own. Every kWritebackStep bytes
    /// written are handed to the disk at once (StartWriteback), so that the disk works while the
    /// rest is written and the flush in Commit waits for little more than the last of them.
    void Write(const char* data, std::size_t size) override;

    static constexpr std::size_t kStagingSize = std::size_t{1} << 20;
    static constexpr std::size_t kWritebackStep = std::size_t{8} << 20;

    /// Puts the new file in place: flushes it to the disk and closes it; when backup is not empty
    /// and the target exists, keeps the old file under backup (a hard link, or a copy where the
    /// folders lie on different file systems; an existing backup is never overwritten); then
    /// renames the temporary file over the target and flushes the folder. Returns nothing on
    /// success. On any failure the temporary file and a backup made by this call are removed,
    /// the target is untouched, and the failure is returned (its caption names the step, its
    /// text the files); with KeepWholeFileOnFailure, a new file whole on the disk that the
    /// rename alone failed to put in place is kept at KeptPath() instead, and the text names it
    /// there. A backup that cannot be made ("SwapBackupFiles_1(): MoveFile()" for the link,
    /// "SwapBackupFiles_1(): CopyFile()" for the copy) fails the save before anything is put in
    /// place, so the new file is removed then too.
    std::optional<FileFailure> Commit(const std::filesystem::path& backup = {});

    /// Asks Commit to keep the whole new file when the rename cannot put it in place: beside the
    /// target, under UnsavedCopyName of the target's name and the stamp of savedAt with the
    /// first count from 1 under which nothing exists, a name that no later save takes for its
    /// own leftover. Where that rename fails too, the file stays under its temporary name.
    void KeepWholeFileOnFailure(std::time_t savedAt = std::time(nullptr)) {
        keepWholeFile_ = true;
        savedAt_ = savedAt;
    }
    /// Where the whole new file was kept by a failed Commit (empty when it was not).
    const std::filesystem::path& KeptPath() const { return kept_; }
    /// The backup of the old file after Commit: the one made by a successful Commit, or one that
    /// a failed Commit made and could not remove again; empty when there is none.
    const std::filesystem::path& BackupLeft() const { return backupLeft_; }

    /// The path of the file being replaced (the link's target for a symbolic link).
    const std::filesystem::path& Target() const { return target_; }
    /// The temporary file's path (empty when it could not be created).
    const std::filesystem::path& TemporaryPath() const { return temporary_; }

  private:
    void Discard();
    std::optional<FileFailure> KeepBackup(const std::filesystem::path& backup);
    void KeepUnsavedCopy();

    FileSystemCalls& calls_;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    std::size_t written_ = 0;         // bytes written to the temporary file
    std::size_t writebackFrom_ = 0;   // where the bytes not yet handed to the disk begin
    std::unique_ptr<char[]> staging_; // made at the first write longer than kStagingSize
    bool targetExists_ = false;
    unsigned targetMode_ = 0;
    bool committed_ = false;
    bool keepWholeFile_ = false;
    std::time_t savedAt_ = 0;
    std::filesystem::path kept_;
    std::filesystem::path backupLeft_;
    std::optional<FileFailure> failure_;
};

/// Removes the temporary files that replacing the file named name in folder left behind:
/// regular files named as the temporary files of ReplacingFile (".<name>.tmp-" and ten letters
/// or digits, or the shortened form of a long name), owned by this user, on which
/// no one holds a lock (a save in progress holds one on its own). Anything else is left alone.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder, const std::string& name);

/// Replaces target with bytes through a ReplacingFile (see Commit). Returns nothing on success.
std::optional<FileFailure> ReplaceFileContents(const std::filesystem::path& target,
                                               std::string_view bytes,
                                               const std::filesystem::path& backup = {},
                                               FileSystemCalls& calls = SystemFileCalls());

} // namespace varnoth
