// analysis/engine_process.h: SEngineProcess, one engine program running as a child process with
// its standard input and its merged standard output and error on pipes, in a process group of its
// own that holds whatever the program starts (an engine below a wrapper script, a logger).
//
// Threading: the engine thread starts the process, writes, reads and waits for it. Pause, Resume
// and Kill may be called from any thread at any time; signals and reaping are serialised, and
// every signal goes to the group while its leader, the child, is not yet reaped: the group's id
// is the child's id, which cannot pass to another process until then.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace varnoth {

/// How long End waits for the engine to leave after "quit", and again after SIGTERM.
inline constexpr std::chrono::milliseconds kEngineQuitWait{1000};
/// How long Write waits in all for room in the engine's input pipe (twelve tries 100 ms apart
/// in the original driver).
inline constexpr std::chrono::milliseconds kEngineWriteTimeout{1200};

/// How a reaped process ended, from its wait status: "exit status N" or "signal N: <name>";
/// empty for -1 (not known).
std::string DescribeWaitStatus(int waitStatus);

class SEngineProcess {
  public:
    SEngineProcess() = default;
    /// Ends the process as End does.
    ~SEngineProcess();
    SEngineProcess(const SEngineProcess&) = delete;
    SEngineProcess& operator=(const SEngineProcess&) = delete;

    // Starting

    /// Starts path with no further argument (never through a shell) in the caller's folder and
    /// environment, standard input and output on pipes (standard error merged into the output),
    /// as the leader of a new process group. Returns 0, or the errno value of the failure (a
    /// missing or non-executable program fails here). May be called once.
    int Start(const std::string& path);
    /// The engine's process id, which is also its process group's id; 0 before a successful
    /// Start.
    pid_t pid() const { return pid_; }
    /// The read end of the engine's output, non-blocking; -1 before Start.
    int outputFd() const { return output_; }

    // Talking

    /// Writes all of text to the engine's input, waiting up to timeout in all for room in the
    /// pipe. Returns 0; EPIPE when the engine has closed its input (or exited); ETIMEDOUT when
    /// the engine did not take the text in time (what was written stays written); else the
    /// errno value of the failed write.
    int Write(std::string_view text, std::chrono::milliseconds timeout = kEngineWriteTimeout);
    /// Reads what the engine has written, up to size bytes, without waiting. Returns the count
    /// (> 0), 0 at end of file, or -1 with errno (EAGAIN: nothing is waiting).
    ssize_t Read(char* buffer, std::size_t size);

    // Life

    /// Whether the process has exited; reaps it when it has, after SIGKILL to what it left in
    /// its group (a helper it started, an engine below a wrapper that was killed). False before
    /// Start.
    bool HasExited();
    /// The wait status of the reaped process (see waitpid); -1 while it runs, before Start, or
    /// when it was reaped elsewhere.
    int waitStatus() const;
    /// Waits up to timeout for the process to exit (and reaps it as HasExited does). True when it
    /// has exited.
    bool WaitForExit(std::chrono::milliseconds timeout);
    /// Stops every process of the group (every thread of each) with SIGSTOP / lets them go on
    /// with SIGCONT. Return 0, or the errno value (ESRCH once the process is gone).
    int Pause();
    int Resume();
    /// Whether Pause is in force (never once the process is known to have exited).
    bool paused() const;
    /// SIGKILL to the whole group at once (resuming is not needed); the process is reaped by End
    /// or HasExited. Any wait of the engine thread on the pipes then ends.
    void Kill();
    /// Ends the process group and reaps the process: a paused group is resumed; "quit" is sent
    /// unless quitSent; then up to kEngineQuitWait for the process to leave, SIGTERM to the
    /// group, the same wait again, SIGKILL to the group. Whatever is left in the group when the
    /// process has left is killed (see HasExited). Closes both pipes. Idempotent; returns at
    /// once when nothing was started. Only once no other thread uses the pipes (the engine
    /// thread has ended).
    void End(bool quitSent = false);

  private:
    int Signal(int signal);
    bool ReapIfExited();
    void KillGroupAndReap();

    pid_t pid_ = 0;
    int input_ = -1;
    int output_ = -1;
    mutable std::mutex mutex_; // guards reaped_, paused_ and every signal sent
    bool reaped_ = false;
    bool paused_ = false;
    int waitStatus_ = -1;
};

} // namespace varnoth
