// tests/analysis/ui/engine_window_test.cpp: the engine analysis window on a real display with
// Debian's stockfish: several best lines of a followed position, following a move made, a picked
// line handed on, pause, minimising, stop and exit without a process left behind; a fixed FEN
// whose lines cannot be picked; an engine that crashes while analysing, said in the window;
// programs that end before the handshake or do not answer "stop", told in a box as the window
// closes; one that ignores "quit" and SIGTERM, ended behind the window; a name that is not UTF-8;
// and an engine that talks faster than the window shows its lines.
#include "analysis/position_hash.h"
#include "analysis/uci_info_line.h"
#include "analysis/ui/best_lines_list.h"
#include "analysis/ui/engine_window.h"
#include "game/fen.h"
#include "support/ui_services_recorder.h"
#include "tests/analysis/engine_test_support.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/ui/event_pump.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

namespace varnoth {
namespace {

using testing::ProcessGone;
using testing::ProcessState;
using testing::Pump;
using testing::PumpUntil;

// After 1.e4 e5 2.Nf3 Nc6 3.Bb5, then 3...a6.
constexpr const char* kRuyLopez =
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3";
constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* kMorphyDefence =
    "r1bqkbnr/1ppp1ppp/p1n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 4";

/// The rounds these tests pump events in: ten milliseconds apart, the idle handlers run as
/// well.
constexpr testing::PumpRound kRound{std::chrono::milliseconds(10), true};

void Screenshot(wxWindow& window, const char* name) {
    const char* folder = std::getenv("VARNOTH_SCREENSHOTS");
    if (folder == nullptr)
        return;
    window.Raise();
    Pump(30, kRound);
    const wxRect rect = window.GetScreenRect();
    const std::string crop = std::to_string(rect.width) + "x" + std::to_string(rect.height) + "+" +
                             std::to_string(rect.x) + "+" + std::to_string(rect.y);
    const std::string file = std::string(folder) + "/" + name + ".png";
    const char* argv[] = {"import",     "-window", "root",       "-crop",
                          crop.c_str(), "+repage", file.c_str(), nullptr};
    wxExecute(const_cast<char**>(argv), wxEXEC_SYNC | wxEXEC_NODISABLE);
}

SEngineShown Shown(const char* fen, std::uint32_t node, std::uint32_t previous = 0) {
    SEngineShown shown;
    const std::string text = fen;
    FENToBoard(text.substr(0, text.find(' ')), shown.board);
    shown.side = text.find(" b ") != std::string::npos ? kBlack : kWhite;
    shown.followed.identity = {5, node, HashPosition(shown.board, shown.side == kBlack)};
    shown.followed.fen = text;
    shown.followed.previousNode = previous;
    shown.moveLabel = shown.side == kBlack ? "3.Bb5" : "3...a6";
    return shown;
}

/// Rows of the window that hold moves.
std::size_t RowsWithMoves(const SDlgChessEngine& window) {
    std::size_t rows = 0;
    for (const SUCISequence& row : window.Lines().Rows())
        rows += row.uci.empty() ? 0 : 1;
    return rows;
}

/// Stands in for the main window: the position it shows and the lines handed to it.
struct EngineFixture {
    UiServicesRecorder ui;
    EnginePlacement placement;
    std::optional<SEngineShown> shown;
    std::vector<SUCISequence> added;
    bool closed = false;
    std::unique_ptr<wxFrame> parent{new wxFrame(nullptr, wxID_ANY, "main")};

    EngineFixture() { parent->Show(); }

    /// The message boxes shown, for a failure message.
    std::string Boxes() const {
        std::string text;
        for (const auto& box : ui.boxes)
            text += box.caption + ": " + box.text + "\n";
        return text;
    }

    SDlgChessEngine* Open(EngineWindowSetup setup) {
        setup.timeouts = testing::kPatientTimeouts;
        EngineWindowServices services(ui);
        services.placement = &placement;
        services.hashMegabytes = 16;
        services.processorCount = 8;
        services.shownPosition = [this] { return shown; };
        services.addSequence = [this](const SUCISequence& line) { added.push_back(line); };
        services.onClosed = [this] { closed = true; };
        auto* window = new SDlgChessEngine(parent.get(), std::move(services), std::move(setup));
        window->StartEngine();
        return window;
    }

