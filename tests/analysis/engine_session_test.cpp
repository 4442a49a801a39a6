// The engine analysis without its window: which position each report is about, the running,
// paused and stopped states with their buttons, what each report of the driver leads to, and the
// check of a fixed position's FEN.
#include "analysis/engine_reaper.h"
#include "analysis/engine_session.h"
#include "analysis/position_hash.h"
#include "game/fen.h"
#include "support/ui_services_recorder.h"
#include "tests/analysis/engine_test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnoth {
namespace {

// The starting position and the position after 1.e4, with Black to move and e3 as the en passant
// square; the tests switch between the two so that each report has two real positions it could be
// about.
constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";

// Builds what the main window would offer for a FEN. Only the placement field, up to the first
// space, goes to the board. For example, Shown(kAfterE4, 101) gives Black to move, identity {5,
// 101, hash of that board with Black to move} and the label "label 101", so a test can read back
// which position the list shows.
SEngineShown Shown(const std::string& fen, std::uint32_t node) {
    SEngineShown shown;
    FENToBoard(fen.substr(0, fen.find(' ')), shown.board);
    // Black only when " b " appears; any other side field, a malformed one included, gives White.
    shown.side = fen.find(" b ") != std::string::npos ? kBlack : kWhite;
    // Every position built here has 5 as the first identity field; the case with 6 below uses that
    // field to stand for another game.
    shown.followed.identity = {5, node, HashPosition(shown.board, shown.side == kBlack)};
    shown.followed.fen = fen;
    shown.moveLabel = "label " + std::to_string(node);
    return shown;
}

/// Stands in for the window and the main window: what the session showed, and the position the
/// main window shows.
struct SessionFixture : SEngineSessionView {
    // Records the message boxes the session opens, so each test can count them and read their text
    // and caption.
    UiServicesRecorder ui;
    // Read at each call of shownPosition; reassigning it between calls to Poll is how the tests
    // move the main window to another position.
    std::optional<SEngineShown> shown;
    // Receives every line the session hands to the main window; the fixed-position test expects it
    // to stay empty after PickRow.
    std::vector<SUCISequence> added;
    int linesShown = 0;
    std::string caption;
    // Starts at "none" so a test can tell whether ShowButtons was ever called.
    SEngineButtons buttons{"none", "none", false};
    int closeRequests = 0;

    void ShowLines() override { ++linesShown; }
    void ShowCaption(const std::string& text) override { caption = text; }
    void ShowButtons(const SEngineButtons& now) override { buttons = now; }
    void CloseSoon() override { ++closeRequests; }
    // A 40-character moves column; the lost-engine step checks each row against the same limit.
    bool FitsMovesColumn(std::string_view text) override { return text.size() <= 40; }

