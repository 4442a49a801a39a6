// tests/app/ui/frame_engine_test.cpp: the main window's engine command with Debian's stockfish:
// the options dialog, then the analysis window on the main window's position, following a move
// made there, a picked line handed back as the "add sequence" message with the position it was
// computed for, a second engine refused, and no engine left once the main window closes; under a
// window manager, minimising either window and the analysis window's stored rectangle.
#include "analysis/ui/best_lines_list.h"
#include "analysis/ui/engine_window.h"
#include "app/ui/app_events.h"
#include "dialogs/ui/engine_options_dialog.h"
#include "tests/analysis/engine_test_support.h"
#include "tests/app/ui/frame_game_fixture.h"
#include "tests/dialogs/ui/dialog_test_support.h"

#include <gtk/gtk.h>
#include <wx/eventfilter.h>

namespace varnoth {
namespace {

using testing::Pump;
using testing::PumpUntil;

constexpr int kCmdUciLaunch = 1698;

/// Keeps a copy of every "add sequence" message the main window is sent.
class AddSequenceSpy final : public wxEventFilter {
  public:
    AddSequenceSpy() { wxEvtHandler::AddFilter(this); }
    ~AddSequenceSpy() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == EVT_APP_MESSAGE) {
            const auto& message = static_cast<AppMessageEvent&>(event);
            if (message.Message() == AppMessage::AddSequence && message.WParam() == 0)
                chosen.push_back(*reinterpret_cast<const EngineLineChoice*>(message.LParam()));
        }
        return Event_Skip;
    }
    std::vector<EngineLineChoice> chosen;
};

class FrameEngine : public testing::FrameWithGame {
  protected:
    void SetUp() override {
        engine_ = Engine();
        if (engine_.empty())
            GTEST_SKIP() << "stockfish is not installed (Debian package stockfish)";
        session_.Profile().WriteString("Application", "UCI_Engines", engine_);
        session_.Profile().WriteInt("Application", "UCI_MultiPV", 3);
        FrameWithGame::SetUp();
        // The engine's play is checked, not how fast it starts on a busy machine.
        frame_->SetEngineTimeouts(testing::kPatientTimeouts);
    }
    /// The one engine registered.
    virtual std::string Engine() const { return testing::FindStockfish(); }

    /// Runs the engine command, accepting the options dialog as it comes up.
    void Launch() {
        wxTheApp->CallAfter([] {
            SDlgUCIOptions* open = varnoth::testing::OpenDialog<SDlgUCIOptions>();
            ASSERT_NE(open, nullptr);
            varnoth::testing::Click(open->Control(IDOK));
        });
        frame_->Dispatch(kCmdUciLaunch);
    }

    static std::size_t RowsWithMoves(const SDlgChessEngine& window) {
        std::size_t rows = 0;
        for (const SUCISequence& row : window.Lines().Rows())
            rows += row.uci.empty() ? 0 : 1;
        return rows;
    }

    std::string engine_;
};

TEST_F(FrameEngine, AnalysesTheShownPositionFollowsAMoveAndHandsAPickedLineBack) {
    SGridFrame& game = LoadGame("pgn/explorer-four-games.pgn");
    NodeRef node = game.root();
    for (int ply = 0; ply < 3 && game.Node(node).next() != kNoNode; ++ply)
        node = game.Node(node).next();
    frame_->GoToNode(node, true);
    const NodeRef next = game.Node(node).next();
    ASSERT_NE(next, kNoNode);

    Launch();
    SDlgChessEngine* window = frame_->EngineWindow();
    ASSERT_NE(window, nullptr);
    const int pid = window->EngineProcessId();
    // The window closes itself when the engine fails: it is looked up again at every look.
    const auto stillOpen = [&] { return frame_->EngineWindow() == window; };
    ASSERT_TRUE(PumpUntil(
        [&] {
            return !stillOpen() || (window->Lines().Position().identity.node == node &&
                                    RowsWithMoves(*window) == 3);
        },
        testing::kTestWait));
    ASSERT_TRUE(stillOpen()) << (ui_.boxes.empty() ? "" : ui_.boxes.back().text);
    EXPECT_EQ(window->Lines().Position().identity.serial, game.serial);

    // A move made on the main window is followed.
    frame_->GoToNode(next, true);
    ASSERT_TRUE(PumpUntil(
        [&] {
            return !stillOpen() || (window->Lines().Position().identity.node == next &&
                                    RowsWithMoves(*window) == 3);
        },
        testing::kTestWait));
    ASSERT_TRUE(stillOpen()) << (ui_.boxes.empty() ? "" : ui_.boxes.back().text);
    std::string fen;
    game.GetFEN(0, &fen);
    EXPECT_EQ(window->Lines().Position().fen, fen);
    testing::Screenshot("frame-engine-window");

    // A second engine is refused while this one runs.
    frame_->Dispatch(kCmdUciLaunch);
    ASSERT_FALSE(ui_.boxes.empty());
    EXPECT_EQ(ui_.boxes.back().text, "A UCI engine is already running");
    EXPECT_EQ(frame_->EngineWindow(), window);

    // A double-clicked line goes to the main window with the position it was computed for, and
    // its first move is played there.
    AddSequenceSpy spy;
    wxRect first;
    window->List().GetItemRect(0, first);
    ASSERT_TRUE(window->List().PickRowAt(wxPoint(first.x + 10, first.y + first.height / 2)));
    ASSERT_EQ(spy.chosen.size(), 1u);
    EXPECT_EQ(spy.chosen[0].serial, game.serial);
    EXPECT_EQ(spy.chosen[0].node, next);
    EXPECT_EQ(spy.chosen[0].fen, fen);
    EXPECT_FALSE(spy.chosen[0].uciMoves.empty());
    EXPECT_FALSE(spy.chosen[0].san.empty());
    // The main window enters the line's first move there.
    EXPECT_NE(game.current(), next);
    std::string after;
    game.GetFEN(0, &after);
    EXPECT_NE(after, fen);

    // Closing the main window ends the analysis and its engine.
    frame_->SetModified(false);
    frame_->Close(true);
    frame_ = nullptr;
    Pump(40);
    EXPECT_TRUE(PumpUntil([&] { return testing::ProcessGone(pid); }, testing::kTestWait));
    EXPECT_TRUE(session_.Settings().engineWindow.valid);
}

} // namespace
} // namespace varnoth