    /// The window on the fake engine named in tests/data/engines, following the starting
    /// position (the fake engines' lines are White's moves).
    SDlgChessEngine* OpenFake(const char* engine) {
        shown = Shown(kStart, 100);
        EngineWindowSetup setup;
        setup.commandLine = testing::FakeEngine(engine);
        return Open(setup);
    }

    /// Whether window shows a line with moves before long (and has not closed).
    bool ShowsLines(const SDlgChessEngine& window) {
        return PumpUntil([&] { return closed || RowsWithMoves(window) > 0; }, testing::kTestWait,
                         kRound) &&
               !closed;
    }
};

std::string Stockfish() {
    return testing::FindStockfish();
}

TEST(EngineWindow, ShowsSeveralLinesFollowsAMoveAndHandsAPickedLineOn) {
    const std::string stockfish = Stockfish();
    if (stockfish.empty())
        GTEST_SKIP() << "stockfish is not installed (Debian package stockfish)";
    EngineFixture f;
    f.shown = Shown(kRuyLopez, 100);
    EngineWindowSetup setup;
    setup.multiPv = 3;
    setup.commandLine = stockfish;
    SDlgChessEngine* window = f.Open(setup);
    const int pid = window->EngineProcessId();
    ASSERT_GT(pid, 0);

    ASSERT_TRUE(PumpUntil([&] { return f.closed || RowsWithMoves(*window) == 3; },
                          testing::kTestWait, kRound));
    ASSERT_FALSE(f.closed) << f.Boxes();
    EXPECT_TRUE(window->EngineName().starts_with("Stockfish")) << window->EngineName();
    EXPECT_EQ(window->GetTitle().utf8_string(), " " + window->EngineName());
    EXPECT_EQ(window->List().GetItemCount(), 3);
    EXPECT_EQ(window->Lines().Texts().moveLabel, "3.Bb5");
    // Black is to move: the moves are Black's, written in short algebraic notation.
    for (const SUCISequence& row : window->Lines().Rows()) {
        EXPECT_FALSE(row.san.empty());
        EXPECT_EQ(row.analysed.node, 100u);
    }

    // The main window steps on to 3...a6: the window follows.
    f.shown = Shown(kMorphyDefence, 101, 100);
    ASSERT_TRUE(PumpUntil(
        [&] {
            return f.closed ||
                   (window->Lines().Position().identity.node == 101 && RowsWithMoves(*window) == 3);
        },
        testing::kTestWait, kRound));
    ASSERT_FALSE(f.closed) << f.Boxes();
    EXPECT_EQ(window->Lines().Texts().moveLabel, "3...a6");
    ASSERT_TRUE(
        PumpUntil([&] { return f.closed || window->Lines().Texts().bestLabel != "Best Move"; },
                  testing::kTestWait, kRound));
    ASSERT_FALSE(f.closed) << f.Boxes();
    Screenshot(*window, "engine-window-following");

    // A double-click on the first row hands its line, with the position it is about, on.
    const wxRect first = [&] {
        wxRect r;
        window->List().GetItemRect(0, r);
        return r;
    }();
    ASSERT_TRUE(window->List().PickRowAt(wxPoint(first.x + 10, first.y + first.height / 2)));
    ASSERT_EQ(f.added.size(), 1u);
    EXPECT_EQ(f.added[0].analysed.node, 101u);
    EXPECT_EQ(f.added[0].fen, kMorphyDefence);
    EXPECT_TRUE(LooksLikeUciMove(f.added[0].uci.substr(0, f.added[0].uci.find(' '))))
        << f.added[0].uci;

    // Pause stops the whole engine; minimising a paused window leaves it paused on restoring.
    window->CmPause();
    EXPECT_TRUE(window->IsPaused());
    EXPECT_TRUE(testing::WaitUntil([&] { return ProcessState(pid) == 'T'; }));
    window->OwnerMinimised(true);
    window->OwnerMinimised(false);
    EXPECT_TRUE(window->IsPaused());
    window->CmPause();
    EXPECT_FALSE(window->IsPaused());
    EXPECT_TRUE(testing::WaitUntil([&] { return ProcessState(pid) != 'T'; }));
    // Minimising a running window pauses it, restoring resumes it.
    wxIconizeEvent minimise(window->GetId(), true);
    window->ProcessWindowEvent(minimise);
    EXPECT_TRUE(window->IsPaused());
    wxIconizeEvent restore(window->GetId(), false);
    window->ProcessWindowEvent(restore);
    EXPECT_FALSE(window->IsPaused());

    // Stop: the engine is told to quit; the window stays with "Restart".
    window->CmStop();
    EXPECT_TRUE(window->IsStopped());
    EXPECT_FALSE(window->IsEngineRunning());
    // Restart makes a new engine.
    window->CmStop();
    EXPECT_FALSE(window->IsStopped());
    const int second = window->EngineProcessId();
    EXPECT_NE(second, pid);
    ASSERT_TRUE(PumpUntil([&] { return f.closed || RowsWithMoves(*window) == 3; },
                          testing::kTestWait, kRound));
    ASSERT_FALSE(f.closed) << f.Boxes();

    // Exit: the placement is kept and no engine is left behind.
    window->OnCancel();
    Pump(4, kRound);
    EXPECT_TRUE(f.closed);
    EXPECT_TRUE(f.placement.valid);
    EXPECT_GT(f.placement.columnWidths[2], 0);
    // The engines are ended in the background.
    EXPECT_TRUE(PumpUntil([&] { return ProcessGone(pid) && ProcessGone(second); },
                          testing::kTestWait, kRound));
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(EngineWindow, AFixedPositionShowsScoresFromWhitesSideAndCannotBePicked) {
    const std::string stockfish = Stockfish();
    if (stockfish.empty())
        GTEST_SKIP() << "stockfish is not installed (Debian package stockfish)";
    EngineFixture f;
    EngineWindowSetup setup;
    setup.positionMode = 1;
    setup.multiPv = 2;
    setup.fen = "3r2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1"; // Black mates in one
    setup.commandLine = stockfish;
    SDlgChessEngine* window = f.Open(setup);
    const int pid = window->EngineProcessId();
    ASSERT_TRUE(PumpUntil(
        [&] {
            return f.closed || (!window->Lines().Rows().empty() &&
                                window->Lines().Rows()[0].score == "Mate -1");
        },
        testing::kTestWait, kRound));
    ASSERT_FALSE(f.closed) << f.Boxes();
    EXPECT_EQ(window->Lines().Rows()[0].san.substr(0, 5), "Rd1+ ");
    EXPECT_EQ(window->GetTitle().utf8_string(),
              " " + window->EngineName() + " ( " + setup.fen + " )");
    Screenshot(*window, "engine-window-fixed");
    window->PickRow(0);
    EXPECT_TRUE(f.added.empty());
    window->OnCancel();
    Pump(4, kRound);
    EXPECT_TRUE(PumpUntil([&] { return ProcessGone(pid); }, testing::kTestWait, kRound));
}

/// The pipes and event descriptors this process holds open: their numbers and what they are.
std::set<std::string> OpenPipes() {
    std::set<std::string> pipes;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && (target.starts_with("pipe:") || target.starts_with("anon_inode:")))
            pipes.insert(entry.path().filename().string() + " " + target);
    }
    return pipes;
}

/// A window on a fake engine that fails, as StartFailingEngine made it.
struct FailingWindow {
    SDlgChessEngine* window = nullptr;
    std::string commandLine;
    std::set<std::string> pipesBefore; // the pipes open before the engine started
    int pid = 0;
};

/// Opens the window on the fake engine named in tests/data/engines, following the starting
/// position, with the real time-out for "bestmove", and starts the engine.
FailingWindow StartFailingEngine(EngineFixture& f, const char* engine) {
    f.shown = Shown(kStart, 100); // the fake engines' lines are White's moves
    EngineWindowSetup setup;
    setup.commandLine = testing::FakeEngine(engine);
    setup.timeouts = testing::kPatientTimeouts;
    setup.timeouts.bestmove = kBestmoveTimeout;
    EngineWindowServices services(f.ui);
    services.placement = &f.placement;
    services.shownPosition = [&f] { return f.shown; };
    services.onClosed = [&f] { f.closed = true; };
    FailingWindow started;
    started.commandLine = setup.commandLine;
    started.window = new SDlgChessEngine(f.parent.get(), std::move(services), setup);
    Pump(5, kRound);
    started.pipesBefore = OpenPipes();
    started.window->StartEngine();
    started.pid = started.window->EngineProcessId();
    return started;
}

TEST(EngineWindow, AnEngineThatEndsOrStopsAnsweringWhileAnalysingIsToldInTheWindowWithRestart) {
    struct Case {
        const char* engine;
        std::vector<std::string> lines; // the rows after the engine's command line
        const char* screenshot;
    };
    const Case cases[] = {
        {"crashes-on-go.sh",
         {"The engine ended (signal 11: Segmentation fault)."},
         "engine-window-crash"},
        // Its process runs on until the window has it ended: it is not said to have ended.
        {"closes-output.sh", {"The engine stopped answering."}, "engine-window-silent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        EngineFixture f;
        const FailingWindow started = StartFailingEngine(f, c.engine);
        SDlgChessEngine* const window = started.window;
        const int pid = started.pid;
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(
            PumpUntil([&] { return f.closed || window->IsStopped(); }, testing::kTestWait, kRound));
        // The window stays, says what happened without a message box, and offers Restart.
        ASSERT_FALSE(f.closed);
        EXPECT_TRUE(f.ui.boxes.empty()) << f.Boxes();
        // The message is broken into rows the moves column shows whole: less its blanks, the
        // rows read as the message does.
        const auto withoutBlanks = [](std::string text) {
            std::erase(text, ' ');
            return text;
        };
        std::string shown;
        for (const SUCISequence& row : window->Lines().Rows()) {
            EXPECT_FALSE(row.san.empty());
            shown += row.san;
        }
        std::string expected = "'" + started.commandLine + "'";
        for (const std::string& line : c.lines)
            expected += line;
        EXPECT_EQ(withoutBlanks(shown), withoutBlanks(expected));
        EXPECT_EQ(window->List().GetItemCount(), static_cast<int>(window->Lines().Rows().size()));
        EXPECT_EQ(window->FindWindow(2650)->GetLabel(), "Restart &UCI");
        EXPECT_FALSE(window->FindWindow(2642)->IsShown());
        EXPECT_FALSE(window->IsEngineRunning());
        // The engine's pipes are closed and the engine is gone while the window stays open.
        EXPECT_TRUE(PumpUntil([&] { return OpenPipes() == started.pipesBefore; },
                              testing::kTestWait, kRound));
        EXPECT_TRUE(
            PumpUntil([&] { return testing::ProcessGone(pid); }, testing::kTestWait, kRound));
        Screenshot(*window, c.screenshot);

        // Restart starts the engine anew.
        window->CmStop();
        EXPECT_FALSE(window->IsStopped());
        EXPECT_EQ(window->FindWindow(2650)->GetLabel(), "Stop &UCI");
        EXPECT_TRUE(window->FindWindow(2642)->IsShown());
        const int second = window->EngineProcessId();
        EXPECT_NE(second, pid);
        window->OnCancel();
        Pump(5, kRound);
        EXPECT_TRUE(f.closed);
        EXPECT_TRUE(
            PumpUntil([&] { return testing::ProcessGone(second); }, testing::kTestWait, kRound));
    }
}

TEST(EngineWindow, AProgramThatIsNoEngineOrDoesNotAnswerStopIsToldInABoxAndTheWindowCloses) {
    struct Case {
        const char* engine;
        bool changePosition; // the engine fails only after a position change
        const char* text;    // the box's text after the engine's quoted command line
        const char* caption;
    };
    const char* const noEngine = "\r\n\r\nVarnoth was unable to run this executable as a separate "
                                 "process.\r\nIt might be that it is not a UCI engine.";
    const Case cases[] = {
        {"exits-at-once.sh", false, noEngine, "SDlgChessEngine::OnBadProcess()"},
        {"prints-usage.sh", false, noEngine, "SDlgChessEngine::OnBadProcess()"},
        // It talks on after "stop" but never answers it: given up three seconds after the
        // "stop".
        {"talks-on-after-stop.sh", true,
         "\r\n\r\nThis executable did not reply to the 'stop' command with a 'bestmove' reply.",
         "SDlgChessEngine::OnBestTimeout()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        EngineFixture f;
        const FailingWindow started = StartFailingEngine(f, c.engine);
        SDlgChessEngine* const window = started.window;
        ASSERT_GT(started.pid, 0);
        if (c.changePosition) {
            ASSERT_TRUE(
                PumpUntil([&] { return RowsWithMoves(*window) > 0; }, testing::kTestWait, kRound));
            f.shown = Shown(kMorphyDefence, 101, 100);
        }
        ASSERT_TRUE(PumpUntil([&] { return f.closed; }, testing::kTestWait, kRound)) << f.Boxes();
        ASSERT_EQ(f.ui.boxes.size(), 1u) << f.Boxes();
        EXPECT_EQ(f.ui.boxes[0].text, "'" + started.commandLine + "'" + c.text);
        EXPECT_EQ(f.ui.boxes[0].caption, c.caption);
        // The engine's pipes are closed and no process is left behind.
        EXPECT_TRUE(PumpUntil([&] { return OpenPipes() == started.pipesBefore; },
                              testing::kTestWait, kRound));
        EXPECT_TRUE(PumpUntil([&] { return testing::ProcessGone(started.pid); }, testing::kTestWait,
                              kRound));
    }
}

TEST(EngineWindow, AnEngineThatIgnoresQuitAndSigtermIsEndedBehindTheWindow) {
    // hangs-on-stop.sh takes neither "quit" nor SIGTERM: only SIGKILL ends it, after the waits
    // for the other two. The window must not wait for that, neither to stop nor to close.
    EngineFixture f;
    SDlgChessEngine* window = f.OpenFake("hangs-on-stop.sh");
    const int stopped = window->EngineProcessId();
    ASSERT_TRUE(f.ShowsLines(*window)) << f.Boxes();
    window->CmStop();
    EXPECT_TRUE(window->IsStopped());
    // Still there: Stop has returned while the engine is being ended.
    EXPECT_FALSE(testing::ProcessGone(stopped));

    window->CmStop();
    const int closed = window->EngineProcessId();
    ASSERT_TRUE(f.ShowsLines(*window)) << f.Boxes();
    window->OnCancel();
    ASSERT_TRUE(PumpUntil([&] { return f.closed; }, testing::kTestWait, kRound));
    // The window has gone before its engine.
    EXPECT_FALSE(testing::ProcessGone(closed));
    // Both are ended in the background, nothing is left behind.
    EXPECT_TRUE(
        PumpUntil([&] { return testing::ProcessGone(stopped) && testing::ProcessGone(closed); },
                  testing::kTestWait, kRound));
    EXPECT_TRUE(f.ui.boxes.empty()) << f.Boxes();
}

TEST(EngineWindow, AnEngineNameThatIsNotUtf8IsShownAsWindows1252) {
    EngineFixture f;
    SDlgChessEngine* window = f.OpenFake("windows-1252-name.sh");
    ASSERT_TRUE(PumpUntil([&] { return f.closed || !window->EngineName().empty(); },
                          testing::kTestWait, kRound));
    ASSERT_FALSE(f.closed) << f.Boxes();
    EXPECT_EQ(window->EngineName(), "Caf\xe9 Engine");
    EXPECT_EQ(window->GetTitle().utf8_string(), " Caf\xc3\xa9 Engine");
    window->OnCancel();
    Pump(5, kRound);
}

TEST(EngineWindow, AMinimiseReportedByBothWindowsIsUndoneByTheRestore) {
    // A window manager minimises the analysis window with the main window: both report the
    // minimise and the restore. The engine pauses once and runs again after the restore.
    EngineFixture f;
    SDlgChessEngine* window = f.OpenFake("recording.sh");
    const int pid = window->EngineProcessId();
    ASSERT_TRUE(f.ShowsLines(*window)) << f.Boxes();
    window->OwnerMinimised(true);
    wxIconizeEvent minimise(window->GetId(), true);
    window->ProcessWindowEvent(minimise);
    EXPECT_TRUE(window->IsPaused());
    EXPECT_TRUE(testing::WaitUntil([&] { return ProcessState(pid) == 'T'; }));
    window->OwnerMinimised(false);
    wxIconizeEvent restore(window->GetId(), false);
    window->ProcessWindowEvent(restore);
    EXPECT_FALSE(window->IsPaused());
    EXPECT_EQ(window->FindWindow(2642)->GetLabel(), "&Pause");
    EXPECT_TRUE(testing::WaitUntil([&] { return ProcessState(pid) != 'T'; }));
    window->OnCancel();
    Pump(5, kRound);
}

TEST(EngineWindow, AnEngineThatTalksFasterThanItsLinesAreShownLeavesTheWindowFree) {
    // An engine that sends a million numbered info lines at once, far faster than the window
    // shows them. Each look at the reports must take only those queued when it began, no more
    // than the queue holds (1,024): a look that went on while the engine talked kept the
    // interface thread, and every window, from ever turning again.
    testing::ScratchFolder scratch;
    const std::filesystem::path engine = scratch / "chatty.sh";
    {
        std::ofstream script(engine);
        script << "#!/bin/bash\n"
                  "while IFS= read -r line; do\n"
                  "  case ${line%$'\\r'} in\n"
                  "    uci) printf '%s\\n' 'id name Chatty' 'uciok' ;;\n"
                  "    isready) echo readyok ;;\n"
                  "    go*) seq 1 1000000 | sed 's/.*/info depth 5 multipv 1 score cp 31 nodes & "
                  "time 5 pv e2e4/' ;;\n"
                  "    stop) echo 'bestmove e2e4' ;;\n"
                  "    quit) exit 0 ;;\n"
                  "  esac\n"
                  "done\n";
    }
    std::filesystem::permissions(engine, std::filesystem::perms::owner_all);
    EngineFixture f;
    f.shown = Shown(kStart, 100);
    EngineWindowSetup setup;
    setup.commandLine = engine.string();
    SDlgChessEngine* window = f.Open(setup);
    // The test looks itself, without giving the window's timer a turn.
    ASSERT_TRUE(testing::WaitUntil([&] {
        window->Poll();
        return f.closed || !window->Lines().Texts().nodes.empty();
    }));
    ASSERT_FALSE(f.closed) << f.Boxes();
    EXPECT_LE(std::stoll(window->Lines().Texts().nodes), 1024);
    window->OnCancel();
    Pump(5, kRound);
}

TEST(EngineWindow, TheHashFillIsHiddenWithFewerThanFourLinesOfAMultiLineAnalysis) {
    struct Case {
        bool multiLine;
        int lines;
        bool hashShown;
    };
    // The number of lines counts only with multi-line analysis on; one line asked for that way
    // is fewer than four too.
    for (const Case c : {Case{true, 1, false}, Case{true, 3, false}, Case{true, 4, true},
                         Case{true, 8, true}, Case{false, 1, true}, Case{false, 3, true}}) {
        EngineFixture f;
        EngineWindowSetup setup;
        setup.multiLine = c.multiLine;
        setup.multiPv = c.lines;
        EngineWindowServices services(f.ui);
        auto* window = new SDlgChessEngine(f.parent.get(), std::move(services), std::move(setup));
        wxWindow* hash = window->FindWindow(2626);
        ASSERT_NE(hash, nullptr);
        EXPECT_EQ(hash->IsShown(), c.hashShown) << c.multiLine << " " << c.lines;
        EXPECT_TRUE(window->FindWindow(2624)->IsShown());
        window->OnCancel();
        Pump(5, kRound);
    }
}

} // namespace
} // namespace varnoth
