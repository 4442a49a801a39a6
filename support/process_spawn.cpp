// support/process_spawn.cpp: SpawnProcess, SpawnWithPipes, SpawnDetached and IgnoreSigpipe over
// posix_spawnp.
#include "support/process_spawn.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace varnoth {
namespace {

// posix_spawn's attribute and file-action objects, released whatever path the start takes.
// Without pipe ends the child reads /dev/null and shares the caller's output; with them its
// standard input is inputEnd and its standard output and error are outputEnd. With ownGroup the
// child leads a process group of its own.
class SpawnSetup {
  public:
    explicit SpawnSetup(int inputEnd = -1, int outputEnd = -1, bool ownGroup = false) {
        if ((error_ = ::posix_spawnattr_init(&attributes_)) != 0)
            return;
        haveAttributes_ = true;
        if ((error_ = ::posix_spawn_file_actions_init(&actions_)) != 0)
            return;
        haveActions_ = true;
        sigset_t defaults, empty;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigemptyset(&empty);
        // An ignored signal stays ignored across exec: give the child SIGPIPE back, and an empty
        // signal mask whatever the starting thread had blocked.
        short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
        // Group 0: the child's own id. The child joins it before exec, and the spawn returns only
        // after the exec, so no signal to the group can come before the child is in it.
        if (ownGroup) {
            flags |= POSIX_SPAWN_SETPGROUP;
            if ((error_ = ::posix_spawnattr_setpgroup(&attributes_, 0)) != 0)
                return;
        }
        if ((error_ = ::posix_spawnattr_setsigdefault(&attributes_, &defaults)) != 0 ||
            (error_ = ::posix_spawnattr_setsigmask(&attributes_, &empty)) != 0 ||
            (error_ = ::posix_spawnattr_setflags(&attributes_, flags)) != 0 ||
            (error_ = StandardStreams(inputEnd, outputEnd)) != 0)
            return;
        // Descriptors that some library opened without O_CLOEXEC must not leak into the child.
        error_ = ::posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    }
    ~SpawnSetup() {
        if (haveActions_)
            ::posix_spawn_file_actions_destroy(&actions_);
        if (haveAttributes_)
            ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    /// 0 when the objects are ready, else the errno value of the step that failed.
    int error() const { return error_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }

  private:
    // dup2 onto 0, 1 and 2 clears close-on-exec there; the pipe ends themselves stay
    // close-on-exec and vanish at exec.
    int StandardStreams(int inputEnd, int outputEnd) {
        if (inputEnd < 0)
            return ::posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
        int error = ::posix_spawn_file_actions_adddup2(&actions_, inputEnd, 0);
        if (error == 0)
            error = ::posix_spawn_file_actions_adddup2(&actions_, outputEnd, 1);
        if (error == 0)
            error = ::posix_spawn_file_actions_adddup2(&actions_, outputEnd, 2);
        return error;
    }

    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t actions_;
    bool haveAttributes_ = false;
    bool haveActions_ = false;
    int error_ = 0;
};

} // namespace

void IgnoreSigpipe() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

namespace {

// Starts argv with setup's attributes and file actions.
int Spawn(const std::vector<std::string>& argv, const SpawnSetup& setup, pid_t* pid) {
    if (setup.error() != 0)
        return setup.error();
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // glibc starts the child with CLONE_VFORK and reports a failed exec through this result.
    return ::posix_spawnp(pid, args[0], setup.actions(), setup.attributes(), args.data(), environ);
}

} // namespace

int SpawnProcess(const std::vector<std::string>& argv, pid_t* pid) {
    if (argv.empty() || argv[0].empty())
        return ENOENT;
    IgnoreSigpipe();
    return Spawn(argv, SpawnSetup(), pid);
}

int SpawnWithPipes(const std::vector<std::string>& argv, pid_t* pid, int* inputFd, int* outputFd,
                   bool ownGroup) {
    if (argv.empty() || argv[0].empty())
        return ENOENT;
    IgnoreSigpipe();
    int input[2];
    int output[2];
    if (::pipe2(input, O_CLOEXEC) != 0)
        return errno;
    if (::pipe2(output, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(input[0]);
        ::close(input[1]);
        return error;
    }
    const int error = Spawn(argv, SpawnSetup(input[0], output[1], ownGroup), pid);
    // The child's ends belong to the child alone: kept here, they would hide its end of file.
    ::close(input[0]);
    ::close(output[1]);
    if (error != 0) {
        ::close(input[1]);
        ::close(output[0]);
        return error;
    }
    *inputFd = input[1];
    *outputFd = output[0];
    return 0;
}

int SpawnDetached(const std::vector<std::string>& argv) {
    pid_t pid = 0;
    const int error = SpawnProcess(argv, &pid);
    if (error != 0)
        return error;
    try {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the child runs all the same and stays a zombie after it ends,
        // which costs a process-table entry, not the start the user asked for.
    }
    return 0;
}

} // namespace varnoth
