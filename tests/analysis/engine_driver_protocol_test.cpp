// The driver's commands as a recording fake engine receives them: the handshake and options, the
// search of the followed position, when "ucinewgame" is left out, positions that cannot be
// analysed, fixed positions, stop requests in every state and the stopped engine reaped.
#include "analysis/engine_driver.h"
#include "tests/analysis/engine_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnoth {
namespace {

using testing::EngineSession;
using testing::Position;
using testing::ProcessGone;
using testing::ReadLines;
using testing::ScratchFolder;
using testing::WaitUntil;
using testing::WriteLauncher;

using Lines = std::vector<std::string>;

constexpr const char* kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
constexpr const char* kAfterE4E5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2";
constexpr const char* kAfterE4C5 = "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq c6 0 2";
constexpr const char* kFoolsMate = "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3";
constexpr const char* kStalemate = "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1";

// A recording fake engine in a scratch folder, with its command log.
struct Recorder {
    explicit Recorder(const std::string& delaySeconds = "0")
        : engine(WriteLauncher(folder / "engine", "recording.sh",
                               {(folder / "log").string(), delaySeconds})) {}

    SDolphinSetup Setup() const { return testing::Following(engine); }
    Lines Log() const { return ReadLines(folder / "log"); }
    /// The commands after the n-th "go infinite" (n from 1).
    Lines After(int n) const {
        const Lines log = Log();
        auto at = log.begin();
        for (int seen = 0; seen < n && at != log.end(); ++at)
            seen += *at == "go infinite";
        return Lines(at, log.end());
    }
    bool Received(const std::string& command) const {
        const Lines log = Log();
        return std::find(log.begin(), log.end(), command) != log.end();
    }

    ScratchFolder folder;
    std::string engine;
};

TEST(SDolphinProtocol, HandshakeSetsTheOfferedOptionsThenAnalysesTheFollowedPosition) {
    Recorder recorder;
    SDolphinSetup setup = recorder.Setup();
    setup.wanted = {/*multiPv=*/8, /*hashMegabytes=*/32, /*oneCpu=*/true, /*processorCount=*/8};
    const auto first = Position(1, 10, 0x10, kAfterE4);
    pid_t pid = 0;
    {
        EngineSession session(setup, {first});
        pid = session.driver.processId();
        const auto info = session.Wait([](const SEngineReport& r) { return r.kind == kCopyInfo; });
        ASSERT_TRUE(info);
        EXPECT_EQ(info->analysed, first.identity);
        EXPECT_EQ(info->text, "info depth 1 score cp 13 nodes 20 pv e2e4");
        EXPECT_EQ(session.driver.state(), kUciSearching);
        // The name came first, as a copy with the engine's process id.
        ASSERT_FALSE(session.reports.empty());
        EXPECT_EQ(session.reports.front().message, kMsgCopyData);
        EXPECT_EQ(session.reports.front().kind, kCopyEngineName);
        EXPECT_EQ(session.reports.front().text, "Fake Recorder");
        EXPECT_EQ(session.reports.front().processId, pid);
        EXPECT_EQ(session.thread->Stop(), 1);
    }
    EXPECT_EQ(recorder.Log(),
              (Lines{"uci", "setoption name MultiPV value 8", "setoption name Hash value 20",
                     "setoption name Max CPUs value 1", "setoption name UCI_AnalyseMode value true",
                     "setoption name UCI_ShowCurrLine value true", "isready", "ucinewgame",
                     std::string("position fen ") + kAfterE4, "go infinite", "quit"}));
    EXPECT_TRUE(ProcessGone(pid));
}

TEST(SDolphinProtocol, LeavesOutUcinewgameOnlyOneRegularMoveOnFromTheAnalysedPosition) {
    const auto first = Position(1, 10, 0x10, kAfterE4);
    auto stepped = [](auto change) {
        SFollowedPosition position = Position(1, 11, 0x11, kAfterE4E5, 10, 0x10);
        change(position);
        return position;
    };
    struct Case {
        const char* name;
        SFollowedPosition next;
        bool newGame;
    };
    const Case cases[] = {
        {"one move on", stepped([](SFollowedPosition&) {}), false},
        {"another game", stepped([](SFollowedPosition& p) { p.identity.serial = 2; }), true},
        {"a step back", Position(1, 9, 0x09, kAfterE4C5, 8, 0x08), true},
        {"a composed position", stepped([](SFollowedPosition& p) { p.composedPosition = true; }),
         true},
        {"an irregular move", stepped([](SFollowedPosition& p) { p.irregularMove = true; }), true},
        // The analysed node's slot was reused: same handle, another position before the move.
        {"a reused node slot", stepped([](SFollowedPosition& p) { p.previousHash = 0x99; }), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        {
            EngineSession session(recorder.Setup(), {first});
            ASSERT_TRUE(session.WaitForInfo(first.identity));
            session.driver.Follow(c.next);
            ASSERT_TRUE(session.WaitForInfo(c.next.identity));
            EXPECT_TRUE(session.Reported(kMsgPositionChanged));
            EXPECT_EQ(session.thread->Stop(), 1);
        }
        Lines expected{"stop"};
        if (c.newGame)
            expected.push_back("ucinewgame");
        expected.insert(expected.end(), {"position fen " + c.next.fen, "go infinite", "quit"});
        EXPECT_EQ(recorder.After(1), expected);
    }
}

TEST(SDolphinProtocol, PositionsThatCannotBeAnalysedLeaveTheEngineIdle) {
    Recorder recorder;
    const auto first = Position(1, 10, 0x10, kAfterE4);
    EngineSession session(recorder.Setup(), {first});
    ASSERT_TRUE(session.WaitForInfo(first.identity));
    const pid_t pid = session.driver.processId();
    struct Case {
        const char* fen;
        int kind;
    };
    const Case cases[] = {{kFoolsMate, kCopyCheckmate},
                          {kStalemate, kCopyStalemate},
                          {"8/8/8/8/8/8/8/8 w - - 0 1", kCopyBadFen}};
    std::uint32_t node = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        ++node;
        session.driver.Follow(Position(1, node, node, c.fen));
        const auto copy = session.Wait([](const SEngineReport& r) {
            return r.message == kMsgCopyData && r.kind != kCopyInfo;
        });
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->kind, c.kind);
        EXPECT_EQ(copy->text, c.fen);
        EXPECT_EQ(copy->processId, pid);
        EXPECT_TRUE(WaitUntil([&] { return session.driver.state() == kUciIdle; }));
    }
    // Back to a normal position: a new search, with "ucinewgame".
    const auto next = Position(1, 30, 0x30, kAfterE4E5);
    session.driver.Follow(next);
    ASSERT_TRUE(session.WaitForInfo(next.identity));
    EXPECT_EQ(recorder.After(1),
              (Lines{"stop", "ucinewgame", "position fen " + next.fen, "go infinite"}));
    // A stop request is seen in the idle state too.
    session.driver.Follow(Position(1, 31, 0x31, kFoolsMate));
    ASSERT_TRUE(WaitUntil([&] { return session.driver.state() == kUciIdle; }));
    EXPECT_EQ(session.thread->Stop(), 1);
    EXPECT_TRUE(WaitUntil([&] { return recorder.Received("quit"); }));
}

