// analysis/engine_session.h: SEngineSession, the engine analysis window's logic without the
// window: the engine, its thread and report queue; the positions handed to it and the matching of
// each report to the position it is about; the running, paused and stopped states with Restart;
// and the check of a fixed position's FEN. The window shows what the session tells its view.
#pragma once

#include "analysis/best_lines.h"
#include "analysis/engine_driver.h"
#include "analysis/pause_on_minimise.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varnoth {

class SEngineReportQueue;
class SEngineThread;
class UiServices;
struct SEngineReport;

/// How the analysis was opened.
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

/// What the session needs from the application and the main window.
struct EngineSessionServices {
    explicit EngineSessionServices(UiServices& messages) : ui(messages) {}

    /// Message boxes.
    UiServices& ui;
    /// The user's piece letters: king, queen, rook, bishop, knight, pawn.
    std::string pieceInitials = "KQRBNP";
    /// The hash size asked of the engine, in megabytes, and the computer's processors.
    int hashMegabytes = 32;
    int processorCount = 1;
    /// The position the main window shows now; nothing while there is none.
    std::function<std::optional<SEngineShown>()> shownPosition;
    /// Hands a picked line to the main window, which enters its first move.
    std::function<void(const SUCISequence&)> addSequence;
};

/// The labels of the Stop/Restart and Pause/Resume buttons, and whether Pause shows.
struct SEngineButtons {
    std::string stop = "Stop &UCI";
    std::string pause = "&Pause";
    bool pauseShown = true;

    bool operator==(const SEngineButtons&) const = default;
};

/// Where the session shows what changed; the window implements it.
class SEngineSessionView {
  public:
    virtual ~SEngineSessionView() = default;
    /// The lines or the texts (SBestLines) changed.
    virtual void ShowLines() = 0;
    /// The window's caption.
    virtual void ShowCaption(const std::string& caption) = 0;
    /// The buttons changed.
    virtual void ShowButtons(const SEngineButtons& buttons) = 0;
    /// The window is to close once the event being handled is done.
    virtual void CloseSoon() = 0;
    /// Whether text shows whole in the moves column of the list.
    virtual bool FitsMovesColumn(std::string_view text) = 0;
};

class SEngineSession {
  public:
    /// The session of setup, stopped until Start. view must outlive it.
    SEngineSession(EngineSessionServices services, EngineWindowSetup setup,
                   SEngineSessionView& view);
    ~SEngineSession();
    SEngineSession(const SEngineSession&) = delete;
    SEngineSession& operator=(const SEngineSession&) = delete;

    /// Clears the display and starts a new engine and engine thread in place of any before. A
    /// fixed position's FEN is checked first: a bad one is said in a message box, and the engine
    /// is handed it all the same (it reports it back as bad).
    void Start();
    /// Hands the engine, its thread and its queue over to be ended in the background: the waits
    /// for an engine that does not answer never hold this thread.
    void EndEngine();
    /// Pause/Resume: stops or continues the whole engine process.
    void Pause();
    /// Stop/Restart: ends the engine in the background, or starts a new one.
    void Stop();
    /// Picks row: with several lines wanted, while following, the row's line goes to the main
    /// window.
    void PickRow(long row);
    /// One look at the main window's position (handed on when it is another) and at the reports
    /// queued by now. Does nothing while a look is under way (a message box shown for a report
    /// runs its own event loop) or once the window is closing.
    void Poll();
    /// Handles one report of the engine thread.
    void HandleReport(const SEngineReport& report);
    /// The window or the main window was minimised (true) or restored: a running engine pauses
    /// and resumes with the restore that follows, however often either window reports them.
    void OwnerMinimised(bool minimised);
    /// Drops every call back to the main window, which is going away first.
    void ForgetOwner();
    /// The window is closing: no report is handled any more.
    void MarkClosing() { closing_ = true; }
    bool Closing() const { return closing_; }

    /// Whether an engine thread is at work (not stopped, not ended, not given up).
    bool IsEngineRunning() const;
    bool IsPaused() const;
    /// Stopped by the user, or ended by itself or given up: Restart is offered.
    bool IsStopped() const { return stopped_; }
    /// The engine's process id; 0 when none was started.
    int EngineProcessId() const;
    const SBestLines& Lines() const { return lines_; }
    const std::string& EngineName() const { return engineName_; }
    const SEngineButtons& Buttons() const { return buttons_; }
    const EngineWindowSetup& Setup() const { return setup_; }
    /// The positions handed to the engine thread that its reports may still be about, oldest
    /// first.
    const std::deque<SAnalysedPosition>& Sent() const { return sent_; }

  private:
    void NewState(const SAnalysedPosition& position);
    void SetButtons(SEngineButtons buttons);
    void Follow(const SEngineShown& shown);
    /// The engine ended by itself or is given up: message shows in the list, the engine is
    /// ended, and Restart is offered.
    void EngineLost(const std::string& message);

    EngineSessionServices services_;
    EngineWindowSetup setup_;
    SEngineSessionView& view_;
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
    SEngineButtons buttons_;
    bool stopped_ = false;
    SPauseOnMinimise pauseOnMinimise_;
    bool handling_ = false;
    bool closing_ = false;
};

} // namespace varnoth
