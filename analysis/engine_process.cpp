// analysis/engine_process.cpp: SEngineProcess over the pipe start of the process layer, poll,
// waitid and signals to the engine's process group.
#include "analysis/engine_process.h"

#include "support/process_spawn.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace varnoth {

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left);
}

void CloseFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

std::string DescribeWaitStatus(int waitStatus) {
    if (waitStatus >= 0 && WIFEXITED(waitStatus))
        return "exit status " + std::to_string(WEXITSTATUS(waitStatus));
    if (waitStatus >= 0 && WIFSIGNALED(waitStatus)) {
        const int signal = WTERMSIG(waitStatus);
        const char* name = ::sigdescr_np(signal); // thread-safe, unlike strsignal
        return "signal " + std::to_string(signal) +
               (name != nullptr ? std::string(": ") + name : "");
    }
    return {};
}

SEngineProcess::~SEngineProcess() {
    End();
}

int SEngineProcess::Start(const std::string& path) {
    if (pid_ != 0)
        return EBUSY;
    pid_t pid = 0;
    int input = -1;
    int output = -1;
    // A group of its own: pausing and ending reach whatever the program starts, and the
    // terminal's Ctrl+C does not reach the engine behind the program's back.
    if (const int error = SpawnWithPipes({path}, &pid, &input, &output, true); error != 0)
        return error;
    // Writes must never block the engine thread for good, nor reads wait when nothing is there.
    ::fcntl(input, F_SETFL, ::fcntl(input, F_GETFL) | O_NONBLOCK);
    ::fcntl(output, F_SETFL, ::fcntl(output, F_GETFL) | O_NONBLOCK);
    pid_ = pid;
    input_ = input;
    output_ = output;
    return 0;
}

int SEngineProcess::Write(std::string_view text, std::chrono::milliseconds timeout) {
    if (input_ < 0)
        return EPIPE;
    const auto deadline = Clock::now() + timeout;
    while (!text.empty()) {
        const ssize_t written = ::write(input_, text.data(), text.size());
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno != EAGAIN)
            return errno;
        const int left = MillisecondsLeft(deadline);
        if (left == 0)
            return ETIMEDOUT;
        pollfd room{input_, POLLOUT, 0};
        if (::poll(&room, 1, left) < 0 && errno != EINTR)
            return errno;
    }
    return 0;
}

ssize_t SEngineProcess::Read(char* buffer, std::size_t size) {
    if (output_ < 0) {
        errno = EBADF;
        return -1;
    }
    ssize_t got;
    do {
        got = ::read(output_, buffer, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

void SEngineProcess::KillGroupAndReap() {
    // Called with mutex_ held and the process not yet reaped, so the group is still ours. What
    // the process leaves in it must not outlive it: once it is reaped, nothing here could tell
    // the group from a newer one under the same id.
    ::kill(-pid_, SIGKILL);
    int status = 0;
    pid_t done;
    while ((done = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    if (done == pid_)
        waitStatus_ = status;
    reaped_ = true;
}

bool SEngineProcess::ReapIfExited() {
    // Called with mutex_ held.
    if (pid_ == 0)
        return false;
    if (reaped_)
        return true;
    // Looked at without reaping it, so that the rest of its group can still be ended.
    siginfo_t info{};
    int result;
    do {
        result = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
    } while (result < 0 && errno == EINTR);
    if (result < 0) {
        // ECHILD: someone else reaped it; either way it is gone.
        if (errno == ECHILD)
            reaped_ = true;
        return reaped_;
    }
    if (info.si_pid != pid_)
        return false; // still running
    KillGroupAndReap();
    return true;
}

int SEngineProcess::waitStatus() const {
    std::lock_guard lock(mutex_);
    return waitStatus_;
}

bool SEngineProcess::HasExited() {
    std::lock_guard lock(mutex_);
    return ReapIfExited();
}

bool SEngineProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (HasExited())
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int SEngineProcess::Signal(int signal) {
    // Called with mutex_ held: the process, the group's leader, cannot be reaped between the
    // check and the kill, so the group's id cannot have passed to another group.
    if (pid_ == 0 || ReapIfExited())
        return ESRCH;
    return ::kill(-pid_, signal) == 0 ? 0 : errno;
}

int SEngineProcess::Pause() {
    std::lock_guard lock(mutex_);
    const int error = Signal(SIGSTOP);
    if (error == 0)
        paused_ = true;
    return error;
}

int SEngineProcess::Resume() {
    std::lock_guard lock(mutex_);
    const int error = Signal(SIGCONT);
    if (error == 0)
        paused_ = false;
    return error;
}

bool SEngineProcess::paused() const {
    std::lock_guard lock(mutex_);
    return paused_ && !reaped_;
}

void SEngineProcess::Kill() {
    std::lock_guard lock(mutex_);
    Signal(SIGKILL);
}

void SEngineProcess::End(bool quitSent) {
    if (pid_ == 0)
        return;
    Resume();
    if (!quitSent && !HasExited())
        Write("quit\r\n", std::chrono::milliseconds(100));
    // Closing the input tells an engine that missed "quit" that nothing more will come.
    CloseFd(input_);
    if (!WaitForExit(kEngineQuitWait)) {
        {
            std::lock_guard lock(mutex_);
            Signal(SIGTERM);
        }
        if (!WaitForExit(kEngineQuitWait)) {
            // SIGKILL cannot be caught: the wait ends as soon as the kernel has torn it down.
            std::lock_guard lock(mutex_);
            if (!reaped_)
                KillGroupAndReap();
        }
    }
    CloseFd(output_);
}

} // namespace varnoth