namespace varnoth {
namespace {

/// The height of the top of the frame the window manager put around window, 0 while it has not
/// told it.
int FrameTop(const wxTopLevelWindow& window) {
    GdkWindow* gdk = gtk_widget_get_window(window.GetHandle());
    GdkAtom type = nullptr;
    gint format = 0;
    gint length = 0;
    guchar* data = nullptr;
    if (gdk == nullptr ||
        !gdk_property_get(gdk, gdk_atom_intern_static_string("_NET_FRAME_EXTENTS"),
                          gdk_atom_intern_static_string("CARDINAL"), 0, 16, FALSE, &type, &format,
                          &length, &data))
        return 0;
    // Four longs: left, right, top, bottom.
    const int top = length >= static_cast<gint>(4 * sizeof(long))
                        ? static_cast<int>(reinterpret_cast<const long*>(data)[2])
                        : 0;
    g_free(data);
    return top;
}

/// Whether the window manager has told window's frame (its _NET_FRAME_EXTENTS).
bool FrameTold(const wxTopLevelWindow& window) {
    return FrameTop(window) > 0;
}

/// The main window and its analysis window under a window manager, with a fake engine.
class FrameEngineWindowManager : public FrameEngine {
  protected:
    void SetUp() override {
        if (std::getenv("VARNOTH_WINDOW_MANAGER") == nullptr)
            GTEST_SKIP()
                << "no window manager: run by the window_manager tests under openbox and icewm";
        FrameEngine::SetUp();
    }
    std::string Engine() const override { return testing::FakeEngine("recording.sh"); }
};

TEST_F(FrameEngineWindowManager, MinimisingEitherWindowPausesTheEngineAndRestoringResumesIt) {
    LoadGame("pgn/explorer-four-games.pgn");
    Launch();
    SDlgChessEngine* window = frame_->EngineWindow();
    ASSERT_NE(window, nullptr);
    const int pid = window->EngineProcessId();
    ASSERT_TRUE(PumpUntil([&] { return !window->IsStopped() && RowsWithMoves(*window) > 0; },
                          testing::kTestWait));
    const wxWindow* pause = window->FindWindow(2642);
    ASSERT_NE(pause, nullptr);
    // The window manager minimises the analysis window with the main window it belongs to, and
    // restores it with it: both windows report both.
    for (wxTopLevelWindow* minimised :
         {static_cast<wxTopLevelWindow*>(frame_), static_cast<wxTopLevelWindow*>(window)}) {
        SCOPED_TRACE(minimised == frame_ ? "the main window" : "the analysis window");
        minimised->Iconize(true);
        EXPECT_TRUE(PumpUntil(
            [&] {
                return window->IsIconized() && window->IsPaused() &&
                       testing::ProcessState(pid) == 'T';
            },
            testing::kTestWait));
        EXPECT_EQ(pause->GetLabel(), "&Resume");
        minimised->Iconize(false);
        window->Iconize(false);
        EXPECT_TRUE(PumpUntil(
            [&] {
                return !frame_->IsIconized() && !window->IsIconized() && !window->IsPaused() &&
                       testing::ProcessState(pid) != 'T';
            },
            testing::kTestWait));
        // Reports that come late change nothing.
        Pump(50);
        EXPECT_FALSE(window->IsPaused());
        EXPECT_NE(testing::ProcessState(pid), 'T');
        EXPECT_EQ(pause->GetLabel(), "&Pause");
    }
    EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes.front().text;
    testing::Screenshot("frame-engine-window-manager");
}

TEST_F(FrameEngineWindowManager, TheAnalysisWindowOpensAtItsStoredRectangleOpeningAfterOpening) {
    // The options dialog shows first, with a thinner frame (no sizing border) than the analysis
    // window's: the analysis window keeps the outer size it was given all the same.
    const wxRect stored(700, 100, 502, 327);
    WindowDimensions& saved = session_.Settings().engineWindow;
    saved = WindowDimensions{stored.x, stored.y, stored.GetRight() + 1, stored.GetBottom() + 1, 1};
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(::testing::Message() << "opening " << opening);
        Launch();
        SDlgChessEngine* window = frame_->EngineWindow();
        ASSERT_NE(window, nullptr);
        // The window manager tells the window's frame a moment after it shows.
        ASSERT_TRUE(
            PumpUntil([&] { return window->IsShown() && FrameTold(*window); }, testing::kTestWait));
        Pump(40);
        EXPECT_EQ(window->GetRect(), stored);
        window->Close();
        ASSERT_TRUE(
            PumpUntil([&] { return frame_->EngineWindow() == nullptr; }, testing::kTestWait));
        EXPECT_EQ(wxRect(saved.left, saved.top, saved.right - saved.left, saved.bottom - saved.top),
                  stored);
    }
    EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes.front().text;
}

} // namespace
} // namespace varnoth