TEST(SDolphinProtocol, APositionThatCannotBeAnalysedDuringTheHandshakeDoesNotCutItShort) {
    Recorder recorder("1"); // "uciok" comes a second after "uci"
    EngineSession session(recorder.Setup(), {Position(1, 10, 0x10, kAfterE4)});
    ASSERT_TRUE(WaitUntil([&] { return session.driver.state() == kUciAwaitUciok; }));
    session.driver.Follow(Position(1, 11, 0x11, kFoolsMate));
    ASSERT_TRUE(session.Wait([](const SEngineReport& r) { return r.kind == kCopyCheckmate; }));
    const auto next = Position(1, 12, 0x12, kAfterE4E5);
    session.driver.Follow(next);
    // The options and "isready" still go out, and "readyok" starts the search of the new one.
    ASSERT_TRUE(session.WaitForInfo(next.identity));
    const Lines log = recorder.Log();
    const auto ready = std::find(log.begin(), log.end(), "isready");
    const auto position = std::find(log.begin(), log.end(), "position fen " + next.fen);
    EXPECT_TRUE(ready < position && position != log.end());
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.starts_with("position"); }),
              1);
    EXPECT_EQ(session.thread->Stop(), 1);
}

TEST(SDolphinProtocol, AFixedPositionIsAnalysedOnceWhateverTheMainWindowShows) {
    Recorder recorder;
    SDolphinSetup setup = recorder.Setup();
    setup.fixedPosition = true;
    setup.fixedFen = kAfterE4C5;
    EngineSession session(setup);
    ASSERT_TRUE(session.WaitForInfo(SPositionIdentity{}));
    session.driver.Follow(Position(1, 11, 0x11, kAfterE4E5));
    // Give the loop a few passes in which it could have looked at the position.
    std::this_thread::sleep_for(3 * kSearchLook);
    EXPECT_EQ(session.thread->Stop(), 1);
    EXPECT_FALSE(session.Reported(kMsgPositionChanged));
    // The fake engine writes its log on its own time: wait for the last command to arrive.
    EXPECT_TRUE(WaitUntil([&] { return recorder.Received("quit"); }));
    EXPECT_EQ(recorder.After(1), (Lines{"quit"}));
    EXPECT_TRUE(recorder.Received(std::string("position fen ") + kAfterE4C5));
}

TEST(SDolphinProtocol, StopRequestsSentTogetherStopDuringTheHandshake) {
    Recorder recorder("1");
    EngineSession session(recorder.Setup(), {Position(1, 10, 0x10, kAfterE4)});
    ASSERT_TRUE(WaitUntil([&] { return session.driver.state() == kUciAwaitUciok; }));
    EXPECT_TRUE(session.driver.RequestStop());
    EXPECT_TRUE(session.driver.RequestStop());
    EXPECT_EQ(session.Result(), 1);
    EXPECT_TRUE(WaitUntil([&] { return recorder.Received("quit"); }));
    EXPECT_FALSE(recorder.Received("isready"));
}

TEST(SDolphinProtocol, AStoppedEngineIsReapedWhileItsDriverIsKept) {
    // The analysis window keeps the driver of a stopped engine so as to offer a restart: the
    // process, running or paused when stopped, must be gone by then, not left as a zombie child
    // holding its pipes until the window restarts or closes.
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        Recorder recorder;
        const auto first = Position(1, 10, 0x10, kAfterE4);
        EngineSession session(recorder.Setup(), {first});
        const pid_t pid = session.driver.processId();
        ASSERT_TRUE(session.WaitForInfo(first.identity));
        if (paused) {
            ASSERT_EQ(session.driver.Pause(), 0);
        }
        EXPECT_EQ(session.thread->Stop(), 1);
        EXPECT_TRUE(ProcessGone(pid));
        EXPECT_TRUE(recorder.Received("quit"));
    }
}

} // namespace
} // namespace varnoth
