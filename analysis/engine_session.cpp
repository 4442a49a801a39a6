// analysis/engine_session.cpp: the engine analysis without its window: starting and ending the
// engine, following the main window's position, matching reports to positions, and the buttons'
// states.
#include "analysis/engine_session.h"

#include "analysis/engine_messages.h"
#include "analysis/engine_reaper.h"
#include "analysis/engine_report_queue.h"
#include "analysis/engine_thread.h"
#include "game/fen.h"
#include "support/str_format.h"
#include "support/ui_services.h"

#include <algorithm>
#include <chrono>

namespace varnoth {

namespace {

/// The positions remembered for the engine's lines: a position older than these is no longer
/// being analysed.
constexpr std::size_t kPositionsKept = 16;

SAnalysedPosition AnalysedOf(const SEngineShown& shown) {
    return {shown.followed.identity, shown.followed.fen, shown.board, shown.side, shown.moveLabel};
}

} // namespace

SEngineSession::SEngineSession(EngineSessionServices services, EngineWindowSetup setup,
                               SEngineSessionView& view)
    : services_(std::move(services)), setup_(std::move(setup)), view_(view),
      lines_(setup_.multiLine ? setup_.multiPv : 1, services_.pieceInitials) {
    if (setup_.positionMode == 0)
        setup_.fen.clear();
}

SEngineSession::~SEngineSession() {
    EndEngine();
}

void SEngineSession::Start() {
    EndEngine();
    sent_.clear();
    lastSent_.reset();
    displayCurrent_ = false;

    SDolphinSetup setup;
    setup.commandLine = setup_.commandLine;
    setup.wanted = {lines_.MultiPvWanted(), std::max(1, services_.hashMegabytes), setup_.oneCpu,
                    services_.processorCount};
    setup.fixedPosition = setup_.positionMode != 0;
    setup.fixedFen = setup_.fen;
    setup.timeouts = setup_.timeouts;

    SAnalysedPosition first;
    if (setup.fixedPosition) {
        first.fen = setup_.fen;
        std::string reason;
        FENExtras extras;
        int fatal = 0;
        if (!CheckFEN(setup_.fen, &reason, &extras, &fatal))
            services_.ui.MessageBox(
                strformat("'%s'\r\n\r\nBad FEN string.\r\n%s", setup_.fen.c_str(), reason.c_str()),
                "SDlgChessEngine::OnNewState()", MB_OK | MB_ICONEXCLAMATION);
        FENToBoard(setup_.fen.substr(0, setup_.fen.find(' ')), first.board);
        first.side = extras.sideToMove == kBlack ? kBlack : kWhite;
        sent_.push_back(first);
    }
    queue_ = std::make_unique<SEngineReportQueue>();
    driver_ = std::make_unique<SDolphin>(std::move(setup), *queue_);
    if (!setup_.positionMode && services_.shownPosition) {
        if (const std::optional<SEngineShown> shown = services_.shownPosition()) {
            first = AnalysedOf(*shown);
            sent_.push_back(first);
            lastSent_ = shown->followed;
            driver_->Follow(shown->followed);
        }
    }
    NewState(first);
    thread_ = std::make_unique<SEngineThread>(*driver_);
    stopped_ = false;
    pauseOnMinimise_.Forget();
    SetButtons({});
}

void SEngineSession::EndEngine() {
    if (thread_ || driver_ || queue_)
        EndEngineInBackground({std::move(queue_), std::move(driver_), std::move(thread_)});
}

void SEngineSession::EngineLost(const std::string& message) {
    EndEngine();
    lines_.EngineMessage(message,
                         [&](std::string_view text) { return view_.FitsMovesColumn(text); });
    displayCurrent_ = false;
    view_.ShowLines();
    stopped_ = true;
    pauseOnMinimise_.Forget();
    SetButtons({"Restart &UCI", "&Pause", false});
}

bool SEngineSession::IsEngineRunning() const {
    return thread_ && !stopped_ && !thread_->WaitFor(std::chrono::milliseconds(0));
}

bool SEngineSession::IsPaused() const {
    return driver_ && driver_->paused();
}

int SEngineSession::EngineProcessId() const {
    return driver_ ? static_cast<int>(driver_->processId()) : 0;
}

void SEngineSession::Pause() {
    if (!thread_ || !driver_ || stopped_)
        return;
    // A call that fails leaves the state as it was.
    if (driver_->paused()) {
        if (driver_->Resume() == 0)
            SetButtons({buttons_.stop, "&Pause", buttons_.pauseShown});
    } else if (driver_->Pause() == 0) {
        SetButtons({buttons_.stop, "&Resume", buttons_.pauseShown});
    }
}

void SEngineSession::Stop() {
    if (stopped_) {
        Start();
        return;
    }
    if (!driver_)
        return;
    stopped_ = true;
    pauseOnMinimise_.Forget();
    SetButtons({"Restart &UCI", "&Pause", false});
    // The stop request resumes a paused engine first, so that it can take "quit".
    EndEngine();
}

void SEngineSession::PickRow(long row) {
    if (lines_.MultiPvWanted() == 1 || setup_.positionMode != 0 || row < 0)
        return;
    const std::optional<SUCISequence> line = lines_.Pick(static_cast<std::size_t>(row));
    if (line && services_.addSequence)
        services_.addSequence(*line);
}

void SEngineSession::Follow(const SEngineShown& shown) {
    sent_.push_back(AnalysedOf(shown));
    if (sent_.size() > kPositionsKept)
        sent_.pop_front();
    lastSent_ = shown.followed;
    driver_->Follow(shown.followed);
}

void SEngineSession::Poll() {
    if (handling_ || closing_)
        return;
    handling_ = true;
    if (setup_.positionMode == 0 && driver_ && !stopped_ && services_.shownPosition) {
        const std::optional<SEngineShown> shown = services_.shownPosition();
        if (shown && !(lastSent_ && lastSent_->SamePosition(shown->followed)))
            Follow(*shown);
    }
    // Only the reports queued by now: an engine that talks faster than its lines are shown
    // would otherwise keep this thread here for as long as it talks, the windows frozen. What
    // comes meanwhile waits for the next look, the full queue holding the engine thread back.
    if (queue_ != nullptr) {
        for (const SEngineReport& report : queue_->TakeAll(std::chrono::milliseconds(0))) {
            if (closing_ || stopped_) // a report closed the window or ended the engine
                break;
            HandleReport(report);
        }
    }
    handling_ = false;
}

void SEngineSession::HandleReport(const SEngineReport& report) {
    const std::string& command = setup_.commandLine;
    const auto fail = [&](const char* format, const char* caption) {
        services_.ui.MessageBox(strformat(format, command.c_str()), caption,
                                MB_OK | MB_ICONEXCLAMATION);
        view_.CloseSoon();
    };
    switch (report.message) {
    case kMsgPositionChanged:
        displayCurrent_ = false;
        if (!sent_.empty())
            NewState(sent_.back());
        return;
    case kMsgCopyData:
        break;
    case kMsgFailure:
        services_.ui.MessageBox(report.text, report.caption, MB_OK | MB_ICONEXCLAMATION);
        return;
    case kMsgNoProcess:
        view_.CloseSoon();
        return;
    case kMsgBadProcess:
        fail("'%s'\r\n\r\nVarnoth was unable to run this executable as a separate process.\r\n"
             "It might be that it is not a UCI engine.",
             "SDlgChessEngine::OnBadProcess()");
        return;
    case kMsgEngineEnded:
        // An engine that ran and then ended (a crash, say) is told in the window, which offers
        // Restart.
        EngineLost(EngineEndedMessage(command, report.waitStatus));
        return;
    case kMsgEngineSilent:
        // Its process still runs: it is not said to have ended, though it is ended now too.
        EngineLost(EngineSilentMessage(command));
        return;
    case kMsgUciTimeout:
        fail("'%s'\r\n\r\nThis executable did not respond to the initial 'uci' command.\r\n"
             "Most likely it is not a UCI engine.",
             "SDlgChessEngine::OnUCITimeout()");
        return;
    case kMsgReadyTimeout:
        fail("'%s'\r\n\r\nThis executable did not reply to the 'isready' command.",
             "SDlgChessEngine::OnReadyTimeout()");
        return;
    case kMsgBestTimeout:
        fail("'%s'\r\n\r\nThis executable did not reply to the 'stop' command with a 'bestmove' "
             "reply.",
             "SDlgChessEngine::OnBestTimeout()");
        return;
    default:
        return;
    }

    switch (report.kind) {
    case kCopyInfo: {
        // The line is written on the board of the position it is about, which may already be
        // older than the one the main window shows.
        const SAnalysedPosition* about = nullptr;
        for (auto it = sent_.rbegin(); it != sent_.rend() && !about; ++it)
            if (it->identity == report.analysed)
                about = &*it;
        if (about == nullptr)
            return;
        if (!displayCurrent_ || !(lines_.Position().identity == about->identity) ||
            lines_.Position().fen != about->fen) {
            NewState(*about);
            displayCurrent_ = true;
        }
        lines_.InfoLine(report.text);
        view_.ShowLines();
        return;
    }
    case kCopyEngineName:
        engineName_ = report.text;
        view_.ShowCaption(setup_.positionMode != 0 ? " " + engineName_ + " ( " + setup_.fen + " )"
                                                   : " " + engineName_);
        return;
    case kCopyBadFen:
    case kCopyCheckmate:
    case kCopyStalemate:
        lines_.BadPosition(report.kind, report.text);
        displayCurrent_ = false;
        view_.ShowLines();
        return;
    default:
        return;
    }
}

void SEngineSession::NewState(const SAnalysedPosition& position) {
    lines_.NewState(position);
    view_.ShowLines();
}

void SEngineSession::SetButtons(SEngineButtons buttons) {
    buttons_ = std::move(buttons);
    view_.ShowButtons(buttons_);
}

void SEngineSession::ForgetOwner() {
    services_.shownPosition = nullptr;
    services_.addSequence = nullptr;
}

void SEngineSession::OwnerMinimised(bool minimised) {
    if (minimised ? pauseOnMinimise_.Minimised(IsEngineRunning() && !IsPaused())
                  : pauseOnMinimise_.Restored(IsPaused()))
        Pause();
}

} // namespace varnoth
