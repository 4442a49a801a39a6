// The driver with Debian's stockfish: start, options, analysis of a followed position with
// several best lines, a change of position, pause, resume, stop and quit, and no process left.
#include "analysis/engine_driver.h"
#include "tests/analysis/engine_test_support.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace varnoth {
namespace {

using testing::EngineSession;
using testing::Position;
using testing::ProcessGone;
using testing::ProcessState;
using testing::WaitUntil;

// After 1.e4 e5 2.Nf3 Nc6 3.Bb5, then 3...a6.
constexpr const char* kRuyLopez =
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3";
constexpr const char* kMorphyDefence =
    "r1bqkbnr/1ppp1ppp/p1n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 4";

TEST(SDolphinStockfish, AnalysesFollowedPositionsWithSeveralLinesAndLeavesNoProcess) {
    const std::string stockfish = testing::FindStockfish();
    if (stockfish.empty())
        GTEST_SKIP() << "stockfish is not installed (Debian package stockfish, scripts/setup.sh)";
    SDolphinSetup setup = testing::Following(stockfish);
    setup.wanted = {/*multiPv=*/3, /*hashMegabytes=*/32, /*oneCpu=*/true, /*processorCount=*/8};
    const auto first = Position(7, 100, 0x1234, kRuyLopez);
    const auto second = Position(7, 101, 0x5678, kMorphyDefence, 100, 0x1234);
    pid_t pid = 0;
    {
        EngineSession session(setup, {first});
        pid = session.driver.processId();
        const auto name = session.Wait([](const SEngineReport& r) {
            return r.message == kMsgCopyData && r.kind == kCopyEngineName;
        });
        ASSERT_TRUE(name) << testing::Describe(session.AllReports());
        EXPECT_TRUE(name->text.starts_with("Stockfish")) << name->text;

        // Three best lines of the first position, each told apart by "multipv".
        std::set<std::string> lines;
        ASSERT_TRUE(session.Wait([&](const SEngineReport& r) {
            if (r.kind != kCopyInfo || r.analysed != first.identity)
                return false;
            for (const char* index : {"multipv 1 ", "multipv 2 ", "multipv 3 "})
                if (r.text.find(index) != std::string::npos &&
                    r.text.find(" pv ") != std::string::npos)
                    lines.insert(index);
            return lines.size() == 3;
        }));
        EXPECT_TRUE(session.driver.options().multiPvAnnounced);

        session.driver.Follow(second);
        ASSERT_TRUE(
            session.Wait([](const SEngineReport& r) { return r.message == kMsgPositionChanged; }));
        ASSERT_TRUE(session.Wait([&](const SEngineReport& r) {
            return r.kind == kCopyInfo && r.analysed == second.identity &&
                   r.text.find(" pv ") != std::string::npos;
        }));

        // Pausing stops the whole engine; resuming lets it search on.
        ASSERT_EQ(session.driver.Pause(), 0);
        EXPECT_TRUE(WaitUntil([&] { return ProcessState(pid) == 'T'; }));
        ASSERT_EQ(session.driver.Resume(), 0);
        EXPECT_TRUE(WaitUntil([&] { return ProcessState(pid) != 'T'; }));
        session.AllReports();
        EXPECT_TRUE(session.WaitForInfo(second.identity));

        EXPECT_EQ(session.thread->Stop(), 1);
        EXPECT_FALSE(session.Reported(kMsgFailure));
    }
    EXPECT_TRUE(ProcessGone(pid));
}

} // namespace
} // namespace varnoth
