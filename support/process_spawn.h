// support/process_spawn.h: starting other programs with an argument vector, never through a
// shell, so that no file name or setting is ever parsed as a command.
//
// Threading: any thread may call these. The first start makes the whole process ignore SIGPIPE
// (a write to a pipe whose reader has gone then fails with EPIPE instead of ending the program);
// children get SIGPIPE back at its default.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace varnoth {

/// Starts argv[0] with the arguments argv (each element reaches the program as one argument,
/// byte for byte). argv[0] without a '/' is looked up in PATH. The child reads standard input
/// from /dev/null, shares the caller's standard output and error, inherits no other descriptor,
/// starts with no blocked signals and runs in the caller's folder and environment. Returns 0 and
/// the child's id in *pid, which the caller must reap with waitpid; otherwise the errno value of
/// the failure (a program that is missing or cannot be executed is reported here, not later).
int SpawnProcess(const std::vector<std::string>& argv, pid_t* pid);

/// SpawnProcess with the child's standard streams on pipes: the child reads standard input from
/// a new pipe whose write end comes back in *inputFd, and writes standard output and standard
/// error into one new pipe whose read end comes back in *outputFd. Both ends kept here are
/// close-on-exec; the child's ends are closed here before the call returns, so *outputFd reads
/// end of file once the child has closed its output, and a write to *inputFd fails with EPIPE
/// once the child has closed its input. With ownGroup the child leads a new process group whose
/// id is its process id, in place before the call returns: a signal sent to that group reaches
/// every process the child starts, and none sent to the caller's group (a Ctrl+C in the terminal)
/// reaches it. Returns 0, or the errno value of the failure with no descriptor left open.
int SpawnWithPipes(const std::vector<std::string>& argv, pid_t* pid, int* inputFd, int* outputFd,
                   bool ownGroup = false);

/// SpawnProcess without waiting: a background thread reaps the child when it ends, so that no
/// finished child lingers as a zombie. Returns 0 or the errno value of the failure.
int SpawnDetached(const std::vector<std::string>& argv);

/// Makes the process ignore SIGPIPE; SpawnProcess calls it. Idempotent.
void IgnoreSigpipe();

} // namespace varnoth
