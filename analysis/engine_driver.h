// analysis/engine_driver.h: SDolphin, the UCI engine driver. It runs one engine program as a child
// process on pipes, keeps it analysing the followed position (or one fixed FEN), restarting the
// engine's infinite search whenever that position changes, and reports the engine's lines.
//
// Threading: the window's thread constructs and destroys the driver and calls Follow, Pause,
// Resume, RequestStop and KillEngine at any time. Run (with everything it calls) executes on the
// engine thread only. The engine thread reads no game: the followed position reaches it as a
// copy through the mailbox, and it hands everything back as copies through the report sink.
// Destroy the driver only after Run has returned (SEngineThread::Stop sees to that).
#pragma once

#include "analysis/engine_process.h"
#include "analysis/engine_reports.h"
#include "analysis/engine_timeouts.h"
#include "analysis/position_mailbox.h"
#include "analysis/uci_options.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace varnoth {

// UCI states of the driver.
inline constexpr int kUciCreated = 0;        ///< engine running, nothing sent
inline constexpr int kUciSearching = 1;      ///< "go infinite" sent
inline constexpr int kUciIdle = 2;           ///< no search runs (no valid position)
inline constexpr int kUciAwaitUciok = 4;     ///< "uci" sent
inline constexpr int kUciAwaitReadyok = 8;   ///< options and "isready" sent
inline constexpr int kUciAwaitBestmove = 16; ///< "stop" sent
inline constexpr int kUciFailed = 32;        ///< the engine did not start

/// The longest single wait while searching or idle: the process is looked at this often.
inline constexpr std::chrono::milliseconds kSearchLook{250};
/// After a write failed because the engine closed its input: how long to wait for it to exit,
/// which tells an engine that ended from one that only stopped reading.
inline constexpr std::chrono::milliseconds kEngineExitGrace{250};
/// The most bytes read from the engine at once.
inline constexpr std::size_t kEngineReadBlock = 64 * 1024;

/// What the analysis window gives the driver.
struct SDolphinSetup {
    std::string commandLine;    ///< the engine's path; it is started with no argument, no shell
    SUciWanted wanted;          ///< lines, hash size, one-CPU flag, processor count
    bool fixedPosition = false; ///< analyse fixedFen instead of following the main window
    std::string fixedFen;
    SEngineTimeouts timeouts;
};

class SDolphin {
  public:
    /// Keeps the setup and starts the engine (Start); when that fails the state is kUciFailed
    /// and Run returns at once. Reports go to sink, which must outlive the driver.
    SDolphin(SDolphinSetup setup, SEngineReportSink& sink);
    /// Ends the engine: "quit" unless Run sent it, then SIGTERM and SIGKILL as needed; reaps it.
    ~SDolphin();
    SDolphin(const SDolphin&) = delete;
    SDolphin& operator=(const SDolphin&) = delete;

    // Engine thread

    /// The engine thread's whole work. Returns 1 after it sent "quit" on a stop request, 0 when
    /// it ended for any other reason (a time-out, a failed write, the engine's exit, a start
    /// that failed), each reported as the window needs it: an engine that ended by itself, by
    /// any exit or signal, as kMsgBadProcess before it had answered "uci" and "isready", else as
    /// kMsgEngineEnded, each with its wait status. An engine that closes its output and runs on
    /// is reported as not answering: while a reply is awaited by that reply's time-out message,
    /// at once, else as kMsgEngineSilent.
    int Run();

    // Window's thread

    /// Hands the position now shown in the main window to the engine thread (ignored with a
    /// fixed position). Put one before starting Run, or the engine waits idle for the first.
    void Follow(const SFollowedPosition& position) { mailbox_.Put(position); }
    /// Asks Run to send "quit" and return: any byte on the stop channel means stop, seen in every
    /// state. A paused engine is resumed first, and the report sink is cancelled so that a
    /// window that no longer reads cannot hold the engine thread. False when the stop channel
    /// could not be written.
    bool RequestStop();
    /// Stops (SIGSTOP) or continues (SIGCONT) the whole engine process; reply time-outs do not
    /// run and position changes wait while it is stopped. 0 or the errno value.
    int Pause();
    int Resume();
    bool paused() const { return process_.paused(); }
    /// Kills the engine at once, which ends every wait of Run; the way out when Run does not
    /// answer a stop request in time.
    void KillEngine() { process_.Kill(); }

    // State, for the window and the tests

    int state() const { return state_.load(); }
    pid_t processId() const { return process_.pid(); }
    /// The options the engine offered (read them only after Run has returned).
    const SUciOptions& options() const { return options_; }

    // The steps of the protocol, public for the tests; engine thread only.

    /// Starts the engine with the stop channel; 1 when it runs. A failure is reported (the
    /// message, then kMsgNoProcess; an engine that is gone at once: kMsgBadProcess).
    int Start();
    /// Writes all of text to the engine; 1 on success. On failure 0, reported as "WriteFile
    /// failed" or "Unable to send ...", or as kMsgBadProcess or kMsgEngineEnded when the engine
    /// has exited.
    int SendToEngine(std::string_view text);
    /// Whether anything is waiting on the stop channel (everything waiting is consumed).
    bool Read5FromDlg();
    /// Sends the option commands and "isready" after "uciok"; 1 on success.
    int SendOptions() { return SendToEngine(options_.OptionCommands(setup_.wanted)); }
    /// Records one "option name" line (the text after those words).
    void ParseOption(std::string_view text) { options_.ParseOption(text); }

  private:
    struct RunData;
    enum class PipeEvent { kRead, kEndOfFile, kTimedOut, kWoken, kFailed };
    enum class Next { kGoOn, kEndStopped, kEnd };

    PipeEvent ReadFromPipe(RunData& run, std::chrono::milliseconds timeout);
    Next Pass(RunData& run);
    Next PositionChanged(RunData& run, const SFollowedPosition& position);
    Next HandleLine(RunData& run, std::string_view line);
    Next Await(RunData& run);
    bool CheckPosition(RunData& run);
    bool StartSearch(RunData& run, bool newGame);
    bool FollowsOn(const RunData& run) const;
    bool InHandshake() const;
    std::chrono::milliseconds ReplyTimeout(int state) const;
    void EngineGone();
    void SetState(RunData& run, int state);
    void PostMessage(unsigned message);
    void PostFailure(std::string text, const char* caption);
    void PostCopy(int kind, std::string text, const SPositionIdentity& analysed = {});

    const SDolphinSetup setup_;
    SEngineReportSink& sink_;
    SEngineProcess process_;
    SPositionMailbox mailbox_;
    SUciOptions options_;
    std::string engineName_;
    std::atomic<int> state_{kUciCreated};
    int stopRead_ = -1; // the stop channel: any byte written to stopWrite_ means stop
    int stopWrite_ = -1;
    bool quitSent_ = false;
};

} // namespace varnoth
