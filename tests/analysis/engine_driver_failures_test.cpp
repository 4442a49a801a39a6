// The driver against fake engines that fail in every way an engine can: each gives its message or
// a clean end, no test waits without bound, no process is left behind, and a good engine starts
// afterwards.
#include "analysis/engine_driver.h"
#include "analysis/uci_line_buffer.h"
#include "tests/analysis/engine_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace varnoth {
namespace {

using testing::EngineSession;
using testing::FakeEngine;
using testing::Following;
using testing::Position;
using testing::ProcessGone;

constexpr const char* kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
constexpr const char* kAfterE4E5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2";

bool HasFailureMessage(const std::vector<SEngineReport>& reports, const std::string& start,
                       const std::string& caption) {
    for (const SEngineReport& report : reports)
        if (report.message == kMsgFailure && report.text.starts_with(start) &&
            report.caption == caption)
            return true;
    return false;
}

// A good engine, started after a failed one, analyses as usual.
void ExpectAGoodEngineStarts() {
    const auto first = Position(1, 10, 0x10, kAfterE4);
    EngineSession good(Following(FakeEngine("recording.sh")), {first});
    EXPECT_TRUE(good.WaitForInfo(first.identity));
    EXPECT_EQ(good.thread->Stop(), 1);
}

TEST(SDolphinFailures, EachFailingEngineGivesItsMessageAndEndsCleanly) {
    struct Case {
        const char* engine;
        unsigned message;        // the window message expected
        const char* failureText; // a failure message expected as well, or nullptr
        const char* failureCaption;
        bool changePosition; // the failure shows only after a position change
        const char* ended;   // kMsgBadProcess or kMsgEngineEnded: how it ended
    };
    const Case cases[] = {
        {"never-uciok.sh", kMsgUciTimeout, nullptr, nullptr, false, nullptr},
        {"never-readyok.sh", kMsgReadyTimeout, nullptr, nullptr, false, nullptr},
        // Gone before it answered "uci" and "isready": no UCI engine.
        {"exits-at-once.sh", kMsgBadProcess, nullptr, nullptr, false, "exit status 3"},
        {"prints-usage.sh", kMsgBadProcess, nullptr, nullptr, false, "exit status 2"},
        // Searching, an engine that ends is reported as well, a crash with its signal.
        {"crashes-on-go.sh", kMsgEngineEnded, nullptr, nullptr, false,
         "signal 11: Segmentation fault"},
        {"hangs-on-stop.sh", kMsgBestTimeout, nullptr, nullptr, true, nullptr},
        // Talking on after "stop" does not put the time-out off: it runs from the "stop".
        {"talks-on-after-stop.sh", kMsgBestTimeout, nullptr, nullptr, true, nullptr},
        {"closes-input.sh", 0, "WriteFile failed", "SDolphin::SendToEngine()", false, nullptr},
        {"no-such-engine.sh", kMsgNoProcess, "CreateProcessA( '", "SDolphin::Start()", false,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        pid_t pid = 0;
        {
            const auto first = Position(1, 10, 0x10, kAfterE4);
            // The time-out under test runs at its real length, the others wait for a slow start
            // on a busy machine.
            SDolphinSetup setup = Following(FakeEngine(c.engine));
            if (c.message == kMsgUciTimeout)
                setup.timeouts.uciok = kUciReplyTimeout;
            if (c.message == kMsgReadyTimeout)
                setup.timeouts.readyok = kUciReplyTimeout;
            if (c.message == kMsgBestTimeout)
                setup.timeouts.bestmove = kBestmoveTimeout;
            EngineSession session(setup, {first});
            pid = session.driver.processId();
            if (c.changePosition) {
                ASSERT_TRUE(session.WaitForInfo(first.identity));
                session.driver.Follow(Position(1, 11, 0x11, kAfterE4E5, 10, 0x10));
            }
            ASSERT_EQ(session.Result(), 0) << testing::Describe(session.AllReports());
            if (c.message != 0) {
                EXPECT_TRUE(session.Reported(c.message));
            }
            if (c.failureText) {
                EXPECT_TRUE(
                    HasFailureMessage(session.AllReports(), c.failureText, c.failureCaption));
            } else {
                EXPECT_FALSE(session.Reported(kMsgFailure));
            }
            // An engine that has not started, or is given up, is not reported as ended too, and
            // an ended engine is reported once, as one of the two.
            for (const unsigned ended : {kMsgBadProcess, kMsgEngineEnded, kMsgEngineSilent}) {
                if (c.message != ended) {
                    EXPECT_FALSE(session.Reported(ended)) << ended;
                }
            }
            for (const SEngineReport& report : session.AllReports()) {
                if (report.message == kMsgBadProcess || report.message == kMsgEngineEnded) {
                    EXPECT_EQ(DescribeWaitStatus(report.waitStatus), c.ended);
                }
            }
        }
        if (pid != 0) {
            EXPECT_TRUE(ProcessGone(pid));
        }
        ExpectAGoodEngineStarts();
    }
}

// An engine that closes its output and runs on is never said to have ended: it is reported, at
// once, as not answering what it was asked, while its process still runs; it is ended afterwards.
TEST(SDolphinFailures, AnEngineThatClosesItsOutputAndRunsOnIsSaidNotToAnswer) {
    struct Case {
        const char* closeAt; // the command the engine closes its output at
        unsigned message;
    };
    const Case cases[] = {
        {"uci", kMsgUciTimeout},
        {"isready", kMsgReadyTimeout},
        {"go", kMsgEngineSilent},
    };
    const testing::ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeAt);
        pid_t pid = 0;
        {
            const auto first = Position(1, 10, 0x10, kAfterE4);
            // The time-outs are far longer than any wait here: a reply that cannot come is not
            // waited for.
            EngineSession session(Following(testing::WriteLauncher(
                                      folder.path() / c.closeAt, "closes-output.sh", {c.closeAt})),
                                  {first});
            pid = session.driver.processId();
            const auto report = session.Wait([](const SEngineReport& r) {
                return r.message != kMsgCopyData && r.message != kMsgPositionChanged;
            });
            ASSERT_TRUE(report) << testing::Describe(session.AllReports());
            EXPECT_EQ(report->message, c.message);
            EXPECT_EQ(session.Result(), 0);
            // The engine still ran when it was reported, and runs on until the driver ends it.
            const char state = testing::ProcessState(pid);
            EXPECT_TRUE(state != 0 && state != 'Z') << state;
            for (const SEngineReport& r : session.AllReports()) {
                EXPECT_NE(r.message, kMsgEngineEnded);
                EXPECT_NE(r.message, kMsgBadProcess);
                EXPECT_NE(r.message, kMsgFailure);
            }
        }
        EXPECT_TRUE(ProcessGone(pid));
    }
}

