// Tests of the process layer: arguments arrive whole, nothing is inherited that should not be,
// and failures to start are reported at once.
#include "support/process_spawn.h"
#include "tests/support/scratch_folder.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace varnoth {
namespace {

using testing::ScratchFolder;

// Starts argv and waits for it to finish. A start failure comes back as the negated error code, so
// it is always below zero. A normal exit gives its status from 0 to 255. A death by signal gives
// 1000 plus the signal number, so a child killed by signal 9 reads as 1009 and cannot pass for an
// exit code.
int RunToEnd(const std::vector<std::string>& argv) {
    pid_t pid = 0;
    const int error = SpawnProcess(argv, &pid);
    if (error != 0)
        return -error;
    int status = 0;
    // A signal arriving while the parent waits interrupts waitpid with EINTR, so the wait is
    // repeated until it really returns.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SpawnProcess, PassesEachArgumentWhole) {
    ScratchFolder folder;
    const std::filesystem::path recorder = folder / "recorder";
    testing::WriteArgumentRecorder(recorder);
    // Each of these would be split, expanded or dropped by a shell, and the empty string must
    // still count as one argument. If a shell ran "$(touch pwned)", a file named pwned would
    // appear in the working directory, which the last check looks for.
    const std::vector<std::string> arguments = {
        "-x",      "two words", "\"quoted\"", "it's",      "$(touch pwned)",
        "a;b|c&d", "*",         "",           "tab\there", "line\nbreak"};
    std::vector<std::string> argv = {recorder.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(RunToEnd(argv), 0);
    EXPECT_EQ(testing::RecordedArguments(recorder), arguments);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(SpawnProcess, ReportsProgramsThatCannotStart) {
    ScratchFolder folder;
    pid_t pid = 0;
    // A missing path, a bare name found nowhere on PATH and an empty argument list all give
    // ENOENT. A file written by ofstream has no execute bit, so starting it gives EACCES.
    EXPECT_EQ(SpawnProcess({(folder / "missing").string()}, &pid), ENOENT);
    EXPECT_EQ(SpawnProcess({"varnoth-no-such-program-anywhere"}, &pid), ENOENT);
    EXPECT_EQ(SpawnProcess({}, &pid), ENOENT);
    std::ofstream(folder / "not-executable") << "#!/bin/sh\n";
    EXPECT_EQ(SpawnProcess({(folder / "not-executable").string()}, &pid), EACCES);
}

TEST(SpawnProcess, SearchesPathForBareNames) {
    ScratchFolder folder;
    testing::WriteArgumentRecorder(folder / "varnoth-fake-viewer");
    // PATH holds only the scratch folder, so the bare name can resolve nowhere else.
    testing::ScopedEnvironment path("PATH", folder.path().string());
    EXPECT_EQ(RunToEnd({"varnoth-fake-viewer", "file.txt"}), 0);
    EXPECT_EQ(testing::RecordedArguments(folder / "varnoth-fake-viewer"),
              std::vector<std::string>{"file.txt"});
}

// The child gets no descriptor beyond 0-2 (even one opened without O_CLOEXEC), reads /dev/null,
// and has SIGPIPE at its default although the parent ignores it.
TEST(SpawnProcess, ChildInheritsNoDescriptorAndDefaultSigpipe) {
    ScratchFolder folder;
    // The descriptor is opened without O_CLOEXEC, so exec alone would not close it. Being at least
    // 3, it is none of the standard three.
    const int leaky = ::open((folder / "leaky").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(leaky, 3);
    const std::filesystem::path report = folder / "report";
    // In the child, test looks for the leaked descriptor's number under /proc/self/fd. The grep
    // prints the SigIgn line, a hex mask of ignored signals. Because standard input is empty, cat
    // returns at once and "end" follows straight after.
    const std::string script = "test -e /proc/self/fd/" + std::to_string(leaky) +
                               " && echo inherited || echo closed; "
                               "grep SigIgn /proc/self/status; cat; echo end";
    // exec sends all of the shell's later output into the report file.
    const std::string command = "exec > '" + report.string() + "'; " + script;
    EXPECT_EQ(RunToEnd({"/bin/sh", "-c", command}), 0);
    ::close(leaky);

    std::istringstream lines(ReadAll(report));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "closed");
    std::getline(lines, line);
    // The mask is parsed as hex after the colon, and signal n is bit n-1. With SIGPIPE at 13, an
    // ignored SIGPIPE would set 0x1000.
    const unsigned long long ignored = std::stoull(line.substr(line.find(':') + 1), nullptr, 16);
    EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << line;
    std::getline(lines, line);
    EXPECT_EQ(line, "end"); // standard input was empty

    // The parent's SIGPIPE must still be ignored. Only then does the child's default disposition
    // show that the spawn reset it rather than inheriting it.
    struct sigaction current;
    ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_IGN);
}

TEST(SpawnDetached, StartsWithoutWaitingAndReapsTheChild) {
    ScratchFolder folder;
    const std::filesystem::path recorder = folder / "recorder";
    testing::WriteArgumentRecorder(recorder);
    ASSERT_EQ(SpawnDetached({recorder.string(), "one"}), 0);
    EXPECT_EQ(testing::RecordedArguments(recorder), std::vector<std::string>{"one"});
    // SpawnDetached reports a program that cannot start through its return value, just as
    // SpawnProcess does.
    EXPECT_EQ(SpawnDetached({(folder / "missing").string()}), ENOENT);
}

} // namespace
} // namespace varnoth
