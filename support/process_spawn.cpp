// support/process_spawn.cpp: SpawnProcess, SpawnDetached and IgnoreSigpipe over posix_spawnp.
#include "support/process_spawn.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

extern char** environ;

namespace varnoth {
namespace {

// posix_spawn's attribute and file-action objects, released whatever path the start takes.
class SpawnSetup {
  public:
    SpawnSetup() {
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
        if ((error_ = ::posix_spawnattr_setsigdefault(&attributes_, &defaults)) != 0 ||
            (error_ = ::posix_spawnattr_setsigmask(&attributes_, &empty)) != 0 ||
            (error_ = ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF |
                                                                   POSIX_SPAWN_SETSIGMASK)) != 0 ||
            (error_ = ::posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0)) !=
                0)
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

int SpawnProcess(const std::vector<std::string>& argv, pid_t* pid) {
    if (argv.empty() || argv[0].empty())
        return ENOENT;
    IgnoreSigpipe();
    SpawnSetup setup;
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