    /// A session of setup on engine (a fake one of tests/data/engines, or a path that names no
    /// program), not started.
    std::unique_ptr<SEngineSession> Session(const std::string& engine,
                                            EngineWindowSetup setup = {}) {
        // The engine argument replaces any command line in setup, and every session gets the
        // shared patient timeouts.
        setup.commandLine = engine;
        setup.timeouts = testing::kPatientTimeouts;
        EngineSessionServices services(ui);
        services.shownPosition = [this] { return shown; };
        services.addSequence = [this](const SUCISequence& line) { added.push_back(line); };
        // The session keeps this fixture as its view, so the fixture must outlive it; every test
        // declares the fixture first, and it is destroyed after the session.
        return std::make_unique<SEngineSession>(std::move(services), std::move(setup), *this);
    }
};

// Builds an info line from the engine, tagged with the identity of the position the engine
// analysed.
SEngineReport Info(const SPositionIdentity& about, const std::string& line) {
    SEngineReport report;
    report.message = kMsgCopyData;
    report.kind = kCopyInfo;
    report.text = line;
    report.analysed = about;
    return report;
}

// A program that never answers: the engine thread reports nothing but the positions it takes.
const std::string kSilent = testing::FakeEngine("never-uciok.sh");
// Names no program; only its name is used.
const std::string kNoEngine = "/nonexistent/engine";

TEST(SEngineSession, WritesEachLineOnThePositionItIsAbout) {
    SessionFixture f;
    f.shown = Shown(kStart, 100);
    auto session = f.Session(kSilent);
    session->Start();
    f.shown = Shown(kAfterE4, 101);
    session->Poll(); // follows 1.e4
    // One position sent at Start and one more when Poll sees the main window on 1.e4.
    ASSERT_EQ(session->Sent().size(), 2u);

    struct Case {
        const char* what;
        SPositionIdentity about;
        const char* line;
        const char* san; // the first row's moves; nullptr: the report is dropped
        std::uint32_t shownNode;
    };
    // The first two are accepted: the long-notation moves become SAN on their own position ("e7e5
    // g1f3" after 1.e4 gives "e5 Nf3 "), and the list switches to that position. The last two
    // match no sent identity, one by its hash and one by its game, so the list keeps node 100.
    const Case cases[] = {
        {"the position sent last", Shown(kAfterE4, 101).followed.identity,
         "info depth 4 multipv 1 score cp 20 pv e7e5 g1f3", "e5 Nf3 ", 101},
        {"a position sent before, still analysed", Shown(kStart, 100).followed.identity,
         "info depth 4 multipv 1 score cp 30 pv e2e4 e7e5", "e4 e5 ", 100},
        {"the same node holding another position",
         {5, 101, 0x1234},
         "info depth 5 multipv 1 score cp 1 pv e2e4",
         nullptr,
         100},
        {"another game's node",
         {6, 100, Shown(kStart, 100).followed.identity.positionHash},
         "info depth 5 multipv 1 score cp 1 pv e2e4",
         nullptr,
         100},
    };
    for (const Case& c : cases) {
        // Copied because rows below is a reference into the list, which HandleReport may change.
        const std::vector<SUCISequence> before = session->Lines().Rows();
        session->HandleReport(Info(c.about, c.line));
        const std::vector<SUCISequence>& rows = session->Lines().Rows();
        // A dropped report must leave every row's cells as they were, not only the row count.
        if (c.san == nullptr) {
            ASSERT_EQ(rows.size(), before.size()) << c.what;
            for (std::size_t i = 0; i < rows.size(); ++i)
                EXPECT_TRUE(rows[i].SameCells(before[i])) << c.what;
        } else {
            ASSERT_FALSE(rows.empty()) << c.what;
            EXPECT_EQ(rows[0].san, c.san) << c.what;
            EXPECT_EQ(rows[0].analysed, c.about) << c.what;
        }
        // The shown position and its move label must agree with the report accepted last, or stay
        // put when a report is dropped.
        EXPECT_EQ(session->Lines().Position().identity.node, c.shownNode) << c.what;
        EXPECT_EQ(session->Lines().Texts().moveLabel, "label " + std::to_string(c.shownNode))
            << c.what;
    }

    // The same position again is not handed over again; sixteen others push the first out, and
    // a late line about it is dropped.
    session->Poll();
    // The main window still shows node 101, which was already sent, so nothing new goes out.
    EXPECT_EQ(session->Sent().size(), 2u);
    // Sixteen distinct nodes, 200 to 215, alternating the two positions. The test expects only the
    // latest 16 to be kept, so 100 and 101 are pushed out and node 200 is the oldest left.
    for (std::uint32_t node = 200; node < 216; ++node) {
        f.shown = Shown(node % 2 == 0 ? kStart : kAfterE4, node);
        session->Poll();
    }
    EXPECT_EQ(session->Sent().size(), 16u);
    EXPECT_EQ(session->Sent().front().identity.node, 200u);
    const std::size_t rows = session->Lines().Rows().size();
    const std::uint32_t shownNode = session->Lines().Position().identity.node;
    // A late line about node 100 now matches nothing kept, so the rows and the shown node must not
    // change.
    session->HandleReport(
        Info(Shown(kStart, 100).followed.identity, "info depth 9 multipv 1 score cp 30 pv d2d4"));
    EXPECT_EQ(session->Lines().Rows().size(), rows);
    EXPECT_EQ(session->Lines().Position().identity.node, shownNode);
}

TEST(SEngineSession, ButtonsAndStatesFollowPauseStopRestartAndALostEngine) {
    SessionFixture f;
    f.shown = Shown(kStart, 100);
    auto session = f.Session(testing::FakeEngine("recording.sh"));
    // Stop button text, pause button text, then a flag that is true in the running and paused sets
    // and false in the stopped set.
    const SEngineButtons running{"Stop &UCI", "&Pause", true};
    const SEngineButtons paused{"Stop &UCI", "&Resume", true};
    const SEngineButtons stopped{"Restart &UCI", "&Pause", false};
    enum Action { kDoStart, kDoPause, kDoStop, kEngineEnds };
    struct Step {
        const char* what;
        Action action;
        SEngineButtons buttons;
        bool isStopped, isPaused, running;
    };
    // While stopped, Stop restarts the engine and Pause leaves everything as it is; each step
    // checks both the buttons sent to the view and those the session reports.
    const Step steps[] = {
        {"started", kDoStart, running, false, false, true},
        {"paused", kDoPause, paused, false, true, true},
        {"resumed", kDoPause, running, false, false, true},
        {"paused again", kDoPause, paused, false, true, true},
        {"a paused engine stopped", kDoStop, stopped, true, false, false},
        {"Pause while stopped does nothing", kDoPause, stopped, true, false, false},
        {"restarted", kDoStop, running, false, false, true},
        {"the engine ended by itself", kEngineEnds, stopped, true, false, false},
        {"restarted after the loss", kDoStop, running, false, false, true},
    };
    // Zero, so the first engine's process id always counts as new.
    int lastProcess = 0;
    for (const Step& step : steps) {
        switch (step.action) {
        case kDoStart:
            session->Start();
            break;
        case kDoPause:
            session->Pause();
            break;
        case kDoStop:
            session->Stop();
            break;
        case kEngineEnds: {
            // Only the report of an ended engine is simulated; the session must then treat the
            // engine as stopped and offer Restart.
            SEngineReport ended;
            ended.message = kMsgEngineEnded;
            ended.waitStatus = 0;
            session->HandleReport(ended);
            // The loss is said in the list, in rows that fit the moves column.
            EXPECT_FALSE(session->Lines().Rows().empty());
            for (const SUCISequence& row : session->Lines().Rows())
                EXPECT_LE(row.san.size(), 40u) << row.san;
            break;
        }
        }
        EXPECT_EQ(f.buttons, step.buttons) << step.what;
        EXPECT_EQ(session->Buttons(), step.buttons) << step.what;
        EXPECT_EQ(session->IsStopped(), step.isStopped) << step.what;
        EXPECT_EQ(session->IsPaused(), step.isPaused) << step.what;
        EXPECT_EQ(session->IsEngineRunning(), step.running) << step.what;
        // Only steps that leave an engine running: the first start and each Stop that acts as a
        // restart.
        if (step.action == kDoStart || (step.action == kDoStop && step.running)) {
            // Every start is a new engine.
            EXPECT_NE(session->EngineProcessId(), lastProcess) << step.what;
            lastProcess = session->EngineProcessId();
        }
    }
    // No step, the lost engine included, may open a box: the loss is shown in the list instead.
    EXPECT_EQ(f.ui.boxes.size(), 0u);
}

TEST(SEngineSession, EachReportOfTheDriverLeadsToItsAnswer) {
    struct Case {
        const char* what;
        SEngineReport report;
        std::size_t boxes;
        int closeRequests;
        bool stopped;
        const char* firstRow; // the start of the first row's moves cell, or nullptr for none
        // The box's text after the engine's quoted command line, and its caption, or nullptr.
        const char* boxText = nullptr;
        const char* boxCaption = nullptr;
    };
    // Carries its own text and caption, which the box must show unchanged.
    SEngineReport failure;
    failure.message = kMsgFailure;
    failure.text = "it went wrong";
    failure.caption = "Caption";
    // A report with only its message set, as most driver reports are.
    const auto message = [](unsigned m) {
        SEngineReport report;
        report.message = m;
        return report;
    };
    SEngineReport badFen = message(kMsgCopyData);
    badFen.kind = kCopyBadFen;
    badFen.text = "8/8/8/8/8/8/8/8 w - - 0 1";
    SEngineReport name = message(kMsgCopyData);
    name.kind = kCopyEngineName;
    name.text = "Fake";
    // Per case: boxes opened, close requests, whether the session ends up stopped, and the
    // expected text of the first row, box text and box caption.
    const Case cases[] = {
        {"a failure: a box, the window stays", failure, 1, 0, false, nullptr},
        {"no process: the window closes", message(kMsgNoProcess), 0, 1, false, nullptr},
        {"no answer to uci: a box, the window closes", message(kMsgUciTimeout), 1, 1, false,
         nullptr},
        {"no answer to isready: a box, the window closes", message(kMsgReadyTimeout), 1, 1, false,
         nullptr},
        {"gone before the handshake: a box, the window closes", message(kMsgBadProcess), 1, 1,
         false, nullptr,
         "\r\n\r\nVarnoth was unable to run this executable as a separate process.\r\nIt might "
         "be that it is not a UCI engine.",
         "SDlgChessEngine::OnBadProcess()"},
        {"no bestmove: a box, the window closes", message(kMsgBestTimeout), 1, 1, false, nullptr,
         "\r\n\r\nThis executable did not reply to the 'stop' command with a 'bestmove' reply.",
         "SDlgChessEngine::OnBestTimeout()"},
        {"ended after the handshake: said in the list, Restart offered", message(kMsgEngineEnded),
         0, 0, true, "'/nonexistent/engine'"},
        {"stopped answering after the handshake: said in the list, Restart offered",
         message(kMsgEngineSilent), 0, 0, true, "'/nonexistent/engine'"},
        {"a bad FEN: shown in the list", badFen, 0, 0, false, nullptr},
        {"the engine's name: the caption", name, 0, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh session that is never started, so only HandleReport drives what follows.
        SessionFixture f;
        auto session = f.Session(kNoEngine);
        session->HandleReport(c.report);
        EXPECT_EQ(f.ui.boxes.size(), c.boxes) << c.what;
        if (c.boxes != 0 && c.report.message == kMsgFailure) {
            EXPECT_EQ(f.ui.boxes[0].text, "it went wrong");
            EXPECT_EQ(f.ui.boxes[0].caption, "Caption");
        }
        if (c.boxText != nullptr) {
            ASSERT_EQ(f.ui.boxes.size(), 1u) << c.what;
            // Box texts begin with the engine's command line in quotes, which is why kNoEngine
            // appears in the expected text.
            EXPECT_EQ(f.ui.boxes[0].text, "'/nonexistent/engine'" + std::string(c.boxText));
            EXPECT_EQ(f.ui.boxes[0].caption, c.boxCaption);
        }
        EXPECT_EQ(f.closeRequests, c.closeRequests) << c.what;
        EXPECT_EQ(session->IsStopped(), c.stopped) << c.what;
        if (c.firstRow != nullptr) {
            ASSERT_FALSE(session->Lines().Rows().empty()) << c.what;
            EXPECT_TRUE(session->Lines().Rows()[0].san.starts_with(c.firstRow))
                << c.what << ": " << session->Lines().Rows()[0].san;
        }
    }
    // A separate session checks the caption: the engine's name follows a single leading space.
    SessionFixture f;
    auto session = f.Session(kNoEngine);
    session->HandleReport(name);
    EXPECT_EQ(f.caption, " Fake");
    EXPECT_EQ(session->EngineName(), "Fake");
}

// In position mode 1 the session sends the setup's FEN instead of following the main window, and a
// picked row is never handed over.
TEST(SEngineSession, AFixedPositionIsCheckedAndNeverFollowsOrPicks) {
    struct Case {
        const char* fen;
        bool bad;
        int side;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/R3K3 b - - 0 1", false, kBlack},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", false, kWhite},
        {"4k3/8/8/8/8/8/8/R3K3 x - - 0 1", true, kWhite},
        {"not a position", true, kWhite},
    };
    for (const Case& c : cases) {
        SessionFixture f;
        f.shown = Shown(kStart, 100);
        EngineWindowSetup setup;
        setup.positionMode = 1;
        setup.fen = c.fen;
        auto session = f.Session(kSilent, setup);
        session->Start();
        // A bad FEN opens one box as soon as the session starts, but the FEN is still what gets
        // sent.
        ASSERT_EQ(f.ui.boxes.size(), c.bad ? 1u : 0u) << c.fen;
        if (c.bad) {
            EXPECT_EQ(f.ui.boxes[0].caption, "SDlgChessEngine::OnNewState()");
            EXPECT_TRUE(f.ui.boxes[0].text.starts_with("'" + std::string(c.fen) +
                                                       "'\r\n\r\nBad FEN string.\r\n"))
                << f.ui.boxes[0].text;
        }
        // The fixed position is the one sent, whatever the main window shows.
        session->Poll();
        // Poll does not follow the main window's position: exactly one position is sent.
        ASSERT_EQ(session->Sent().size(), 1u) << c.fen;
        EXPECT_EQ(session->Sent()[0].fen, c.fen);
        EXPECT_EQ(session->Sent()[0].side, c.side) << c.fen;
        // A fixed position has an empty identity, so the info report below, also tagged with the
        // empty identity, is taken as being about it.
        EXPECT_EQ(session->Sent()[0].identity, SPositionIdentity{});

        session->HandleReport(Info({}, "info depth 3 multipv 1 score cp 5 pv a1a7"));
        session->PickRow(0);
        EXPECT_TRUE(f.added.empty());
        SEngineReport name;
        name.message = kMsgCopyData;
        name.kind = kCopyEngineName;
        name.text = "Fake";
        session->HandleReport(name);
        // In this mode the caption gives the fixed FEN in parentheses after the name.
        EXPECT_EQ(f.caption, " Fake ( " + std::string(c.fen) + " )");
    }
}

// An engine started through a wrapper runs below the process started. Pause and minimising stop
// every process of it, and Stop, Restart, closing and the program's exit leave none behind, a
// helper that outlives the wrapper included.
TEST(SEngineSession, PauseMinimiseStopAndCloseReachEveryProcessOfAWrappedEngine) {
    using testing::AllEnded;
    using testing::AllStopped;
    using testing::NoneStopped;
    using testing::ProcessGroupGone;
    using testing::WaitUntil;
    // Both wrappers run at least three processes: the shell, the engine, and a logger or a helper.
    for (const char* wrapper : {"wrapped-tee.sh", "wrapped-busy.sh"}) {
        SCOPED_TRACE(wrapper);
        SessionFixture f;
        f.shown = Shown(kStart, 100);
        auto session = f.Session(testing::FakeEngine(wrapper));
        // Up and past the handshake: the shell, the engine and the logger or the helper.
        const auto started = [&](std::vector<pid_t>* engine) {
            return WaitUntil([&] {
                session->Poll();
                *engine = testing::ProcessTree(session->EngineProcessId());
                return !session->EngineName().empty() && engine->size() >= 3;
            });
        };
        // Ended means every listed process is gone and so is the process group named by the first
        // listed id.
        const auto ended = [&](const std::vector<pid_t>& engine) {
            return WaitUntil([&] { return AllEnded(engine) && ProcessGroupGone(engine[0]); });
        };
        std::vector<pid_t> engine;
        session->Start();
        ASSERT_TRUE(started(&engine));

        session->Pause();
        EXPECT_EQ(session->Buttons().pause, "&Resume");
        EXPECT_TRUE(WaitUntil([&] { return AllStopped(engine); }));
        session->Pause();
        EXPECT_EQ(session->Buttons().pause, "&Pause");
        EXPECT_TRUE(WaitUntil([&] { return NoneStopped(engine); }));
        // Minimising the owner window stops every process, just as Pause does, and restoring it
        // resumes them.
        session->OwnerMinimised(true);
        EXPECT_TRUE(WaitUntil([&] { return AllStopped(engine); }));
        session->OwnerMinimised(false);
        EXPECT_TRUE(WaitUntil([&] { return NoneStopped(engine); }));

        // Stop: the engine ends in the background, which the program's exit waits for.
        session->Stop();
        // Stop ends the engine in the background; this waits for that end, as the program's exit
        // does.
        WaitForEndedEngines();
        EXPECT_TRUE(ended(engine));

        // Restart, pause, and close the window.
        session->Stop();
        std::vector<pid_t> second;
        ASSERT_TRUE(started(&second));
        EXPECT_NE(second[0], engine[0]);
        session->Pause();
        EXPECT_TRUE(WaitUntil([&] { return AllStopped(second); }));
        // Destroying the session while its engine is paused must still end every process of the
        // engine.
        session.reset();
        WaitForEndedEngines();
        EXPECT_TRUE(ended(second));
    }
}

} // namespace
} // namespace varnoth
