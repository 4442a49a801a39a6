// analysis/ui/engine_window.h: SDlgChessEngine, the modeless engine analysis window: one UCI
// engine's analysis of the main window's position (followed every 100 ms) or of a fixed FEN, its
// best lines, best move and counts, Pause/Resume, Stop/Restart and Exit, and a picked line handed
// to the main window.
#pragma once

#include "analysis/best_lines.h"
#include "analysis/engine_driver.h"
#include "analysis/engine_window_layout.h"
#include "analysis/pause_on_minimise.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <wx/dialog.h>
#include <wx/timer.h>

class wxButton;
class wxStaticText;
class wxTextCtrl;

namespace varnoth {

class SDolphin;
class SEngineReportQueue;
class SEngineThread;
class SListBestMovesCtrl;
class UiServices;
struct SEngineReport;

/// What the analysis window needs from the application and the main window. The references and
/// pointers must outlive the window.
struct EngineWindowServices {
    explicit EngineWindowServices(UiServices& messages) : ui(messages) {}

    /// Message boxes.
    UiServices& ui;
    /// The user's piece letters: king, queen, rook, bishop, knight, pawn.
    std::string pieceInitials = "KQRBNP";
    /// The dialog font: point size and face.
    int fontSize = 8;
    std::string fontFace;
    /// The window's saved placement, read when it opens and written when it closes.
    EnginePlacement* placement = nullptr;
    /// The hash size asked of the engine, in megabytes, and the computer's processors.
    int hashMegabytes = 32;
    int processorCount = 1;
    /// The position the main window shows now; nothing while there is none.
    std::function<std::optional<SEngineShown>()> shownPosition;
    /// Hands a picked line to the main window, which enters its first move.
    std::function<void(const SUCISequence&)> addSequence;
    /// Called once the window has been destroyed, so that the main window forgets it.
    std::function<void()> onClosed;
};

/// How the window was opened.
struct EngineWindowSetup {
    int positionMode = 0;    ///< 0 follow the main window; 1 or 2 analyse fen
    int multiPv = 8;         ///< lines asked for with multiLine
    bool multiLine = true;   ///< several lines (else one, kept as the search's history)
    bool oneCpu = false;     ///< limit the engine to its fewest threads
    std::string fen;         ///< the fixed position (kept only for a nonzero positionMode)
    std::string commandLine; ///< the engine's path
    /// The engine's reply time-outs; the program keeps the defaults (tests on a heavily loaded
    /// machine lengthen them where the time-out is not what they test).
    SEngineTimeouts timeouts;
};

class SDlgChessEngine : public wxDialog {
  public:
    /// The window, shown, over parent, placed where it was saved (brought onto a display that is
    /// there now). Allocate with new: it destroys itself when closed. StartEngine starts it.
    SDlgChessEngine(wxWindow* parent, EngineWindowServices services, EngineWindowSetup setup);
    ~SDlgChessEngine() override;

    /// Clears the display and starts a new engine and engine thread in place of any before;
    /// returns 1.
    int StartEngine();
    /// Pause/Resume: stops or continues the whole engine process.
    void CmPause();
    /// Stop/Restart: hands the engine over to be ended in the background (see EndEngine), or
    /// starts a new engine.
    void CmStop();
    /// Saves the placement and the column widths, then destroys the window at once; the engine
    /// is ended in the background.
    void OnCancel();
    /// Picks row as a double-click does: with several lines wanted, while following, the row's
    /// line goes to the main window.
    void PickRow(long row);
    /// One look at the main window's position and at the engine's reports (the timer calls it).
    void Poll();
    /// Handles one report of the engine thread.
    void HandleReport(const SEngineReport& report);

    /// This window or the main window was minimised (true) or restored: a running engine pauses
    /// and resumes with the restore that follows, however often either window reports them.
    void OwnerMinimised(bool minimised);
    /// Drops every call back to the main window, which is going away before this window.
    void ForgetOwner();

    /// Whether an engine thread is at work (not stopped, not ended, not given up).
    bool IsEngineRunning() const;
    bool IsPaused() const;
    /// Stopped by the user, or ended by itself or given up: the window offers Restart.
    bool IsStopped() const { return stopped_; }
    /// The engine's process id; 0 when none was started.
    int EngineProcessId() const;
    const SBestLines& Lines() const { return lines_; }
    SListBestMovesCtrl& List() { return *list_; }
    const std::string& EngineName() const { return engineName_; }

  private:
    void NewState(const SAnalysedPosition& position);
    void ShowTexts();
    void Layout_();
    /// Hands the engine, its thread and its queue over to be ended in the background: the
    /// waits for an engine that does not answer never hold this thread.
    void EndEngine();
    /// The engine ended by itself or is given up: message shows in the list, the engine is
    /// ended, and the window offers Restart.
    void EngineLost(const std::string& message);
    void CloseSoon();
    void OnIconize(wxIconizeEvent& event);

    EngineWindowServices services_;
    EngineWindowSetup setup_;
    SBestLines lines_;
    std::unique_ptr<SEngineReportQueue> queue_;
    std::unique_ptr<SDolphin> driver_;
    std::unique_ptr<SEngineThread> thread_;
    /// The positions handed to the engine thread, newest last: an info line names its position,
    /// whose board the moves are written on.
    std::deque<SAnalysedPosition> sent_;
    std::optional<SFollowedPosition> lastSent_;
    bool displayCurrent_ = false; ///< the display shows the position of the latest lines
    std::string engineName_;

    SListBestMovesCtrl* list_ = nullptr;
    wxStaticText* bestLabel_ = nullptr;
    wxTextCtrl* bestLine_ = nullptr;
    wxStaticText* nodes_ = nullptr;
    wxStaticText* time_ = nullptr;
    wxStaticText* hash_ = nullptr;
    wxStaticText* current_ = nullptr;
    wxStaticText* moveLabel_ = nullptr;
    wxButton* exit_ = nullptr;
    wxButton* stop_ = nullptr;
    wxButton* pause_ = nullptr;
    wxTimer timer_;
    bool stopped_ = false;
    SPauseOnMinimise pauseOnMinimise_;
    bool handling_ = false;
    bool closing_ = false;
};

} // namespace varnoth