TEST(SDolphinFailures, GarbageAndOverlongLinesAreDroppedAndTheSearchGoesOn) {
    const auto first = Position(1, 10, 0x10, kAfterE4);
    const auto second = Position(1, 11, 0x11, kAfterE4E5, 10, 0x10);
    pid_t pid = 0;
    {
        EngineSession session(Following(FakeEngine("garbage.sh")), {first});
        pid = session.driver.processId();
        const auto good = session.Wait([](const SEngineReport& r) {
            return r.kind == kCopyInfo && r.text == "info depth 2 score cp 7 pv g1f3";
        });
        ASSERT_TRUE(good);
        EXPECT_EQ(good->analysed, first.identity);
        // The garbage before it reached no line handler as an info line, whole or in part.
        for (const SEngineReport& report : session.AllReports()) {
            EXPECT_LE(report.text.size(), kMaxEngineLine);
            EXPECT_FALSE(report.kind == kCopyInfo && report.text.starts_with("info string yyy"));
        }
        // The engine still follows the position.
        session.driver.Follow(second);
        EXPECT_TRUE(session.WaitForInfo(second.identity));
        EXPECT_EQ(session.thread->Stop(), 1);
        EXPECT_FALSE(session.Reported(kMsgFailure));
    }
    EXPECT_TRUE(ProcessGone(pid));
}

TEST(SDolphinFailures, StopEndsAPausedEngineAndAThreadThatDoesNotAnswerInTime) {
    const auto first = Position(1, 10, 0x10, kAfterE4);
    pid_t paused = 0;
    pid_t killed = 0;
    {
        // A stop request resumes a paused engine first, so that it can take "quit".
        EngineSession session(Following(FakeEngine("recording.sh")), {first});
        paused = session.driver.processId();
        ASSERT_TRUE(session.WaitForInfo(first.identity));
        ASSERT_EQ(session.driver.Pause(), 0);
        EXPECT_EQ(session.thread->Stop(), 1);
        EXPECT_FALSE(session.driver.paused());
    }
    EXPECT_TRUE(ProcessGone(paused));
    {
        // No time at all to answer: the engine is killed, which ends every wait of the thread.
        EngineSession session(Following(FakeEngine("hangs-on-stop.sh")), {first});
        killed = session.driver.processId();
        ASSERT_TRUE(session.WaitForInfo(first.identity));
        const int result = session.thread->Stop(std::chrono::milliseconds(0));
        EXPECT_TRUE(result == 0 || result == 1) << result;
    }
    EXPECT_TRUE(ProcessGone(killed));
}

// An engine that takes nothing in (here: stopped) makes a write fail after its time-out, with
// the message that names the text; the write never blocks the engine thread for good.
TEST(SDolphinFailures, AWriteTheEngineDoesNotTakeInTimeIsReported) {
    SEngineReportQueue queue;
    SDolphin driver(Following(FakeEngine("never-uciok.sh")), queue);
    ASSERT_EQ(driver.Pause(), 0);
    const std::string command = "position fen " + std::string(200'000, 'x') + "\r\n";
    EXPECT_EQ(driver.SendToEngine(command), 0);
    const auto report = queue.TryPop();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->message, kMsgFailure);
    EXPECT_EQ(report->text, "Unable to send '" + command + "' to UCI engine");
    EXPECT_EQ(report->caption, "SDolphin::SendToEngine()");
}

} // namespace
} // namespace varnoth
