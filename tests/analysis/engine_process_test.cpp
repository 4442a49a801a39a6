// Tests of the engine process on pipes: merged output, end of file, failed writes, pausing and
// the escalating end (quit, SIGTERM, SIGKILL) that always reaps the child, and the same for every
// process of an engine started through a wrapper.
#include "analysis/engine_process.h"
#include "tests/analysis/engine_test_support.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <vector>

namespace varnoth {
namespace {

using testing::AllEnded;
using testing::AllStopped;
using testing::FakeEngine;
using testing::NoneStopped;
using testing::ProcessGone;
using testing::ProcessGroupGone;
using testing::ProcessState;
using testing::ScratchFolder;
using testing::WaitUntil;

// Everything the process writes until end of file (bounded by the test wait).
std::string ReadToEnd(SEngineProcess& process) {
    std::string text;
    char block[4096];
    const auto giveUp = std::chrono::steady_clock::now() + testing::kTestWait;
    while (std::chrono::steady_clock::now() < giveUp) {
        pollfd wait{process.outputFd(), POLLIN, 0};
        ::poll(&wait, 1, 100);
        const ssize_t got = process.Read(block, sizeof block);
        if (got == 0)
            return text;
        if (got > 0)
            text.append(block, static_cast<std::size_t>(got));
    }
    ADD_FAILURE() << "no end of file";
    return text;
}

TEST(SEngineProcess, MergesStandardErrorAndSeesEndOfFile) {
    SEngineProcess process;
    ASSERT_EQ(process.Start(FakeEngine("prints-usage.sh")), 0);
    // The output pipe's write end lives only in the child: its exit gives end of file here.
    EXPECT_EQ(ReadToEnd(process), "usage: prints-usage.sh [--depth N] FILE\n");
    EXPECT_TRUE(process.WaitForExit(std::chrono::seconds(20)));
    const pid_t pid = process.pid();
    process.End();
    EXPECT_TRUE(ProcessGone(pid));
}

TEST(SEngineProcess, ReportsAMissingProgramAndAClosedInput) {
    SEngineProcess missing;
    EXPECT_EQ(missing.Start("/nonexistent/engine"), ENOENT);
    ScratchFolder folder;
    EXPECT_NE(missing.Start(folder.path().string()), 0);

    // The child closes its input: the next write fails with EPIPE instead of killing us.
    SEngineProcess closes;
    ASSERT_EQ(closes.Start(FakeEngine("closes-input.sh")), 0);
    ASSERT_EQ(closes.Write("uci\n"), 0);
    int error = 0;
    EXPECT_TRUE(WaitUntil([&] { return (error = closes.Write("isready\n")) != 0; }));
    EXPECT_EQ(error, EPIPE);
    const pid_t pid = closes.pid();
    closes.End();
    EXPECT_TRUE(ProcessGone(pid));
}

TEST(SEngineProcess, AWriteToAnEngineThatDoesNotReadTimesOut) {
    SEngineProcess process;
    ASSERT_EQ(process.Start(FakeEngine("hangs-on-stop.sh")), 0);
    process.Pause(); // a stopped process reads nothing, so the pipe fills
    const std::string block(1 << 20, 'x');
    EXPECT_EQ(process.Write(block, std::chrono::milliseconds(200)), ETIMEDOUT);
    const pid_t pid = process.pid();
    process.End();
    EXPECT_TRUE(ProcessGone(pid));
}

TEST(SEngineProcess, PausesTheWholeProcessAndEndsOneThatIgnoresQuitAndSigterm) {
    SEngineProcess process;
    ASSERT_EQ(process.Start(FakeEngine("hangs-on-stop.sh")), 0);
    const pid_t pid = process.pid();
    ASSERT_EQ(process.Pause(), 0);
    EXPECT_TRUE(process.paused());
    EXPECT_TRUE(WaitUntil([&] { return ProcessState(pid) == 'T'; }));
    ASSERT_EQ(process.Resume(), 0);
    EXPECT_FALSE(process.paused());
    EXPECT_TRUE(WaitUntil([&] { return ProcessState(pid) != 'T'; }));
    // Paused again: End resumes it, and only SIGKILL ends this one.
    process.Pause();
    process.End();
    EXPECT_TRUE(ProcessGone(pid));
    EXPECT_FALSE(process.paused());
    EXPECT_EQ(process.Pause(), ESRCH); // no signal ever reaches a reaped process id
    process.End();                     // a second End does nothing
}

// Wrappers start the engine as a child of their own, not with exec: the program started is a shell,
// and the engine, a logger or a helper run below it. Pausing, resuming and ending must reach them
// all, whether the engine quits, leaves a helper behind or ignores everything but SIGKILL.
TEST(SEngineProcess, PausesResumesAndEndsEveryProcessOfAWrappedEngine) {
    struct Case {
        const char* wrapper;
        std::size_t processes; // the shell and what it runs
    };
    const Case cases[] = {
        {"wrapped-recording.sh", 2}, // the shell waits for the engine
        {"wrapped-tee.sh", 3},       // the engine's output goes through tee
        {"wrapped-busy.sh", 3},      // a busy helper outlives the shell
        {"wrapped-hangs.sh", 2},     // shell and engine ignore "quit" and SIGTERM
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrapper);
        SEngineProcess process;
        ASSERT_EQ(process.Start(FakeEngine(c.wrapper)), 0);
        const pid_t pid = process.pid();
        std::vector<pid_t> engine;
        ASSERT_TRUE(
            WaitUntil([&] { return (engine = testing::ProcessTree(pid)).size() >= c.processes; }));
        // They make a process group of their own, led by the process started. A short-lived
        // one (the shell's command substitution) may be gone by now.
        for (const pid_t member : engine) {
            const pid_t group = ::getpgid(member);
            if (group == -1 && errno == ESRCH)
                continue;
            EXPECT_EQ(group, pid) << member;
        }

        ASSERT_EQ(process.Pause(), 0);
        EXPECT_TRUE(WaitUntil([&] { return AllStopped(engine); }));
        ASSERT_EQ(process.Resume(), 0);
        EXPECT_TRUE(WaitUntil([&] { return NoneStopped(engine); }));

        process.Pause(); // End resumes them
        process.End();
        EXPECT_TRUE(ProcessGone(pid));
        EXPECT_TRUE(WaitUntil([&] { return AllEnded(engine); }));
        EXPECT_TRUE(WaitUntil([&] { return ProcessGroupGone(pid); }));
    }
}

} // namespace
} // namespace varnoth
